// The viewer's commands of the Text sub-menu and the information views, installed in the main
// window: Search Text, Font Settings, the overlay switch, Image Information and the index line's
// right click.
#pragma once

class QWidget;

namespace qf {

class CommandHost;
class DocumentView;
class TextView;
struct Viewer;

// Installs the five handlers; dialogs open over the document view's window.
void InstallTextAndInfoCommands(CommandHost& host, Viewer& viewer, DocumentView& view);

// mnuViewFont: with the entry available and the Text sub-menu enabled, the font dialog over the
// text view's font; the choice becomes the setting and the text view's font.
void mnuViewFont_Click(Viewer& viewer, TextView& txtMain);

// A press on the status bar's index line (or any of its panels): with the right button (2) and a
// current document, the index-information window with the document's values.
void lblInfo_MouseDown(int button, QWidget* parent);

} // namespace qf
