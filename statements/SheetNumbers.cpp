/*
 * Formats workbook doubles as sheet text: plain() renders numbers, and dateFromSerial() turns day
 * serials into date and time text.
 */
#include "statements/SheetNumbers.h"

#include <cmath>
#include <QDate>
#include <QTime>

namespace SheetNumbers {

QString plain(double value)
{
    if (!std::isfinite(value))
        return {};
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        // Beyond 15 digits, or far below a cent: fixed notation, trailing zeros dropped.
        text = QString::number(value, 'f', 2);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        // Rounding a tiny negative to two decimals gives "-0.00", which the chopping above reduces
        // to "-0".
        if (text == u"-0")
            text = QStringLiteral("0");
    }
    return text;
}

QString dateFromSerial(double serial)
{
    // 1900-01-01 .. 9999-12-31
    if (!std::isfinite(serial) || serial < 2.0 || serial >= 2958466.0)
        return {};
    double days = std::floor(serial);
    // The fraction is rounded to whole seconds, and a value that rounds up to 86400 becomes the
    // next midnight: serial 45000.999999 gives day 45001 with no time.
    qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds = 0;
    }
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    QString text = date.toString(u"yyyy-MM-dd");
    if (seconds > 0)
        text += u' ' + QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(u"HH:mm:ss");
    return text;
}

} // namespace SheetNumbers
