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

void YearSpin::allowTyping()
{
    lineEdit()->setReadOnly(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // QSpinBox::textChanged tells only new values; typing also changes the text in between,
    // and leaving the field after an unfinished year restores the old one without a new value.
    m_told = text();
    connect(lineEdit(), &QLineEdit::textChanged, this, &YearSpin::tellIfChanged);
    connect(this, &QSpinBox::textChanged, this, &YearSpin::tellIfChanged);
    connect(this, &QAbstractSpinBox::editingFinished, this, &YearSpin::tellIfChanged);
}

void YearSpin::tellIfChanged()
{
    if (text() == m_told)
        return;
    m_told = text();
    emit shownTextChanged(m_told);
}
