// Scaffolding of the migration tests: the migration source in a central folder that is also the
// program folder with its MIGRATDB.MDB, a target folder with a new DATAGRP.MDB, and a progress
// that records what a run shows and asks to stop when told.
#pragma once
#include "core/project.h"
#include "core/session.h"
#include "datagroups/migration.h"
#include "datagroups/tagging.h"
#include "db/creators.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/migrationsource.h"
#include "platform/files/programfolder.h"
#include <QDir>
#include <functional>

namespace migrationtest {

namespace jet = qf::jet;

class RecordingProgress final : public qf::MigrationProgress {
public:
    QStringList captions, sizes;
    int eventRuns = 0;
    std::function<bool(const RecordingProgress&)> stopWhen{};
    void SetCaption(const QString& text) override { captions << text; }
    void SetSizeText(const QString& text) override { sizes << text; }
    void LetEventsRun() override
    {
        ++eventRuns;
        if (stopWhen && stopWhen(*this)) stop_ = true;
    }
    bool StopAsked() const override { return stop_; }

private:
    bool stop_ = false;
};

class MigrationTest : public qftest::CentralDbTest {
protected:
    qffixture::MigrationSource source;
    QString target = home.file(QStringLiteral("TARGET")) + QLatin1Char('/');
    qf::MigrationRequest request;
    RecordingProgress progress;

    void SetUp() override
    {
        CentralDbTest::SetUp();
        source = qffixture::WriteMigrationSource(home.path());
        ASSERT_TRUE(qf::db::CreateMigrateDB(qf::ProgramFile(QStringLiteral("MIGRATDB.MDB"))));
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(qf::db::CreateDataGroupDB(target, QStringLiteral("CLIENT"), QStringLiteral("MG12"), QStringLiteral("0007")));
        ASSERT_TRUE(qf::LoadProjectInfo(1));
        request.DGLocation = target;
        request.RemoveFromMigDB = true;
        request.MaxSizeMB = 600;
        request.ClientID = QStringLiteral("MG12");
        request.DGNumber = QStringLiteral("0007");
        request.SourceProjID = 1;
        request.DGProjName = QStringLiteral("MIGRATED");
    }
    void Tag(std::initializer_list<qint32> ids)
    {
        for (qint32 id : ids) ASSERT_TRUE(qf::TagDocumentForMigration(id)) << id;
    }
    // The rows of a query on a database file, each as its columns' texts joined by "|".
    static QStringList RowsOf(const QString& file, const QString& sql)
    {
        jet::Database db = jet::Database::open(file, jet::OpenMode::ReadOnly);
        jet::Recordset rs = db.openSnapshot(sql);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int c = 0; c < rs.fieldCount(); ++c) cols << rs.field(c).toString();
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList GroupRows(const QString& sql) const { return RowsOf(target + QStringLiteral("DATAGRP.MDB"), sql); }
    QStringList TagRows(const QString& sql) const { return RowsOf(qf::ProgramFile(QStringLiteral("MIGRATDB.MDB")), sql); }
    QString GroupFolder() const { return target + QStringLiteral("MG120007/"); }
};

} // namespace migrationtest
