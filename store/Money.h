#pragma once

#include <QString>

// The one rule for money the ledger keeps: every balance change and every amount written back is
// rounded to the cent, so sums of typed amounts carry no binary noise (0.1 + 0.2 is 0.3).

// value to the cent; halves of a cent go away from zero; -0 becomes 0.
double RoundToCent(double value);
// A balance moved by delta, to the cent.
double MovedBalance(double balance, double delta);
// A money field's text that holds no amount: empty, blanks, or a lone sign.
bool IsNoAmountText(const QString& text);
