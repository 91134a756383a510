// Document security as the search applies it: the level ids of a document's SECURELIST and
// whether the current user may see a document that carries one.
#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qf {

// The level ids of a SECURELIST (a DashIdList such as "-3--12-"), every one above 0, in the order
// they stand. An empty or blank text gives none. Each entry is read as the number it starts with
// after blanks ("- 3 -" 3, "-1a-" 1); one that gives no id above 0 ("-0-", "-x-") is passed over
// without losing the ids after it.
void ParseSecureList(const QString& secureList, std::vector<qint32>& ids);

// How a document with this SECURELIST is shown to a user.
enum class DocumentAccess {
    Hidden,   // secured, and the user is in none of its levels
    Shown,    // unrestricted
    ShownRed, // secured and shown to an administrator: its row is drawn in red
};

// A blank SECURELIST leaves a document unrestricted. A secured one is seen by administrators (in
// red) and by a user whose `userLevels` (a DashIdList) hold one of its ids, or when it holds none.
DocumentAccess SecureListAccess(const QString& secureList, bool userIsAdmin, const QString& userLevels);

} // namespace qf
