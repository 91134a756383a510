// Emptying the main window's document view: the image view and the text view, the page and index
// labels of the status bar, and the external-document frame with its path label.
#pragma once

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace qf {

namespace imaging {
class ImageView;
}

// The controls of the document view, by their names in the main window; the window fills this
// from its members. A missing control is an error of the step that needs it.
struct DocumentViewSurfaces {
    imaging::ImageView* imgMain = nullptr;
    QPlainTextEdit* txtMain = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* lblInfo = nullptr;
    QFrame* fraExternal = nullptr;
    QLabel* lblExtDoc = nullptr;
};

// The image view holds no file and no page; the text view is emptied. Errors pass to the caller
// (QfError 91 when a control is missing).
void ClearImageControl(const DocumentViewSurfaces& view);

// ClearImageControl, then the page and index labels emptied, the external frame hidden and its
// path label emptied; each step that fails is passed over and the next one runs.
void ClearDocumentDisplay(const DocumentViewSurfaces& view);

} // namespace qf
