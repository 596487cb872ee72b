#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class TdmData;

// A major and minor category; empty when none is known.
struct CategoryPair {
    QString group;
    QString item;
    bool isEmpty() const { return group.isEmpty() || item.isEmpty(); }
    bool operator==(const CategoryPair&) const = default;
};

// Proposes a category for a statement line from what the household gave to entries of the
// same place before. The history is read once, grouped by content and category, so a guess
// is a hash look-up whatever the ledger's size.
class CategoryGuess {
public:
    // Entries dated from `since` on, the newest 30,000 at most; only categories that still
    // exist, income ones (under the major "수입") kept apart from spending ones.
    static CategoryGuess fromLedger(TdmData& dm, const QDate& since);

    // The category most often given to that place (ties: the one used last); failing that, the
    // category of the closest known place by shared words or one name containing the other;
    // failing that, none.
    CategoryPair guess(const QString& content, bool income) const;

    int knownPlaces(bool income) const { return int(m_known[income ? 1 : 0].best.size()); }

private:
    struct Known {
        QHash<QString, CategoryPair> best;  // normalised name -> category
        QHash<QString, int> entries;        // normalised name -> entries behind it
        QHash<QString, QStringList> byWord; // word -> normalised names holding it
    };
    CategoryPair closest(const Known& known, const QString& name, const QStringList& words) const;

    Known m_known[2]; // spending, income
};
