// Load_DGIndexes: the capture data group's INDEXDB<p> read forward in IDNUM order, and the page
// texts of each document read through one prepared OCRDATA statement on FPLOAD.MDB.
#include "load/captureimport.h"
#include "core/doctype.h"
#include "core/helpers.h"
#include "load/loadfiles.h"
#include "platform/jet/forwardreader.h"
#include "platform/jet/jet.h"
#include <algorithm>
#include <vector>

namespace qf {
namespace {

// The documents whose page texts one read brings in.
constexpr qint64 kTextRange = 1000;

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
        if (fullText_) textDb_ = jet::Database::open(WorkingFile(QStringLiteral("FPLOAD.MDB")), jet::OpenMode::ReadOnly);
    }

    void Read(qint32 start, int groupCount, const std::function<bool()>& each) override
    {
        bool bound = false;
        const QString sql = QStringLiteral("SELECT ALL * FROM ") + table_ + QStringLiteral(" WHERE IDNUM > ") +
            QString::number(start) + QStringLiteral(" ORDER BY IDNUM");
        jet::forEachRow(groupDb_, sql, [&](const jet::ForwardRow& row) {
            if (!bound) {
                bound = true;
                BindColumns(row, groupCount);
            }
            row_ = &row;
            const bool go = each();
            row_ = nullptr;
            return go;
        });
    }

    void Bind(qint32 start, int groupCount) override
    {
        BindColumns(groupDb_.openSnapshot(QStringLiteral("SELECT TOP 1 * FROM ") + table_ + QStringLiteral(" WHERE IDNUM > ") +
                                          QString::number(start)),
                    groupCount);
    }

    qint32 Sequence() const override { return qint32(row_->field(idNum_).toInteger()); }
    QString FieldText(int k) const override { return row_->text(columns_[size_t(k - 1)]); }
    QString PageList() const override { return row_->text(imageList_).trimmed(); }
    bool HasPageText() const override { return fullText_; }

    QString PageText() override
    {
        // The texts are read for a range of documents at a time, in IDNUM and PAGE order, rather
        // than by one query per document: each document's memo is the same, its pages in PAGE order.
        const qint32 idNum = Sequence();
        if (!TextsCover(idNum)) ReadTexts(idNum);
        const auto it =
            std::lower_bound(texts_.begin(), texts_.end(), idNum, [](const DocumentText& t, qint32 id) { return t.idNum < id; });
        return it == texts_.end() || it->idNum != idNum ? QString() : std::move(it->memo);
    }

    void Close() override
    {
        texts_.clear();
        textDb_.close();
        groupDb_.close();
    }

private:
    const QString table_;
    const QString workPath_;
    const bool fullText_;
    jet::Database groupDb_;
    jet::Database textDb_;
    const jet::ForwardRow* row_ = nullptr;
    std::vector<int> columns_;
    int imageList_ = -1;
    int idNum_ = -1;
    // The memos of the documents with IDNUM from textsFrom_ to below textsTo_ that have pages, in
    // IDNUM order; each is taken once, by its document.
    struct DocumentText {
        qint32 idNum;
        QString memo;
    };
    std::vector<DocumentText> texts_;
    qint64 textsFrom_ = 0, textsTo_ = 0;

    // The source columns: the group's fields, IMAGELIST, IDNUM; a missing one is the engine's error.
    template <typename Row>
    void BindColumns(const Row& row, int groupCount)
    {
        columns_.clear();
        for (int k = 1; k <= groupCount; ++k) columns_.push_back(row.requiredFieldIndex(Numbered("IFIELD", k)));
        imageList_ = row.requiredFieldIndex(QStringLiteral("IMAGELIST"));
        idNum_ = row.requiredFieldIndex(QStringLiteral("IDNUM"));
    }

    bool TextsCover(qint32 idNum) const { return idNum >= textsFrom_ && idNum < textsTo_; }

    void ReadTexts(qint32 from)
    {
        texts_.clear();
        textsFrom_ = textsTo_ = 0;
        const qint64 to = qint64(from) + kTextRange;
        std::vector<DocumentText> read;
        read.reserve(size_t(kTextRange));
        int idNum = -1, page = -1, text = -1;
        jet::forEachRow(textDb_,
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
        textsFrom_ = from;
        textsTo_ = to;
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
