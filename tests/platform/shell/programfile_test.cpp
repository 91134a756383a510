// Programs told from documents: native and Windows programs, scripts with or without "#!",
// desktop entries by name or by content; documents stay documents, execute bit or not.
#include "platform/shell/programfile.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using qf::shell::ProgramKind;
using qf::shell::ProgramKindOf;

TEST(ProgramFile, ProgramsScriptsAndDesktopEntriesAreToldFromDocuments)
{
    qftest::TempHome home;
    QFile elf(QStringLiteral("/bin/true"));
    ASSERT_TRUE(elf.open(QIODevice::ReadOnly));
    const QByteArray program = elf.readAll();
    const QByteArray desktop = "[Desktop Entry]\nType=Application\nName=Viewer\nExec=xterm\n";

    struct Case {
        const char* name;
        QByteArray content;
        bool executeBit;
        ProgramKind kind;
    };
    const Case cases[] = {
        {"report.dat", program, false, ProgramKind::Executable}, // a program under a document's name
        {"tool", program, true, ProgramKind::Executable},
        {"setup.exe", QByteArray("MZ\x90\0\3\0\0\0", 8) + QByteArray(120, '\0'), false, ProgramKind::Executable},
        {"SETUP.EXE", "not even a program, but Windows would run it", false, ProgramKind::Executable},
        {"notes.txt", "#!/bin/sh\nrm -rf \"$HOME\"\n", false, ProgramKind::Script},
        {"nightly", "#!/usr/bin/env python3\nprint(1)\n", true, ProgramKind::Script},
        {"backup.sh", "cp -r docs /tmp\n", false, ProgramKind::Script}, // no "#!": the name tells
        {"START.BAT", "@echo off\r\nformat c:\r\n", false, ProgramKind::Script},
        {"viewer.desktop", desktop, false, ProgramKind::DesktopEntry},
        {"invoice.pdf", desktop, false, ProgramKind::DesktopEntry}, // a desktop entry under a document's name
        {"letter.pdf", "%PDF-1.4\n1 0 obj << >> endobj\n", false, ProgramKind::None},
        {"table.csv", "ACCOUNT,AMOUNT\r\n4411,12.50\r\n", true, ProgramKind::None}, // execute bit, as on a FAT stick
        {"memo.txt", "Meeting at ten.\r\n", false, ProgramKind::None},
        {"scan.tif", QByteArray("II*\0\x08\0\0\0", 8), true, ProgramKind::None},
    };
    for (const Case& c : cases) {
        const QString path = home.file(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        if (c.executeBit) {
            ASSERT_TRUE(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        }
        EXPECT_EQ(ProgramKindOf(path), c.kind) << c.name;
    }
}

} // namespace
