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

// The one set-up of every window opened on demand: registers it under its name (which the frame
// uses to open at most one of each), makes it a top-level window with its caption (which a
// screen reader announces), application-modal, freed when it closes.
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
