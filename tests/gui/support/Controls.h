#pragma once

#include <QObject>
#include <QString>

// A window's control by its object name, as tests reach every control; the test program stops
// at once when the window has no such control.
template <typename T> T* child(const QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

template <typename T> T* child(const QObject& window, const char* name)
{
    return child<T>(&window, name);
}
