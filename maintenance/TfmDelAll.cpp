/*
 * Runs ResetData on the shared data module from a fixed-size dialog, behind two gates: the lock
 * box must be unticked and the user must confirm. Every show ticks the lock again, and the first
 * show also centres the window on its owner. The reset runs under a wait cursor with any
 * std::exception kept as text. filesReopened is signalled when both connections are open, and only
 * then is the outcome reported.
 */
#include "maintenance/TfmDelAll.h"

#include "maintenance/DataReset.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/Themes.h"
#include "ui/WindowParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfmDelAll::TfmDelAll(TdmData& dm, QWidget& owner) : QDialog(&owner), m_dm(dm), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmDelAll"), QStringLiteral("자료 초기화"));
    buildLayout();
    setFixedSize(356, 149);

    connect(btDelAll, &QPushButton::clicked, this, &TfmDelAll::btDelAllClick);
    connect(btClose, &QPushButton::clicked, this, &TfmDelAll::close);
}

void TfmDelAll::buildLayout()
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* caution = new QLabel(QStringLiteral("※ 주 의"), panel);
    SetTone(*caution, Tone::Notice, QStringLiteral("font-weight: bold;"));
    auto* texts = new QVBoxLayout(panel);
    texts->setContentsMargins(6, 4, 4, 4);
    texts->setSpacing(3);
    texts->addWidget(caution);
    for (const QString& line :
         {QStringLiteral("자료를 초기화하면 현재까지 저장된 모든 자료가 삭제됩니다"),
          QStringLiteral("삭제된 자료들은 복원할 수 없으므로 반드시 백업 후 실행"),
          QStringLiteral("하시기 바랍니다")})
        texts->addWidget(new QLabel(line, panel));

    btDelAll = makeButton(QStringLiteral("btDelAll"), QStringLiteral("초기화"), {}, this);
    cbLock = new QCheckBox(QStringLiteral("잠금"), this);
    cbLock->setObjectName(QStringLiteral("cbLock"));
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫기"), {}, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btDelAll);
    buttons->addStretch(1);
    buttons->addWidget(cbLock);
    buttons->addStretch(1);
    buttons->addWidget(btClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 6);
    outer->setSpacing(6);
    outer->addWidget(panel, 1);
    outer->addLayout(buttons);
}

void TfmDelAll::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs before the first-show check, so the lock is ticked again on every show, not
    // just the first.
    FormShow();
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
}

void TfmDelAll::FormShow()
{
    cbLock->setChecked(true);
}

void TfmDelAll::btDelAllClick()
{
    // The lock is checked before the confirmation, so a locked dialog never asks.
    if (cbLock->isChecked()) {
        Dialogs::noticeError(this, QStringLiteral("초기화 하려면 잠금의 체크를 지워주세요."));
        return;
    }
    if (!Dialogs::confirm(this, QStringLiteral("Information"),
                          QStringLiteral("정말 초기화 하겠습니까?"),
                          DialogService::Icon::Information))
        return;
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ResetData(m_dm);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Restored before any message, on the success and failure paths alike.
    QApplication::restoreOverrideCursor();
    // A database that failed kept its rows; the other may already be empty.
    if (m_dm.cnData.isOpen() && m_dm.cnMemo.isOpen())
        guarded(this, [&] { emit m_dm.changes.filesReopened(); });
    // Reported after the signal, so the main window already shows the partly reset files when the
    // error appears.
    if (!failure.isEmpty()) {
        Dialogs::error(this, failure);
        return;
    }
    Dialogs::plain(this, QStringLiteral("자료초기화가 완료되었습니다"));
}
