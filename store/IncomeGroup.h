#pragma once

#include <QString>

// The one income category (major) of the ledger; every other major is an expense category.
inline const QString IncomeGroup = QStringLiteral("수입");
