// Built only by the test core_refuses_widgets, which expects this file not to compile.
#include <QtWidgets/QWidget>

int probeWidgetInCore()
{
    return 0;
}
