#pragma once

class BandedReport;
class QWidget;

// "PDF로 저장" of a report's preview: asks for a file name (".pdf" added to a name typed without
// it), asks before replacing an existing file, and writes the same pages print would give. A
// failure shows what went wrong. False when nothing was saved.
bool SaveReportAsPdf(QWidget* parent, BandedReport& report);
