#pragma once

#include <QDialog>

class TdmData;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

// The backup window ("백업/복구"): packs the data files into one zip per day, lists the archives
// of the backup folder, restores one over the data files and deletes archives.
class TfmBackup : public QDialog {
    Q_OBJECT
public:
    TfmBackup(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void FormShow();
    void PageControl1Change(int index);
    void TabSheet_BackupShow();
    void TabSheet_RestoreShow();
    void SpeedButton1Click();
    void btBackupClick();
    void btRestoreClick();
    void btDelClick();
    void fillFileList();
    QString selectedArchive() const;
    void showProgress(int percent);

    TdmData& m_dm;
    QWidget& m_owner;
    bool m_shownOnce = false;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet_Backup = nullptr;
    QWidget* TabSheet_Restore = nullptr;
    QLineEdit* ebData = nullptr;
    QLineEdit* ebBackup = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QListWidget* FileListBox = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btRestore = nullptr;
    QPushButton* btBackup = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* BitBtn3 = nullptr;
};
