/*
 * Reduces a statement's content text to comparable name words. The text is normalised and
 * case-folded, company marks and non-alphanumerics are blanked, and digit-only words are dropped.
 * A trailing branch word and a Hangul shop number are then stripped. normalised() joins these
 * words, and similar() compares two texts by joined name, by containment and by shared words.
 */
#include "statements/PlaceNames.h"

#include <algorithm>
#include <array>

namespace {

// Shop kinds that end in 점 but name the place, not a branch of it.
bool isShopKind(const QString& word)
{
    static const std::array<QString, 6> kinds = {
        QStringLiteral("백화점"), QStringLiteral("편의점"), QStringLiteral("할인점"),
        QStringLiteral("면세점"), QStringLiteral("전문점"), QStringLiteral("대리점")};
    return std::find(kinds.begin(), kinds.end(), word) != kinds.end();
}

bool isBranch(const QString& word)
{
    // At least two letters are needed, so 점 on its own is never taken for a branch.
    return word.size() >= 2 && word.endsWith(u'점') && !isShopKind(word);
}

bool isHangul(QChar c)
{
    return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
}

bool allDigits(const QString& word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// The digits closing a Hangul word are a shop number ("다이소12"); after Latin letters they
// belong to the name ("GS25").
QString withoutShopNumber(QString word)
{
    qsizetype end = word.size();
    while (end > 0 && word.at(end - 1).isDigit())
        --end;
    // Only when the digits follow a Hangul syllable and something precedes them: "다이소12" becomes
    // "다이소", while "GS25" stays as it is.
    if (end > 0 && end < word.size() && isHangul(word.at(end - 1)))
        word.truncate(end);
    return word;
}

bool containsEither(const QString& a, const QString& b)
{
    const QString& longer = a.size() >= b.size() ? a : b;
    const QString& shorter = a.size() >= b.size() ? b : a;
    // A one-letter name is never matched by containment, since a single letter would be found
    // inside many unrelated names.
    return shorter.size() >= 2 && longer.contains(shorter);
}

} // namespace

namespace PlaceNames {

QStringList words(const QString& content)
{
    // NFKC turns ㈜ into (주) and full-width letters into plain ones.
    QString text = content.normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (const QString& mark : {QStringLiteral("(주)"), QStringLiteral("(유)"),
                                QStringLiteral("주식회사"), QStringLiteral("유한회사")})
        text.replace(mark, QStringLiteral(" "));
    for (QChar& c : text)
        if (!c.isLetterOrNumber())
            c = u' ';

    QStringList found;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        if (!allDigits(word))
            found.append(word);
    // The branch word is kept when it is the only word, so "본점" alone still names something.
    if (found.size() > 1 && isBranch(found.constLast()))
        found.removeLast();
    if (!found.isEmpty()) {
        found.last() = withoutShopNumber(found.constLast());
        if (found.constLast().isEmpty())
            found.removeLast();
    }
    return found;
}

QString normalised(const QString& content)
{
    return words(content).join(QString());
}

bool similar(const QString& a, const QString& b)
{
    const QStringList wordsA = words(a);
    const QStringList wordsB = words(b);
    const QString nameA = wordsA.join(QString());
    const QString nameB = wordsB.join(QString());
    if (nameA == nameB || containsEither(nameA, nameB))
        return true;
    for (const QString& word : wordsA)
        if (word.size() >= 2 && wordsB.contains(word))
            return true;
    return false;
}

} // namespace PlaceNames
