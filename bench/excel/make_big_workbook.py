#!/usr/bin/python3
"""Writes the largest roster one worksheet holds: a heading row and 65,535 pupils by 31 columns,
a mix of 11-digit numbers, repeated and unique Turkish texts, small numbers and empty cells.

    /usr/bin/python3 bench/excel/make_big_workbook.py OUT.xls [ROWS]
"""

import sys

import xlwt

FIRST = ["Ayşe", "Mehmet", "Çağrı", "Şule", "İbrahim", "Gülşen", "Ömer", "Ilgın"]
LAST = ["YILMAZ", "KAYA", "DEMİR", "ŞAHİN", "ÇELİK", "ÖZTÜRK", "AYDIN", "ARSLAN"]
COLUMNS = 31


def main(path, rows):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Liste")
    headings = ["TC", "Ad", "Soyad", "Cins", "Okul", "Açıklama"] + ["Alan%d" % k for k in range(6, COLUMNS)]
    for c, heading in enumerate(headings):
        sheet.write(0, c, heading)
    for r in range(1, rows + 1):
        row = sheet.row(r)
        row.write(0, 10000000000 + r * 7)
        row.write(1, FIRST[r % len(FIRST)])
        row.write(2, LAST[(r // 8) % len(LAST)])
        row.write(3, "E" if r % 2 else "K")
        row.write(4, "Okul %d" % (r % 40))
        row.write(5, "Öğrenci %d" % r)
        for c in range(6, COLUMNS):
            if (r + c) % 10 == 0:
                continue  # an empty cell
            row.write(c, (r * c) % 100 if c % 3 else (r % 1000) / 4.0)
        if r % 1000 == 0:
            sheet.flush_row_data()
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 65535)
