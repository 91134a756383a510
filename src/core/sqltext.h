// Texts placed into SQL statements: a value as a quoted literal, and a name as a LIKE pattern
// that matches only itself, so that no typed or stored text can change what a statement selects.
#pragma once
#include <QString>

namespace qf {

// The value between apostrophes, every apostrophe inside it doubled.
inline QString SqlText(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// The text as a LIKE pattern that matches exactly that text (letter case still ignored, as LIKE
// does): each of the engine's pattern characters "[", "*", "?" and "#" stands in brackets.
// A name used to look up its own row must not match another row: "AB*" would otherwise pick up
// the rows of every project whose name starts with AB. The result still needs SqlText.
inline QString LikeLiteral(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('[') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

// A LIKE condition's right-hand side that compares `name` literally: LikeLiteral, then quoted.
inline QString SqlLikeName(const QString& name) { return SqlText(LikeLiteral(name)); }

} // namespace qf
