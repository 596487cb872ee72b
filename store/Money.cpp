#include "store/Money.h"

#include "store/Presentation.h"

#include <cmath>

double RoundToCent(double value)
{
    if (!std::isfinite(value))
        return value;
    // Through 15 significant digits first, so a cent amount that lies a hair below its half in
    // binary (1.005 * 100 is 100.49999999999999) still rounds as its decimal form says.
    const double cents = std::round(RoundTotal(value * 100.0));
    return cents == 0.0 ? 0.0 : cents / 100.0;
}

double MovedBalance(double balance, double delta)
{
    return RoundToCent(balance + delta);
}

bool IsNoAmountText(const QString& text)
{
    QString plain = text;
    plain.remove(u',');
    plain = plain.trimmed();
    return plain.isEmpty() || plain == u"-" || plain == u"+";
}
