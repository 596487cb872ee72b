#include "frame/SodamApplication.h"

#include "ui/DialogService.h"

#include <exception>

SodamApplication::SodamApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Ties the windows to the installed desktop entry (its icon in task bars, the Wayland app id).
    setDesktopFileName(QStringLiteral("kr.co.sodamsoft.SodamLedger"));
}

bool SodamApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const StoreError& e) {
        Dialogs::error(activeWindow(), storeFailureText(defaultNotDone(), e));
    } catch (const std::exception& e) {
        Dialogs::error(activeWindow(), QString::fromUtf8(e.what()));
    }
    return false;
}
