#include "app/MainFrame.h"

#include "ledger/TfmMain.h"

// Until the exit dialog lands, the close box ends the program directly.
MainFrame::MainFrame(TfmMain& main) : m_main(main)
{
    connect(&m_main, &TfmMain::closeRequested, this, &MainFrame::openExitDialog);
}

void MainFrame::openExitDialog()
{
    emit quitRequested();
}
