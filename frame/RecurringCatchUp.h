#pragma once

#include <QDate>

class TfmMain;

// The recurring entries due up to today: the automatic ones are posted as one action the undo
// history can take back and named in one notice (with those that could not go in and why); when
// occurrences that wait for a question are due, their window opens.
void CatchUpRecurring(TfmMain& main, const QDate& today);
