#pragma once

#include <QDialog>

class QPlainTextEdit;

// The memo viewer: one memo's content, read-only, opened from the main window's recent-memo
// strip.
class TfmMemoShot : public QDialog {
    Q_OBJECT
public:
    TfmMemoShot(const QString& content, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget& m_owner;
    QPlainTextEdit* Memo = nullptr;
    bool m_shownOnce = false;
};
