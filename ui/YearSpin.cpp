#include "ui/YearSpin.h"

#include <QLineEdit>

YearSpin::YearSpin(QWidget* parent, int first, int last) : QSpinBox(parent)
{
    setRange(first, last);
    setWrapping(true);
    setGroupSeparatorShown(false);
    setAccelerated(false);
    // The year changes only through the arrows (keys, buttons, wheel), never by typing.
    lineEdit()->setReadOnly(true);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}
