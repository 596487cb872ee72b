/*
 * Catches a std::exception thrown from any event handler, shows its text in an error box, and
 * reports the event unhandled.
 */
#include "app/gui/SodamApplication.h"

#include "ui/DialogService.h"

#include <exception>

SodamApplication::SodamApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool SodamApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Dialogs::error(activeWindow(), QString::fromUtf8(e.what()));
    }
    return false;
}
