#include "ui/FrameIcons.h"

// The resources live in the static library; naming them here keeps the linker from dropping them.
static void initFrameResources()
{
    Q_INIT_RESOURCE(frame);
}

QIcon FrameIcon(const QString& name)
{
    static const bool loaded = (initFrameResources(), true);
    Q_UNUSED(loaded);
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".png"));
}
