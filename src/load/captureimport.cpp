// Load_DGIndexes: the capture data group's INDEXDB<p> read forward in IDNUM order, and the page
// texts of each document read through one prepared OCRDATA statement on FPLOAD.MDB.
#include "load/captureimport.h"
#include "core/doctype.h"
#include "core/helpers.h"
#include "load/loadfiles.h"
#include "platform/jet/forwardreader.h"
#include "platform/jet/jet.h"

namespace qf {
namespace {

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
                // The source columns, bound at the first row: the group's fields, IMAGELIST, IDNUM.
                bound = true;
                columns_.clear();
                for (int k = 1; k <= groupCount; ++k)
                    columns_.push_back(row.requiredFieldIndex(QStringLiteral("IFIELD") + QString::number(k)));
                imageList_ = row.requiredFieldIndex(QStringLiteral("IMAGELIST"));
                idNum_ = row.requiredFieldIndex(QStringLiteral("IDNUM"));
            }
            row_ = &row;
            const bool go = each();
            row_ = nullptr;
            return go;
        });
    }

    qint32 Sequence() const override { return qint32(row_->field(idNum_).toInteger()); }
    QString FieldText(int k) const override { return row_->field(columns_[size_t(k - 1)]).toString(); }
    QString PageList() const override { return row_->field(imageList_).toString().trimmed(); }
    bool HasPageText() const override { return fullText_; }

    QString PageText() override
    {
        // Prepared at the first document, so that a missing OCRDATA table fails as each read would.
        if (!ocr_) {
            ocr_ = std::make_unique<jet::Query>(
                textDb_.prepare(QStringLiteral("SELECT ALL * FROM OCRDATA WHERE IDNUM = ? ORDER BY PAGE")));
        }
        ocr_->bind(1, jet::Value::integer(Sequence()));
        QString memo;
        for (jet::Recordset pages = ocr_->openSnapshot(); !pages.eof(); pages.moveNext())
            memo += FullTextMemoPart(pages.field(QStringLiteral("PAGE")).toString(),
                                     pages.field(QStringLiteral("OCRDATA")).toString());
        return memo;
    }

    void Close() override
    {
        ocr_.reset();
        textDb_.close();
        groupDb_.close();
    }

private:
    const QString table_;
    const QString workPath_;
    const bool fullText_;
    jet::Database groupDb_;
    jet::Database textDb_;
    std::unique_ptr<jet::Query> ocr_;
    const jet::ForwardRow* row_ = nullptr;
    std::vector<int> columns_;
    int imageList_ = -1;
    int idNum_ = -1;
};

} // namespace

QString FullTextMemoPart(const QString& page, const QString& text)
{
    const QChar nul(0);
    return nul + page.trimmed() + nul + RemoveAll(text, QStringLiteral("'")) + QString(3, nul);
}

ImportOutcome Load_DGIndexes(LoadRun& run, qint32 ProjectId, qint32 GroupProject, const QString& WorkPath,
                             db::FieldTypeCodes& FieldTypes, const QString& DataGroup, bool Append, qint32& LastSequence,
                             bool FullText)
{
    CaptureSource source(GroupProject, WorkPath, FullText);
    const ImportTarget target{ProjectId, GroupProject, DataGroup, CaptureDocType(GroupProject)};
    return RunIndexImport(run, kCaptureImport, target, source, FieldTypes, Append, LastSequence);
}

} // namespace qf
