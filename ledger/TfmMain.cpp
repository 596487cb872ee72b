#include "ledger/TfmMain.h"

#include "app/AppPaths.h"
#include "store/TdmData.h"

#include <QCloseEvent>

// Placeholder until the ledger view lands: creation and the close box only.
TfmMain::TfmMain(TdmData& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(AppTitle);
    FormCreate();
}

TfmMain::~TfmMain() = default;

void TfmMain::FormCreate() {}
void TfmMain::FormShow() {}
void TfmMain::buildLayout() {}
void TfmMain::LoadMainView() {}
void TfmMain::RefreshLedger() {}
void TfmMain::ShowCashTotal() {}
void TfmMain::FillEntryTypes() {}
void TfmMain::ShowAccountBalances() {}
void TfmMain::ShowRecentMemos() {}
void TfmMain::btSaveClick() {}
void TfmMain::btEditClick() {}
void TfmMain::btDeleteClick() {}
void TfmMain::ApplyMoneyDecimals() {}
void TfmMain::AdvStringGrid_MainClickCell(int, int) {}
void TfmMain::cbAccChange(int) {}
void TfmMain::ebGroupClick() {}
void TfmMain::SpeedButton1Click() {}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TfmMain::closeForGood()
{
    m_closingForGood = true;
    close();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    if (m_closingForGood) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}
