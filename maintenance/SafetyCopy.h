#pragma once

#include "maintenance/AutoBackup.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// What is about to replace the data files; it names the copy taken before it.
enum class SafetyReason { Restore, Download, Reset, Compaction };

// The copy of both data files taken before they are replaced: the consistent snapshot of the
// daily backup, in Backup/auto/ beside the daily ones, named after when it was taken and what
// followed ("2026-12-13_0931_복구전.zip"; a second one within the same minute gets "(2)" and
// so on). The newest Kept of them are kept; the daily snapshots are counted apart and are
// never touched here, as these are never touched by the daily pruning.
class SafetyCopy {
public:
    static constexpr int Kept = 10;

    explicit SafetyCopy(QString folder = AutoBackup::defaultFolder());

    // The word a copy's name ends with: 복구전, 다운로드전, 초기화전, 최적화전.
    static QString word(SafetyReason reason);

    // Writes the copy, then deletes the oldest copies so that Kept remain. Returns its path. A
    // copy that cannot be written leaves nothing behind and raises MaintenanceError saying that
    // the data files were left as they were, so the caller must not go on.
    QString take(SafetyReason reason, const QDateTime& at) const;

    // The copies of the folder by name, oldest first; other files are never listed nor deleted.
    QStringList copies() const;

    // How the backup window lists a copy ("2026-12-13 09:31 복구전"); empty for other names.
    static QString listText(const QString& fileName);

    QString folder() const { return m_folder; }

private:
    QString m_folder;
};

// Takes the copy in the default folder at Now(). Raises as SafetyCopy::take.
void TakeSafetyCopy(SafetyReason reason);
