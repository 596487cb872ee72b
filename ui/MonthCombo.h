#pragma once

#include <QComboBox>

// Month chooser: the twelve texts "01월" ... "12월".
class MonthCombo : public QComboBox {
    Q_OBJECT
public:
    explicit MonthCombo(QWidget* parent = nullptr);
    int month() const { return currentIndex() + 1; }
    void setMonth(int month);
    QString monthText() const { return currentText(); }
};
