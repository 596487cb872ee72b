#pragma once

#include <QSpinBox>

// Year chooser: read-only text with up/down arrows, wrapping last -> first and back,
// shown without a thousands separator.
class YearSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit YearSpin(QWidget* parent = nullptr, int first = 1990, int last = 2100);
    QString yearText() const { return QString::number(value()); }
    // Lets the year also be typed. While a typed year is unfinished or outside the range,
    // text() holds it and holdsYear() is false; leaving the field brings back the last year.
    void allowTyping();
    bool holdsYear() const { return hasAcceptableInput(); }

signals:
    // Every change of the text shown, typed or stepped, finished or not.
    void shownTextChanged(const QString& text);

private:
    void tellIfChanged();
    QString m_told;
};
