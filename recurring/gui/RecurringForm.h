#pragma once

#include "recurring/RecurringStore.h"

#include <QWidget>

class DatePicker;
class LimitedLineEdit;
class MoneyEdit;
class TdmData;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The fields of one recurring entry: what it posts and its schedule. Only the fields the chosen
// type and repetition use are enabled.
class RecurringForm : public QWidget {
    Q_OBJECT
public:
    RecurringForm(TdmData& dm, QWidget* parent);

    // Fills the account and card lists afresh (their names may have changed since).
    void fillLists();
    void showEntry(const RecurringEntry& entry);
    RecurringEntry entry() const; // what the fields hold; its id is 0
    void clear(const QDate& first);

signals:
    void pickCategory();

public:
    void categoryPicked(const QString& major, const QString& minor);

private:
    QComboBox* cbType = nullptr;
    QLineEdit* ebGroup = nullptr;
    QLineEdit* ebItem = nullptr;
    QPushButton* btItem = nullptr;
    QComboBox* cbTong = nullptr;
    QComboBox* cbTongTo = nullptr;
    QComboBox* cbCard = nullptr;
    QComboBox* cbHalbu = nullptr;
    MoneyEdit* ebMoney = nullptr;
    LimitedLineEdit* ebContent = nullptr;
    QComboBox* cbRule = nullptr;
    QSpinBox* spEvery = nullptr;
    QComboBox* cbMonth = nullptr;
    QComboBox* cbDay = nullptr;
    QComboBox* cbWeekday = nullptr;
    DatePicker* dtFirst = nullptr;
    QCheckBox* chkLast = nullptr;
    DatePicker* dtLast = nullptr;
    QCheckBox* chkAsk = nullptr;

    void buildLayout();
    void enableFields();

    TdmData& m_dm;
};
