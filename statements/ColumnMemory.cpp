/*
 * Stores a corrected column mapping as one comma-separated line of seven integers under a hashed
 * layout key, and reads it back only when it still fits the current sheet.
 */
#include "statements/ColumnMemory.h"

#include "app/IniFile.h"

#include <array>
#include <QCryptographicHash>

namespace {

const QString Section = QStringLiteral("명세서 열");

// remember writes and recalled reads the fields in this fixed order, so reordering it would
// misread lines already stored.
std::array<int*, 7> fields(StatementColumns& c)
{
    return {&c.headerRow, &c.date, &c.content, &c.amount, &c.deposit, &c.instalment, &c.status};
}

} // namespace

namespace ColumnMemory {

QString keyOf(const QString& layoutKey)
{
    // The first 20 hex digits of the SHA-1 of the key's UTF-8 bytes, so the settings key is 20
    // characters however long the layout key is.
    return QString::fromLatin1(
        QCryptographicHash::hash(layoutKey.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

void remember(IniFile& ini, const QString& layoutKey, const StatementColumns& columns)
{
    // fields needs a non-const reference, hence the copy.
    StatementColumns copy = columns;
    QStringList values;
    for (const int* field : fields(copy))
        values.append(QString::number(*field));
    ini.writeText(Section, keyOf(layoutKey), values.join(u','));
}

std::optional<StatementColumns> recalled(const IniFile& ini, const QString& layoutKey,
                                         const StatementSheet& sheet,
                                         const StatementColumns& recognised)
{
    const QStringList values =
        ini.readText(Section, keyOf(layoutKey), QString()).split(u',', Qt::SkipEmptyParts);
    StatementColumns c = recognised;
    const auto targets = fields(c);
    // A key never stored reads as empty and splits to no values, so it fails this count.
    if (values.size() != qsizetype(targets.size()))
        return std::nullopt;
    for (size_t i = 0; i < targets.size(); ++i) {
        bool ok = false;
        *targets[i] = values.at(qsizetype(i)).trimmed().toInt(&ok);
        // Values of -1 pass, because the checks below treat a negative column as not given.
        if (!ok || *targets[i] < -1)
            return std::nullopt;
    }
    if (c.headerRow < 0 || c.headerRow >= sheet.rows.size())
        return std::nullopt;
    const qsizetype width = sheet.rows.at(c.headerRow).size();
    // The loop starts at index 1 because headerRow, at index 0, was checked against the row count
    // instead.
    for (size_t i = 1; i < targets.size(); ++i)
        if (*targets[i] >= width)
            return std::nullopt;
    if (c.date < 0 || c.content < 0 || (c.amount < 0 && c.deposit < 0))
        return std::nullopt;
    return c;
}

} // namespace ColumnMemory
