#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The snapshot written when the program ends normally: at most one a day, a zip of both data
// files under the day's name ("YYYY-MM-DD.zip") in Backup/auto/, the newest Kept of them kept.
// Restoring one is the ordinary restore of the backup window.
class AutoBackup {
public:
    static constexpr int Kept = 14;

    enum class Result { Written, AlreadyDone };

    explicit AutoBackup(QString folder = defaultFolder());

    static QString defaultFolder(); // Backup/auto/

    // Writes the snapshot of day unless the folder already holds one, then deletes the oldest
    // snapshots so that Kept remain; day's own is always kept, whatever the clock did. Raises
    // MaintenanceError or StoreError; a snapshot that fails leaves the folder as it was.
    Result run(const QDate& day) const;

    // The snapshots of the folder by name, oldest first. Only names this class writes count:
    // other files in the folder are never listed nor deleted.
    QStringList snapshots() const;

    QString folder() const { return m_folder; }

private:
    void prune(const QString& keep) const;

    QString m_folder;
};

// Whether ending the program writes the snapshot: "설정"/"자동백업" of the settings file, on
// unless it holds 0 (older settings files have no such key).
namespace AutoBackupSetting {
bool enabled();
// A failed write raises std::runtime_error.
void setEnabled(bool on);
} // namespace AutoBackupSetting
