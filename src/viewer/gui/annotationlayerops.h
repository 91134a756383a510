// The viewer's annotation operations carried out by the document view's annotation layer: the one
// place where the widget-free procedures meet the layer.
#pragma once
#include "viewer/annotationops.h"

namespace qf {

namespace annotation {
// Lets the viewer's procedures work on annotations through the AnnotationOps interface while the
// widget behind it stays out of their sight. The layer is only named here, not included, so that
// code including this header does not depend on the widget's own header.
class AnnotationLayer;
}

// Each override answers to one AnnotationOps operation; a new operation there needs its
// counterpart here and in the layer.
class AnnotationLayerOps : public AnnotationOps {
public:
    explicit AnnotationLayerOps(annotation::AnnotationLayer& layer)
        : layer_(layer)
    {}

    void LoadMarks(const QString& path, int page) override;
    void SaveMarks(const QString& path, int page, bool replace) override;
    int MarkCount() const override;
    int SelectedMarkCount() const override;
    int FirstMark() const override;
    int NextMark(int mark) const override;
    bool IsMarkSelected(int mark) const override;
    void DeleteMark(int mark) override;
    int CurrentTool() const override;
    void SetCurrentTool(int tool) override;
    void SetToolButton(int tool, bool pressed) override;
    void ShowToolbar(bool show, int screenX) override;
    void SetEditMode(int mode) override;
    MarkAttributes NewMarkAttributes() const override;
    void SetNewMarkAttributes(const MarkAttributes& attributes) override;
    void FetchMarkAttributes(int mark) override;
    void EditMarkAttributes(int mark) override;
    MarkAttributes FetchedMarkAttributes() const override;

private:
    // Held, not owned: the layer has to outlive this object.
    annotation::AnnotationLayer& layer_;
};

} // namespace qf
