#!/usr/bin/python3
"""Writes the LibreOffice sources formulas-lo.fods and texts-lo.fods (flat ODF spreadsheets);
make_lo_fixtures.sh then turns them into .xls. LibreOffice computes every formula when it
loads them and stores the results with the formulas in the .xls it writes.

    /usr/bin/python3 tests/data/xls/make_lo_sources.py && tests/data/xls/make_lo_fixtures.sh

The long texts are their pattern repeated and cut to length; tests/platform/excel builds the
same texts the same way.
"""

import os
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
    xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
    xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
    xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
    xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
    xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
    xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
    office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:date-style style:name="Tarih">
   <number:day number:style="long"/><number:text>.</number:text>
   <number:month number:style="long"/><number:text>.</number:text>
   <number:year number:style="long"/>
  </number:date-style>
  <style:style style:name="TarihHucre" style:family="table-cell" style:data-style-name="Tarih"/>
  <style:style style:name="Kalin" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
  <style:style style:name="Egik" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
 </office:automatic-styles>
 <office:body>
  <office:spreadsheet>
"""
TAIL = """  </office:spreadsheet>
 </office:body>
</office:document>
"""

TURKISH = "Çağrı Şükrü Işıl İğde Öğün "
DIGITS = "ığüşöç İĞÜŞÖÇ 0123456789 "
LATIN1 = "Müdür Ömer Çömez Ünlü "  # no letter beyond Latin-1: written one byte per character


def long_text(pattern, length):
    return (pattern * (length // len(pattern) + 1))[:length]


def text(value):
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)


def number(value):
    return '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (
        value, value)


def formula(expression, style=None):
    styled = ' table:style-name="%s"' % style if style else ""
    return "<table:table-cell%s table:formula=%s/>" % (styled, quoteattr("of:=" + expression))


def rich(parts):
    """parts: (style or None, text) pairs of one paragraph."""
    body = "".join(escape(t) if s is None else '<text:span text:style-name="%s">%s</text:span>' % (s, escape(t))
                   for s, t in parts)
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % body


def table(name, rows):
    out = ['   <table:table table:name=%s>' % quoteattr(name)]
    for row in rows:
        out.append("    <table:table-row>" + "".join(row) + "</table:table-row>")
    out.append("   </table:table>")
    return "\n".join(out) + "\n"


def write(name, tables):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write(HEAD + "".join(tables) + TAIL)


def main():
    # Hand-kept rosters: class codes built from two cells, rounded marks, true/false tests,
    # errors, an empty text, a date; the third pupil's row holds nothing but formulas.
    write("formulas-lo.fods", [table("Formüller", [
        [text("Sınıf"), text("No"), text("Ad Soyad"), text("Kod"), text("Puan"), text("Geçti"), text("Hata")],
        [text("9-A"), number(101), text("gülşen öztürk"), formula('[.A2]&"-"&[.B2]'),
         formula("ROUND(87.456;1)"), formula("[.B2]>100"), formula("1/0")],
        [text("9-B"), number(102), text("ömer çelik"), formula('[.A3]&"-"&[.B3]'),
         formula("ROUND(70.254;2)"), formula("[.B3]>102"), formula("NA()")],
        [formula("[.A3]"), formula("[.B3]+1"), formula("UPPER([.C2])"), formula('[.A4]&"-"&[.B4]'),
         formula("DATE(2008;3;14)", "TarihHucre"), formula("LEN([.C2])>0"), formula('""')],
        [text("10-C"), number(104), text("şule kaya"), formula('[.A5]&"-"&[.B5]'),
         formula("[.B5]/8"), formula("[.B5]>100"), formula("1/0")],
    ])])

    # Long texts in the shared strings, running over several records: after one another, in
    # two bytes per character (Turkish letters) and in one (Latin-1 letters only); rich text.
    write("texts-lo.fods", [table("Metinler", [
        [text("No"), text("Metin"), text("Ek")],
        [number(1), text(long_text(TURKISH, 255)),
         rich([(None, "Ad "), ("Kalin", "Kalın"), (None, " ve "), ("Egik", "Eğik"), (None, " son")])],
        [number(2), text(long_text(TURKISH, 20000)), text(long_text(DIGITS, 8000))],
        [number(3), text(long_text(DIGITS, 32767)), text(long_text(LATIN1, 8000))],
        [number(4), text(long_text(LATIN1, 32767)), rich([("Kalin", "Çok"), (None, " kalın değil")])],
    ])])


if __name__ == "__main__":
    main()
