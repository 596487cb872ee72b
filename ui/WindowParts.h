#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QPushButton;
class QWidget;

// Pieces every fixed-size window opened on demand is built from, so that each window's own code
// states only what is particular to it.

// Title and close box only; the window keeps the size its layout gives it.
Qt::WindowFlags fixedDialogFlags();

// Registers the window under its name, gives it its caption (which a screen reader announces),
// makes it application-modal and has it freed when it closes.
void setUpOnDemandWindow(QWidget& window, const QString& name, const QString& caption);

// Centres a window on its owner (done when it is first shown, once its size is known).
void centreOnOwner(QWidget& window, const QWidget& owner);

// A button Enter in a field never presses; the hint, when given, is its tool tip.
QPushButton* makeButton(const QString& name, const QString& caption, const QString& hint,
                        QWidget* parent);

// The framed, centred line at the top of a window that says what it is for.
QLabel* makeBanner(const QString& text, QWidget* parent);

// The label of an input: it names the input for the keyboard (buddy) and for a screen reader.
QLabel* labelFor(const QString& text, QWidget* input, QWidget* parent);
