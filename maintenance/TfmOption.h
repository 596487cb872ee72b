/*
 * Declares the options dialog, which keeps references to the data module, whose change signal it
 * emits, and to the owner it centres on at first show, plus the controls of its three groups and
 * the handlers they trigger.
 */
#pragma once

#include <QDialog>

class TdmData;
class LimitedLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The options window: the money display format, the login password and the automatic backup.
class TfmOption : public QDialog {
    Q_OBJECT
public:
    TfmOption(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void FormCreate();
    void btHwaClick();
    void btPassClick();
    void cbAutoBackupClick(bool on);

    TdmData& m_dm;
    QWidget& m_owner;
    bool m_shownOnce = false;

    QComboBox* cbHwa = nullptr;
    QPushButton* btHwa = nullptr;
    QLabel* Image1 = nullptr;
    LimitedLineEdit* ebPass1 = nullptr;
    LimitedLineEdit* ebPass2 = nullptr;
    QPushButton* btPass = nullptr;
    QCheckBox* cbAutoBackup = nullptr;
    QPushButton* btClose = nullptr;
};
