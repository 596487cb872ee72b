#pragma once

#include "store/IncomeGroup.h"

#include <QString>
#include <vector>

class Query;

// The order of the category lists, one rule for the picker and the category window, each
// reading on its own query object.
namespace CategoryLists {

struct Category {
    QString id;
    QString name;
};

using ::IncomeGroup;

// The majors in list order: the income major "수입" first, the others in Seq order (ties by Id).
std::vector<Category> majors(Query& q);
// The minors of one major (by its Id) in Seq order (ties by Id).
std::vector<Category> minorsOf(Query& q, const QString& majorId);

} // namespace CategoryLists
