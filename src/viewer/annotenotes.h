// A page's text note: its file under the page's annotation number, the note's encoding, the stamp
// an editor's opening adds, and Show Textual Annotation's button and the note's reading and saving.
#pragma once
#include "viewer/viewerhost.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace qf {

// The note's file bytes: the text and CR LF, in code page 1252 when every character fits, else
// UTF-8 after a byte-order mark.
QByteArray EncodeNote(const QString& text);
// The file's text (UTF-8 after a byte-order mark, else code page 1252) less a final CR LF; a file
// without one, or shorter than it, whole.
QString DecodeNote(const QByteArray& bytes);

// The text with the stamp an editor's opening appends: after a CR LF unless the text is empty or
// ends in one, "mm/dd/yyyy (USER):".
QString StampedNote(const QString& text, const QDate& date, const QString& userName);

// UpdateTextAnnoteButton: the page's number looked up and tool 20 down exactly when its note file
// exists (no folders made), set with ProcAnotBtn off.
void UpdateTextAnnoteButton(ViewerWindow& window);

// LoadTextAnnote: the note of the page shown, by the number looked up for it; nullopt without a
// number or note file, or after an aborted error.
std::optional<QString> LoadTextAnnote();

// SaveTextAnnote: the text, trimmed of spaces, stored as the note of the page shown under its
// number (a new one when it has none), tool 20 down; an empty text removes the note file and, when
// the page has no marks file, its row, tool 20 up. ProcAnotBtn off meanwhile.
void SaveTextAnnote(ViewerWindow& window, const QString& text);

// What Show Textual Annotations opens: the note, stamped for an editor, and whether it may be
// changed and saved.
struct TextNoteView {
    QString text;
    bool editable = false;
};

// mnuViewShowTextAnnote Click up to the dialog: the idle count reset, tool 20 down while the page
// has a number (ProcAnotBtn off), then, only while the item and the Text menu are enabled, the
// note read and for a user with right 4 (or an administrator) stamped with `today`.
std::optional<TextNoteView> PrepareTextAnnote(ViewerWindow& window, const QDate& today);

} // namespace qf
