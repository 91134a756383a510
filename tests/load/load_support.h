// Shared scaffolding of the load tests: a central folder that is also the program folder, a progress
// that records what a run shows and presses Cancel when told, and readers of the rows a load wrote.
#pragma once
#include "core/errors.h"
#include "db/creators.h"
#include "fixtures/capturegroup.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "load/loadrun.h"
#include "platform/files/paths.h"
#include <QDir>
#include <algorithm>
#include <functional>

namespace loadtest {

namespace jet = qf::jet;

// The message at the end of every interactive load that ran.
inline const QString kFinished = QStringLiteral("Load Process Finished.");

// Records what a run shows; presses Cancel (sets the tag) when `cancelWhen` says so at an event run.
class RecordingProgress final : public qf::LoadProgress {
public:
    QStringList operations, statuses;
    int eventRuns = 0;
    bool cancelEnabled = false;
    double maximum = 0, value = 0;
    std::function<bool(const RecordingProgress&)> cancelWhen{};

    void SetOperation(const QString& text) override { operations << text; }
    void SetStatus(const QString& text) override { statuses << text; }
    void SetProgressRange(double, double max) override { maximum = max; }
    void SetProgressValue(double v) override { value = v; }
    double ProgressMaximum() const override { return maximum; }
    void SetCancelEnabled(bool enabled) override { cancelEnabled = enabled; }
    QString CancelTag() const override { return tag_; }
    void SetCancelTag(const QString& tag) override { tag_ = tag; }
    void Refresh() override {}
    void LetEventsRun() override
    {
        ++eventRuns;
        if (cancelWhen && cancelWhen(*this)) tag_ = QStringLiteral("1");
    }

private:
    QString tag_;
};

// One document as the index and page tables hold it.
struct LoadedDoc {
    int table = 0;
    qint32 indexId = 0;
    QString dataGroup;
    qint64 type = 0;
    QStringList values; // IFIELD1.. as their texts, in column order
    QString fullText;
    QString secureList;
    QStringList pageLists; // its PAGE rows' IMAGELIST, in PAGEID order
};

class LoadTest : public qftest::CentralDbTest {
protected:
    RecordingProgress progress;
    qf::LoadRun run{progress};

    ~LoadTest() override { qf::ClearDriveMounts(); } // a test that maps a drive letter leaves none mapped

    // A capture group named `name` of the one project `p`, in folder `folder`; the path of its DATAGRP.MDB.
    QString OneProjectGroup(const QString& folder, const QString& name, const qffixture::CaptureProject& p)
    {
        qffixture::CaptureGroup group;
        group.name = name;
        group.projects = {p};
        return qffixture::WriteCaptureGroup(GroupFolder(folder), group);
    }

    // A folder for a data group inside the test's folder.
    QString GroupFolder(const QString& name = QStringLiteral("GROUP"))
    {
        const QString folder = home.file(name);
        QDir().mkpath(folder);
        return folder;
    }

    // Every document of a project, in INDEXID order, with its page rows.
    std::vector<LoadedDoc> Documents(qint32 projectId)
    {
        std::vector<LoadedDoc> docs;
        jet::Database index = jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("INDX"), projectId),
                                                  jet::OpenMode::ReadOnly);
        jet::Database pages = jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("PAGE"), projectId),
                                                  jet::OpenMode::ReadOnly);
        for (int t = 1; t <= 10; ++t) {
            for (jet::Recordset rs = index.openSnapshot(QStringLiteral("SELECT * FROM INDEX%1").arg(t)); !rs.eof();
                 rs.moveNext()) {
                LoadedDoc d;
                d.table = t;
                d.indexId = qint32(rs.field(QStringLiteral("INDEXID")).toInteger());
                d.dataGroup = rs.field(QStringLiteral("DATAGROUP")).toString();
                d.type = rs.field(QStringLiteral("TYPE")).toInteger();
                for (int i = 0; i < rs.fieldCount(); ++i)
                    if (rs.fieldName(i).startsWith(QLatin1String("IFIELD"))) d.values << rs.field(i).toString();
                d.fullText = rs.field(QStringLiteral("FULLTEXT")).toString();
                d.secureList = rs.field(QStringLiteral("SECURELIST")).toString();
                jet::Recordset p = pages.openSnapshot(
                    QStringLiteral("SELECT IMAGELIST FROM PAGE%1 WHERE INDEXID = %2 ORDER BY PAGEID").arg(t).arg(d.indexId));
                for (; !p.eof(); p.moveNext()) d.pageLists << p.field(0).toString();
                docs.push_back(d);
            }
        }
        std::sort(docs.begin(), docs.end(), [](const LoadedDoc& a, const LoadedDoc& b) { return a.indexId < b.indexId; });
        return docs;
    }

    // The rows of a query on any database file, each as its columns' texts joined by "|".
    static QStringList FileRows(const QString& path, const QString& sql)
    {
        jet::Database db = jet::Database::open(path, jet::OpenMode::ReadOnly);
        QStringList rows;
        for (jet::Recordset rs = db.openSnapshot(sql); !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i) cols << rs.field(i).toString();
            rows << cols.join(u'|');
        }
        return rows;
    }

    // The DGINFO row of a data group as "ASSOCPROJS|DGPATH|DGTYPE|LASTIDNUM"; empty when it has none.
    QString DgInfo(const QString& name)
    {
        const QStringList rows =
            Rows(QStringLiteral("SELECT ASSOCPROJS, DGPATH, DGTYPE, LASTIDNUM FROM DGINFO WHERE DGNAME = ") + qf::SqlText(name));
        return rows.isEmpty() ? QString() : rows.first();
    }

    // The error log's lines without their date and time.
    QStringList LogLines() const
    {
        QStringList lines;
        for (const QString& line : QString::fromLatin1(ErrorLog()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.section(u'\t', 1);
        return lines;
    }
};

} // namespace loadtest
