// The text view of the document window: a read-only, unwrapped plain-text box and its page font.
#include "viewer/gui/textview.h"
#include <QTextCursor>

namespace qf {

TextView::TextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextView::SetPageFont(const QString& name, int pointSize, bool bold, bool italic)
{
    QFont font(name);
    font.setStyleHint(QFont::TypeWriter); // the fallback for a name this system lacks
    font.setFixedPitch(true);
    font.setStrikeOut(false);
    font.setUnderline(false);
    if (pointSize > 0) font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    setFont(font);
}

QString TextView::Text() const { return toPlainText(); }

int TextView::SearchStart() const { return textCursor().selectionEnd(); }

void TextView::Select(int start, int length)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace qf
