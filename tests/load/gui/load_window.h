// Scaffolding of the load window tests: the central folder of the load tests, capture groups in
// folders of the test, the settings file's LOAD keys as stored, and a press of a window's button
// once the run shows a status.
#pragma once
#include "core/gui/formsupport.h"
#include "core/ini.h"
#include "load/load_support.h"
#include "load/loadfiles.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <map>

namespace loadtest {

class LoadWindowTest : public LoadTest {
protected:
    ~LoadWindowTest() override { qf::ShowDefaultPointer(); } // Close leaves the hourglass for the dialog's opener to end

    // A capture group of one project with `documents` documents; the path of its DATAGRP.MDB.
    QString CaptureGroupIn(const QString& folder, const QString& name, int documents = 2,
                           const QString& project = QStringLiteral("LOADED"))
    {
        qffixture::CaptureProject p;
        p.name = project;
        p.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}};
        p.documents = documents;
        p.fullText = true;
        return OneProjectGroup(folder, name, p);
    }

    // The keys of section LOAD as ZRB.INI holds them; a key written empty is there with "".
    std::map<QString, QString> StoredLoadKeys() const
    {
        std::map<QString, QString> keys;
        QFile ini(qf::ProgramFile(QStringLiteral("ZRB.INI")));
        if (!ini.open(QIODevice::ReadOnly)) return keys;
        bool inLoad = false;
        for (const QString& raw : QString::fromLatin1(ini.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const QString line = raw.trimmed();
            if (line.startsWith(u'[')) {
                inLoad = line == QLatin1String("[LOAD]");
            } else if (inLoad && line.contains(u'=')) {
                keys[line.section(u'=', 0, 0)] = line.section(u'=', 1);
            }
        }
        return keys;
    }

    // Rows of the project's index tables.
    qint64 IndexRows(qint32 projectId) { return qint64(Documents(projectId).size()); }
};

// Runs `act` as soon as `ready` holds while events run, from inside a load that lets them run.
inline void WhenSeen(QObject* context, std::function<bool()> ready, std::function<void()> act)
{
    auto* poll = new QTimer(context);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready = std::move(ready), act = std::move(act)] {
        if (!ready()) return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start();
}

} // namespace loadtest
