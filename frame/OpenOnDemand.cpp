/*
 * Only owner's direct children are searched by object name, so a same-named widget deeper in the
 * tree never counts as open.
 */
#include "frame/OpenOnDemand.h"

bool IsWindowOpen(const QWidget& owner, const QString& name)
{
    return owner.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) != nullptr;
}
