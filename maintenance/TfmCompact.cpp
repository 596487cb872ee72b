/*
 * Runs CompactDataFiles on the shared data module from a small fixed-size dialog and keeps both
 * database connections usable around it. The constructor builds the panel and buttons before
 * connecting them, and the first show centres the window on its owner. A compaction click runs
 * under a wait cursor and keeps the text of any std::exception. It then signals filesReopened when
 * cnData and cnMemo are both open, and only after that reports failure or success. Closing by the
 * button or any other way reopens whichever connection is closed.
 */
#include "maintenance/TfmCompact.h"

#include "maintenance/Compaction.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/WindowParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TfmCompact::TfmCompact(TdmData& dm, QWidget& owner) : QDialog(&owner), m_dm(dm), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmCompact"), QStringLiteral("자료최적화"));
    buildLayout();
    setFixedSize(294, 106);

    connect(btCompact, &QPushButton::clicked, this, &TfmCompact::btCompactClick);
    connect(btClose, &QPushButton::clicked, this, &TfmCompact::btCloseClick);
}

void TfmCompact::buildLayout()
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new QLabel(QStringLiteral("자료파일들을 최적화 합니다"), panel));
    texts->addWidget(new QLabel(QStringLiteral("최적화는 자료처리 성능을 개선해 줍니다"), panel));
    auto* inside = new QHBoxLayout(panel);
    inside->setContentsMargins(10, 6, 10, 6);
    inside->setSpacing(10);
    inside->addWidget(Image1);
    inside->addLayout(texts, 1);

    btCompact = makeButton(QStringLiteral("btCompact"), QStringLiteral("최적화"), {}, this);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫기"), {}, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btCompact);
    buttons->addStretch(1);
    buttons->addWidget(btClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(panel, 1);
    outer->addLayout(buttons);
}

void TfmCompact::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag limits centring to the first, so a window the user
    // moved stays where it was left when shown again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
}

void TfmCompact::btCompactClick()
{
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CompactDataFiles(m_dm);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Restored once after the try, so the finished run and the failed run both give the cursor
    // back before any message box appears.
    QApplication::restoreOverrideCursor();
    // A failure half way may already have replaced the ledger: show the files as they are.
    if (m_dm.cnData.isOpen() && m_dm.cnMemo.isOpen())
        guarded(this, [&] { emit m_dm.changes.filesReopened(); });
    // The failure is reported only after the reopen signal above, so the main window already shows
    // the files as they are when the message is shown.
    if (!failure.isEmpty()) {
        Dialogs::plain(this, QStringLiteral("에러발생: ") + failure);
        return;
    }
    Dialogs::notice(this, QStringLiteral("자료최적화가 완료되었습니다."));
}

void TfmCompact::openClosedConnections()
{
    guarded(this, [&] {
        if (!m_dm.cnData.isOpen())
            m_dm.cnData.reopen();
        if (!m_dm.cnMemo.isOpen())
            m_dm.cnMemo.reopen();
    });
}

void TfmCompact::btCloseClick()
{
    // openClosedConnections reopens only what is closed, so its second run from closeEvent changes
    // nothing.
    openClosedConnections();
    close();
}

void TfmCompact::closeEvent(QCloseEvent* event)
{
    // However the window closes, the program goes on with both files open.
    openClosedConnections();
    QDialog::closeEvent(event);
}
