#pragma once

#include <QDateEdit>

// Date picker showing "yyyy년 MM월 dd일" with a calendar pop-up.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
};
