// The set-up of the image view and the annotation layer: an empty, unturned view drawing again,
// fitted by the default scaling, and the layer over it with its mark defaults and tools.
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include "support/test_env.h"
#include "viewer/gui/viewsetup.h"
#include <gtest/gtest.h>

namespace {

using qf::annotation::AnnotationLayer;
using qf::imaging::ImageView;

TEST(SetupImageAndAnnotation, PutsBothIntoTheStateTheViewerExpects)
{
    qftest::TempHome home;
    QImage page(30, 60, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(home.file("page.png")));

    struct Case {
        int defScaling;
        int fitMode;
    };
    for (const Case c : {Case{1, qf::imaging::FitWidth}, Case{2, qf::imaging::FitHeight}, Case{0, qf::imaging::FitHeight}}) {
        QWidget window;
        auto* view = new ImageView(&window);
        AnnotationLayer art;
        // What a previous session may have left: a turned page, drawing off, editing on.
        view->LoadImageFile(home.file("page.png"));
        view->RotateBy(90);
        view->BeginUpdate();
        art.SetEditMode(qf::annotation::EditMarks);
        art.SetArrowLength(5);
        art.ShowToolbar(true, 0);

        qf::SetupImageAndAnnotation(view, &art, c.defScaling);
        EXPECT_FALSE(view->HasImage()) << c.defScaling;
        EXPECT_EQ(view->Rotation(), 0);
        EXPECT_TRUE(view->Redraw());
        EXPECT_TRUE(view->updatesEnabled());
        EXPECT_EQ(view->CurrentFitMode(), c.fitMode) << "DEFSCALING " << c.defScaling;
        view->LoadImageFile(home.file("page.png"));
        EXPECT_EQ(view->Rotation(), 0) << "the next page is shown unturned";

        EXPECT_EQ(art.AttachedView(), view);
        EXPECT_EQ(art.ForeColor(), QColor(Qt::yellow));
        EXPECT_EQ(art.BackColor(), QColor(Qt::black));
        EXPECT_EQ(art.ArrowLength(), 50);
        EXPECT_EQ(art.EditMode(), qf::annotation::ViewMarks);
        EXPECT_FALSE(art.ToolbarVisible());
        EXPECT_EQ(art.OfferedTools(), (QList<int>{0, 3, 4, 5, 10, 508, 513, 514}));
    }
}

} // namespace
