// Test fixture of annotation editing through the real main window: a captured group's documents
// found by a search, a page displayed, and the mouse and the palette driven as a person drives them.
#pragma once
#include "app/main/maintoolbar.h"
#include "fixtures/annotations.h"
#include "fixtures/datagroups.h"
#include "fixtures/marksfiles.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/annotation/markfile.h"
#include "platform/imaging/gui/imageview.h"
#include "search/gui/search_window.h"
#include <QAbstractButton>
#include <QMenu>

namespace annotest {

using namespace qffixture;
using qf::annotation::AnnotationLayer;
using qf::annotation::Mark;
namespace tool = qf::annotation::tool;

inline bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

class AnnotatedWindowTest : public searchtest::SearchWindowTest {
protected:
    ProjectDefinition project{5, QStringLiteral("ARCHIVE"), false, {{1, {qf::ftText, QStringLiteral("TITLE")}}}};
    BuiltDataGroup group;

    void SetUp() override
    {
        SearchWindowTest::SetUp();
        qf::Settings.gRetDrive = home.file(QStringLiteral("nodrive/"));
        ASSERT_TRUE(CreateProject(project));
        group = AddCaptureGroup(project, {home.file(QStringLiteral("groups"))});
        OpenAgain(project.id);
        PressSearch();
        ASSERT_EQ(Grid()->Rows(), 3);
    }

    // The first document's page 1 displayed, and with `edit` annotation editing started.
    void ShowFirstPage(bool edit)
    {
        Display(group.ids[0]);
        ASSERT_EQ(Ctl<QLabel>("lblPage")->text(), QStringLiteral("Page 1 of 2"));
        ASSERT_TRUE(Image()->HasImage());
        if (!edit) return;
        Item("mnuViewAddAnnote")->trigger();
        ASSERT_TRUE(Item("mnuViewAddAnnote")->isChecked());
        ASSERT_TRUE(Art()->ToolbarVisible());
    }

    AnnotationLayer* Art() const { return Ctl<AnnotationLayer>("Art"); }
    qf::imaging::ImageView* Image() const { return Ctl<qf::imaging::ImageView>("imgMain"); }
    QAction* Item(const char* name) const { return Ctl<QAction>(QLatin1String(name)); }

    // The palette's button that a person and a screen reader know by `name`, clicked.
    void Choose(const QString& name)
    {
        for (QAbstractButton* b : Art()->Toolbar()->findChildren<QAbstractButton*>())
            if (b->accessibleName() == name && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "the palette has no button named " << name.toStdString();
    }

    // Where a point of the unturned page lies in the main window, as the view shows it now.
    QPoint InWindow(QPointF pagePoint) const
    {
        return Art()->mapTo(form.get(), Art()->PageToViewTransform().map(pagePoint).toPoint());
    }
    // Mouse events through the window, so that they reach whatever lies on top at the point.
    void Drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {})
    {
        QWindow* w = form->windowHandle();
        QTest::mouseMove(w, InWindow(from));
        QTest::mousePress(w, Qt::LeftButton, modifiers, InWindow(from));
        QTest::mouseMove(w, InWindow((from + to) / 2));
        QTest::mouseMove(w, InWindow(to));
        QTest::mouseRelease(w, Qt::LeftButton, modifiers, InWindow(to));
    }
    void Click(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, modifiers, InWindow(at));
    }
    // A rectangle of the page as fractions of its width and height.
    QRectF PageRect(double left, double top, double right, double bottom) const
    {
        const double w = Image()->ImageWidth(), h = Image()->ImageHeight();
        return QRectF(QPointF(left * w, top * h), QPointF(right * w, bottom * h));
    }
    void DrawRectangle(const QRectF& r) { Drag(r.topLeft(), r.bottomRight()); }

    // The right button on the page while editing, and the popup it brought up (null: none).
    QMenu* RightClick(QPointF at)
    {
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, InWindow(at));
        QMenu* popup = Ctl<QMenu>("mnuPUAnnote");
        if (!popup->isVisible()) return nullptr;
        return popup;
    }

    QString ArtFile(qint32 number) const { return AnnoteFileOf(project, number, QStringLiteral("ART")); }
};

} // namespace annotest
