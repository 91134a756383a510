// ReadIni and WriteIni on ZRB.INI in the program folder.
#include "core/ini.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks ReadIni and WriteIni by comparing their results with the bytes in the file. Values are
// trimmed on writing and upper-cased on reading, and section and key names match in any case.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Ini, UsesZrbIniInTheProgramFolder)
{
    qftest::TempHome home;
    // The default is upper-cased like a stored value.
    EXPECT_EQ(qf::ReadIni("COLD", "FONTNAME", "Courier New"), "COURIER NEW");
    EXPECT_FALSE(QFile::exists(home.file("ZRB.INI"))) << "reading never creates the file";

    qf::WriteIni("general", "maxrec", " 12 ");
    EXPECT_EQ(Contents(home.file("ZRB.INI")), QByteArray("[GENERAL]\r\nMAXREC=12\r\n"));
    EXPECT_EQ(qf::ReadIni("General", "MaxRec", ""), "12");
}

TEST(Ini, SeesAChangeMadeByHandAtOnce)
{
    qftest::TempHome home;
    qf::WriteIni("GENERAL", "QFCENTRALDBLOC", "/srv/archive/");
    EXPECT_EQ(qf::ReadIni("GENERAL", "QFCENTRALDBLOC", ""), "/SRV/ARCHIVE/");
    // Replaces the file behind WriteIni's back, so a value remembered from the earlier read would
    // show up as the old path.
    QFile f(home.file("ZRB.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[general]\r\nqfcentraldbloc=/mnt/other/\r\n");
    f.close();
    EXPECT_EQ(qf::ReadIni("GENERAL", "QFCENTRALDBLOC", ""), "/MNT/OTHER/");
}

} // namespace
