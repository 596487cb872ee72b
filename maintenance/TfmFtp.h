#pragma once

#include "maintenance/FtpSession.h"

#include <optional>
#include <QDialog>

class TdmData;
class LimitedLineEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The FTP window ("FTP서버로 자료 업/다운"): uploads the data files to the folder "Sodam-Ledger"
// of an FTP server and downloads them back over the local ones. The connection settings live in
// section "FTP" of the settings file: read when shown, written by the close button.
class TfmFtp : public QDialog {
    Q_OBJECT
public:
    TfmFtp(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void FormShow();
    bool ebPortKeyPress(const QKeyEvent& key) const;
    void btUpLoadClick();
    void btDownLoadClick();
    void btCloseClick();
    // The server as the fields give it, or nothing after telling the user what is missing.
    std::optional<FtpServer> serverFromFields(bool trimUser);
    void setStatus(const QString& text);
    void showTransfer(FtpDirection direction, qint64 done, qint64 total);

    TdmData& m_dm;
    QWidget& m_owner;
    bool m_shownOnce = false;

    LimitedLineEdit* ebServer = nullptr;
    QLineEdit* ebPort = nullptr;
    LimitedLineEdit* ebId = nullptr;
    LimitedLineEdit* ebPasswd = nullptr;
    QCheckBox* cbSave = nullptr;
    QCheckBox* cbPassive = nullptr;
    QPushButton* btUpLoad = nullptr;
    QPushButton* btDownLoad = nullptr;
    QPushButton* btClose = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusText = nullptr;
};
