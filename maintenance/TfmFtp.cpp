/*
 * Lets the user upload the data files to an FTP server and download them back. The fixed-size
 * dialog holds server, port, user and password fields, passive-mode and save-password boxes, a
 * progress bar and a status line. The first show centres the window, fills the fields from
 * LoadFtpSettings and creates the work folder; the close button writes the fields back through
 * SaveFtpSettings. Each transfer first turns the fields into an FtpServer with serverFromFields,
 * then runs on this thread with showTransfer as its progress callback, repainting as it goes. A
 * download shows a comparison of server and local files for confirmation before fetching, and
 * afterwards signals filesReopened when both connections are open.
 */
#include "maintenance/TfmFtp.h"

#include "maintenance/FtpAddress.h"
#include "maintenance/FtpJobs.h"
#include "maintenance/FtpSettings.h"
#include "maintenance/MaintenancePaths.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/Themes.h"
#include "ui/WindowParts.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The idle status: set by FormShow and by every failed or declined job.
const QString kWaiting = QStringLiteral("대기중...");

// The dark plate with white text in front of each field.
QLabel* plate(const QString& text, QWidget* input, QWidget* parent)
{
    QLabel* label = labelFor(text, input, parent);
    label->setAlignment(Qt::AlignCenter);
    // A fixed width gives all plates one size, so the fields in grid column 1 start at the same x.
    label->setFixedWidth(58);
    SetTone(*label, Tone::Plate, QStringLiteral("padding: 2px 0px;"));
    return label;
}

LimitedLineEdit* makeEdit(const QString& name, int maxBytes, QWidget* parent)
{
    auto* edit = new LimitedLineEdit(maxBytes, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TfmFtp::TfmFtp(TdmData& dm, QWidget& owner) : QDialog(&owner), m_dm(dm), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmFtp"), QStringLiteral("FTP서버로 자료 업/다운"));
    buildLayout();
    setFixedSize(282, 198);

    // Installed here so eventFilter sees ebPort's key presses before the line edit handles them.
    ebPort->installEventFilter(this);
    connect(btUpLoad, &QPushButton::clicked, this, &TfmFtp::btUpLoadClick);
    connect(btDownLoad, &QPushButton::clicked, this, &TfmFtp::btDownLoadClick);
    connect(btClose, &QPushButton::clicked, this, &TfmFtp::btCloseClick);
}

void TfmFtp::buildLayout()
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    ebServer = makeEdit(QStringLiteral("ebServer"), 50, panel);
    ebPort = new QLineEdit(panel);
    ebPort->setObjectName(QStringLiteral("ebPort"));
    ebPort->setMaxLength(6);
    // Pasted text too stays digits only.
    ebPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ebPort));
    ebPort->setFixedWidth(60);
    ebId = makeEdit(QStringLiteral("ebId"), 30, panel);
    ebPasswd = makeEdit(QStringLiteral("ebPasswd"), 30, panel);
    ebPasswd->setEchoMode(QLineEdit::Password);
    // 42 is the character code of '*', so each typed character shows as one asterisk.
    ebPasswd->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    cbSave = new QCheckBox(QStringLiteral("암호저장"), panel);
    cbSave->setObjectName(QStringLiteral("cbSave"));
    cbSave->setToolTip(QStringLiteral("암호저장"));
    cbPassive = new QCheckBox(QStringLiteral("수동모드"), panel);
    cbPassive->setObjectName(QStringLiteral("cbPassive"));

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    grid->addWidget(plate(QStringLiteral("FTP서버"), ebServer, panel), 0, 0);
    grid->addWidget(ebServer, 0, 1, 1, 2);
    grid->addWidget(plate(QStringLiteral("포  트"), ebPort, panel), 1, 0);
    grid->addWidget(ebPort, 1, 1, Qt::AlignLeft);
    grid->addWidget(plate(QStringLiteral("아이디"), ebId, panel), 2, 0);
    grid->addWidget(ebId, 2, 1);
    grid->addWidget(plate(QStringLiteral("암  호"), ebPasswd, panel), 3, 0);
    grid->addWidget(ebPasswd, 3, 1);
    grid->addWidget(cbSave, 3, 2);
    grid->addWidget(cbPassive, 4, 2);
    // Column 1 takes the spare width; the server field also spans column 2, the check boxes'
    // column.
    grid->setColumnStretch(1, 1);

    btUpLoad = makeButton(QStringLiteral("btUpLoad"), QStringLiteral("업로드"), {}, this);
    btDownLoad = makeButton(QStringLiteral("btDownLoad"), QStringLiteral("다운로드"), {}, this);
    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫 기"), {}, this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(btUpLoad);
    buttons->addWidget(btDownLoad);
    buttons->addStretch(1);
    buttons->addWidget(btClose);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(12);
    ProgressBar->setAccessibleName(QStringLiteral("진행률"));

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusText = new QLabel(kWaiting, StatusBar);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusText->setFixedWidth(170);
    StatusBar->addWidget(StatusText);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 0);
    outer->setSpacing(5);
    outer->addWidget(panel);
    outer->addLayout(buttons);
    outer->addWidget(ProgressBar);
    // The stretch keeps the status bar at the bottom edge of the fixed-size window.
    outer->addStretch(1);
    outer->addWidget(StatusBar);
}

void TfmFtp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    // The fields are filled only on the first show; later shows keep whatever they hold.
    guarded(this, [&] { FormShow(); });
}

void TfmFtp::FormShow()
{
    const FtpSettings settings = LoadFtpSettings();
    ebServer->setText(settings.server);
    ebPort->setText(settings.port);
    ebId->setText(settings.user);
    ebPasswd->setText(settings.password);
    cbPassive->setChecked(settings.passive);
    cbSave->setChecked(settings.savePassword);
    setStatus(kWaiting);
    // mkpath creates the work folder together with any missing parents, and also succeeds when it
    // already exists.
    QDir().mkpath(MaintenancePaths::workFolder());
}

bool TfmFtp::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the key press, so the line edit never receives it; other events and
    // other widgets take the normal route.
    if (watched == ebPort && event->type() == QEvent::KeyPress)
        return ebPortKeyPress(static_cast<const QKeyEvent&>(*event));
    return QDialog::eventFilter(watched, event);
}

// True (discard) for every typed character but the digits, Backspace included; keys that type
// nothing (arrows, Delete, Tab) pass.
bool TfmFtp::ebPortKeyPress(const QKeyEvent& key) const
{
    // Delete is tested by key rather than by text, so it passes whatever text the platform
    // attaches; keys with no text, such as arrows or Tab, pass too.
    if (key.key() == Qt::Key_Delete || key.text().isEmpty())
        return false;
    const QChar c = key.text().front();
    // Example: '7' has text of size 1 within '0'..'9', so the result is false and the digit is
    // typed; 'a' or Backspace's control character fall outside and are discarded, as is any key
    // that types two characters at once.
    return key.text().size() != 1 || c < u'0' || c > u'9';
}

std::optional<FtpServer> TfmFtp::serverFromFields(bool trimUser)
{
    // Returns std::nullopt_t, which converts to an empty std::optional<FtpServer> at each return
    // missing() below.
    const auto missing = [this] {
        Dialogs::noticeError(this, QStringLiteral("입력하지 않은곳이 있습니다"));
        return std::nullopt;
    };
    // Blank text counts as missing before parsing, so whitespace alone never reaches
    // ParseFtpAddress.
    if (ebServer->text().trimmed().isEmpty())
        return missing();
    const FtpAddress address = ParseFtpAddress(ebServer->text());
    if (address.refusal) {
        Dialogs::refuse(this, address.refusal);
        ebServer->setFocus();
        return std::nullopt;
    }
    // The fields show what is used, and the settings keep it: a port typed after the server
    // moves to its own field.
    ebServer->setText(address.host);
    // A port found in the server text overwrites the port field; a zero port leaves the field as
    // typed.
    if (address.port > 0)
        ebPort->setText(QString::number(address.port));
    if (ebPort->text().isEmpty())
        return missing();
    bool ok = false;
    const int port = ebPort->text().toInt(&ok);
    // Example: '70000' parses but is refused because 70000 > 65535; '0' is refused because 0 < 1;
    // text that toInt cannot read sets ok to false.
    if (!ok || port < 1 || port > 65535) {
        Dialogs::error(
            this, QStringLiteral("'%1'은(는) 올바른 포트 번호가 아닙니다").arg(ebPort->text()));
        return std::nullopt;
    }
    FtpServer server;
    server.host = address.host;
    server.port = port;
    // The upload passes true and the download false, so only the upload trims spaces from the user
    // name.
    server.user = trimUser ? ebId->text().trimmed() : ebId->text();
    server.password = ebPasswd->text();
    server.passive = cbPassive->isChecked();
    return server;
}

void TfmFtp::setStatus(const QString& text)
{
    StatusText->setText(text);
    // repaint draws the label at once; the transfer holds this thread, so a queued update would
    // wait until it ends.
    StatusText->repaint();
}

void TfmFtp::showTransfer(FtpDirection direction, qint64 done, qint64 total)
{
    const QString status = direction == FtpDirection::Upload ? QStringLiteral("업로드... ")
                                                             : QStringLiteral("다운로드... ");
    // Set only when it differs, so the many progress callbacks of one transfer repaint the label
    // once.
    if (StatusText->text() != status)
        setStatus(status);
    // Example: done 512 of total 2048 gives 51200 / 2048 = 25; done past total is capped at 100,
    // and a total of 0 or less shows 0.
    const int percent = total > 0 ? static_cast<int>(qMin<qint64>(done * 100 / total, 100)) : 0;
    // The bar is touched only when the whole percent changes, so smaller steps cause no repaint.
    if (ProgressBar->value() != percent) {
        ProgressBar->setValue(percent);
        // The transfer runs on this thread: paint the bar now rather than after it.
        ProgressBar->repaint();
    }
}

void TfmFtp::btUpLoadClick()
{
    const std::optional<FtpServer> server = serverFromFields(true);
    if (!server)
        return;
    setStatus(QStringLiteral("서버 접속중..."));
    try {
        UploadDataFiles(*server, [this](FtpDirection d, qint64 done, qint64 total) {
            showTransfer(d, done, total);
        });
    } catch (const FtpConnectError& e) {
        setStatus(kWaiting);
        Dialogs::error(this, e.message());
        return;
    } catch (const std::exception& e) {
        ProgressBar->setValue(0);
        setStatus(kWaiting);
        Dialogs::plain(this, QStringLiteral("에러: ") + QString::fromUtf8(e.what()));
        return;
    }
    // Success clears the bar and leaves a completion status instead of the idle text.
    ProgressBar->setValue(0);
    setStatus(QStringLiteral("업로드 완료..."));
}

void TfmFtp::btDownLoadClick()
{
    const std::optional<FtpServer> server = serverFromFields(false);
    if (!server)
        return;
    setStatus(QStringLiteral("서버 접속중..."));
    QString failure;
    // The outcome is recorded rather than acted on in the handlers, so the reopen signal below
    // runs after every attempted download.
    bool connectFailure = false;
    try {
        // Nothing is fetched before the user has seen what would replace what.
        const QString question = DownloadQuestion(ServerDataFiles(*server), LocalDataFiles());
        // Declining returns before anything is fetched and, since nothing changed, without the
        // reopen signal.
        if (!Dialogs::confirm(this, QStringLiteral("다운로드"), question)) {
            setStatus(kWaiting);
            return;
        }
        DownloadDataFiles(m_dm, *server, [this](FtpDirection d, qint64 done, qint64 total) {
            showTransfer(d, done, total);
        });
    } catch (const FtpConnectError& e) {
        failure = e.message();
        connectFailure = true;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Whatever happened, the main window shows what the files now hold.
    if (m_dm.cnData.isOpen() && m_dm.cnMemo.isOpen())
        guarded(this, [&] { emit m_dm.changes.filesReopened(); });
    // Cleared on every outcome, including a failure part way through a transfer.
    ProgressBar->setValue(0);
    if (connectFailure) {
        setStatus(kWaiting);
        Dialogs::error(this, failure);
    } else if (!failure.isEmpty()) {
        setStatus(kWaiting);
        Dialogs::plain(this, QStringLiteral("에러: ") + failure);
    } else {
        setStatus(QStringLiteral("다운로드 완료..."));
    }
}

void TfmFtp::btCloseClick()
{
    // The settings are rebuilt from the fields as they stand, including any field serverFromFields
    // rewrote.
    guarded(this, [&] {
        FtpSettings settings;
        settings.savePassword = cbSave->isChecked();
        settings.server = ebServer->text();
        settings.port = ebPort->text();
        settings.user = ebId->text();
        settings.passive = cbPassive->isChecked();
        settings.password = ebPasswd->text();
        // A false result is reported as the password not being saved; the window still closes
        // after the notice.
        if (!SaveFtpSettings(settings))
            Dialogs::notice(this, QStringLiteral("설정 파일에 저장할 수 없는 문자가 암호에 있어 "
                                                 "암호를 저장하지 않습니다."));
        close();
    });
}
