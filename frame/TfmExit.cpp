/*
 * Builds the fixed exit confirmation owned by the main window. Its exit button first writes the
 * main window's geometry, its two list switches and the checked theme into the settings file. It
 * then closes and emits exitConfirmed, even when the writing fails. Cancel only closes.
 * CheckedTheme reads the theme from the main window's menu actions, found by object name.
 */
#include "frame/TfmExit.h"

#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "ledger/TfmMain.h"
#include "ui/DialogService.h"
#include "ui/FrameIcons.h"
#include "ui/Themes.h"
#include "ui/WindowParts.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

TfmExit::TfmExit(TfmMain& main) : QDialog(&main, fixedDialogFlags()), m_main(main)
{
    setUpOnDemandWindow(*this, QStringLiteral("fmExit"), QStringLiteral("가계부 종료"));

    auto* icon = new QLabel(this);
    icon->setPixmap(FrameIcon(QStringLiteral("app")).pixmap(32, 32));
    icon->setFixedSize(32, 32);
    auto* text = new QLabel(QStringLiteral("가계부를 종료 합니다"), this);
    btExit = new QPushButton(QStringLiteral("종 료"), this);
    btExit->setObjectName(QStringLiteral("btExit"));
    // As the default button, Enter anywhere in the dialog confirms the exit.
    btExit->setDefault(true);
    btCancel = makeButton(QStringLiteral("btCancel"), QStringLiteral("취 소"), {}, this);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(btExit);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setFixedSize(191, 90);
    // Focus starts on the exit button, so Space also confirms.
    btExit->setFocus();

    connect(btExit, &QPushButton::clicked, this, &TfmExit::btExitClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmExit::btCancelClick);
}

int TfmExit::CheckedTheme(const TfmMain& main)
{
    // The first checked action wins. A name that findChild does not find counts as unchecked, so a
    // menu without these actions gives NoTheme.
    const std::pair<QString, int> items[] = {{QStringLiteral("mnVista"), 0},
                                             {QStringLiteral("mnXP"), 1},
                                             {QStringLiteral("mnLong"), 2},
                                             {QStringLiteral("mnDark"), DarkTheme}};
    for (const auto& [name, theme] : items) {
        const auto* item = main.findChild<QAction*>(name);
        if (item && item->isChecked())
            return theme;
    }
    return NoTheme;
}

void TfmExit::saveSettings()
{
    namespace S = AppSettings;
    // Before the ledger view has built its switches, their defaults are what would be read.
    const bool sort = m_main.sortsAscending();
    const bool week = m_main.showsWeekdays();
    // Each write goes through the file path from AppSettings; any failure surfaces as an exception
    // to the guarded caller.
    IniFile ini(S::filePath());
    // x() and y() are the window's position including its frame, while width() and height() are
    // its inner size; reading back must use them the same way.
    ini.writeInt(S::secPosition, S::keyLeft, m_main.x());
    ini.writeInt(S::secPosition, S::keyTop, m_main.y());
    ini.writeInt(S::secPosition, S::keyWidth, m_main.width());
    ini.writeInt(S::secPosition, S::keyHeight, m_main.height());
    ini.writeBool(S::secOptions, S::keySort, sort);
    ini.writeBool(S::secOptions, S::keyWeek, week);
    // The stored number is the one ThemeOf accepts, so 3 is stored when no theme item is checked.
    ini.writeInt(S::secSkin, S::keySkinKind, CheckedTheme(m_main));
}

void TfmExit::btExitClick()
{
    // A settings file that cannot be written is reported, but it must not keep the user in the
    // program: this dialog is the only way out.
    guarded(this, [&] { saveSettings(); });
    // Closing comes before the signal, so the dialog is gone whatever the receiver of
    // exitConfirmed does.
    close();
    emit exitConfirmed();
}

void TfmExit::btCancelClick()
{
    close();
}
