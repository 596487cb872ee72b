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

// The whole value as a decimal integer with an optional sign; anything else (trailing text,
// hexadecimal, a number beyond the int range) is a value of the wrong form.
std::optional<int> wholeInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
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
        m_raw.append(line);
    }
    // The split leaves one empty piece after the final line break.
    if (!m_lines.isEmpty() && m_raw.constLast().isEmpty()) {
        m_lines.removeLast();
        m_raw.removeLast();
    }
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
    return wholeInteger(text).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const QString text = readText(section, key, QString());
    const auto value = wholeInteger(text);
    return value ? *value != 0 : def;
}

void IniFile::writeText(const QString& section, const QString& key, const QString& value)
{
    // Lines we do not change are written back byte for byte, so bytes that are not valid CP949
    // (a file edited by hand in another encoding) survive a write elsewhere in the file.
    QStringList lines = m_lines;
    QList<QByteArray> raw = m_raw;
    const auto put = [&](qsizetype at, const QString& line, bool replace) {
        if (replace) {
            lines[at] = line;
            raw[at] = Cp949::encode(line);
        } else {
            lines.insert(at, line);
            raw.insert(at, Cp949::encode(line));
        }
    };
    const auto found = findSection(lines, section);
    if (!found) {
        put(lines.size(), u"["_s + section + u"]"_s, false);
        put(lines.size(), key + u"="_s + value, false);
    } else {
        const qsizetype line = findKey(lines, *found, key);
        if (line >= 0) {
            // Keep the name as it stands in the file; only the value changes.
            put(line, keyLine(lines.at(line))->key.toString() + u"="_s + value, true);
        } else {
            // After the section's last non-blank line, so blank separators stay in place.
            qsizetype at = found->end;
            while (at > found->header + 1 && trimmedBlanks(lines.at(at - 1)).isEmpty())
                --at;
            put(at, key + u"="_s + value, false);
        }
    }

    QByteArray bytes;
    for (const QByteArray& line : raw) {
        bytes += line;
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
    m_raw = raw;
}

void IniFile::writeInt(const QString& section, const QString& key, int value)
{
    writeText(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeText(section, key, value ? u"1"_s : u"0"_s);
}
