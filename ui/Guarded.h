#pragma once

#include <exception>

#include "ui/DialogService.h"

template <typename F> void guarded(QWidget* parent, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        Dialogs::error(parent, QString::fromUtf8(e.what()));
    }
}
