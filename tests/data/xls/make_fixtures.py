#!/usr/bin/python3
"""Writes the workbook fixtures of this folder. Run it with Debian's python3 (python3-xlwt):

    /usr/bin/python3 tests/data/xls/make_fixtures.py

To add a fixture, add an entry to XLWT_FIXTURES (or BIFF5_FIXTURES) and give it a line in
tests/data/README.md. A sheet is (name, rows); a row is a list of cells; a cell is None (no
cell at all), a str, an int or float, a bool, or a datetime.date / datetime.datetime, which is
written with a date format so that readers see a date.
"""

import datetime
import os
import sys

import xlwt

import biff5

HERE = os.path.dirname(os.path.abspath(__file__))

LONG_TEXT = ("Çağrı Şükrü Işıl İğde Öğün " * 10)[:255]

XLWT_FIXTURES = {
    # The everyday roster: Turkish letters, 11-digit identity numbers, empty cells, an empty
    # heading, dates, a line break, a 255-character text, a number kept as text, true/false;
    # two more sheets after it, so that the first one has to be picked.
    "roster.xls": [
        ("Öğrenciler", [
            ["TC", "Ad", "Soyad", None, "Doğum", "Puan", "Açıklama"],
            [12345678901, "Çağrı", "ŞAHİN", "x", datetime.date(2008, 3, 14), 87.5, "Satır bir\nsatır iki"],
            [98765432109, "ığüşöçİĞÜŞÖÇ", None, None, None, 0, LONG_TEXT],
            ["00123", "Ali", "Yılmaz", None, datetime.datetime(2008, 11, 2, 9, 30), -3, True],
        ]),
        ("Sayfa2", [
            ["Başka", "Tablo"],
            ["ikinci sayfa", 1],
        ]),
        ("Sayfa3", []),
    ],
    # Headings and nothing below them.
    "headings-only.xls": [
        ("Liste", [["TC", "Ad", "Soyad"]]),
    ],
    # A row with no cell at all between filled rows; readers list it as an all-empty record.
    "gap-row.xls": [
        ("Liste", [
            ["Numara", "Ad"],
            [1, "Ayşe"],
            [2, "Emre"],
            [],
            [4, "Deniz"],
        ]),
    ],
    # Headings that need care: a name the made-up name of an empty heading would take, empty
    # headings, a number, a date, the same name twice in different case, blanks kept.
    "headings.xls": [
        ("Başlıklar", [
            ["F3", None, None, 2024, datetime.date(2024, 1, 5), "Ad", "AD", " Sınıf "],
            ["a", "b", "c", "d", "e", "f", "g", "h"],
        ]),
    ],
    # 35 columns, more than a roster maps; the second record has only column 33 filled.
    "wide.xls": [
        ("Geniş", [
            ["H%d" % (k + 1) for k in range(35)],
            ["v%d" % (k + 1) for k in range(35)],
            [None] * 32 + ["yalnız"],
        ]),
    ],
    # Data rows wider than the heading row.
    "ragged.xls": [
        ("Liste", [
            ["Ad", "Soyad"],
            ["Ece", "Kara", None, "fazla"],
        ]),
    ],
}

BIFF5_FIXTURES = {
    # An Excel 5/95 workbook in the Turkish code page.
    "biff5.xls": dict(sheets=[
        ("Öğrenci", [
            ["TC", "Ad", None, "Şehir"],
            [12345678901, "Çağrı", None, "İzmir"],
            [None, None, None, None],
            [2.5, "ığüşöç"],
        ]),
        ("İkinci", [["x"]]),
    ]),
    # Code page 1200 in a BIFF5 workbook: the reader lists no sheet.
    "biff5-cp1200.xls": dict(sheets=[("S", [["a"]])], codepage=1200),
    # Marked as protected by a password.
    "biff5-password.xls": dict(sheets=[("S", [["a"]])], password=True),
    # A text cell of no characters beside a number, for right alignment (xlwt writes an empty
    # text as a cell without value).
    "import-empty-text.xls": dict(sheets=[("Liste", [["No", "Boş", "Son"], [7, "", "x"]])]),
}

DATE_STYLE = xlwt.easyxf(num_format_str="DD.MM.YYYY")
DATETIME_STYLE = xlwt.easyxf(num_format_str="DD.MM.YYYY HH:MM")


def write_xlwt(path, sheets):
    book = xlwt.Workbook(encoding="utf-8")
    for name, rows in sheets:
        sheet = book.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value is None:
                    continue
                if isinstance(value, datetime.datetime):
                    sheet.write(r, c, value, DATETIME_STYLE)
                elif isinstance(value, datetime.date):
                    sheet.write(r, c, value, DATE_STYLE)
                else:
                    sheet.write(r, c, value)
    book.save(path)


def main(out_dir):
    for name, sheets in XLWT_FIXTURES.items():
        write_xlwt(os.path.join(out_dir, name), sheets)
    for name, spec in BIFF5_FIXTURES.items():
        biff5.write_workbook(os.path.join(out_dir, name), **spec)
    biff5.write_compound_without_workbook(os.path.join(out_dir, "compound-no-workbook.xls"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else HERE)
