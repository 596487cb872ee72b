/*
 * Takes and prunes the copies of the data files made before they are replaced, naming each by
 * minute, reason word and a number within that minute. take() picks the first free name, writes
 * the archive through BackupDataFiles, then asks copies() for the time-ordered list and deletes
 * the oldest beyond Kept. nameFor() writes the naming scheme and parse() alone reads it, so
 * copies() and listText() ignore every other file in the folder.
 */
#include "maintenance/SafetyCopy.h"

#include "maintenance/BackupArchive.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "store/Today.h"

#include <algorithm>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

namespace {

// Minute precision only, so copies within one minute are told apart by their number.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HHmm");

// One parsed copy name: when it was taken, its number within that minute (1 when the name has
// none) and its reason word.
struct CopyName {
    QDateTime at;
    int number = 1; // within the same minute
    QString word;
};

std::optional<CopyName> parse(const QString& fileName)
{
    // Accepts only the four reason words and numbers 1 to 9999 with no leading zero. "(1)" matches
    // although nameFor() never writes it, and it parses to the same number as no suffix.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{4})_(복구전|다운로드전|초기화전|최적화전)(?:\\(("
                       "[1-9]\\d{0,3})\\))?\\.zip$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    CopyName name;
    name.at = QDateTime::fromString(match.captured(1), kStampFormat);
    // The digits can still form an impossible time, such as hour 25, which QDateTime rejects.
    if (!name.at.isValid())
        return std::nullopt;
    name.word = match.captured(2);
    if (match.hasCaptured(3))
        name.number = match.captured(3).toInt();
    return name;
}

QString nameFor(const QDateTime& at, const QString& word, int number)
{
    QString name = at.toString(kStampFormat) + u'_' + word;
    // Number 1 gets no suffix; number 3 adds "(3)" before ".zip".
    if (number > 1)
        name += QStringLiteral("(%1)").arg(number);
    return name + QStringLiteral(".zip");
}

} // namespace

SafetyCopy::SafetyCopy(QString folder) : m_folder(std::move(folder)) {}

QString SafetyCopy::word(SafetyReason reason)
{
    switch (reason) {
    case SafetyReason::Restore:
        return QStringLiteral("복구전");
    case SafetyReason::Download:
        return QStringLiteral("다운로드전");
    case SafetyReason::Reset:
        return QStringLiteral("초기화전");
    case SafetyReason::Compaction:
        return QStringLiteral("최적화전");
    }
    return {};
}

QString SafetyCopy::take(SafetyReason reason, const QDateTime& at) const
{
    const auto refuse = [this](const QString& why) {
        return MaintenanceError(
            QStringLiteral(
                "만일을 위한 사본을 %1에 만들 수 없어 자료파일을 바꾸지 않았습니다\r\n%2")
                .arg(QDir::toNativeSeparators(m_folder), why));
    };
    if (!QDir().mkpath(m_folder))
        throw refuse(QStringLiteral("폴더를 만들 수 없습니다"));
    QString path;
    // Probes 1, 2, 3 and so on until a name is free. With the plain name and "(2)" already present
    // for this minute, the new copy gets "(3)".
    for (int number = 1;; ++number) {
        path = MaintenancePaths::inFolder(m_folder, nameFor(at, word(reason), number));
        if (!QFileInfo::exists(path))
            break;
    }
    try {
        BackupDataFiles(path, {});
    } catch (const std::exception& e) {
        // Removes any partial archive so a failed copy leaves nothing behind.
        QFile::remove(path);
        throw refuse(QString::fromUtf8(e.what()));
    }
    if (!QFileInfo(path).isFile())
        throw refuse(QStringLiteral("사본이 남지 않았습니다"));

    // The new copy is taken out of the list so it can never be pruned, and the oldest-first order
    // makes the loop delete from the front. With 12 older copies and Kept at 10, it removes the
    // first 3, leaving 9 plus the new one.
    QStringList older = copies();
    older.removeAll(QFileInfo(path).fileName());
    // A copy that cannot be deleted only takes room; it does no harm to the data.
    for (qsizetype i = 0; i < older.size() - (Kept - 1); ++i)
        QFile::remove(MaintenancePaths::inFolder(m_folder, older.at(i)));
    return path;
}

QStringList SafetyCopy::copies() const
{
    QList<std::pair<CopyName, QString>> found;
    for (const QString& name : BackupArchive::list(m_folder))
        if (const auto parsed = parse(name))
            found.append({*parsed, name});
    // Orders by time, then number, then full name, so copies with equal time and number but
    // different words still have a fixed order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first.at != b.first.at)
            return a.first.at < b.first.at;
        if (a.first.number != b.first.number)
            return a.first.number < b.first.number;
        return a.second < b.second;
    });
    QStringList names;
    for (const auto& entry : found)
        names << entry.second;
    return names;
}

QString SafetyCopy::listText(const QString& fileName)
{
    const auto parsed = parse(fileName);
    if (!parsed)
        return {};
    // Shows the date, hour and minute, then the word, adding " (n)" only when n is above 1.
    QString text = parsed->at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + u' ' + parsed->word;
    if (parsed->number > 1)
        text += QStringLiteral(" (%1)").arg(parsed->number);
    return text;
}

void TakeSafetyCopy(SafetyReason reason)
{
    // Uses a temporary SafetyCopy on the default folder; any MaintenanceError reaches the caller.
    SafetyCopy().take(reason, Now());
}
