#!/usr/bin/env python3
"""Writes a small seed corpus for each fuzz target: one statement in every form it comes in."""
import datetime
import io
import pathlib
import sys
import zipfile

import openpyxl
import xlwt

ROWS = [
    ["OO카드 이용내역"],
    [],
    ["이용일자", "이용하신 곳", "이용금액", "할부개월", "상태"],
    [datetime.datetime(2026, 12, 1), "편의점 \"24시\"", 4500, "일시불", ""],
    [datetime.datetime(2026, 12, 2, 13, 5, 22), "가전, 마트", 900000.5, "3개월", "승인취소"],
    ["합계", "", 904500.5, "", ""],
]


def text(value):
    return value.strftime("%Y.%m.%d") if isinstance(value, datetime.datetime) else str(value)


def xlsx_seeds(folder):
    book = openpyxl.Workbook()
    for row in ROWS:
        book.active.append(row)
    buffer = io.BytesIO()
    book.save(buffer)
    (folder / "statement.xlsx").write_bytes(buffer.getvalue())
    # The parts the target zips itself: sheet, shared strings, styles, NUL-separated.
    with zipfile.ZipFile(buffer) as parts:
        names = parts.namelist()
        pieces = [parts.read(name) if name in names else b"" for name in
                  ("xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml")]
    (folder / "parts").write_bytes(b"\0".join(pieces))
    shared = (b'<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>'
              b'<c r="B1" t="s"><v>1</v></c></row><row r="2"><c r="A2" s="1"><v>46357.5</v></c>'
              b'<c r="B2" t="s"><v>2</v></c><c r="C2"><v>1.5E3</v></c></row></sheetData></worksheet>',
              '<sst><si><t>이용일자</t></si><si><r><t>가맹</t></r><r><t>점명</t></r></si>'
              '<si><t>편의점</t><rPh><t>x</t></rPh></si></sst>'.encode("utf-8"),
              b'<styleSheet><numFmts><numFmt numFmtId="164" formatCode="yyyy\\-mm\\-dd"/>'
              b'</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>')
    (folder / "shared").write_bytes(b"\0".join(shared))


def xls_seeds(folder):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("sheet")
    date = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
    for r, row in enumerate(ROWS):
        for c, value in enumerate(row):
            sheet.write(r, c, value, date) if isinstance(value, datetime.datetime) \
                else sheet.write(r, c, value)
    book.save(str(folder / "statement.xls"))


def html_seeds(folder):
    cells = "".join("<tr>" + "".join(f"<td>{text(v)}</td>" for v in row) + "</tr>"
                    for row in ROWS)
    page = ("<!DOCTYPE html><html><head><meta charset=\"euc-kr\"></head><body>"
            "<table><tr><td>logo</td></tr></table>"
            f"<table><tr><th colspan=\"5\">제목&nbsp;</th></tr>{cells}</table></body></html>")
    (folder / "utf8.html").write_bytes(page.encode("utf-8"))
    (folder / "cp949.html").write_bytes(page.encode("cp949"))


def csv_seeds(folder):
    def line(row, sep):
        return sep.join('"' + text(v).replace('"', '""') + '"' if sep in text(v) or '"' in text(v)
                        else text(v) for v in row)
    comma = "\r\n".join(line(row, ",") for row in ROWS)
    tab = "\n".join(line(row, "\t") for row in ROWS)
    (folder / "utf8-bom.csv").write_bytes(b"\xef\xbb\xbf" + comma.encode("utf-8"))
    (folder / "cp949.csv").write_bytes(tab.encode("cp949"))
    (folder / "utf16.csv").write_bytes(tab.encode("utf-16"))


def table_seeds(folder):
    bank = ("거래내역\n거래일시|적요|기재내용|출금액|입금액|잔액\n"
            "2026-12-01 09:10:11|이체|김철수|0|500,000|1,500,000\n"
            "2026.12.02|카드|마트|(32,000)||\n소계||||\n")
    card = "\n".join("|".join(text(v) for v in row) for row in ROWS)
    (folder / "bank").write_bytes(bank.encode("utf-8"))
    (folder / "card").write_bytes(card.encode("utf-8"))


def main():
    root = pathlib.Path(sys.argv[1])
    for target, make in (("fuzz_xlsx", xlsx_seeds), ("fuzz_xls", xls_seeds),
                         ("fuzz_html", html_seeds), ("fuzz_csv", csv_seeds),
                         ("fuzz_table", table_seeds)):
        folder = root / target
        folder.mkdir(parents=True, exist_ok=True)
        make(folder)


if __name__ == "__main__":
    main()
