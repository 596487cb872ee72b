#pragma once

#include "cards/CardSettlement.h"

#include <QDialog>

class TdmData;
class UndoHistory;
class StringGrid;
class DatePicker;
class MoneyEdit;
class QPushButton;

// The card settlement window: card expenses, the payments of the selected one, and the
// recording and deletion of payments. Opened on demand from the main window; payments recorded
// or deleted go into the undo history.
class TfmCard : public QDialog {
    Q_OBJECT
public:
    TfmCard(TdmData& dm, UndoHistory& history, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls, named as the manual and the tests know them (objectName is the same).
    StringGrid* AdvStringGrid_CU = nullptr;
    StringGrid* AdvStringGrid_CK = nullptr;
    DatePicker* Picker_K = nullptr;
    MoneyEdit* ebWon = nullptr;
    QPushButton* btKyulJae = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void buildLayout();
    void FormCreate();
    void FormShow();
    void setUpLists();
    void fillUses();
    void fillPayments();
    void AdvStringGrid_CUSelectionChanged();
    void AdvStringGrid_CKClickCell(int col, int row);
    void btKyulJaeClick();
    void btDelClick();
    void BitBtn1Click();
    QString selectedUseId() const;
    void showOutcome(const SettlementOutcome& outcome);

    TdmData& m_dm;
    UndoHistory& m_history;
    QWidget& m_owner;
    CardSettlement m_settlement;
    bool m_shownOnce = false;
    bool m_filling = false;
};
