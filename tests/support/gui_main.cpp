// Entry point of the window test programs: a QApplication on the offscreen platform,
// so that windows are built and driven without a display.
#include "core/password.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qf::SetPasswordHashCost(qf::PasswordHashCost::Minimal); // the program itself never lowers it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
