#pragma once

#include "recurring/RecurringDue.h"

#include <QDialog>
#include <vector>

class DatePicker;
class MoneyEdit;
class StringGrid;
class TdmData;
class UndoHistory;
class QPushButton;

// The due occurrences of the recurring entries that are entered after a question. The user
// ticks the ones to enter (a clicked one's date and amount can be changed first, since bills
// vary) and enters them as one action the undo history can take back, or skips them for good.
// One whose account, card or category is gone is listed with the reason and cannot be ticked.
class TfmRecurringDue : public QDialog {
    Q_OBJECT
public:
    TfmRecurringDue(TdmData& dm, UndoHistory& history, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the user made of one listed occurrence.
    struct Row {
        DueOccurrence occurrence;
        QDate date;
        QString amount;
    };

    StringGrid* AdvStringGrid_Due = nullptr;
    DatePicker* dtDate = nullptr;
    MoneyEdit* ebMoney = nullptr;
    QPushButton* btEnter = nullptr;
    QPushButton* btSkip = nullptr;
    QPushButton* btClose = nullptr;

    void buildLayout();
    void fillList();
    void rowSelected();
    void dateChanged();
    void amountChanged();
    Row* selected();
    std::vector<DueChoice> tickedChoices(DueChoice::Action action) const;
    void btEnterClick();
    void btSkipClick();
    void told(const DueOutcome& outcome, const QString& done);

    TdmData& m_dm;
    UndoHistory& m_history;
    QWidget& m_owner;
    std::vector<Row> m_rows;
    bool m_shownOnce = false;
};
