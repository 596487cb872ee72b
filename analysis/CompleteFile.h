#pragma once

#include <functional>
#include <QString>

class QIODevice;

// Saving an exported file (spreadsheet, PDF) so that it appears only complete: written beside
// the target, then renamed over it. A failure leaves no partial file and an existing one
// untouched, and is told with the folder or file concerned.
namespace CompleteFile {

enum class Outcome { Saved, NoFolder, NotWritable, WriteFailed };

// write() fills the open device and says whether it could.
Outcome save(const QString& path, const std::function<bool(QIODevice&)>& write);
// The message for a failure; empty for Saved.
QString failureText(Outcome outcome, const QString& path);
// The name with the extension (".xls", ".pdf") added when it does not already end with it.
QString withExtension(const QString& path, const QString& extension);

} // namespace CompleteFile
