// Text in the Western Windows code page 1252, in which every settings, index and text file of the
// archive is written: exact conversion between QString and its bytes, and upper-casing within it.
#pragma once
#include <QByteArray>
#include <QString>

namespace qf {

// Each of the 256 bytes becomes one character. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, so any byte
// string survives a round trip through QString.
QString FromCp1252(const QByteArray& bytes);

// The inverse of FromCp1252; a character the code page cannot hold is written as "?".
QByteArray ToCp1252(const QString& text);

// True when `c` has a byte of its own in the code page.
bool IsCp1252(QChar c);

// Upper case as the code page knows it: a letter whose capital is not in the code page
// (the micro sign, the sharp s) stays as it is, so the length never changes and the text
// still encodes without loss.
QString AnsiUpper(const QString& text);

} // namespace qf
