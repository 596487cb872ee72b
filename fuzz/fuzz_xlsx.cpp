#include "statements/XlsxSheet.h"

#include <cstddef>
#include <cstdint>
#include <zip.h>

namespace {

// Parts stored uncompressed in a zip made in memory, so the fuzzer reaches the XML readers
// instead of spending itself on checksums and deflate streams.
QByteArray storedZip(const QList<std::pair<const char*, QByteArray>>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        return {};
    }
    zip_source_keep(source);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* part = zip_source_buffer(zip, bytes.constData(), bytes.size(), 0);
        const zip_int64_t index = part ? zip_file_add(zip, name, part, ZIP_FL_OVERWRITE) : -1;
        if (index < 0)
            zip_source_free(part);
        else
            zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
    }
    QByteArray out;
    if (zip_close(zip) != 0) {
        zip_discard(zip);
    } else if (zip_source_open(source) == 0) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_source_read(source, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<qsizetype>(n));
        zip_source_close(source);
    }
    zip_source_free(source);
    return out;
}

} // namespace

// An input starting like a zip is read as it is; any other is split at NUL bytes into the
// sheet, the shared strings, the styles and the workbook part of a workbook made around them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (bytes.startsWith("PK")) {
        XlsxSheet::read(bytes);
        return 0;
    }
    const QList<QByteArray> pieces = bytes.split('\0');
    const auto piece = [&](qsizetype i, const QByteArray& otherwise) {
        return i < pieces.size() ? pieces[i] : otherwise;
    };
    const QByteArray workbook =
        R"(<workbook xmlns:r="r"><sheets><sheet r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels = R"(<Relationships><Relationship Id="rId1" )"
                            R"(Target="worksheets/sheet1.xml"/></Relationships>)";
    XlsxSheet::read(storedZip({
        {"xl/worksheets/sheet1.xml", piece(0, {})},
        {"xl/sharedStrings.xml", piece(1, "<sst/>")},
        {"xl/styles.xml", piece(2, "<styleSheet/>")},
        {"xl/workbook.xml", piece(3, workbook)},
        {"xl/_rels/workbook.xml.rels", rels},
    }));
    return 0;
}
