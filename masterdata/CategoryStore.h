#pragma once

#include "masterdata/CategoryLists.h"
#include "store/Refusal.h"

#include <QString>
#include <QStringList>
#include <vector>

class TdmData;

// The two-level category tree: majors (Group_Table) and minors (Item_Table). Entries hold
// category names rather than keys, so a rename rewrites Main_Table in the same transaction and
// a delete is refused while a name is still needed.
class CategoryStore {
public:
    using Category = CategoryLists::Category;

    static constexpr int NameBytes = 40;
    // The one income category; every other major is an expense category.
    static QString incomeGroup() { return CategoryLists::IncomeGroup; }

    explicit CategoryStore(TdmData& dm);

    // Majors in list order: the income major first whatever its Seq, then the others by Seq.
    // hasIncome tells whether the income major exists (it heads the list when it does).
    std::vector<Category> majors(bool* hasIncome = nullptr);
    std::vector<Category> minors(const QString& majorId);

    // Adds a major at the end; newId receives its key.
    Refusal addMajor(const QString& name, QString* newId = nullptr);
    Refusal renameMajor(const QString& id, const QString& newName);
    // The refusal for deleting a major that still has minors ("" when it may go).
    Refusal majorDeleteRefusal(const QString& id);
    void deleteMajor(const QString& id);

    Refusal addMinor(const QString& majorId, const QString& name);
    Refusal renameMinor(const QString& id, const QString& newName);
    // Refused while an entry still uses the minor's name.
    Refusal deleteMinor(const QString& id);

    // Stores the order shown on screen: the ids get positions 1, 2, 3, ...
    void saveGroupOrder(const QStringList& majorIds);
    void saveItemOrder(const QStringList& minorIds);
    // Both at once, as the window does when it closes.
    void saveOrder(const QStringList& majorIds, const QStringList& minorIds);

private:
    void writeGroupOrder(const QStringList& majorIds);
    void writeItemOrder(const QStringList& minorIds);
    QString majorName(const QString& id);
    QString minorName(const QString& id);

    TdmData& m_dm;
};
