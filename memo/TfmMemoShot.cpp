/*
 * Shows one memo's content in a fixed 355 by 195 dialog: read-only, wrapped to the widget width,
 * with a vertical scroll bar, and with the text set once at construction. The dialog centres on
 * its owner only the first time it is shown.
 */
#include "memo/TfmMemoShot.h"

#include "ui/WindowParts.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfmMemoShot::TfmMemoShot(const QString& content, QWidget& owner) : QDialog(&owner), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmMemoShot"), QStringLiteral("메모내용"));

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setAccessibleName(windowTitle());
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setPlainText(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
    setFixedSize(355, 195);
}

void TfmMemoShot::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows skip the centring and keep the position the dialog already has.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
}
