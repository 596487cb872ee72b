/*
 * Builds the backup window and runs its actions on the GUI thread: backing up both data files into
 * a dated archive in the chosen folder, restoring a listed archive over them, and deleting an
 * archive. The visible tab decides which buttons appear. Switching to the restore tab refills the
 * list from the backup folder and the automatic snapshot folder, each item carrying its full path.
 * Backup and restore report progress through showProgress, and once their work has run the bar
 * goes back to zero whether it succeeded or not.
 */
#include "maintenance/TfmBackup.h"

#include "maintenance/AutoBackup.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/FolderFiles.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/SafetyCopy.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "ui/DialogService.h"
#include "ui/WindowParts.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace MaintenancePaths;

namespace {

// Title of the two confirmation boxes.
const QString kInformation = QStringLiteral("Information");

bool folderExists(const QString& path)
{
    return QDir(path).exists();
}

bool sameFolder(const QString& a, const QString& b)
{
    // Compares absolute, cleaned paths, so "X/auto" and "X/auto/" match; letter case still counts.
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

void addArchive(QListWidget& list, const QString& text, const QString& path)
{
    // The list takes ownership of the item; the full path in UserRole is what selectedArchive()
    // returns.
    auto* item = new QListWidgetItem(text, &list);
    item->setData(Qt::UserRole, path);
}

} // namespace

TfmBackup::TfmBackup(TdmData& dm, QWidget& owner) : QDialog(&owner), m_dm(dm), m_owner(owner)
{
    setWindowFlags(fixedDialogFlags());
    setUpOnDemandWindow(*this, QStringLiteral("fmBackup"), QStringLiteral("백업/복구"));
    // The widgets must exist before the connections below are made.
    buildLayout();
    setFixedSize(322, 236);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TfmBackup::PageControl1Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfmBackup::SpeedButton1Click);
    connect(btBackup, &QPushButton::clicked, this, &TfmBackup::btBackupClick);
    connect(btRestore, &QPushButton::clicked, this, &TfmBackup::btRestoreClick);
    connect(btDel, &QPushButton::clicked, this, &TfmBackup::btDelClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TfmBackup::close);
}

void TfmBackup::buildLayout()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheet_Backup = new QWidget;
    TabSheet_Backup->setObjectName(QStringLiteral("TabSheet_Backup"));
    auto* pathBox = new QGroupBox(QStringLiteral("경로"), TabSheet_Backup);
    ebData = new QLineEdit(pathBox);
    ebData->setObjectName(QStringLiteral("ebData"));
    ebData->setReadOnly(true);
    ebBackup = new QLineEdit(pathBox);
    ebBackup->setObjectName(QStringLiteral("ebBackup"));
    ebBackup->setReadOnly(true);
    SpeedButton1 = new QToolButton(pathBox);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setAccessibleName(QStringLiteral("백업폴더 선택"));
    SpeedButton1->setToolTip(QStringLiteral("백업폴더 선택"));
    auto* paths = new QGridLayout(pathBox);
    paths->setContentsMargins(8, 4, 8, 6);
    paths->setHorizontalSpacing(6);
    paths->setVerticalSpacing(4);
    paths->addWidget(labelFor(QStringLiteral("원본"), ebData, pathBox), 0, 0);
    paths->addWidget(ebData, 0, 1, 1, 2);
    paths->addWidget(labelFor(QStringLiteral("백업"), ebBackup, pathBox), 1, 0);
    paths->addWidget(ebBackup, 1, 1);
    paths->addWidget(SpeedButton1, 1, 2);
    auto* backupPage = new QVBoxLayout(TabSheet_Backup);
    backupPage->setContentsMargins(6, 6, 6, 6);
    backupPage->setSpacing(4);
    backupPage->addWidget(pathBox);
    backupPage->addWidget(
        new QLabel(QStringLiteral("원본에 있는 자료들을 압축하여 백업합니다"), TabSheet_Backup));
    backupPage->addWidget(
        new QLabel(QStringLiteral("백업은 자주 할수록 좋습니다"), TabSheet_Backup));
    backupPage->addStretch(1);

    TabSheet_Restore = new QWidget;
    TabSheet_Restore->setObjectName(QStringLiteral("TabSheet_Restore"));
    auto* fileBox = new QGroupBox(QStringLiteral("백업파일"), TabSheet_Restore);
    FileListBox = new QListWidget(fileBox);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setAccessibleName(fileBox->title());
    auto* files = new QVBoxLayout(fileBox);
    files->setContentsMargins(6, 2, 6, 6);
    files->addWidget(FileListBox);
    auto* restorePage = new QVBoxLayout(TabSheet_Restore);
    restorePage->setContentsMargins(6, 6, 6, 6);
    restorePage->setSpacing(4);
    restorePage->addWidget(fileBox, 1);
    restorePage->addWidget(
        new QLabel(QStringLiteral("선택된 백업자료를 복구합니다"), TabSheet_Restore));

    PageControl1->addTab(TabSheet_Backup, QStringLiteral("백업"));
    PageControl1->addTab(TabSheet_Restore, QStringLiteral("복구"));

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(16);
    ProgressBar->setAccessibleName(QStringLiteral("진행률"));

    btRestore = makeButton(QStringLiteral("btRestore"), QStringLiteral("복 구"), {}, this);
    btBackup = makeButton(QStringLiteral("btBackup"), QStringLiteral("백 업"), {}, this);
    btDel = makeButton(QStringLiteral("btDel"), QStringLiteral("삭 제"), {}, this);
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("닫 기"), {}, this);
    // The left slot keeps its room while its button is hidden, so the others never move.
    QSizePolicy keep = btRestore->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    btRestore->setSizePolicy(keep);
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(12);
    buttons->addWidget(btRestore, 0, 0);
    buttons->addWidget(btBackup, 0, 1);
    // btBackup and btDel share one cell; the tab handlers never show both at once.
    buttons->addWidget(btDel, 0, 1);
    buttons->addWidget(BitBtn3, 0, 2);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(PageControl1, 1);
    outer->addWidget(ProgressBar);
    outer->addLayout(buttons);
    // Starts with the buttons of the backup tab, the first tab.
    TabSheet_BackupShow();
}

void TfmBackup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show fills the path fields, so showing the window again keeps a folder picked
    // with SpeedButton1.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnOwner(*this, m_owner);
    guarded(this, [&] { FormShow(); });
}

void TfmBackup::FormShow()
{
    ebData->setText(dataFolder());
    ebBackup->setText(backupFolder());
    QDir().mkpath(workFolder());
}

void TfmBackup::PageControl1Change(int index)
{
    // Compares the page widget rather than the index, so the tab order does not matter.
    if (PageControl1->widget(index) == TabSheet_Restore)
        TabSheet_RestoreShow();
    else
        TabSheet_BackupShow();
}

void TfmBackup::TabSheet_BackupShow()
{
    btBackup->show();
    btRestore->hide();
    btDel->hide();
}

void TfmBackup::TabSheet_RestoreShow()
{
    btBackup->hide();
    btRestore->show();
    btDel->show();
    fillFileList();
}

// The archives of the backup folder, then the snapshots written when the program ended and the
// copies taken before the data files were replaced, so that restoring one of those is the
// ordinary restore.
void TfmBackup::fillFileList()
{
    FileListBox->clear();
    // Reads the folder from the field, so the list follows a folder picked in this window rather
    // than the default one.
    const QString folder = ebBackup->text();
    for (const QString& name : BackupArchive::list(folder))
        addArchive(*FileListBox, name, inFolder(folder, name));
    const QString snapshots = AutoBackup::defaultFolder();
    // When the backup folder already is the snapshot folder its archives are listed above;
    // returning avoids listing them twice.
    if (sameFolder(folder, snapshots))
        return;
    for (const QString& name : BackupArchive::list(snapshots)) {
        const QString copy = SafetyCopy::listText(name);
        // Daily snapshot names, for which listText() is empty, are shown as they are after the
        // "[자동] " prefix.
        addArchive(*FileListBox, QStringLiteral("[자동] ") + (copy.isEmpty() ? name : copy),
                   inFolder(snapshots, name));
    }
}

QString TfmBackup::selectedArchive() const
{
    const QListWidgetItem* item = FileListBox->currentItem();
    // A current item need not be selected, so both are required; the result is a full path, or
    // empty.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void TfmBackup::showProgress(int percent)
{
    ProgressBar->setValue(percent);
    // The work runs on this thread: paint the bar now rather than after it.
    ProgressBar->repaint();
}

void TfmBackup::SpeedButton1Click()
{
    QString folder = DialogService::instance().folder(this, QStringLiteral("백업폴더를 선택하세요"),
                                                      ebBackup->text());
    if (folder.isEmpty())
        return;
    // Trailing slashes are dropped but a lone "/" is kept: "D:/Backup//" becomes "D:/Backup".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    ebBackup->setText(folder);
}

void TfmBackup::btBackupClick()
{
    // A missing data folder ends the action without a message.
    if (!folderExists(ebData->text()))
        return;
    const QString folder = ebBackup->text();
    if (!folderExists(folder)) {
        // MakeFolder returns empty on success; otherwise its text is shown in parentheses.
        const QString problem = MakeFolder(folder);
        if (!problem.isEmpty()) {
            Dialogs::noticeError(this, QStringLiteral("백업폴더가 존재하지 않는데 새로 만들지 "
                                                      "못했습니다\r\n%1\r\n(%2)")
                                           .arg(folder, problem));
            return;
        }
        // After creating the folder the user is asked to try again; no backup is made on this
        // click.
        Dialogs::plain(this, QStringLiteral("백업폴더가 존재하지 않아서 새로 만들었습니다\r\n"
                                            "백업을 다시 시도해 주십시오"));
        return;
    }
    try {
        // The archive is named from the backup folder and Today(), giving one archive per day.
        BackupDataFiles(BackupArchive::pathIn(folder, Today()),
                        [this](int percent) { showProgress(percent); });
    } catch (const std::exception& e) {
        // The bar is reset before the error box, which would otherwise show it at the failed
        // percentage.
        showProgress(0);
        Dialogs::noticeError(
            this, QStringLiteral("백업하지 못했습니다\r\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    Dialogs::notice(this, QStringLiteral("백업이 완료되었습니다"));
    showProgress(0);
}

void TfmBackup::btRestoreClick()
{
    if (!folderExists(ebData->text()))
        return;
    // Required even when the chosen archive lies in the snapshot folder.
    if (!folderExists(ebBackup->text())) {
        Dialogs::plain(this, QStringLiteral("백업폴더가 존재하지 않습니다\r\n"
                                            "복구작업을 실행할 수 없습니다"));
        return;
    }
    const QString archive = selectedArchive();
    if (archive.isEmpty()) {
        Dialogs::plain(this, QStringLiteral("백업파일을 선택해 주세요"));
        return;
    }
    if (!Dialogs::confirm(this, kInformation, QStringLiteral("선택한 파일로 복구하겠습니까?"),
                          DialogService::Icon::Information))
        return;
    // The failure text is kept instead of returning, so the reopen notice and the bar reset below
    // happen on both paths.
    QString failure;
    try {
        RestoreDataFiles(m_dm, archive, [this](int percent) { showProgress(percent); });
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Whatever happened, the main window shows what the files now hold.
    if (m_dm.cnData.isOpen() && m_dm.cnMemo.isOpen())
        guarded(this, [&] { emit m_dm.changes.filesReopened(); });
    showProgress(0);
    if (!failure.isEmpty()) {
        Dialogs::noticeError(this, QStringLiteral("복구하지 못했습니다\r\n%1").arg(failure));
        return;
    }
    Dialogs::plain(this, QStringLiteral("선택한 자료로 복구가 완료되었습니다"));
}

void TfmBackup::btDelClick()
{
    const QString archive = selectedArchive();
    if (archive.isEmpty()) {
        Dialogs::plain(this, QStringLiteral("삭제할 파일을 선택해 주십시오"));
        return;
    }
    if (!Dialogs::confirm(this, kInformation, QStringLiteral("선택한 파일을 삭제하겠습니까?"),
                          DialogService::Icon::Information))
        return;
    // Refilling afterwards shows what is left in the folders.
    QFile::remove(archive);
    fillFileList();
}
