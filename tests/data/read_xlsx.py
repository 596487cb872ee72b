# Reads an .xlsx workbook with openpyxl and prints every sheet's cells as JSON:
# {"sheets": [{"name": ..., "rows": [[value, ...], ...], "formats": [[number format, ...], ...],
#   "headerBold": [...]}]}. Text cells read as strings, number cells as numbers, empty as null;
# any other cell type fails.
import json
import sys

import openpyxl
from openpyxl.utils.escape import unescape

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = []
    formats = []
    for row in sheet.iter_rows():
        values = []
        for cell in row:
            if cell.data_type not in ("s", "n", "inlineStr"):
                sys.exit("cell %s of %s has type %s" % (cell.coordinate, sheet.title, cell.data_type))
            # Control characters are stored as _xHHHH_; openpyxl leaves inline strings escaped.
            values.append(unescape(cell.value) if isinstance(cell.value, str) else cell.value)
        rows.append(values)
        formats.append([cell.number_format for cell in row])
    bold = [bool(cell.font and cell.font.b) for cell in next(sheet.iter_rows(max_row=1), [])]
    sheets.append({"name": sheet.title, "rows": rows, "formats": formats, "headerBold": bold})
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=True)
