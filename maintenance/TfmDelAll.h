#pragma once

#include <QDialog>

class TdmData;
class QCheckBox;
class QPushButton;

// The reset window ("자료 초기화"): deletes entries, accounts, cards, card payments and memos,
// behind a lock box and a confirmation.
class TfmDelAll : public QDialog {
    Q_OBJECT
public:
    TfmDelAll(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void FormShow();
    void btDelAllClick();

    TdmData& m_dm;
    QWidget& m_owner;
    bool m_shownOnce = false;

    QPushButton* btDelAll = nullptr;
    QCheckBox* cbLock = nullptr;
    QPushButton* btClose = nullptr;
};
