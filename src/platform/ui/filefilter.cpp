// Conversion of "Description|*.a;*.b|..." filters into file-dialog name filters: the dialog takes
// the patterns from the last parenthesised group, separated by blanks.
#include "platform/ui/filefilter.h"

namespace qf::ui {
namespace {

QString PatternsOf(const QString& patterns)
{
    QStringList parts;
    for (const QString& p : patterns.split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        if (!trimmed.isEmpty()) parts << trimmed;
    }
    return parts.join(' ');
}

} // namespace

QStringList NameFiltersFromPattern(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // An empty pattern still takes its place, so the filter index keeps counting the same pairs.
        QString patterns = PatternsOf(parts[i + 1]);
        if (patterns.isEmpty()) patterns = QStringLiteral("*");
        // "Text Files (*.txt)|*.txt" already names its pattern; showing it twice would look odd.
        if (description.endsWith(QStringLiteral("(%1)").arg(patterns))) {
            result << description;
            continue;
        }
        // The dialog reads the last group, so an older group in the description does no harm.
        const QString shown = description.isEmpty() ? patterns : description;
        result << QStringLiteral("%1 (%2)").arg(shown, patterns);
    }
    return result;
}

} // namespace qf::ui
