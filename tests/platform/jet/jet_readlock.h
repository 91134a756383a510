// A reader outside the database layer that holds its read lock on a file until it is released, so
// that no commit of that file can take the file for writing meanwhile.
#pragma once
#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace jettest {

class ReadLock {
public:
    explicit ReadLock(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "SELECT * FROM _qf_info", -1, &st_, nullptr);
        held_ = sqlite3_step(st_) == SQLITE_ROW;
    }
    ~ReadLock()
    {
        sqlite3_finalize(st_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;
    bool held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    bool held_ = false;
};

} // namespace jettest
