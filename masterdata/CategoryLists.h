#pragma once

#include <QString>
#include <vector>

class Query;

// The two lists of the category picker, read on its own query object.
namespace CategoryLists {

struct Category {
    QString id;
    QString name;
};

inline const QString IncomeGroup = QStringLiteral("수입");

// The majors in list order: the income major "수입" first, the others in Seq order.
std::vector<Category> majors(Query& q);
// The minors of one major (by its Id) in Seq order.
std::vector<Category> minorsOf(Query& q, const QString& majorId);

} // namespace CategoryLists
