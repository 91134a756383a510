// The viewer's image operations carried out by the document view's image view: the one place
// where the widget-free procedures meet the image widget.
#pragma once
#include "viewer/imagingops.h"

namespace qf {

namespace imaging {
// Puts one image widget behind the ImagingOps interface. Code that holds only an ImagingOps
// reference reaches the widget through the virtual calls, and the widget's class is merely
// declared here, so including this header does not bring in the widget's own.
class ImageView;
}

class ImageViewOps : public ImagingOps {
public:
    // Only binds the reference; no call is made on the view, so building the object changes
    // nothing on screen.
    explicit ImageViewOps(imaging::ImageView& view)
        : view_(view)
    {}

    void LoadImageFile(const QString& path) override;
    QString LoadedFileName() const override;
    void SetPageNumber(int page) override;
    int PageNumber() const override;
    int PageCount() const override;
    long LastErrorCode() const override;
    bool HasImage() const override;
    int ImageWidth() const override;
    int ImageHeight() const override;
    void SetFitMode(int mode) override;
    void RotateBy(int degrees) override;
    int ViewLeft() const override;
    int ViewTop() const override;
    int ViewRight() const override;
    int ViewBottom() const override;
    void SetViewLeft(int value) override;
    void SetViewTop(int value) override;
    void SetViewRight(int value) override;
    void SetViewBottom(int value) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void BringToFront() override;
    void Repaint() override;
    void ImportText(const QString& textFile, const imaging::TextPageOptions& options) override;
    void SaveToMemory(QByteArray& block, qsizetype size) override;
    void LoadOptionsOn() override;
    void MergeFromMemory(const QByteArray& block, int x, int y) override;

private:
    // Not owned: the view must outlive this object. A reference cannot be bound again, so one
    // object serves one view for life.
    imaging::ImageView& view_;
};

} // namespace qf
