/*
 * Caches whether a default printer name exists; PrinterReady returns the last CheckPrinter result.
 */
#include "ui/Printer.h"

#include <QPrinterInfo>

namespace {
bool g_printerReady = false;
}

void CheckPrinter()
{
    g_printerReady = !QPrinterInfo::defaultPrinterName().isEmpty();
}

bool PrinterReady()
{
    return g_printerReady;
}
