// Several workstations write one file at once: two processes insert into the same table at the
// same time, and every row of both arrives without an error.
#include "jet_support.h"
#include <thread>

using namespace jettest;

TEST(ConcurrencyTest, TwoProcessesWriteTheSameFileAtOnce)
{
    qftest::TempHome home;
    const QString path = home.file(QStringLiteral("SHARED.MDB"));
    {
        jet::Database made = jet::Database::create(path);
        made.createTable({QStringLiteral("T"),
                          {field("ID", jet::FieldType::Long, 0, true), field("WHO", jet::FieldType::Text, 10)},
                          {index(QStringLiteral("PK"), QStringLiteral("ID"), true)}});
    }
    constexpr int kRowsEach = 300;
    const auto script = [](int first, const char* who) {
        QByteArray lines;
        for (int id = first; id < first + kRowsEach; ++id)
            lines += QByteArray("INSERT INTO T (ID, WHO) VALUES (") + QByteArray::number(id) + ", '" + who + "')\n";
        return lines;
    };
    const QByteArray inputs[] = {script(1, "one"), script(1 + kRowsEach, "two")};
    qftest::RunResult results[2];
    {
        std::thread writers[2];
        for (int i = 0; i < 2; ++i)
            writers[i] = std::thread([&, i] {
                results[i] = qftest::runProgram(qftest::qfdbPath(), {QStringLiteral("sql"), path, QStringLiteral("-")}, inputs[i], 120000);
            });
        for (std::thread& t : writers) t.join();
    }
    for (const qftest::RunResult& r : results) {
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QByteArray("1\n").repeated(kRowsEach));   // each statement wrote its row
    }
    jet::Database db = jet::Database::open(path, jet::OpenMode::ReadOnly);
    EXPECT_EQ(countOf(db, QStringLiteral("WHO = 'one'")), kRowsEach);
    EXPECT_EQ(countOf(db, QStringLiteral("WHO = 'two'")), kRowsEach);
    EXPECT_EQ(firstColumn(db, QStringLiteral("SELECT MAX(ID) FROM T")), QStringList{QString::number(2 * kRowsEach)});
}
