// The text view and the external-document frame of the document view: a locked, unwrapped text box
// in the page font, and the frame's path label and View Doc. button.
#include "viewer/gui/externalframe.h"
#include "viewer/gui/textview.h"
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(TextView, IsLockedUnwrappedAndTakesThePageFont)
{
    qf::TextView view;
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::NoWrap);

    QFont decorated = view.font();
    decorated.setStrikeOut(true);
    decorated.setUnderline(true);
    view.setFont(decorated);
    view.SetPageFont(QStringLiteral("No Such Font Family"), 14, true, true);
    const QFont f = view.font();
    EXPECT_EQ(f.pointSize(), 14);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_FALSE(f.strikeOut());
    EXPECT_FALSE(f.underline());
    EXPECT_TRUE(QFontInfo(f).fixedPitch()) << "a missing family falls back to a fixed-pitch font";
}

TEST(ExternalFrame, NamesTheFileAndOffersViewDoc)
{
    qf::ExternalFrame frame;
    EXPECT_EQ(frame.frameShape(), QFrame::NoFrame);
    ASSERT_EQ(frame.findChild<QLabel*>("lblExtDoc"), frame.lblExtDoc);
    ASSERT_EQ(frame.findChild<QPushButton*>("btnViewExt"), frame.btnViewExt);
    EXPECT_EQ(frame.btnViewExt->text(), "View Doc.");
    frame.lblExtDoc->setText(QStringLiteral("<b>C:\\DOCS\\A.DOC</b>"));
    EXPECT_EQ(frame.lblExtDoc->textFormat(), Qt::PlainText) << "a path is shown as it is written";
}

} // namespace
