// The document view as printing, export and e-mail go through it: a page made current and shown,
// what the imaging control holds of it (bit depth, page count, the image), and the text view.
#pragma once
#include "output/pageexport.h"

namespace qf {

class DocumentView;
struct Viewer;

class ViewPages : public ExportView {
public:
    ViewPages(Viewer& viewer, DocumentView& view)
        : viewer_(viewer),
          view_(view)
    {}
    void ShowPage(qint16 page) override;
    int BitDepth() const override;
    void SavePage(const QString& path, qint32 saveCode, bool jpegOption) override;
    QString Text() const override;
    // The pages of the file the imaging control holds.
    int ImagingPageCount() const;

private:
    Viewer& viewer_;
    DocumentView& view_;
};

} // namespace qf
