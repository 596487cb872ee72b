/*
 * Runs the login dialog over the ledger database. Each showing centres the dialog on its screen
 * and restores the save switch and the saved password from the settings file. It also applies the
 * saved theme and resets the count of wrong passwords. Confirming first writes the login keys to
 * the settings file, with a failure shown only once and otherwise ignored. It then compares the
 * typed text with the password in Pass_Table. A match hides the dialog and emits loggedIn, and the
 * fourth miss emits quitRequested as cancel does.
 */
#include "frame/TfmPass.h"

#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/LoginPassword.h"
#include "app/PasswordCodec.h"
#include "store/Cp949.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/Themes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <stdexcept>

TfmPass::TfmPass(TdmData& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmPass"));
    setWindowTitle(AppTitle);
    setAccessibleName(AppTitle);
    // Only a close box: there are no minimise or maximise buttons, and the size cannot change.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* box = new QGroupBox(QStringLiteral("암호를 입력하시오"), this);
    // The field refuses input beyond LoginPassword::MaxBytes.
    ebPass = new LimitedLineEdit(LoginPassword::MaxBytes, box);
    ebPass->setObjectName(QStringLiteral("ebPass"));
    ebPass->setEchoMode(QLineEdit::Password);
    // One "*" per character, whatever mask character the style would choose.
    ebPass->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    ebPass->setAccessibleName(box->title());
    cbSave = new QCheckBox(QStringLiteral("저장"), box);
    cbSave->setObjectName(QStringLiteral("cbSave"));
    btPass = new QPushButton(QStringLiteral("확인"), box);
    btPass->setObjectName(QStringLiteral("btPass"));
    // With auto-default off on both buttons, QDialog has no default button to claim Enter. The
    // field's filter and keyPressEvent decide what Enter does.
    btPass->setAutoDefault(false);
    btClose = new QPushButton(QStringLiteral("취소"), box);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(ebPass, 1);
    top->addWidget(cbSave);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btPass);
    buttons->addWidget(btClose);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(6, 4, 6, 6);
    inner->setSpacing(4);
    inner->addLayout(top);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->addWidget(box);
    setFixedSize(194, 87);

    ebPass->installEventFilter(this);
    connect(btPass, &QPushButton::clicked, this, &TfmPass::btPassClick);
    connect(btClose, &QPushButton::clicked, this, &TfmPass::btCloseClick);
}

void TfmPass::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring needs the dialog's own size, so it runs after the base show. Without a screen the
    // position stays as it is.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    FormShow();
}

void TfmPass::FormShow()
{
    const IniFile ini(AppSettings::filePath());
    // The theme number is 0 when the settings file has none.
    const int skinIndex = ini.readInt(AppSettings::secSkin, AppSettings::keySkinKind, 0);
    cbSave->setChecked(ini.readBool(AppSettings::secLogin, AppSettings::keySave, false));
    // The saved text is decrypted before it is shown; an empty stored value gives whatever
    // DecryptLoginPassword returns for it.
    ebPass->setText(DecryptLoginPassword(
        ini.readText(AppSettings::secLogin, AppSettings::keyPassword, QString())));
    ApplyTheme(skinIndex);
    // Every showing starts a fresh count, so the limit of wrong passwords applies per showing.
    m_loginFailures = 0;
    ebPass->setFocus();
}

bool TfmPass::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the field presses 확인 through ebPassKeyPress and is consumed, so keyPressEvent never
    // sees it.
    if (watched == ebPass && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ebPassKeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmPass::ebPassKeyPress()
{
    // Focus moves to the button before the click; after a wrong password btPassClick puts it back
    // in the field with the text selected.
    btPass->setFocus();
    btPass->click();
}

void TfmPass::keyPressEvent(QKeyEvent* event)
{
    // Enter on a focused button presses that button; Esc must not close the dialog behind our
    // back (only the close box, 취소 and the fourth wrong password end the program).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TfmPass::reject()
{
    // Hidden before the signal; Startup connects quitRequested with a queued connection, so the
    // exit happens once control returns to the event loop.
    hide();
    emit quitRequested();
}

void TfmPass::saveLoginKeys()
{
    // The stored value stays empty when saving is off or the password cannot be encoded, so in
    // both cases any saved password is overwritten with empty text.
    QString stored;
    if (cbSave->isChecked()) {
        bool encodable = true;
        // Only the encodable flag is used here; the encoded bytes are discarded.
        Cp949::encode(ebPass->text(), &encodable);
        if (encodable) {
            stored = EncryptLoginPassword(ebPass->text());
        } else if (m_unsavableWarned != ebPass->text()) {
            // The settings file holds CP949 only; a '?' in place of a character would save a
            // password that no longer logs in. Say so once and keep the value empty.
            m_unsavableWarned = ebPass->text();
            Dialogs::notice(this, QStringLiteral("설정 파일에 저장할 수 없는 문자가 암호에 있어 "
                                                 "암호를 저장하지 않습니다."));
        }
    }
    IniFile ini(AppSettings::filePath());
    // The switch is written in every case, so unticking 저장 is remembered as well.
    ini.writeBool(AppSettings::secLogin, AppSettings::keySave, cbSave->isChecked());
    ini.writeText(AppSettings::secLogin, AppSettings::keyPassword, stored);
}

QString TfmPass::storedPassword()
{
    Query& q = m_dm.qrPass;
    // qrPass is a shared query, so it is closed before it takes new SQL. Only the first row's Pass
    // is read.
    q.close();
    q.setSql(QStringLiteral("Select Pass From Pass_Table "));
    q.open();
    return q.text(QStringLiteral("Pass"));
}

void TfmPass::saveLoginKeysOrSayOnce()
{
    // A settings file that cannot be written must not keep anybody out: it is told once, and
    // the login goes on.
    try {
        saveLoginKeys();
    } catch (const std::runtime_error& e) {
        if (m_settingsErrorShown)
            return;
        m_settingsErrorShown = true;
        Dialogs::error(this, QString::fromUtf8(e.what()));
    }
}

void TfmPass::btPassClick()
{
    guarded(this, QStringLiteral("암호를 확인하지 못했습니다."), [&] {
        // The keys are written before the check, so a wrong password with 저장 ticked is saved as
        // well.
        saveLoginKeysOrSayOnce();
        if (LoginPassword::matches(storedPassword(), ebPass->text())) {
            hide();
            emit loggedIn();
            return;
        }
        ++m_loginFailures;
        Dialogs::notice(this, QStringLiteral("입력한 암호가 틀립니다."));
        // The count starts at 0 and rises before this test, so the fourth wrong password is the
        // first to exceed 3. The first three only show the notice and select the text.
        if (m_loginFailures > 3) {
            Dialogs::noticeError(
                this,
                QStringLiteral("가계부를 종료합니다.\r\n\r\n암호를 확인 후 다시 시도해 주십시오."));
            btCloseClick();
            return;
        }
        ebPass->setFocus();
        ebPass->selectAll();
    });
}

void TfmPass::btCloseClick()
{
    // quitRequested is emitted even when saving fails, since the guard only reports the error.
    guarded(this, [&] { saveLoginKeysOrSayOnce(); });
    emit quitRequested();
}
