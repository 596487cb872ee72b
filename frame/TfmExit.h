#pragma once

#include <QDialog>

class TfmMain;
class QPushButton;

// The exit dialog: "종 료" stores the window position, the list switches and the theme, then
// ends the program; "취 소" only closes the dialog.
class TfmExit : public QDialog {
    Q_OBJECT
public:
    explicit TfmExit(TfmMain& main);

    void btExitClick();
    void btCancelClick();

    // 0, 1, 2 or 4 (dark) for the checked theme item of the main window's menu (tested in that
    // order), else 3.
    static int CheckedTheme(const TfmMain& main);

signals:
    void exitConfirmed(); // settings written: the program ends

private:
    QPushButton* btExit = nullptr;
    QPushButton* btCancel = nullptr;

    void saveSettings();
    TfmMain& m_main;
};
