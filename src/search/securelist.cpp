// Reading a document's SECURELIST and deciding who may see the document: the security filter of
// the paged search, and the id list that per-document security merges into another.
#include "search/securelist.h"
#include "core/numbers.h"
#include "core/rights.h"
#include <QList>

namespace qf {

void ParseSecureList(const QString& secureList, std::vector<qint32>& ids)
{
    ids.clear();
    // Each entry is read as a number is read from a text: blanks before it and anything after
    // its digits do not count, so "- 3 -" restricts the document to level 3.
    for (const QStringView entry : QStringView(secureList).trimmed().split(u'-', Qt::SkipEmptyParts)) {
        const std::optional<qint32> id = RoundTo<qint32>(LeadingNumber(entry.toString()));
        if (id && *id > 0) ids.push_back(*id);
    }
}

DocumentAccess SecureListAccess(const QString& secureList, bool userIsAdmin, const QString& userLevels)
{
    if (secureList.trimmed().isEmpty()) return DocumentAccess::Shown;
    if (userIsAdmin) return DocumentAccess::ShownRed;
    std::vector<qint32> ids;
    ParseSecureList(secureList, ids);
    if (ids.empty()) return DocumentAccess::Shown;
    for (const qint32 id : ids)
        if (userLevels.contains(DashId(id))) return DocumentAccess::Shown;
    return DocumentAccess::Hidden;
}

} // namespace qf
