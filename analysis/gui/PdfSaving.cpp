#include "analysis/gui/PdfSaving.h"

#include "analysis/CompleteFile.h"
#include "analysis/gui/BandedReport.h"
#include "analysis/gui/FileReplacing.h"
#include "ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The printer writes only to a named file; it writes into a scratch folder, and the finished
// file is then copied in one piece to where the user wants it.
bool writePdf(BandedReport& report, QIODevice& target)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString path = scratch.filePath(QStringLiteral("report.pdf"));
    if (!report.printToPdf(path))
        return false;
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = pdf.readAll();
    return !bytes.isEmpty() && target.write(bytes) == bytes.size();
}

} // namespace

bool SaveReportAsPdf(QWidget* parent, BandedReport& report)
{
    const QString chosen =
        DialogService::instance().saveFileName(parent, QStringLiteral("PDF 파일 저장"),
                                               QDir::homePath(), QStringLiteral("PDF파일(*.pdf)"));
    if (chosen.isEmpty())
        return false;
    const QString path = CompleteFile::withExtension(chosen, QStringLiteral(".pdf"));
    if (!MayReplace(parent, path))
        return false;
    const CompleteFile::Outcome outcome =
        CompleteFile::save(path, [&](QIODevice& file) { return writePdf(report, file); });
    if (outcome == CompleteFile::Outcome::Saved)
        return true;
    Dialogs::noticeError(parent, CompleteFile::failureText(outcome, path));
    return false;
}
