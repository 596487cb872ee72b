/*
 * Builds the options dialog in three groups: a money-format combo applied by its own button, two
 * password fields applied through PasswordChange, and an automatic-backup box stored as soon as it
 * is clicked. FormCreate fills the combo and the box from the stored settings once, at
 * construction, so later shows keep what the controls hold. Applying the money format emits
 * settingsChanged on the data module for other windows to react to. Enter in the first password
 * field moves to the second, and Enter there presses the apply button.
 */
#include "maintenance/TfmOption.h"

#include "app/LoginPassword.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/MoneyFormatSetting.h"
#include "maintenance/PasswordChange.h"
#include "store/TdmData.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The picture beside the password fields: a padlock.
QPixmap padlock()
{
    // Drawn in code on a transparent 32 by 32 pixmap: a shackle made of an arc and two legs, a
    // gradient body and a keyhole.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x6B, 0x72, 0x80), 3));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the 14 by 16
    // ellipse; its ends sit at x 9 and 23, y 11 (3 + 16 / 2).
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    // The legs run from the arc's ends down to y 15, where the body drawn afterwards covers their
    // lower part.
    p.drawLine(QPointF(9, 11), QPointF(9, 15));
    p.drawLine(QPointF(23, 11), QPointF(23, 15));
    QLinearGradient body(0, 14, 0, 30);
    body.setColorAt(0, QColor(0xF6, 0xC3, 0x4A));
    body.setColorAt(1, QColor(0xD8, 0x93, 0x1E));
    p.setPen(QPen(QColor(0x9A, 0x65, 0x10), 1));
    p.setBrush(body);
    // Half-pixel coordinates put the 1-pixel outline on pixel centres, so its edges stay sharp.
    p.drawRoundedRect(QRectF(5.5, 14.5, 21, 15), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5A, 0x3A, 0x08));
    // The keyhole: a round head and a narrow slot below it, in one fill without an outline.
    p.drawEllipse(QPointF(16, 20.5), 2.2, 2.2);
    p.drawRect(QRectF(15.2, 21, 1.6, 5));
    return picture;
}

LimitedLineEdit* passwordField(const QString& name, QWidget* parent)
{
    auto* edit = new LimitedLineEdit(LoginPassword::MaxBytes, parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    // One "*" per character, as in the login window.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return edit;
}

} // namespace

TfmOption::TfmOption(TdmData& dm, QWidget& owner) : QDialog(&owner), m_dm(dm), m_owner(owner)
{
    // The fixed-dialog flags are extended with a system menu and a minimize button.
    setWindowFlags(fixedDialogFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setUpOnDemandWindow(*this, QStringLiteral("fmOption"), QStringLiteral("환경설정"));
    buildLayout();
    // FormCreate needs the widgets that buildLayout creates, so it comes after it.
    FormCreate();

    connect(btHwa, &QPushButton::clicked, this, &TfmOption::btHwaClick);
    connect(btPass, &QPushButton::clicked, this, &TfmOption::btPassClick);
    // clicked passes the new checked state and fires only on user clicks or click(), not on
    // setChecked, so neither FormCreate nor the revert in cbAutoBackupClick stores anything.
    connect(cbAutoBackup, &QCheckBox::clicked, this, &TfmOption::cbAutoBackupClick);
    connect(btClose, &QPushButton::clicked, this, &TfmOption::close);
    connect(ebPass1, &QLineEdit::returnPressed, this, [this] { ebPass2->setFocus(); });
    connect(ebPass2, &QLineEdit::returnPressed, this, [this] { btPass->click(); });
}

void TfmOption::buildLayout()
{
    auto* moneyBox = new QGroupBox(QStringLiteral("화폐형식"), this);
    cbHwa = new QComboBox(moneyBox);
    cbHwa->setObjectName(QStringLiteral("cbHwa"));
    // An item's position is the index passed to MoneyFormatSetting::apply and read back by
    // storedIndex, so the order matters.
    cbHwa->addItems({QStringLiteral("12,345"), QStringLiteral("12,345.00")});
    btHwa = makeButton(QStringLiteral("btHwa"), QStringLiteral("적용"), {}, moneyBox);
    auto* moneyRow = new QHBoxLayout;
    moneyRow->setSpacing(6);
    moneyRow->addWidget(labelFor(QStringLiteral("형식"), cbHwa, moneyBox));
    moneyRow->addWidget(cbHwa, 1);
    moneyRow->addWidget(btHwa);
    auto* moneyLayout = new QVBoxLayout(moneyBox);
    moneyLayout->setContentsMargins(8, 6, 8, 8);
    moneyLayout->setSpacing(6);
    moneyLayout->addWidget(new QLabel(QStringLiteral("사용할 화폐형식을 지정해 줍니다"), moneyBox));
    moneyLayout->addLayout(moneyRow);

    auto* passBox = new QGroupBox(QStringLiteral("암호변경"), this);
    Image1 = new QLabel(passBox);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(padlock());
    Image1->setFixedSize(36, 36);
    Image1->setAlignment(Qt::AlignCenter);
    auto* passHint =
        new QLabel(QStringLiteral("기존에 사용하던 암호를 새로운 암호로 변경"), passBox);
    passHint->setWordWrap(true);
    auto* hintRow = new QHBoxLayout;
    hintRow->setSpacing(8);
    hintRow->addWidget(Image1, 0, Qt::AlignVCenter);
    hintRow->addWidget(passHint, 1);
    ebPass1 = passwordField(QStringLiteral("ebPass1"), passBox);
    ebPass2 = passwordField(QStringLiteral("ebPass2"), passBox);
    btPass = makeButton(QStringLiteral("btPass"), QStringLiteral("적용"), {}, passBox);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(6);
    fields->addWidget(labelFor(QStringLiteral("새로운 암호"), ebPass1, passBox), 0, 0);
    fields->addWidget(ebPass1, 0, 1);
    fields->addWidget(labelFor(QStringLiteral("한번 더 입력"), ebPass2, passBox), 1, 0);
    fields->addWidget(ebPass2, 1, 1);
    fields->addWidget(btPass, 2, 1, Qt::AlignRight);
    fields->setColumnStretch(1, 1);
    auto* passLayout = new QVBoxLayout(passBox);
    passLayout->setContentsMargins(8, 6, 8, 8);
    passLayout->setSpacing(6);
    passLayout->addLayout(hintRow);
    passLayout->addLayout(fields);

    auto* autoBox = new QGroupBox(QStringLiteral("자동백업"), this);
    cbAutoBackup = new QCheckBox(QStringLiteral("종료할 때 하루 한 번 자동으로 백업"), autoBox);
    cbAutoBackup->setObjectName(QStringLiteral("cbAutoBackup"));
    auto* autoLayout = new QVBoxLayout(autoBox);
    autoLayout->setContentsMargins(8, 6, 8, 8);
    autoLayout->addWidget(cbAutoBackup);

    btClose = makeButton(QStringLiteral("btClose"), QStringLiteral("닫기"), {}, this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);
    outer->addWidget(moneyBox);
    outer->addWidget(passBox);
    outer->addWidget(autoBox);
    outer->addStretch(1);
    outer->addLayout(bottom);
    setFixedSize(274, 318);
}

void TfmOption::FormCreate()
{
    guarded(this, [&] {
        cbHwa->setCurrentIndex(MoneyFormatSetting::storedIndex());
        cbAutoBackup->setChecked(AutoBackupSetting::enabled());
    });
}

void TfmOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
}

void TfmOption::btHwaClick()
{
    guarded(this, [&] {
        MoneyFormatSetting::apply(cbHwa->currentIndex());
        // Emitted after apply, so listeners already see the new format.
        emit m_dm.changes.settingsChanged();
        Dialogs::notice(this, QStringLiteral("화폐형식이 변경되었습니다."));
    });
}

void TfmOption::btPassClick()
{
    guarded(this, [&] {
        const QString password = ebPass1->text();
        const QString repeated = ebPass2->text();
        // The check comes first, and a refusal returns before anything is stored.
        if (const Refusal refusal = PasswordChange::check(password, repeated)) {
            Dialogs::refuse(this, refusal);
            return;
        }
        PasswordChange::store(m_dm, repeated);
        Dialogs::notice(this, PasswordChange::changedText);
    });
}

// Stored at once; a box whose state could not be stored goes back to what the file says.
void TfmOption::cbAutoBackupClick(bool on)
{
    bool stored = false;
    guarded(this, [&] {
        AutoBackupSetting::setEnabled(on);
        stored = true;
    });
    if (!stored) {
        // Example: ticking the box gives on = true; if the lambda does not reach stored = true,
        // the box is put back unticked, with its signals blocked until the end of this block.
        const QSignalBlocker quiet(cbAutoBackup);
        cbAutoBackup->setChecked(!on);
    }
}
