/*
 * Fuzz entry point: each input's bytes are read as an HTML table sheet, and the result is
 * discarded.
 */
#include "statements/HtmlTableSheet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HtmlTableSheet::read(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
