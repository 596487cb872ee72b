#pragma once

#include <exception>
#include <utility>

#include "store/Database.h"
#include "ui/DialogService.h"

// What a failure of the data files is told as when the handler names nothing more precise.
inline QString defaultNotDone()
{
    return QStringLiteral("자료를 처리하지 못했습니다.");
}

// A storage error as the user reads it: what was not done, then SQLite's own text as detail.
inline QString storeFailureText(const QString& notDone, const StoreError& error)
{
    return notDone + QStringLiteral("\r\n\r\n") + error.message();
}

template <typename F> void guarded(QWidget* parent, const QString& notDone, F&& body)
{
    try {
        body();
    } catch (const StoreError& e) {
        Dialogs::error(parent, storeFailureText(notDone, e));
    } catch (const std::exception& e) {
        Dialogs::error(parent, QString::fromUtf8(e.what()));
    }
}

template <typename F> void guarded(QWidget* parent, F&& body)
{
    guarded(parent, defaultNotDone(), std::forward<F>(body));
}
