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
    // The close box ends the program without touching the settings file.
    void reject() override;

signals:
    void loggedIn();      // correct password: show the main window
    void quitRequested(); // 취소 or the fourth wrong password: end the program

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void saveLoginKeys();
    QString storedPassword();

    TdmData& m_dm;
    unsigned m_loginFailures = 0;
};
