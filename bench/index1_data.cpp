// The benchmark's data: the INDEX1 column layout and a deterministic generator of rows shaped like
// those the index imports write.
#include "index1_data.h"

namespace qfbench {

namespace jet = qf::jet;

namespace {

// Two of forty surnames start with SMI (about 5% of the rows); two more hold it inside.
const char* const kSurnames[] = {
    "SMITH",   "SMILEY",    "BLACKSMITH", "GOLDSMITH", "JOHNSON", "WILLIAMS", "BROWN",  "JONES",    "GARCIA",  "MILLER",
    "DAVIS",   "RODRIGUEZ", "MARTINEZ",   "HERNANDEZ", "LOPEZ",   "GONZALEZ", "WILSON", "ANDERSON", "THOMAS",  "TAYLOR",
    "MOORE",   "JACKSON",   "MARTIN",     "LEE",       "PEREZ",   "THOMPSON", "WHITE",  "HARRIS",   "SANCHEZ", "CLARK",
    "RAMIREZ", "LEWIS",     "ROBINSON",   "WALKER",    "YOUNG",   "ALLEN",    "KING",   "WRIGHT",   "SCOTT",   "TORRES",
};
const char* const kFirstNames[] = {"JOHN", "MARY", "ROBERT", "PATRICIA", "MICHAEL", "LINDA", "DAVID", "SUSAN", "JAMES", "KAREN"};
// The word in kFullTextWord must stay out of this list: fullText() alone places it, which fixes
// how many documents a search for it finds.
const char* const kWords[] = {
    "ACCOUNT", "ADDRESS",  "AGREEMENT", "AMOUNT",   "APPROVED",   "BALANCE",  "BILLING", "CLAIM",     "CLIENT",  "CONTRACT",
    "COPY",    "CUSTOMER", "DATE",      "DELIVERY", "DEPARTMENT", "DOCUMENT", "DUE",     "FILE",      "FORM",    "INVOICE",
    "ITEM",    "LETTER",   "MEMO",      "NOTICE",   "NUMBER",     "OFFICE",   "ORDER",   "PAGE",      "PAYMENT", "POLICY",
    "RECEIPT", "RECORD",   "REFERENCE", "REPORT",   "REQUEST",    "SERVICE",  "SIGNED",  "STATEMENT", "TOTAL",   "TRANSFER",
    "THE",     "OF",       "AND",       "TO",       "FOR",        "ON",       "WITH",    "BY",        "FROM",    "THIS",
};

// IFIELD1 is the indexed surname; the others cycle through the remaining index field types.
const jet::FieldType kCycle[] = {jet::FieldType::Long,     jet::FieldType::DateTime, jet::FieldType::Double,
                                 jet::FieldType::Currency, jet::FieldType::Boolean,  jet::FieldType::Memo,
                                 jet::FieldType::Text};

// Gives 31 columns: five fixed ones, IFIELD2 to IFIELD25, and the two memos. RowGenerator::next()
// fills the first five and the last two by position, so a change to their order or number has to
// be made there as well.
std::vector<BenchColumn> makeColumns()
{
    std::vector<BenchColumn> c = {
        {QStringLiteral("INDEXID"), jet::FieldType::Long},
        {QStringLiteral("DATAGROUP"), jet::FieldType::Text, 50},
        {QStringLiteral("TYPE"), jet::FieldType::Long},
        {QStringLiteral("SECURE"), jet::FieldType::Integer},
        {QStringLiteral("IFIELD1"), jet::FieldType::Text, 50, true},
    };
    for (int i = 2; i <= 25; ++i) {
        // IFIELD2 takes the first type, Long, IFIELD8 the seventh, Text, and IFIELD9 starts again
        // with Long.
        const jet::FieldType t = kCycle[(i - 2) % std::size(kCycle)];
        const bool text = t == jet::FieldType::Text || t == jet::FieldType::Memo;
        // Text columns get a size of 50 and Memo columns 0; both may hold text of zero length.
        c.push_back({QStringLiteral("IFIELD%1").arg(i), t, t == jet::FieldType::Text ? 50 : 0, text});
    }
    c.push_back({QStringLiteral("SECURELIST"), jet::FieldType::Memo, 0, true});
    c.push_back({QStringLiteral("FULLTEXT"), jet::FieldType::Memo, 0, true});
    return c;
}

} // namespace

const std::vector<BenchColumn>& index1Columns()
{
    // Built once, on the first call, so references to the list stay valid. Table creation, insert
    // statements and generated rows all follow its order.
    static const std::vector<BenchColumn> columns = makeColumns();
    return columns;
}

const std::vector<BenchIndex>& index1Indexes()
{
    static const std::vector<BenchIndex> indexes = {
        {QStringLiteral("INDEXIDIDX"), QStringLiteral("INDEXID"), true},
        {QStringLiteral("IFIELD1IDX"), QStringLiteral("IFIELD1"), false},
        {QStringLiteral("IFIELD2IDX"), QStringLiteral("IFIELD2"), false},
    };
    return indexes;
}

jet::TableDef index1Table()
{
    jet::TableDef t;
    t.name = QStringLiteral("INDEX1");
    for (const BenchColumn& c : index1Columns()) {
        jet::FieldDef f;
        f.name = c.name;
        f.type = c.type;
        f.size = c.size;
        f.allowZeroLength = c.allowZeroLength;
        // Only INDEXID is required, matching the NOT NULL that createPlainTable() gives the same
        // column.
        f.required = c.name == QLatin1String("INDEXID");
        t.fields.push_back(f);
    }
    for (const BenchIndex& x : index1Indexes()) {
        jet::IndexDef d;
        d.name = x.name;
        d.column = x.column;
        d.primary = x.primary;
        t.indexes.push_back(d);
    }
    return t;
}

// With a fixed seed each new generator starts the same sequence, so the layer's file and the plain
// file receive equal rows and their searches can be compared by row count.
RowGenerator::RowGenerator()
    : rng_(19950401)
{
    // The row is sized once and then overwritten in place by each call of next().
    row_.resize(index1Columns().size());
}

QString RowGenerator::surname()
{
    // Forty surnames and ten first names make 400 different values such as "SMITH, JOHN", so in a
    // million rows each occurs about 2500 times in the IFIELD1 index.
    return QLatin1String(kSurnames[rng_() % std::size(kSurnames)]) + QLatin1String(", ") +
        QLatin1String(kFirstNames[rng_() % std::size(kFirstNames)]);
}

QString RowGenerator::words(int count)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        // The space goes before every word but the first, so none trails; a count of 0 gives an
        // empty text and draws no random number.
        if (i) s += u' ';
        s += QLatin1String(kWords[rng_() % std::size(kWords)]);
    }
    return s;
}

// Two to four pages, each a NUL, its number, a NUL, its text and three NULs; one document in
// about thirty mentions the searched word on one of its pages.
QString RowGenerator::fullText()
{
    const QChar nul(u'\0');
    const int pages = 2 + int(rng_() % 3);
    // Pages count from 1, so 0 means that no page gets the word. With three pages the chosen one
    // is 1, 2 or 3.
    const int wordPage = rng_() % 30 == 0 ? 1 + int(rng_() % pages) : 0;
    QString s;
    for (int p = 1; p <= pages; ++p) {
        // A page's own text has 12 to 25 words.
        s += nul + QString::number(p) + nul + words(12 + int(rng_() % 14));
        // Spaces and three more words around it keep the searched word apart from its neighbours
        // and from the NULs that close the page.
        if (p == wordPage) s += u' ' + QLatin1String(kFullTextWord) + u' ' + words(3);
        s += QString(3, nul);
    }
    return s;
}

const std::vector<jet::Value>& RowGenerator::next()
{
    // Raised before use, so the first row has INDEXID 1 and no number repeats, as the primary
    // index requires.
    ++id_;
    const std::vector<BenchColumn>& columns = index1Columns();
    size_t i = 0;
    row_[i++] = jet::Value::integer(id_);
    // Rows 1 to 4999 are in DG1 and rows 5000 to 9999 in DG2; later groups also hold 5000 rows
    // each.
    row_[i++] = jet::Value::text(QStringLiteral("DG%1").arg(1 + id_ / 5000));
    row_[i++] = jet::Value::integer(-1);
    row_[i++] = jet::Value::integer(0);
    row_[i++] = jet::Value::text(surname());
    // Runs over indexes 5 to 28, IFIELD2 to IFIELD25, and leaves `i` on SECURELIST for the
    // assignments after the loop.
    for (; i < columns.size() - 2; ++i) {
        switch (columns[i].type) {
        case jet::FieldType::Long: row_[i] = jet::Value::integer(int64_t(rng_() % 10000000)); break;
        case jet::FieldType::DateTime: {
            // Dates from 1990 on; one in four carries a time of day.
            const double day = double(32874 + rng_() % 12800);
            // A date is a day number whose fraction is the time of day: 43200 seconds add 0.5,
            // which is noon. Three rows in four keep the whole day.
            row_[i] = jet::Value::date(rng_() % 4 ? day : day + double(rng_() % 86400) / 86400.0);
            break;
        }
        // Whole hundredths up to 99999.99, so that the two decimals written by layerLiteral() lose
        // nothing; Currency below goes up to 9999.9999 in steps of a ten-thousandth for its four.
        case jet::FieldType::Double: row_[i] = jet::Value::number(double(rng_() % 10000000) / 100.0); break;
        case jet::FieldType::Currency: row_[i] = jet::Value::currency(double(rng_() % 100000000) / 10000.0); break;
        case jet::FieldType::Boolean: row_[i] = jet::Value::boolean(rng_() % 2); break;
        case jet::FieldType::Memo: row_[i] = jet::Value::text(words(3 + int(rng_() % 8))); break;
        // Text is the type left for this case. Three of the longest words and two spaces make 32
        // characters, so the cut to the column's 50 matters only if longer words are added.
        default: row_[i] = jet::Value::text(words(1 + int(rng_() % 3)).left(columns[i].size)); break;
        }
    }
    // Four rows in five get a text without characters, which the column accepts through
    // allowZeroLength.
    row_[i++] = jet::Value::text(rng_() % 5 ? QString() : QStringLiteral("-3-7-"));
    row_[i++] = jet::Value::text(fullText());
    // The caller gets a reference to the generator's own row, which the next call overwrites, so a
    // row has to be used or copied before then.
    return row_;
}

} // namespace qfbench
