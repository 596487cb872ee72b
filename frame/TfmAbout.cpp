/*
 * Builds the fixed-size about dialog: a sunken panel holding the icon, the title in a larger bold
 * font, the version, maker and contact lines, and a link label, above a centred close button. The
 * link label is a plain QLabel. The dialog filters its events, turning hover into the link colour
 * with an underline. A left-button release inside the label, or Return, Enter or Space while it
 * has focus, opens the home page in the browser.
 */
#include "frame/TfmAbout.h"

#include "app/AppPaths.h"
#include "app/MakerSite.h"
#include "app/VersionCheck.h"
#include "frame/ExternalPrograms.h"
#include "ui/FrameIcons.h"
#include "ui/WindowParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Splits the decimal digits of VersionStamp into four, two and two. A stamp of 12345678 would read
// '버전 1234.56.78'. A stamp with fewer digits leaves the later parts short or empty.
QString versionText()
{
    const QString stamp = QString::number(VersionCheck::VersionStamp);
    return QStringLiteral("버전 %1.%2.%3").arg(stamp.left(4), stamp.mid(4, 2), stamp.mid(6, 2));
}

} // namespace

TfmAbout::TfmAbout(QWidget& owner)
    : QDialog(&owner, fixedDialogFlags() | Qt::WindowMinimizeButtonHint)
{
    setUpOnDemandWindow(*this, QStringLiteral("fmAbout"), QStringLiteral("정보"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);

    auto* icon = new QLabel(panel);
    icon->setPixmap(FrameIcon(QStringLiteral("app")).pixmap(48, 48));
    icon->setFixedSize(48, 48);
    auto* title = new QLabel(AppTitle, panel);
    QFont titleFont = title->font();
    // The title is five points larger than the label's default font.
    titleFont.setPointSize(titleFont.pointSize() + 5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(QStringLiteral("가정용 가계부"), panel);
    auto* version = new QLabel(versionText(), panel);
    auto* maker = new QLabel(QStringLiteral("제작: 소담소프트"), panel);
    auto* contact = new QLabel(QStringLiteral("문의: help@sodamsoft.co.kr"), panel);
    // Only the contact line can be selected with the mouse, so its text can be copied.
    contact->setTextInteractionFlags(Qt::TextSelectableByMouse);

    lbURL = new QLabel(SiteAddress(), panel);
    lbURL->setObjectName(QStringLiteral("lbURL"));
    lbURL->setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab reach the label, which the KeyPress branch of eventFilter needs before
    // the link can open from the keyboard.
    lbURL->setFocusPolicy(Qt::StrongFocus);
    lbURL->setAccessibleName(QStringLiteral("제작 홈페이지"));
    lbURL->setAccessibleDescription(HomePageAddress());
    // The dialog watches the label's own events; the label itself has no click handling.
    lbURL->installEventFilter(this);
    // Sets the resting look before any Enter event arrives.
    setLinkHovered(false);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(title);
    heading->addWidget(subtitle);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(heading, 1);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->setSpacing(5);
    inner->addStretch(1);
    inner->addLayout(top);
    inner->addSpacing(6);
    inner->addWidget(version);
    inner->addWidget(maker);
    inner->addWidget(contact);
    inner->addWidget(lbURL);
    inner->addStretch(1);

    BitBtn1 = new QPushButton(QStringLiteral("닫 기"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    // The size is fixed in pixels, so the contents must fit 267 by 221.
    setFixedSize(267, 221);

    connect(BitBtn1, &QPushButton::clicked, this, &TfmAbout::BitBtn1Click);
}

// The link is black and plain until the pointer is over it, then blue and underlined.
void TfmAbout::setLinkHovered(bool hovered)
{
    QFont font = lbURL->font();
    font.setUnderline(hovered);
    lbURL->setFont(font);
    lbURL->setStyleSheet(hovered ? QStringLiteral("color: palette(link);") : QString());
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbURL) {
        switch (event->type()) {
        case QEvent::Enter:
            setLinkHovered(true);
            break;
        case QEvent::Leave:
            setLinkHovered(false);
            break;
        case QEvent::MouseButtonRelease:
            // The link opens only when the left button is released still inside the label, so a
            // press dragged off it does nothing. The event is then consumed.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                lbURL->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                lbURLClick();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return, Enter and Space act as a click only while the label has focus; the key press
            // is consumed so the default button does not also fire.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                lbURLClick();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // Every other event, and every event of other watched objects, goes on to the base filter.
    return QDialog::eventFilter(watched, event);
}

void TfmAbout::lbURLClick()
{
    OpenInBrowser(HomePageAddress());
}

void TfmAbout::BitBtn1Click()
{
    close();
}
