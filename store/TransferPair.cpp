/*
 * Joins a transfer's two account names into one stored text and reads them back. split tries every
 * separator position and keeps a reading only when both halves pass isAccount.
 */
#include "store/TransferPair.h"

namespace TransferPair {

QString joined(const QString& from, const QString& to)
{
    return from + Separator + to;
}

QString shown(const QString& from, const QString& to)
{
    return from + QStringLiteral(" > ") + to;
}

Split split(const QString& pair, const IsAccount& isAccount)
{
    Split result;
    // Each separator is tried as the cut, so "a>b>c" reads as "a" to "b>c" at the first one and as
    // "a>b" to "c" at the second.
    for (qsizetype at = pair.indexOf(Separator); at >= 0; at = pair.indexOf(Separator, at + 1)) {
        const QString from = pair.left(at);
        const QString to = pair.mid(at + 1);
        if (!isAccount(from) || !isAccount(to))
            continue;
        // A second reading that names two accounts makes the text ambiguous, and both names come
        // back empty.
        if (result.outcome == Split::Outcome::Clear)
            return {Split::Outcome::Ambiguous, {}, {}};
        result = {Split::Outcome::Clear, from, to};
    }
    return result;
}

bool mayName(const QString& pair, const QString& name)
{
    return !name.isEmpty() && (pair.startsWith(name + Separator, Qt::CaseSensitive) ||
                               pair.endsWith(Separator + name, Qt::CaseSensitive));
}

bool isAllowedName(const QString& name)
{
    return !name.contains(Separator);
}

} // namespace TransferPair
