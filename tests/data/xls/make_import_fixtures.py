#!/usr/bin/python3
"""Writes the roster workbooks of the print-table import tests (import-*.xls) with Debian's
python3-xlwt, through the writer of make_fixtures.py:

    /usr/bin/python3 tests/data/xls/make_import_fixtures.py

A cell is None (no cell at all), a str, an int or float, a bool, or a datetime.date /
datetime.datetime. Each fixture has a line in tests/data/README.md.
"""

import datetime
import os
import sys

from make_fixtures import write_xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

LONG_TEXT = ("Çağrı Şükrü Işıl İğde Öğün " * 10)[:255]

FIXTURES = {
    # One closure value per row in column 0; column 1 keeps every row from being all empty.
    "import-closure.xls": [
        ("Kapama", [
            ["Durum", "Sıra"],
            ["A", 1], ["1", 2], ["E", 3], ["x", 4],
            ["a", 5], ["X", 6], ["e", 7], ["2", 8], [" A", 9], [None, 10], [1, 11],
        ]),
    ],
    # One pupil whose cells are right-aligned to regions of several widths.
    "import-align.xls": [
        ("Hizalama", [
            ["TC", "Ad", "Boş", "Uzun", "Okul", "Salon", "Kate1", "Sira"],
            [123, "ALI", None, "12345678901234", "42", "7", "B", 5],
        ]),
    ],
    # Three pupils, an all-empty fourth row, then one more pupil that must not be imported.
    # Columns 2 and 5 both carry a number.
    "import-rows.xls": [
        ("Liste", [
            ["A", "B", "C", "D", "E", "F"],
            ["a1", "b1", "c1", "d1", "e1", "f1"],
            ["a2", "b2", "c2", "d2", "e2", "f2"],
            ["a3", "b3", "c3", "d3", "e3", "f3"],
            [],
            ["a5", "b5", "c5", "d5", "e5", "f5"],
        ]),
    ],
    # 256 columns, the most a worksheet has: a full row, rows whose only cell lies in column 33
    # and in column 255 (0-based), then a last row.
    "import-wide.xls": [
        ("Geniş", [
            ["H%d" % k for k in range(256)],
            ["v%d" % k for k in range(256)],
            [None] * 33 + ["yalnız"],
            [None] * 255 + ["sonuncu"],
            ["son"],
        ]),
    ],
    # Barcode data of every kind in column "Kod"; photo keys in column "Foto".
    "import-barcode.xls": [
        ("Barkod", [
            ["No", "Foto", "Kod"],
            [1, "ali", "12345"],
            [2, None, 12345],
            [3, 4711, None],
            [4, "veli", "ABC"],
            [5, "x", " AB "],
            [6, "y", "K" * 48],
            [7, "z", "100"],
            [8, "w", 2.5],
            [9, "v", "Satır\nİki"],
        ]),
    ],
    # Cells of every kind the reader delivers.
    "import-cells.xls": [
        ("Hücreler", [
            ["Satır", "Metin", "Uzun", "Büyük", "Çok", "Tarih", "Doğru", "Kesir", "Eksi", "Boşluklu"],
            ["bir\niki", LONG_TEXT, 12345678901, 123456789012345, 12345678901234567890.0,
             datetime.date(2008, 3, 14), True, 0.5, -3.25, "  ön ve arka  "],
        ]),
    ],
    # A worksheet with no cell at all.
    "import-empty.xls": [
        ("Boş", []),
    ],
}


def main(out_dir):
    for name, sheets in FIXTURES.items():
        write_xlwt(os.path.join(out_dir, name), sheets)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else HERE)
