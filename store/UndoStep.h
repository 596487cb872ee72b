#pragma once

#include "store/Refusal.h"

#include <QString>

// One user action that can be taken back and done again. The action itself has already been
// done when its step is made; undo() and redo() then each run in one transaction of their own
// and either change the data completely or refuse with the reason, writing nothing. Steps must
// be undone and redone in stack order: each assumes the data is as the step left it.
class UndoStep {
public:
    // What an undo or redo changes, so the windows showing it can refresh.
    enum Change { Entries = 1, Balances = 2 };

    virtual ~UndoStep() = default;

    virtual Refusal undo() = 0;
    virtual Refusal redo() = 0;
    // What the action was, for the menu ("되돌리기: 입력"): a few words.
    virtual QString text() const = 0;
    virtual int changes() const { return Entries | Balances; }
};
