#pragma once

#include "masterdata/AccountStore.h"

#include <QDialog>

class TdmData;
class StringGrid;
class MoneyEdit;
class LimitedLineEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

// The account window ("계정관리"): the cash on hand, the bank accounts and the cards, each on
// its own tab. Every change is announced as accountsChanged (and a rename, which reaches the
// entries, as entriesChanged too).
class TfmAcc : public QDialog {
    Q_OBJECT
public:
    TfmAcc(TdmData& dm, QWidget& owner);
    ~TfmAcc() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Controls, named as the manual and the tests know them (objectName is the same).
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheet_H = nullptr;
    QWidget* TabSheet_T = nullptr;
    QWidget* TabSheet_C = nullptr;
    QPushButton* btClose = nullptr;
    QLabel* lbTong_Tot = nullptr;
    QLabel* lbCard_Tot = nullptr;

    // Cash tab.
    MoneyEdit* ebHyun = nullptr;
    QPushButton* btSave_H = nullptr;

    // Bank tab.
    LimitedLineEdit* ebTong = nullptr;
    LimitedLineEdit* ebTongNum = nullptr;
    MoneyEdit* ebWon = nullptr;
    LimitedLineEdit* ebBigo = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btDel = nullptr;
    StringGrid* AdvStringGrid_T = nullptr;

    // Card tab.
    LimitedLineEdit* ebCard = nullptr;
    LimitedLineEdit* ebCardNum = nullptr;
    QComboBox* cbCardT = nullptr;
    QComboBox* cbPM = nullptr;
    QComboBox* cbPD = nullptr;
    QComboBox* cbNM = nullptr;
    QComboBox* cbND = nullptr;
    QComboBox* cbCardD = nullptr;
    MoneyEdit* ebMoney = nullptr;
    LimitedLineEdit* ebCardBigo = nullptr;
    QPushButton* btSave_C = nullptr;
    QPushButton* btEdit_C = nullptr;
    QPushButton* btDel_C = nullptr;
    StringGrid* AdvStringGrid_C = nullptr;
    QLabel* lbNotCard = nullptr;

    QWidget* buildCashTab();
    QWidget* buildBankTab();
    QWidget* buildCardTab();
    void FormCreate();
    void PageControlChange(int index);

    void TabSheet_HShow();
    void btSave_HClick();

    void TabSheet_TShow();
    void AdvStringGrid_TClickCell(int col, int row);
    void btSaveClick();
    void btEditClick();
    void btDelClick();

    void TabSheet_CShow();
    void AdvStringGrid_CClickCell(int col, int row);
    void btSave_CClick();
    void btEdit_CClick();
    void btDel_CClick();

    BankInput bankInput() const;
    CardInput cardInput() const;
    void refuse(const Refusal& refusal, QWidget* nameField, QWidget* numberField);
    void showTotals(double bankTotal, double cardTotal);

    TdmData& m_dm;
    QWidget& m_owner;
    AccountStore m_store;
    bool m_shownOnce = false;
};
