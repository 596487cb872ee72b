#pragma once

#include <QString>

// Gives a control the name the manual, the tests and automation know it by.
template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
