#include "statements/XlsxStyles.h"

#include <QHash>
#include <QString>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The built-in formats that show dates and times, including those of the Korean locale.
bool isBuiltInDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A format code shows a date when it names a date or time part outside quoted text, escapes
// and bracketed colours or locales ("[Red]#,##0" is no date, "yyyy\-mm\-dd" is).
bool isDateCode(const QString& code)
{
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

} // namespace

bool XlsxStyles::read(const QByteArray& part)
{
    QHash<int, bool> customDate;
    bool inCellFormats = false;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            const QXmlStreamAttributes a = xml.attributes();
            customDate.insert(a.value("numFmtId"_L1).toInt(),
                              isDateCode(a.value("formatCode"_L1).toString()));
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = xml.isStartElement();
        } else if (inCellFormats && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value("numFmtId"_L1).toInt();
            m_dateStyles.push_back(customDate.contains(id) ? customDate.value(id)
                                                           : isBuiltInDate(id));
        }
    }
    return !xml.hasError();
}

bool XlsxStyles::isDate(qint64 style) const
{
    return style >= 0 && style < static_cast<qint64>(m_dateStyles.size()) &&
           m_dateStyles[static_cast<size_t>(style)];
}
