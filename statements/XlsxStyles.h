#pragma once

#include <QByteArray>
#include <vector>

// Which cell styles of an .xlsx workbook show numbers as dates or times (xl/styles.xml): a
// date is a number there, and only its style's number format says it is one.
class XlsxStyles {
public:
    // False when the part is not well-formed XML.
    bool read(const QByteArray& part);
    // Style index as the s attribute of a cell gives it; unknown indexes are no date.
    bool isDate(qint64 style) const;

private:
    std::vector<bool> m_dateStyles;
};
