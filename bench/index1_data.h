// The benchmark's data: the column layout of an INDEX1 table and a generator of realistic rows
// (surnames from a short list, mixed field types, full-text memos with NULs between pages).
#pragma once
#include "platform/jet/jet.h"
#include <QString>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace qfbench {

struct BenchColumn {
    QString name;
    qf::jet::FieldType type;
    int size = 0; // Text only
    bool allowZeroLength = false;
};

// INDEXID, DATAGROUP, TYPE, SECURE, IFIELD1..IFIELD25 of mixed types, SECURELIST, FULLTEXT.
const std::vector<BenchColumn>& index1Columns();
// The indexes: INDEXID (primary), IFIELD1 (text) and IFIELD2 (a Long).
struct BenchIndex {
    QString name;
    QString column;
    bool primary;
};
const std::vector<BenchIndex>& index1Indexes();
qf::jet::TableDef index1Table();

// The word the full-text search looks for; it is in a few percent of the documents.
inline constexpr char kFullTextWord[] = "WARRANTY";

// Rows in INDEXID order, the same sequence on every run and for every consumer.
class RowGenerator {
public:
    RowGenerator();
    // One value per column of index1Columns(), in that order.
    const std::vector<qf::jet::Value>& next();

private:
    QString surname();
    QString words(int count);
    QString fullText();

    std::mt19937_64 rng_;
    int64_t id_ = 0;
    std::vector<qf::jet::Value> row_;
};

} // namespace qfbench
