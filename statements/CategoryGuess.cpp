/*
 * Learns, from recent ledger entries, which category each place was usually given, and answers
 * guesses from that table. fromLedger collects the category pairs that still exist, then walks the
 * newest entries of the span, normalises each entry's content into a place name with
 * PlaceNames::words, and tallies pairs per place, keeping income apart from spending. For each
 * place it keeps the winning pair, the number of entries behind it and an index from words to
 * places. guess tries an exact name match first and falls back to closest, which scores partial
 * matches through the word index and through one name containing the other.
 */
#include "statements/CategoryGuess.h"

#include "masterdata/CategoryLists.h"
#include "statements/PlaceNames.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

#include <algorithm>
#include <QSet>

namespace {

QString pairKey(const QString& group, const QString& item)
{
    // The separator keeps distinct pairs apart: group "ab" with item "c" and group "a" with item
    // "bc" give different keys.
    return group + QChar(0x1f) + item;
}

// Enough for years of a household's entries.
constexpr int HistoryEntries = 30000;

struct Tally {
    int count = 0;
    // Rows arrive newest first, so the first row seen for a pair sets last and pair, and later
    // rows only add to count.
    QString last; // date of the newest entry
    CategoryPair pair;
};

bool outranks(const Tally& a, const Tally& b)
{
    if (a.count != b.count)
        return a.count > b.count;
    // When counts and last dates are both equal, neither outranks the other, and fromLedger breaks
    // that tie itself.
    return a.last > b.last;
}

} // namespace

CategoryGuess CategoryGuess::fromLedger(TdmData& dm, const QDate& since)
{
    // Item_Table.Uniq holds the group's Id as text, hence the cast. Pairs missing from this set
    // are dropped from the tally, so a deleted category is never proposed.
    Query q(dm.cnData);
    QSet<QString> existing;
    q.setSql(QStringLiteral("Select G.Group_Name, I.Item_Name From Item_Table I "
                            "Join Group_Table G On I.Uniq = cast(G.Id as text)"));
    q.each([&](const Query::Row& row) { existing.insert(pairKey(row.text(0), row.text(1))); });

    // The newest entries of the span, walked down the date index: the read stays the same
    // size however dense or long the ledger is.
    q.clearSql();
    q.addLine(QStringLiteral("Select Content, Group_Main, Item_Main, Date_M From Main_Table "));
    q.addLine(QStringLiteral("Where Date_M >= :tSince And Kind In (0, 1) And Content <> '' "));
    q.addLine(QStringLiteral("Order By Date_M Desc Limit :tCap"));
    q.setText(QStringLiteral("tSince"), DateText(since));
    q.setInt(QStringLiteral("tCap"), HistoryEntries);

    // Index 0 is spending and 1 is income; each side maps normalised name -> pair key -> tally.
    QHash<QString, QHash<QString, Tally>> tallies[2];
    CategoryGuess guesses;
    QHash<QString, QString> nameOf;      // content -> normalised name
    QHash<QString, QStringList> wordsOf; // normalised name -> its words
    q.each([&](const Query::Row& row) {
        const QString group = row.text(1);
        const QString item = row.text(2);
        const QString key = pairKey(group, item);
        if (!existing.contains(key))
            return;
        const QString content = row.text(0);
        // Each distinct content is normalised only once. A content that normalises to nothing is
        // cached as empty and skipped on every later row.
        auto known = nameOf.constFind(content);
        if (known == nameOf.cend()) {
            const QStringList words = PlaceNames::words(content);
            known = nameOf.insert(content, words.join(QString()));
            if (!known.value().isEmpty())
                wordsOf.insert(known.value(), words);
        }
        const QString& name = known.value();
        if (name.isEmpty())
            return;
        const int side = group == CategoryLists::IncomeGroup ? 1 : 0;
        Tally& tally = tallies[side][name][key];
        if (tally.count++ == 0) {
            tally.last = row.text(3); // newest first
            tally.pair = {group, item};
        }
    });

    for (int side = 0; side < 2; ++side) {
        Known& known = guesses.m_known[side];
        for (auto place = tallies[side].cbegin(); place != tallies[side].cend(); ++place) {
            const Tally* best = nullptr;
            int entries = 0;
            for (const Tally& tally : place.value()) {
                entries += tally.count;
                // The final tie goes to the smaller pair key, so the winner does not depend on the
                // hash's iteration order.
                if (!best || outranks(tally, *best) ||
                    (!outranks(*best, tally) && pairKey(tally.pair.group, tally.pair.item) <
                                                    pairKey(best->pair.group, best->pair.item)))
                    best = &tally;
            }
            // best is never null here, because a place enters tallies only together with at least
            // one tally.
            known.best.insert(place.key(), best->pair);
            known.entries.insert(place.key(), entries);
            for (const QString& word : wordsOf.value(place.key()))
                if (word.size() >= 2)
                    known.byWord[word].append(place.key());
        }
    }
    return guesses;
}

CategoryPair CategoryGuess::guess(const QString& content, bool income) const
{
    // The content is normalised exactly as in fromLedger, so the same content finds its place by
    // exact look-up.
    const QStringList words = PlaceNames::words(content);
    const QString name = words.join(QString());
    if (name.isEmpty())
        return {};
    const Known& known = m_known[income ? 1 : 0];
    const auto found = known.best.constFind(name);
    if (found != known.best.cend())
        return found.value();
    return closest(known, name, words);
}

// The known place sharing the most letters with the name: the words they share, or the
// shorter name when one holds the other. Ties go to the place with more entries.
CategoryPair CategoryGuess::closest(const Known& known, const QString& name,
                                    const QStringList& words) const
{
    QHash<QString, qsizetype> closeness;
    for (const QString& word : words) {
        if (word.size() < 2)
            continue;
        // Each shared word adds its length; for a name with the words "AB" and "CDE", a place
        // holding only "CDE" scores 3.
        for (const QString& place : known.byWord.value(word))
            closeness[place] += word.size();
    }
    for (auto place = known.best.cbegin(); place != known.best.cend(); ++place) {
        const QString& other = place.key();
        const QString& shorter = other.size() < name.size() ? other : name;
        const QString& longer = other.size() < name.size() ? name : other;
        if (shorter.size() >= 2 && longer.contains(shorter))
            closeness[other] = std::max(closeness.value(other), shorter.size());
    }
    QString best;
    for (auto it = closeness.cbegin(); it != closeness.cend(); ++it) {
        if (best.isEmpty()) {
            best = it.key();
            continue;
        }
        const qsizetype a = it.value(), b = closeness.value(best);
        const int ea = known.entries.value(it.key()), eb = known.entries.value(best);
        // When both score and entries are equal, the lexically smaller name wins, which keeps the
        // result stable across hash orders.
        if (a > b || (a == b && (ea > eb || (ea == eb && it.key() < best))))
            best = it.key();
    }
    return best.isEmpty() ? CategoryPair{} : known.best.value(best);
}
