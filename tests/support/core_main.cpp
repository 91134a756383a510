// Entry point of the test programs for the non-window modules.
// A QCoreApplication exists so that modules using Qt's core services behave as in the program.
#include "core/password.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qf::SetPasswordHashCost(qf::PasswordHashCost::Minimal); // the program itself never lowers it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
