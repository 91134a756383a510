// An annotation layer laid over an image view of 400 x 400 in a shown window, with a page image
// loaded into the view: the set-up of the layer's window tests.
#pragma once
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include "support/test_env.h"
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace annotationtest {

template <class Layer = qf::annotation::AnnotationLayer>
class LayerOverView : public ::testing::Test {
protected:
    // Shows the window with the layer over the view and the page loaded; fatal failures stop the
    // test's set-up (call it under ASSERT_NO_FATAL_FAILURE).
    void ShowPage(const QImage& page)
    {
        window.resize(400, 400);
        view = new qf::imaging::ImageView(&window);
        view->setGeometry(0, 0, 400, 400);
        layer.AttachTo(view);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        pagePath = home.file("page.png");
        ASSERT_TRUE(page.save(pagePath));
        view->LoadImageFile(pagePath);
    }

    qftest::TempHome home;
    QString pagePath;
    QWidget window;
    qf::imaging::ImageView* view = nullptr;
    Layer layer; // declared after the window: destroyed before it
};

} // namespace annotationtest
