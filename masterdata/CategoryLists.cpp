/*
 * Reads the ordered category lists. Each function closes the caller's query, runs one select on
 * it, copies the rows into Category values and closes the query again, so the query is left free
 * for its next user.
 */
#include "masterdata/CategoryLists.h"

#include "store/Database.h"

namespace CategoryLists {

std::vector<Category> majors(Query& q)
{
    q.close();
    q.setSql(QStringLiteral("Select Id, Group_Name, Seq From Group_Table Order By Seq, Id"));
    q.open();
    std::vector<Category> list;
    list.reserve(static_cast<size_t>(q.recordCount()));
    // Only the first row named IncomeGroup moves to the front and later ones keep their place. For
    // example, rows A (Seq 1), 수입 (Seq 2) and B (Seq 3) come out as 수입, A, B.
    bool income = false;
    for (q.first(); !q.eof(); q.next()) {
        Category c{q.text(QStringLiteral("Id")), q.text(QStringLiteral("Group_Name"))};
        if (!income && c.name == IncomeGroup) {
            list.insert(list.begin(), std::move(c));
            income = true;
        } else {
            list.push_back(std::move(c));
        }
    }
    q.close();
    return list;
}

std::vector<Category> minorsOf(Query& q, const QString& majorId)
{
    q.close();
    q.setSql(QStringLiteral("Select Id, Uniq, Item_Name, Seq From Item_Table "));
    q.addLine(QStringLiteral("Where Uniq=:tCN Order By Seq, Id"));
    q.setText(QStringLiteral("tCN"), majorId);
    q.open();
    std::vector<Category> list;
    list.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        list.push_back({q.text(QStringLiteral("Id")), q.text(QStringLiteral("Item_Name"))});
    q.close();
    return list;
}

} // namespace CategoryLists
