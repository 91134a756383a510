// Stand-ins for xdg-mime and xdg-open, made in a folder that becomes the whole PATH for the life of
// the object, so that a test sees what the program asked and opened and nothing real starts.
#pragma once
#include "support/wait_until.h"
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace qftest {

class ShellStandIns {
public:
    // `bin` is made when missing; the defaults are "type desktop-file" lines.
    explicit ShellStandIns(const QString& bin,
                           const QByteArray& defaultApplications = "application/pdf viewer.desktop\ntext/plain editor.desktop\n")
        : bin_(bin)
    {
        if (!QDir().mkpath(bin_)) throw std::runtime_error("cannot make the stand-ins' folder");
        // xdg-mime answers "query default TYPE" from `defaults` beside it and logs every question;
        // xdg-open records the path it got and the folder it ran in.
        Tool("xdg-mime", R"sh(#!/bin/sh
here=${0%/*}
printf '%s\n' "$*" >> "$here/asked"
[ "$1" = query ] && [ "$2" = default ] || exit 1
while read -r type app; do
  if [ "$type" = "$3" ]; then printf '%s\n' "$app"; exit 0; fi
done < "$here/defaults"
exit 0
)sh");
        Tool("xdg-open", R"sh(#!/bin/sh
printf '%s|%s\n' "$1" "$(pwd -P)" >> "${0%/*}/opened"
)sh");
        Defaults(defaultApplications);
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin_)); // the stand-ins and nothing else
    }
    ~ShellStandIns() { qputenv("PATH", savedPath_); }
    ShellStandIns(const ShellStandIns&) = delete;
    ShellStandIns& operator=(const ShellStandIns&) = delete;

    QString Bin() const { return bin_; }
    void Defaults(const QByteArray& lines) { Write(bin_ + QStringLiteral("/defaults"), lines); }
    // The "path|folder" lines xdg-open recorded, and the questions xdg-mime was asked.
    QStringList Opened() const { return LinesOf(bin_ + QStringLiteral("/opened")); }
    QStringList Asked() const { return LinesOf(bin_ + QStringLiteral("/asked")); }
    // Waits for xdg-open, started detached, to record `count` files.
    bool WaitForOpened(int count) const
    {
        return WaitUntil([&] { return Opened().size() >= count; }, 10000);
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write a stand-in's file");
    }

private:
    void Tool(const char* name, const QByteArray& script)
    {
        const QString path = bin_ + QLatin1Char('/') + QLatin1String(name);
        Write(path, script);
        if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw std::runtime_error("cannot make a stand-in runnable");
    }
    static QStringList LinesOf(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QString bin_;
    QByteArray savedPath_;
};

} // namespace qftest
