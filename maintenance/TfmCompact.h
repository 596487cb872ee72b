/*
 * Declares the compaction dialog, which keeps references to the data module and owner window, a
 * first-show flag for centring, and the two buttons its constructor connects.
 */
#pragma once

#include <QDialog>

class TdmData;
class QPushButton;

// The compaction window ("자료최적화"): compacts both data files in place.
class TfmCompact : public QDialog {
    Q_OBJECT
public:
    TfmCompact(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void btCompactClick();
    void btCloseClick();
    void openClosedConnections();

    TdmData& m_dm;
    QWidget& m_owner;
    bool m_shownOnce = false;

    QPushButton* btCompact = nullptr;
    QPushButton* btClose = nullptr;
};
