#!/usr/bin/python3
"""Writes a roster workbook of the given number of pupils and 31 columns for the import
benchmark, with Debian's python3-xlwt:

    /usr/bin/python3 bench/import/make_bench_roster.py OUT.xls ROWS
"""

import sys

import xlwt

HEADINGS = ["TC", "Numara", "Ad", "Soyad", "Cins", "Kate1", "Kate2", "Kate3", "Kate4", "Okul",
            "Salon", "Sira", "Ders1", "Ders2", "Ders3", "Ders4", "Ders5", "Ders6", "Ders1k",
            "Ders2k", "Ders3k", "Ders4k", "Adres", "eposta", "rezerve1", "rezerve2", "rezerve3",
            "rezerve4", "rezerve5", "rezerve6", "rezerve7"]
NAMES = ["Çağrı", "Ayşe", "İsmail", "Şükrü", "Gülşen", "Ömer", "Işıl", "Ünal"]
SURNAMES = ["ŞAHİN", "YILMAZ", "ÖZTÜRK", "ÇELİK", "KILIÇ", "DOĞAN", "AKGÜL", "ERDOĞAN"]


def row_cells(r):
    return [
        10000000000 + r * 7919,
        r + 1,
        NAMES[r % len(NAMES)],
        SURNAMES[(r // 8) % len(SURNAMES)],
        "E" if r % 2 else "K",
        r % 4 + 1, r % 3, "A" if r % 5 else "B", r % 7,
        "Atatürk Ortaokulu %d" % (r % 40),
        r % 30 + 1,
        r % 25 + 1,
        "T", "M", "F", "S", "İ", "D",
        "0" if r % 9 == 0 else "1", "1", "0" if r % 11 == 0 else "1", "1",
        "Cumhuriyet Mah. %d. Sokak No: %d, Çankaya / ANKARA" % (r % 300, r % 97),
        "ogrenci%d@okul.example" % r,
        "R1", r % 10, "R3", "", "R5", 2.5, "R7",
    ]


def main(path, rows):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Liste")
    for c, heading in enumerate(HEADINGS):
        sheet.write(0, c, heading)
    for r in range(rows):
        for c, value in enumerate(row_cells(r)):
            if value != "":
                sheet.write(r + 1, c, value)
        if r % 1000 == 999:
            sheet.flush_row_data()
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
