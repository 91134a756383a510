// The viewer's annotation operations on the layer: attributes of new marks and of fetched marks
// pass whole and unswapped between the viewer's record and the layer, the type being the tool.
#include "fixtures/marksfiles.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "support/test_env.h"
#include "viewer/gui/annotationlayerops.h"
#include <gtest/gtest.h>

namespace {

using namespace qf::annotation;

TEST(AnnotationLayerOps, AttributesPassWholeBetweenViewerAndLayer)
{
    // Each attribute a value of its own, and the flags once each way, so no two can be swapped.
    struct Case {
        qf::MarkAttributes attributes;
        MarkStyle style;
    };
    const Case cases[] = {
        {{{0x010203, 0x040506, true, false, 7, 3, 33, {"Courier", 9.5, true, false, true, false, 700}}, 0},
         {0x010203, 0x040506, true, false, 7, 3, 33, {"Courier", 9.5, true, false, true, false, 700}}},
        {{{0x0a0b0c, 0x0d0e0f, false, true, 2, 1, 44, {"Times", 30, false, true, false, true, 300}}, 0},
         {0x0a0b0c, 0x0d0e0f, false, true, 2, 1, 44, {"Times", 30, false, true, false, true, 300}}},
    };
    qftest::TempHome home;
    AnnotationLayer layer;
    qf::AnnotationLayerOps ops(layer);
    for (const Case& c : cases) {
        ops.SetNewMarkAttributes(c.attributes);
        EXPECT_EQ(layer.NewMarkStyle(), c.style);
        EXPECT_EQ(ops.NewMarkAttributes(), c.attributes);

        Mark note = qffixture::RedRectangle(2, QRectF(1, 2, 3, 4));
        note.tool = tool::NoteBox;
        note.style = c.style;
        qffixture::WriteMarksFile(home.file("m.ART"), {note});
        ops.LoadMarks(home.file("m.ART"), 2);
        ASSERT_EQ(ops.MarkCount(), 1);
        ops.FetchMarkAttributes(ops.FirstMark());
        qf::MarkAttributes fetched = c.attributes;
        fetched.type = tool::NoteBox;
        EXPECT_EQ(ops.FetchedMarkAttributes(), fetched) << "the type is the tool that drew the mark";
    }

    qf::MarkAttributes red;
    red.foreColor = 255;
    red.backColor = 0xff0000; // blue
    ops.SetNewMarkAttributes(red);
    EXPECT_EQ(layer.ForeColor(), QColor(Qt::red)) << "red in the low byte";
    EXPECT_EQ(layer.BackColor(), QColor(Qt::blue));
}

} // namespace
