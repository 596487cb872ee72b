/*
 * Builds the parts shared by on-demand windows: their window flags and one-time set-up, centring
 * on the owner, buttons, the top banner and labels tied to their inputs.
 */
#include "ui/WindowParts.h"

#include <QLabel>
#include <QPushButton>

Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

void setUpOnDemandWindow(QWidget& window, const QString& name, const QString& caption)
{
    window.setObjectName(name);
    // A window built on its owner as a plain widget would otherwise be drawn inside the owner.
    if (!window.isWindow())
        window.setWindowFlag(Qt::Window);
    window.setWindowTitle(caption);
    window.setAccessibleName(caption);
    // Blocks input to every other window of the program while this one is open.
    window.setWindowModality(Qt::ApplicationModal);
    window.setAttribute(Qt::WA_DeleteOnClose);
}

void centreOnOwner(QWidget& window, const QWidget& owner)
{
    // Owner centre (500,400) and a 200×100 window, whose rect centre is (99,49), give a position
    // of (401,351).
    window.move(owner.frameGeometry().center() - window.rect().center());
}

QPushButton* makeButton(const QString& name, const QString& caption, const QString& hint,
                        QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a dialog, an auto-default button becomes the default when focused, and Enter would press
    // it.
    button->setAutoDefault(false);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QLabel* makeBanner(const QString& text, QWidget* parent)
{
    auto* banner = new QLabel(text, parent);
    banner->setObjectName(QStringLiteral("lbBanner"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setFrameShape(QFrame::StyledPanel);
    banner->setMinimumHeight(26);
    return banner;
}

QLabel* labelFor(const QString& text, QWidget* input, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The label's mnemonic then moves the focus to input.
    label->setBuddy(input);
    // Blanks that only space a label out ("비    고") are read as one.
    input->setAccessibleName(text.simplified());
    return label;
}
