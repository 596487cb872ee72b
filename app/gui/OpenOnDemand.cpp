/*
 * Finds a named direct child window, and shows a widget as an application-modal top-level window
 * that deletes itself when closed.
 */
#include "app/gui/OpenOnDemand.h"

bool IsWindowOpen(const QWidget& owner, const QString& name)
{
    return owner.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) != nullptr;
}

void ShowOnDemand(QWidget& window, const QString& name)
{
    if (window.objectName().isEmpty())
        window.setObjectName(name);
    if (!window.isWindow())
        window.setWindowFlag(Qt::Window);
    window.setWindowModality(Qt::ApplicationModal);
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.show();
}
