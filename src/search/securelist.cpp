// Reading a document's SECURELIST and deciding who may see the document: the security filter of
// the paged search, and the id list that per-document security merges into another.
#include "search/securelist.h"
#include "core/rights.h"
#include <QList>
#include <algorithm>

namespace qf {

void ParseSecureList(const QString& secureList, std::vector<qint32>& ids)
{
    ids.clear();
    for (const QStringView entry : QStringView(secureList).trimmed().split(u'-', Qt::SkipEmptyParts)) {
        const bool digitsOnly = std::all_of(entry.begin(), entry.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
        bool ok = false;
        const qint32 id = digitsOnly ? entry.toInt(&ok) : 0;
        if (ok && id > 0) ids.push_back(id);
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
