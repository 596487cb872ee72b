/*
 * Keeps one fixed date and one fixed moment for the whole process; while valid, each replaces the
 * system clock's answer, and setting an invalid value brings the clock back.
 */
#include "store/Today.h"

namespace {
QDate g_fixedToday;
QDateTime g_fixedNow;
} // namespace

QDate Today()
{
    return g_fixedToday.isValid() ? g_fixedToday : QDate::currentDate();
}

void SetToday(const QDate& date)
{
    g_fixedToday = date;
}

QDateTime Now()
{
    return g_fixedNow.isValid() ? g_fixedNow : QDateTime::currentDateTime();
}

void SetNow(const QDateTime& moment)
{
    g_fixedNow = moment;
}
