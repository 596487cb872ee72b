#pragma once

#include <QDate>

// Today's date for the windows that start at today. Tests may fix it; an invalid date
// returns to the system clock.
QDate Today();
void SetToday(const QDate& date);
