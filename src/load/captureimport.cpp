// Load_DGIndexes: the capture data group's INDEXDB<p> read forward in IDNUM order, with the page
// texts of its documents from OCRDATA on FPLOAD.MDB, on a thread of their own ahead of the writing.
#include "load/captureimport.h"
#include "core/doctype.h"
#include "core/helpers.h"
#include "load/loadfiles.h"
#include "platform/jet/forwardreader.h"
#include "platform/jet/jet.h"
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qf {
namespace {

// The documents whose page texts one read brings in.
constexpr qint64 kTextRange = 1000;
// The rows one block of the read ahead holds, and the blocks it may stand ahead of the import.
constexpr size_t kAheadRows = 256;
constexpr size_t kAheadBlocks = 4;

// The page texts of a range of documents at a time, in IDNUM and PAGE order, rather than by one
// query per document: each document's memo is the same, its pages in PAGE order.
class PageTexts {
public:
    // The FULLTEXT of document `idNum`; each document's is taken once, by its document.
    QString Take(jet::Database& db, qint32 idNum)
    {
        if (!Covers(idNum)) Read(db, idNum);
        const auto it =
            std::lower_bound(texts_.begin(), texts_.end(), idNum, [](const DocumentText& t, qint32 id) { return t.idNum < id; });
        return it == texts_.end() || it->idNum != idNum ? QString() : std::move(it->memo);
    }
    void Clear()
    {
        texts_.clear();
        from_ = to_ = 0;
    }

private:
    // The memos of the documents with IDNUM from from_ to below to_ that have pages, in IDNUM order.
    struct DocumentText {
        qint32 idNum;
        QString memo;
    };
    std::vector<DocumentText> texts_;
    qint64 from_ = 0, to_ = 0;

    bool Covers(qint32 idNum) const { return idNum >= from_ && idNum < to_; }

    void Read(jet::Database& db, qint32 from)
    {
        Clear();
        const qint64 to = qint64(from) + kTextRange;
        std::vector<DocumentText> read;
        read.reserve(size_t(kTextRange));
        int idNum = -1, page = -1, text = -1;
        jet::forEachRow(db,
                        QStringLiteral("SELECT ALL * FROM OCRDATA WHERE IDNUM >= ") + QString::number(from) +
                            QStringLiteral(" AND IDNUM < ") + QString::number(to) + QStringLiteral(" ORDER BY IDNUM, PAGE"),
                        [&](const jet::ForwardRow& row) {
                            if (page < 0) {
                                idNum = row.requiredFieldIndex(QStringLiteral("IDNUM"));
                                page = row.requiredFieldIndex(QStringLiteral("PAGE"));
                                text = row.requiredFieldIndex(QStringLiteral("OCRDATA"));
                            }
                            const qint32 id = qint32(row.field(idNum).toInteger());
                            if (read.empty() || read.back().idNum != id) read.push_back({id, QString()});
                            AppendFullTextMemoPart(read.back().memo, row.text(page), row.text(text));
                            return true;
                        });
        texts_ = std::move(read);
        from_ = from;
        to_ = to;
    }
};

// A source row as the read ahead hands it over.
struct AheadRow {
    qint32 sequence = 0;
    std::vector<QString> fields;                   // field k at k - 1, Null as ""
    std::vector<std::optional<jet::Value>> values; // what the import stores for them, when made ahead
    QString pageList;                              // trimmed
    QString memo;                                  // its FULLTEXT, when it has pages and the group page texts
    bool textsHere = false;                        // its page texts were not read ahead: they are read when asked for
};

// Where a row's values stand: the group's fields, IMAGELIST, IDNUM; a missing one is the engine's error.
class RowColumns {
public:
    // What the import stores for each field, made as the rows are read (see ConvertAhead).
    void ConvertAs(const db::FieldTypeCodes& fields, const ValueConversion& how)
    {
        types_ = fields;
        how_ = how;
        converting_ = true;
    }

    // Finds the columns in a row or a recordset of the group's table.
    template <typename Row>
    void Bind(const Row& row, int groupCount)
    {
        fields_.clear();
        for (int k = 1; k <= groupCount; ++k) fields_.push_back(row.requiredFieldIndex(Numbered("IFIELD", k)));
        imageList_ = row.requiredFieldIndex(QStringLiteral("IMAGELIST"));
        idNum_ = row.requiredFieldIndex(QStringLiteral("IDNUM"));
    }

    AheadRow Take(const jet::ForwardRow& row, int groupCount)
    {
        if (idNum_ < 0) Bind(row, groupCount);
        AheadRow r;
        r.sequence = qint32(row.field(idNum_).toInteger());
        r.fields.reserve(fields_.size());
        for (const int column : fields_) r.fields.push_back(row.text(column));
        if (converting_) {
            r.values.reserve(r.fields.size());
            for (size_t k = 1; k <= r.fields.size(); ++k) r.values.push_back(ConvertIndexValue(types_[k], r.fields[k - 1], how_));
        }
        r.pageList = row.text(imageList_).trimmed();
        return r;
    }

private:
    std::vector<int> fields_;
    int imageList_ = -1, idNum_ = -1;
    bool converting_ = false;
    db::FieldTypeCodes types_{};
    ValueConversion how_;
};
struct AheadBlock {
    std::vector<AheadRow> rows;
    bool failed = false; // the read failed after the rows
    bool last = false;
};

// Reads the group's rows, and the page texts of those with pages, on a thread of its own while
// the import writes, through connections of its own to the same files (the import's connections
// share the workspace's transaction, which stays on the importing thread). At most a few blocks
// stand ready; the reading stops when the import stops taking them.
class ReadAhead {
public:
    // A file that cannot be opened for it leaves the read ahead failed before its first row.
    ReadAhead(const QString& groupPath, const QString& textPath, const QString& sql, int groupCount, const RowColumns& columns)
        : columns_(columns)
    {
        try {
            groupDb_ = jet::Database::openApart(groupPath);
            if (!textPath.isEmpty()) textDb_ = jet::Database::openApart(textPath);
        } catch (...) {
            ready_.push_back({{}, true, true});
            return;
        }
        thread_ = std::thread([this, sql, groupCount] { ReadRows(sql, groupCount); });
    }
    ~ReadAhead()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next block, once it has been read. The block before it goes back to the reading thread,
    // which frees its texts there rather than here.
    AheadBlock Next(AheadBlock&& spent)
    {
        std::unique_lock lock(mutex_);
        spent_.push_back(std::move(spent));
        changed_.wait(lock, [&] { return !ready_.empty(); });
        AheadBlock block = std::move(ready_.front());
        ready_.pop_front();
        lock.unlock();
        changed_.notify_all();
        return block;
    }

private:
    jet::Database groupDb_, textDb_;
    RowColumns columns_;
    PageTexts texts_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<AheadBlock> ready_;
    std::vector<AheadBlock> spent_; // handed back, to be freed by the reading thread
    bool stopped_ = false;
    std::thread thread_;

    // False when the import no longer takes blocks.
    bool Hand(AheadBlock&& block)
    {
        std::vector<AheadBlock> spent;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || ready_.size() < kAheadBlocks; });
        if (stopped_) return false;
        ready_.push_back(std::move(block));
        spent.swap(spent_);
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    void ReadRows(const QString& sql, int groupCount)
    {
        AheadBlock block;
        try {
            jet::forEachRow(groupDb_, sql, [&](const jet::ForwardRow& row) {
                AheadRow& r = block.rows.emplace_back(columns_.Take(row, groupCount));
                if (textDb_.isOpen() && !r.pageList.isEmpty()) {
                    try {
                        r.memo = texts_.Take(textDb_, r.sequence);
                    } catch (...) {
                        r.textsHere = true;
                    }
                }
                if (block.rows.size() < kAheadRows) return true;
                const bool taken = Hand(std::move(block));
                block = AheadBlock();
                return taken;
            });
        } catch (...) {
            block.failed = true;
        }
        block.last = true;
        Hand(std::move(block));
    }
};

class CaptureSource final : public ImportSource {
public:
    CaptureSource(qint32 groupProject, const QString& workPath, bool fullText)
        : table_(QStringLiteral("INDEXDB") + QString::number(groupProject)),
          workPath_(workPath),
          fullText_(fullText)
    {}

    qint64 Count(qint32 start) override
    {
        if (!groupDb_.isOpen()) groupDb_ = jet::Database::open(workPath_, jet::OpenMode::ReadOnly);
        return groupDb_
            .openSnapshot(QStringLiteral("SELECT COUNT(*) FROM ") + table_ + QStringLiteral(" WHERE IDNUM > ") +
                          QString::number(start))
            .field(0)
            .toInteger();
    }

    void Open() override
    {
        if (!fullText_) return;
        textPath_ = WorkingFile(QStringLiteral("FPLOAD.MDB"));
        textDb_ = jet::Database::open(textPath_, jet::OpenMode::ReadOnly);
    }

    // The rows are read ahead on a thread of their own and handed over here in their order. When
    // that read fails, the rows after the last one handed over are read here, on this thread's
    // connection, as they are without a read ahead: the failure, or a second try's success, and
    // what it leaves the import's transaction are this connection's own.
    void Read(qint32 start, int groupCount, const std::function<bool()>& each) override
    {
        qint32 after = start;
        const auto hand = [&](AheadRow& row) {
            row_ = &row;
            const bool go = each();
            row_ = nullptr;
            after = row.sequence;
            return go;
        };
        {
            ReadAhead ahead(workPath_, textPath_, RowsAfter(start), groupCount, columns_);
            AheadBlock block;
            do {
                block = ahead.Next(std::move(block));
                for (AheadRow& row : block.rows)
                    if (!hand(row)) return;
            } while (!block.last);
            if (!block.failed) return;
        }
        RowColumns columns = columns_;
        jet::forEachRow(groupDb_, RowsAfter(after), [&](const jet::ForwardRow& row) {
            AheadRow r = columns.Take(row, groupCount);
            r.textsHere = true;
            return hand(r);
        });
    }

    void Bind(qint32 start, int groupCount) override
    {
        // The columns are checked here; each read finds them again in its own rows.
        RowColumns().Bind(groupDb_.openSnapshot(QStringLiteral("SELECT TOP 1 * FROM ") + table_ +
                                                QStringLiteral(" WHERE IDNUM > ") + QString::number(start)),
                          groupCount);
    }

    qint32 Sequence() const override { return row_->sequence; }
    QString FieldText(int k) const override { return row_->fields[size_t(k - 1)]; }
    void ConvertAhead(const db::FieldTypeCodes& fields, const ValueConversion& how) override { columns_.ConvertAs(fields, how); }
    const std::optional<jet::Value>* FieldValue(int k) const override
    {
        return size_t(k) <= row_->values.size() ? &row_->values[size_t(k - 1)] : nullptr;
    }
    QString PageList() const override { return row_->pageList; }
    bool HasPageText() const override { return fullText_; }

    // A document whose texts could not be read ahead has them read here, so that a failure is
    // reported (and a Retry reads again) at the document, on this thread's connection.
    QString PageText() override { return row_->textsHere ? texts_.Take(textDb_, row_->sequence) : std::move(row_->memo); }

    void Close() override
    {
        texts_.Clear();
        textDb_.close();
        groupDb_.close();
    }

private:
    const QString table_;
    const QString workPath_;
    const bool fullText_;
    QString textPath_; // FPLOAD.MDB when the group has page texts
    jet::Database groupDb_;
    jet::Database textDb_;
    AheadRow* row_ = nullptr;
    RowColumns columns_; // how each read takes its rows
    PageTexts texts_;    // the documents whose texts are read here

    QString RowsAfter(qint32 sequence) const
    {
        return QStringLiteral("SELECT ALL * FROM ") + table_ + QStringLiteral(" WHERE IDNUM > ") + QString::number(sequence) +
            QStringLiteral(" ORDER BY IDNUM");
    }
};

} // namespace

QString FullTextMemoPart(const QString& page, const QString& text)
{
    QString part;
    AppendFullTextMemoPart(part, page, text);
    return part;
}

void AppendFullTextMemoPart(QString& memo, const QString& page, QString text)
{
    static constexpr char16_t kNuls[] = {0, 0, 0};
    text.remove(u'\'');
    const QStringView number = QStringView(page).trimmed();
    if (memo.isEmpty()) memo.reserve(number.size() + text.size() + 5); // a document's first page: one allocation
    memo += QChar(0);
    memo += number;
    memo += QChar(0);
    memo += text;
    memo += QStringView(kNuls, 3);
}

ImportOutcome Load_DGIndexes(LoadRun& run, qint32 ProjectId, qint32 GroupProject, const QString& WorkPath,
                             db::FieldTypeCodes& FieldTypes, const QString& DataGroup, bool Append, qint32& LastSequence,
                             bool FullText)
{
    CaptureSource source(GroupProject, WorkPath, FullText);
    const ImportTarget target{ProjectId, GroupProject, DataGroup, CaptureDocType(GroupProject), {}};
    return RunIndexImport(run, kCaptureImport, target, source, FieldTypes, Append, LastSequence);
}

} // namespace qf
