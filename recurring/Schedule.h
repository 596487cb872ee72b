#pragma once

#include "store/Refusal.h"

#include <QDate>
#include <QList>
#include <QString>

// When a recurring entry falls due: every N months on a day, every week on a weekday or every
// year on a date, from a first date and up to an optional last date. A day past the end of a
// month (the 31st in April, February 29 in a common year) falls on the month's last day.
struct Schedule {
    enum class Rule { Monthly = 0, Weekly = 1, Yearly = 2 };
    // The day of "말일": the last day of every month.
    static constexpr int LastDay = 0;
    static constexpr int MaxEveryMonths = 12;

    Rule rule = Rule::Monthly;
    int everyMonths = 1; // monthly: months apart, counted from the first date's month
    int day = 1;         // monthly and yearly: 1..31 or LastDay
    int weekday = 1;     // weekly: 1 Monday .. 7 Sunday
    int month = 1;       // yearly: 1..12
    QDate first;
    QDate last; // invalid: no end

    bool operator==(const Schedule&) const = default;

    // The first thing wrong with the schedule, in Korean; empty when it can be kept.
    Refusal check() const;

    // The occurrences after `after` (from the first date when invalid) up to and including
    // upTo, oldest first.
    QList<QDate> occurrences(const QDate& after, const QDate& upTo) const;

    // "매월 25일", "3개월마다 말일", "매주 월요일", "매년 2월 29일".
    QString text() const;

    // The day of a month in year, a day past the month's end (or LastDay) giving its last day.
    static QDate dayIn(int year, int month, int day);
    static QString dayText(int day);     // "25일", "말일"
    static QString weekdayText(int day); // "월요일" .. "일요일"
};
