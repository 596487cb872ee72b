#pragma once

#include <QDialog>

class TdmData;
class LimitedLineEdit;
class QCheckBox;
class QPushButton;

// The login window: asks for the password before the main window is shown.
class TfmPass : public QDialog {
    Q_OBJECT
public:
    explicit TfmPass(TdmData& dm, QWidget* parent = nullptr);

    LimitedLineEdit* ebPass = nullptr;
    QPushButton* btPass = nullptr;
    QPushButton* btClose = nullptr;
    QCheckBox* cbSave = nullptr;

    int loginFailures() const { return m_loginFailures; }

    void btPassClick();
    void btCloseClick();
    void ebPassKeyPress(); // Enter in the password field
    // The close box ends the program without touching the settings file.
    void reject() override;

signals:
    void loggedIn();      // correct password: show the main window
    void quitRequested(); // 취소 or the fourth wrong password: end the program

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void saveLoginKeys();
    void saveLoginKeysOrSayOnce();
    QString storedPassword();

    TdmData& m_dm;
    unsigned m_loginFailures = 0;
    QString m_unsavableWarned; // the password last found unsavable, so the notice shows once
    bool m_settingsErrorShown = false;
};
