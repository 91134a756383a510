// The operations of the image view that the viewer's procedures call, as one interface, so that
// the page display, the forms overlay and the view state work without a screen and can be traced.
#pragma once
#include "platform/imaging/textpageoptions.h"
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qf {

// The document view's image control. A failing operation throws QfError; loads, text imports and
// merges also leave a number above 0 in LastErrorCode.
class ImagingOps {
public:
    virtual ~ImagingOps() = default;

    virtual void LoadImageFile(const QString& path) = 0; // empty: holds nothing
    virtual QString LoadedFileName() const = 0;
    virtual void SetPageNumber(int page) = 0;
    virtual int PageNumber() const = 0; // the page of the file shown, from 1; 0 when empty
    virtual int PageCount() const = 0;
    virtual long LastErrorCode() const = 0;
    virtual bool HasImage() const = 0; // false while no image is held
    virtual int ImageWidth() const = 0;
    virtual int ImageHeight() const = 0;
    virtual void SetFitMode(int mode) = 0;  // 1 width, 2 height
    virtual void RotateBy(int degrees) = 0; // 0, 90, 180, 270 from the present turn
    virtual int ViewLeft() const = 0;
    virtual int ViewTop() const = 0;
    virtual int ViewRight() const = 0;
    virtual int ViewBottom() const = 0;
    virtual void SetViewLeft(int value) = 0;
    virtual void SetViewTop(int value) = 0;
    virtual void SetViewRight(int value) = 0;
    virtual void SetViewBottom(int value) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void BringToFront() = 0;
    virtual void Repaint() = 0; // drawn again at once
    virtual void ImportText(const QString& textFile, const imaging::TextPageOptions& options) = 0;
    // Writes the page as a bitonal TIFF into the caller's block, at most `size` bytes.
    virtual void SaveToMemory(QByteArray& block, qsizetype size) = 0;
    virtual void LoadOptionsOn() = 0;
    virtual void MergeFromMemory(const QByteArray& block, int x, int y) = 0;
};

} // namespace qf
