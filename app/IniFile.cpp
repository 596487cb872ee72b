#include "app/IniFile.h"

#include "store/Cp949.h"

#include <limits>
#include <optional>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// GetPrivateProfileString hands back at most this many characters.
constexpr qsizetype maxValueLength = 2047;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[section]" line, or nothing when the line is no section header.
std::optional<QStringView> sectionName(const QString& line)
{
    const QStringView text = trimmedBlanks(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmedBlanks(text.mid(1, close - 1));
}

struct KeyLine {
    QStringView key;
    QStringView value;
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    const QStringView key = trimmedBlanks(QStringView(line).left(eq));
    if (key.isEmpty())
        return std::nullopt;
    return KeyLine{key, trimmedBlanks(QStringView(line).mid(eq + 1))};
}

struct Section {
    qsizetype header = -1; // line of "[name]"
    qsizetype end = 0;     // first line after the section
};

std::optional<Section> findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines.at(i));
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionName(lines.at(end)))
            ++end;
        return Section{i, end};
    }
    return std::nullopt;
}

qsizetype findKey(const QStringList& lines, const Section& section, const QString& key)
{
    for (qsizetype i = section.header + 1; i < section.end; ++i) {
        const auto entry = keyLine(lines.at(i));
        if (entry && sameName(entry->key, key))
            return i;
    }
    return -1;
}

// Leading decimal digits with an optional sign, as GetPrivateProfileInt reads them.
std::optional<int> leadingInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    const qsizetype digitsStart = i;
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        value = std::min<qint64>(value, qint64(std::numeric_limits<int>::max()) + 1);
    }
    if (i == digitsStart)
        return std::nullopt;
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return; // a missing or unreadable file reads as all defaults
    const QByteArray bytes = file.readAll();
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        m_lines.append(Cp949::decode(line));
    }
    // The split leaves one empty piece after the final line break.
    if (!m_lines.isEmpty() && m_lines.constLast().isEmpty())
        m_lines.removeLast();
}

QString IniFile::readText(const QString& section, const QString& key, const QString& def) const
{
    const auto found = findSection(m_lines, section);
    if (!found)
        return def;
    const qsizetype line = findKey(m_lines, *found, key);
    if (line < 0)
        return def;
    QStringView value = keyLine(m_lines.at(line))->value;
    if (value.size() > maxValueLength) {
        qsizetype cut = maxValueLength;
        if (value.at(cut - 1).isHighSurrogate())
            --cut;
        value = value.left(cut);
    }
    return value.toString();
}

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    const QString text = readText(section, key, QString());
    return leadingInteger(text).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const QString text = readText(section, key, QString());
    const auto value = leadingInteger(text);
    return value ? *value != 0 : def;
}

void IniFile::writeText(const QString& section, const QString& key, const QString& value)
{
    QStringList lines = m_lines;
    const auto found = findSection(lines, section);
    if (!found) {
        lines.append(u"["_s + section + u"]"_s);
        lines.append(key + u"="_s + value);
    } else {
        const qsizetype line = findKey(lines, *found, key);
        if (line >= 0) {
            // Keep the name as it stands in the file; only the value changes.
            lines[line] = keyLine(lines.at(line))->key.toString() + u"="_s + value;
        } else {
            // After the section's last non-blank line, so blank separators stay in place.
            qsizetype at = found->end;
            while (at > found->header + 1 && trimmedBlanks(lines.at(at - 1)).isEmpty())
                --at;
            lines.insert(at, key + u"="_s + value);
        }
    }

    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Cp949::encode(line);
        bytes += "\r\n";
    }
    // A complete copy beside the file replaces it, so a failed write never leaves half a file.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error(
            u"설정 파일을 저장할 수 없습니다: %1 (%2)"_s.arg(m_path, file.errorString())
                .toStdString());
    }
    m_lines = lines;
}

void IniFile::writeInt(const QString& section, const QString& key, int value)
{
    writeText(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeText(section, key, value ? u"1"_s : u"0"_s);
}
