#!/usr/bin/python3
"""Writes roster.xls, the roster of the end-to-end test, with Debian's python3-xlwt through the
writer of ../xls/make_fixtures.py:

    /usr/bin/python3 tests/data/e2e/make_roster.py

Two pupils, as an operator's workbook holds them: identity and pupil numbers as numbers, names
in lower and mixed case with Turkish letters, a closure column ("E" closes, empty does not).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "xls"))

from make_fixtures import write_xlwt  # noqa: E402

ROSTER = [
    ("Öğrenciler", [
        ["TC Kimlik", "Numara", "Adı", "Kapalı"],
        [12345678901, 1001, "Çağrı", "E"],
        [98765432109, 1002, "ismail", None],
    ]),
]

if __name__ == "__main__":
    write_xlwt(os.path.join(HERE, "roster.xls"), ROSTER)
