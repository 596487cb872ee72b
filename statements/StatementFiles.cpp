/*
 * Reads a statement file into a StatementRead. It checks that the file exists, stays within
 * MaxFileBytes and is not empty, then picks a reader from the leading bytes. Zip and OLE2
 * signatures are tested on the raw bytes, HTML is looked for after a byte-order mark and white
 * space, and anything else goes to the CSV reader. Only the binary .xls reader also receives the
 * path.
 */
#include "statements/StatementFiles.h"

#include "statements/CsvSheet.h"
#include "statements/HtmlTableSheet.h"
#include "statements/StatementRefusals.h"
#include "statements/XlsSheet.h"
#include "statements/XlsxSheet.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qsizetype HtmlSniffBytes = 1024;

// The start of the file after a UTF-8 byte-order mark and white space, in lower case.
QByteArray startOf(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    qsizetype i = 0;
    while (i < view.size() && QChar::isSpace(static_cast<unsigned char>(view[i])))
        ++i;
    // The tag search is capped at HtmlSniffBytes, so a "<table" deep inside a large text file does
    // not make it HTML.
    return view.sliced(i).first(std::min(view.size() - i, HtmlSniffBytes)).toByteArray().toLower();
}

} // namespace

namespace StatementFiles {

Form formOf(const QByteArray& bytes)
{
    if (bytes.startsWith("PK\x03\x04"))
        return Form::Xlsx;
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        return Form::Xls;
    const QByteArray start = startOf(bytes);
    // The text must open with '<', so a CSV whose cells merely mention "<table" stays text.
    if (start.startsWith('<') &&
        (start.startsWith("<!doctype") || start.contains("<html") || start.contains("<table")))
        return Form::Html;
    return Form::Text;
}

StatementRead read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {{}, StatementRefusals::cannotOpen(QStringLiteral("파일이 없습니다."))};
    if (info.size() > MaxFileBytes)
        return {{}, StatementRefusals::tooLarge()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, StatementRefusals::cannotOpen(file.errorString())};
    // The file may have grown since its size was taken.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes)
        return {{}, StatementRefusals::tooLarge()};
    if (bytes.isEmpty())
        return {{}, StatementRefusals::empty()};

    switch (formOf(bytes)) {
    case Form::Xlsx:
        return XlsxSheet::read(bytes);
    case Form::Xls:
        return XlsSheet::read(path, bytes);
    case Form::Html:
        return HtmlTableSheet::read(bytes);
    case Form::Text:
        break;
    }
    return CsvSheet::read(bytes);
}

} // namespace StatementFiles
