#pragma once

#include <QDate>
#include <QDateTime>

// Today's date for the windows that start at today. Tests may fix it; an invalid date
// returns to the system clock.
QDate Today();
void SetToday(const QDate& date);

// The local date and time for names that say when something happened. Tests may fix it; an
// invalid one returns to the system clock.
QDateTime Now();
void SetNow(const QDateTime& moment);
