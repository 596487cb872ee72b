/*
 * Sets the date edit's display format and turns on its calendar pop-up.
 */
#include "ui/DatePicker.h"

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy년 MM월 dd일"));
    setCalendarPopup(true);
}
