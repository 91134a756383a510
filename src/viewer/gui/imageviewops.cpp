// The viewer's image operations carried out by the image view, one call each.
#include "viewer/gui/imageviewops.h"
#include "platform/imaging/gui/imageview.h"

namespace qf {

// Each method passes its arguments unchanged to the method of the same name on the image view this
// object was built over, and each getter returns that view's answer as it comes. Nothing is
// cached, checked or caught here: a value read after a call is the view's own at that moment, and
// an exception from the view goes straight on to the caller.
void ImageViewOps::LoadImageFile(const QString& path) { view_.LoadImageFile(path); }
QString ImageViewOps::LoadedFileName() const { return view_.LoadedFileName(); }
void ImageViewOps::SetPageNumber(int page) { view_.SetPageNumber(page); }
int ImageViewOps::PageNumber() const { return view_.PageNumber(); }
int ImageViewOps::PageCount() const { return view_.PageCount(); }
long ImageViewOps::LastErrorCode() const { return view_.LastErrorCode(); }
bool ImageViewOps::HasImage() const { return view_.HasImage(); }
int ImageViewOps::ImageWidth() const { return view_.ImageWidth(); }
int ImageViewOps::ImageHeight() const { return view_.ImageHeight(); }
void ImageViewOps::SetFitMode(int mode) { view_.SetFitMode(mode); }
void ImageViewOps::RotateBy(int degrees) { view_.RotateBy(degrees); }
int ImageViewOps::ViewLeft() const { return view_.ViewLeft(); }
int ImageViewOps::ViewTop() const { return view_.ViewTop(); }
int ImageViewOps::ViewRight() const { return view_.ViewRight(); }
int ImageViewOps::ViewBottom() const { return view_.ViewBottom(); }
void ImageViewOps::SetViewLeft(int value) { view_.SetViewLeft(value); }
void ImageViewOps::SetViewTop(int value) { view_.SetViewTop(value); }
void ImageViewOps::SetViewRight(int value) { view_.SetViewRight(value); }
void ImageViewOps::SetViewBottom(int value) { view_.SetViewBottom(value); }
void ImageViewOps::BeginUpdate() { view_.BeginUpdate(); }
void ImageViewOps::EndUpdate() { view_.EndUpdate(); }
void ImageViewOps::BringToFront() { view_.BringToFront(); }
void ImageViewOps::Repaint() { view_.Repaint(); }
void ImageViewOps::LoadOptionsOn() { view_.LoadOptionsOn(); }
// The block goes on by reference, so the view works on the caller's own array; a copy made here
// would leave the caller's block untouched.
void ImageViewOps::SaveToMemory(QByteArray& block, qsizetype size) { view_.SaveToMemory(block, size); }
void ImageViewOps::MergeFromMemory(const QByteArray& block, int x, int y) { view_.MergeFromMemory(block, x, y); }

void ImageViewOps::ImportText(const QString& textFile, const imaging::TextPageOptions& options)
{
    view_.ImportText(textFile, options);
}

} // namespace qf
