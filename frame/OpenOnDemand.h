#pragma once

#include "ledger/TfmMain.h"

#include <QString>
#include <QWidget>
#include <type_traits>

// Windows opened from the main window's commands: at most one of each name, owned by the main
// window and shown without a nested event loop. Each window sets itself up (name, modality,
// freed when closed) with setUpOnDemandWindow.

// True when owner already has a direct child widget of that name (possibly closing).
bool IsWindowOpen(const QWidget& owner, const QString& name);

// Creates and shows a window unless one named `name` exists; returns it, or nullptr. Windows
// that only need the data (and the undo history, for those whose actions can be taken back)
// are built as W(dm, owner) or W(dm, history, owner) and know nothing of the main window.
template <class W> W* OpenOnDemand(TfmMain& main, const QString& name)
{
    if (IsWindowOpen(main, name))
        return nullptr;
    W* window = nullptr;
    if constexpr (std::is_constructible_v<W, TdmData&, UndoHistory&, QWidget&>)
        window = new W(main.dm(), main.undoHistory(), main);
    else if constexpr (std::is_constructible_v<W, TdmData&, QWidget&>)
        window = new W(main.dm(), main);
    else
        window = new W(main);
    Q_ASSERT(window->objectName() == name);
    window->show();
    return window;
}
