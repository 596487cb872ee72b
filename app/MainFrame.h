#pragma once

#include <QObject>

class TfmMain;

// The main window's command surface: menus, toolbar, keys, clock, themes, exit dialog.
class MainFrame : public QObject {
    Q_OBJECT
public:
    explicit MainFrame(TfmMain& main);

    TfmMain& mainWindow() const { return m_main; }

signals:
    void quitRequested();

private:
    void openExitDialog();
    TfmMain& m_main;
};
