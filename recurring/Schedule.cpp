/*
 * Works out when a recurring entry falls due and how its schedule reads. check validates the
 * fields for the chosen rule, and occurrences lists nothing for a schedule that check rejects.
 * Otherwise occurrences clips the requested window to the first and last dates and walks months,
 * weeks or years, with dayIn clamping a day to its month.
 */
#include "recurring/Schedule.h"

#include <algorithm>

namespace {

int monthIndex(const QDate& date)
{
    // Months are counted from year zero, so stepping by everyMonths crosses year ends; m / 12 and
    // m % 12 + 1 turn an index back into year and month.
    return date.year() * 12 + date.month() - 1;
}

} // namespace

QDate Schedule::dayIn(int year, int month, int day)
{
    const int length = QDate(year, month, 1).daysInMonth();
    // Example: day 31 in April 2024 gives April 30; day 29 in February 2023 gives February 28.
    return QDate(year, month, day == LastDay ? length : std::min(day, length));
}

QString Schedule::dayText(int day)
{
    return day == LastDay ? QStringLiteral("말일") : QStringLiteral("%1일").arg(day);
}

QString Schedule::weekdayText(int day)
{
    static const char16_t* const names[] = {u"월요일", u"화요일", u"수요일", u"목요일",
                                            u"금요일", u"토요일", u"일요일"};
    return day >= 1 && day <= 7 ? QString::fromUtf16(names[day - 1]) : QString();
}

Refusal Schedule::check() const
{
    if (!first.isValid())
        return {QStringLiteral("첫 날짜를 입력해 주십시오")};
    if (last.isValid() && last < first)
        return {QStringLiteral("마지막 날짜가 첫 날짜보다 앞설 수 없습니다")};
    switch (rule) {
    case Rule::Monthly:
        if (everyMonths < 1 || everyMonths > MaxEveryMonths)
            return {QStringLiteral("몇 개월마다인지 1에서 %1 사이로 입력해 주십시오")
                        .arg(MaxEveryMonths)};
        if (day < LastDay || day > 31)
            return {QStringLiteral("날짜를 선택해 주십시오")};
        return {};
    case Rule::Weekly:
        if (weekday < 1 || weekday > 7)
            return {QStringLiteral("요일을 선택해 주십시오")};
        return {};
    case Rule::Yearly:
        if (month < 1 || month > 12 || day < LastDay || day > 31)
            return {QStringLiteral("날짜를 선택해 주십시오")};
        return {};
    }
    // Reached only when rule holds a value outside the enum, such as an unknown stored code.
    return {QStringLiteral("반복 방법을 선택해 주십시오")};
}

QList<QDate> Schedule::occurrences(const QDate& after, const QDate& upTo) const
{
    QList<QDate> found;
    if (check())
        return found;
    const QDate start = after.isValid() ? std::max(first, after.addDays(1)) : first;
    const QDate end = last.isValid() ? std::min(upTo, last) : upTo;
    if (!start.isValid() || !end.isValid() || start > end)
        return found;
    const auto keep = [&](const QDate& date) {
        if (date >= start && date <= end)
            found.append(date);
    };
    switch (rule) {
    case Rule::Monthly: {
        // Months first + k * everyMonths, from the first of them that can hold `start`.
        const int anchor = monthIndex(first);
        // This is the ceiling of the months since anchor divided by everyMonths; start is never
        // before first, so the count is not negative. Example: first 2024-01-31, every 2 months,
        // start 2024-04-10 gives (3 + 1) / 2 = 2 steps, so the walk begins with May 31, because
        // March 31 lies before start.
        const int steps = (monthIndex(start) - anchor + everyMonths - 1) / everyMonths;
        for (int m = anchor + steps * everyMonths; m <= monthIndex(end); m += everyMonths)
            keep(dayIn(m / 12, m % 12 + 1, day));
        break;
    }
    case Rule::Weekly:
        // This gives the days to the wanted weekday: a start on a Wednesday (3) with weekday 1
        // gives (1 - 3 + 7) % 7 = 5, the next Monday. Each date then stays in range, so keep is
        // not needed.
        for (QDate d = start.addDays((weekday - start.dayOfWeek() + 7) % 7); d <= end;
             d = d.addDays(7))
            found.append(d);
        break;
    case Rule::Yearly:
        for (int year = start.year(); year <= end.year(); ++year)
            keep(dayIn(year, month, day));
        break;
    }
    return found;
}

QString Schedule::text() const
{
    switch (rule) {
    case Rule::Monthly:
        return (everyMonths == 1 ? QStringLiteral("매월 ")
                                 : QStringLiteral("%1개월마다 ").arg(everyMonths)) +
               dayText(day);
    case Rule::Weekly:
        return QStringLiteral("매주 ") + weekdayText(weekday);
    case Rule::Yearly:
        return QStringLiteral("매년 %1월 ").arg(month) + dayText(day);
    }
    return {};
}
