# Reads an .xls workbook with xlrd and prints every sheet's cells as JSON:
# {"sheets": [{"name": ..., "rows": [[text, ...], ...], "types": [...]}]}.
# Empty cells read as "", and every non-empty cell must be a text cell.
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheets = []
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype not in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                sys.exit("cell %d,%d of %s is not text" % (r, c, sheet.name))
            row.append(cell.value)
        rows.append(row)
    bold = [book.font_list[book.xf_list[sheet.cell_xf_index(0, c)].font_index].weight >= 700
            for c in range(sheet.ncols)]
    sheets.append({"name": sheet.name, "rows": rows, "headerBold": bold})
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=True)
