#pragma once

#include <QSpinBox>

// Year chooser: read-only text with up/down arrows, wrapping last -> first and back,
// shown without a thousands separator.
class YearSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit YearSpin(QWidget* parent = nullptr, int first = 1990, int last = 2100);
    QString yearText() const { return QString::number(value()); }
};
