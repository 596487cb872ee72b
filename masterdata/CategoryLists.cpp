#include "masterdata/CategoryLists.h"

#include "store/Database.h"

namespace CategoryLists {

std::vector<Category> majors(Query& q)
{
    q.close();
    q.setSql(QStringLiteral("Select Id, Group_Name, Seq from Group_Table Order By Seq"));
    q.open();
    std::vector<Category> list;
    std::vector<Category> income;
    for (q.first(); !q.eof(); q.next()) {
        Category c{q.text(QStringLiteral("Id")), q.text(QStringLiteral("Group_Name"))};
        if (c.name == IncomeGroup)
            income.push_back(std::move(c));
        else
            list.push_back(std::move(c));
    }
    q.close();
    list.insert(list.begin(), income.begin(), income.end());
    return list;
}

std::vector<Category> minorsOf(Query& q, const QString& majorId)
{
    q.close();
    q.setSql(QStringLiteral("Select Id, Uniq, Item_Name, Seq From Item_Table Order By Seq "));
    q.open();
    std::vector<Category> list;
    for (q.first(); !q.eof(); q.next()) {
        if (q.text(QStringLiteral("Uniq")) == majorId)
            list.push_back({q.text(QStringLiteral("Id")), q.text(QStringLiteral("Item_Name"))});
    }
    q.close();
    return list;
}

} // namespace CategoryLists
