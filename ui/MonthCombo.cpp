/*
 * Fills twelve entries where index i holds month i+1 padded to two digits; setMonth ignores values
 * outside 1 to 12.
 */
#include "ui/MonthCombo.h"

MonthCombo::MonthCombo(QWidget* parent) : QComboBox(parent)
{
    for (int month = 1; month <= 12; ++month)
        addItem(QStringLiteral("%1월").arg(month, 2, 10, QLatin1Char('0')));
    setMaxVisibleItems(12);
    setCurrentIndex(0);
}

void MonthCombo::setMonth(int month)
{
    if (month >= 1 && month <= 12)
        setCurrentIndex(month - 1);
}
