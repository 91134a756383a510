// Where the program folder is: QUILLFILE_HOME when set, else the executable's folder.
#include "platform/files/programfolder.h"
#include "support/test_env.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, IsQuillfileHomeEndingWithASeparator)
{
    qftest::TempHome home;
    EXPECT_EQ(qf::ProgramFolder(), home.path() + "/");
    EXPECT_EQ(qf::ProgramFile("ZRB.INI"), home.path() + "/ZRB.INI");

    qputenv("QUILLFILE_HOME", (home.path() + "/").toUtf8());
    EXPECT_EQ(qf::ProgramFolder(), home.path() + "/") << "no second separator";
}

TEST(ProgramFolder, WithoutQuillfileHomeIsTheWritableExecutableFolder)
{
    qftest::TempHome home; // restores QUILLFILE_HOME afterwards
    qunsetenv("QUILLFILE_HOME");
    EXPECT_EQ(qf::ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}

} // namespace
