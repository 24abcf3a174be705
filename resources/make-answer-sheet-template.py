#!/usr/bin/python3
"""Writes CevapKagit2.json, the answer-sheet report template, beside this script.

Run it again after changing anything here: ./make-answer-sheet-template.py [output file]
(the tests compare the committed file with what this script writes).

The places of the marks and the character boxes are defaults only: the per-sheet formatting
moves every mark and box it shows, so these places print only where something is shown without
being moved. They are laid out on the sheet's 240-twip grid, each group inside the area it is
drawn in on the sheet design:

- marks (Wingdings "l"), filled row by row, left to right, from each block's top-left place:
    Text166-Text235: rows of ten from (480, 8220);
    Text236-Text315: rows of ten from (7200, 4200);
    Text316-Text354: rows of six from (3480, 8280);
    Text355-Text390: rows of six from (10200, 3480), so that the last one, Text390, stands at
                     (11400, 4680), the block's last place on the design;
- character boxes, top to bottom from top 2400 in steps of 240: Text50-Text76 at left 5400,
  Text77-Text104 at left 5880, Text105-Text119 at left 6360; the middle column has its one
  step of 360 halfway down, between Text90 and Text91;
- the data fields stacked at left 240 are spread evenly from top 360 to top 6540 (rounded to
  whole twips), as are Field34-Field39 from 6840 to 7860 and Field28-Field32 from 240 to 1200.
"""

import json
import os
import sys

GRID = 240

ARIAL = "Arial"
TURKISH, WESTERN, SYMBOL = "turkish", "western", "symbol"


def font(name, size, bold, charset):
    return {"name": name, "size": size, "bold": bold, "italic": False, "charset": charset}


MARK_FONT = font("Wingdings", 14, True, SYMBOL)
SQUARE_FONT = font("Wingdings", 96, True, SYMBOL)
BOX_FONT = font("Courier New", 11, True, TURKISH)


def text(name, value, left, top, width, height, fnt, suppress=False):
    return {"kind": "text", "name": name, "text": value, "left": left, "top": top,
            "width": width, "height": height, "font": fnt, "suppress": suppress}


def picture(name, left, top, width, height, suppress):
    return {"kind": "picture", "name": name, "left": left, "top": top, "width": width,
            "height": height, "blankPicture": {"width": 189, "height": 189}, "suppress": suppress}


# The data definition: the print table's 45 columns, in order.
FIELDS = (["TC", "Numara", "Ad", "Soyad", "Cins"] + [f"Kate{i}" for i in range(1, 8)]
          + ["Okul", "Salon", "Sira"] + [f"Ders{i}" for i in range(1, 7)]
          + [f"Ders{i}k" for i in range(1, 7)] + ["Adres", "eposta"]
          + [f"rezerve{i}" for i in range(1, 10)] + [f"Kapama{i}" for i in range(1, 7)]
          + ["Barkodu"])
FIELD_SIZES = {"Adres": 255, "eposta": 255, **{f"Kapama{i}": 1 for i in range(1, 7)}}

# Data field N shows the field at position N of the program's master field list, which names
# its closures and barcode differently from the print table.
SHOWN_BY_FIELD = (["TC", "Numara", "Ad", "Soyad", "Cins"] + [f"Kate{i}" for i in range(1, 5)]
                  + ["Okul", "Salon", "Sira"] + [f"Ders{i}" for i in range(1, 7)]
                  + [f"Ders{i}k" for i in range(1, 5)] + ["Adres", "eposta"]
                  + [f"rezerve{i}" for i in range(1, 10)] + [f"Kapama{i}" for i in range(1, 7)]
                  + ["Barkodu"])
assert len(FIELDS) == 45 and len(SHOWN_BY_FIELD) == 40


def field_look(n):
    """Size and font of data field n."""
    if n == 6:
        return (11160, 221), font(ARIAL, 10, True, TURKISH)
    if n == 10:
        return (2400, 238), font(ARIAL, 10, True, TURKISH)
    if 13 <= n <= 18:
        return (1418, 216), font(ARIAL, 9, True, TURKISH)
    if 19 <= n <= 22 or 34 <= n <= 39:
        size = (795, 221) if n >= 34 else (4800, 221)
        return size, font(ARIAL, 10, False, TURKISH)
    if n == 31:
        return (9600, 238), font(ARIAL, 10, True, TURKISH)
    if n == 33:
        return (4080, 226), font("Times New Roman", 10, False, WESTERN)
    if n == 40:
        return (10800, 2820), font("Code 128", 48, False, SYMBOL)
    return (4800, 221), font(ARIAL, 10, True, TURKISH)


def data_field(n, left, top):
    (width, height), fnt = field_look(n)
    return {"kind": "field", "name": f"Field{n}", "field": SHOWN_BY_FIELD[n - 1], "left": left,
            "top": top, "width": width, "height": height, "font": fnt, "suppress": n == 4}


def spread(first, last, count):
    """count tops from first to last, evenly, in whole twips."""
    if count == 1:
        return [first]
    return [round(first + i * (last - first) / (count - 1)) for i in range(count)]


def marks(first_number, count, left, top, per_row):
    return [text(f"Text{first_number + i}", "l", left + (i % per_row) * GRID,
                 top + (i // per_row) * GRID, 240, 300, MARK_FONT) for i in range(count)]


def box_column(first_number, count, left, wide_step_after=None):
    boxes, top = [], 2400
    for i in range(count):
        boxes.append(text(f"Text{first_number + i}", "", left, top, 240, 221, BOX_FONT))
        top += 360 if i + 1 == wide_step_after else GRID
    return boxes


def detail_objects():
    objects = [data_field(40, 120, 7020)]
    objects += marks(166, 70, 480, 8220, 10)
    objects += marks(236, 80, 7200, 4200, 10)

    stacked = [1, 2, 3, 4, 6, 5] + list(range(7, 19)) + list(range(23, 28)) + list(range(19, 23))
    objects += [data_field(n, 240, top) for n, top in zip(stacked, spread(360, 6540, len(stacked)))]

    squares = [("Text36", 10440, 9180), ("Text31", 5640, 9180), ("Text32", 6480, 9060),
               ("Text33", 7560, 9060), ("Text34", 8520, 9180), ("Text35", 9480, 9300)]
    objects += [text(name, "n", left, top, 1380, 1700, SQUARE_FONT, suppress=True)
                for name, left, top in squares]

    objects += [data_field(n, 240, top) for n, top in zip(range(34, 40), spread(6840, 7860, 6))]

    objects += box_column(50, 27, 5400)
    objects += box_column(77, 28, 5880, wide_step_after=14)
    objects += box_column(105, 15, 6360)

    objects.append(data_field(33, 6000, 1800))

    closures = [("Picture1", 6840, 2280), ("Picture3", 7200, 2640), ("Picture4", 7680, 3000),
                ("Picture5", 8640, 2280), ("Picture6", 9000, 2520), ("Picture7", 9360, 2880)]
    objects += [picture(name, left, top, 1380, 2400, True) for name, left, top in closures]

    objects += marks(316, 39, 3480, 8280, 6)
    objects += marks(355, 36, 10200, 3480, 6)

    objects += [data_field(n, 6000, top) for n, top in zip(range(28, 33), spread(240, 1200, 5))]

    objects.append(picture("Picture8", 8760, 240, 2836, 2836, False))
    return objects


def template():
    def section(name, short, height, hidden, objects=()):
        return {"name": name, "shortName": short, "height": height, "hidden": hidden,
                "objects": list(objects)}

    return {
        "name": "CevapKagit2",
        "paper": "A4",
        "orientation": "portrait",
        "table": "AnaKod",
        "fields": [{"name": n, "size": FIELD_SIZES.get(n, 50)} for n in FIELDS],
        "sections": [
            section("Section1", "RH", 600, True),
            section("Section2", "PH", 226, True),
            section("Section3", "D", 11070, False, detail_objects()),
            section("Section4", "RF", 600, True),
            section("Section5", "PF", 600, True),
        ],
    }


def write(document, path):
    """One object per line, so a change shows as a change of that object's line."""
    def dump(value):
        return json.dumps(value, ensure_ascii=False)

    lines = ["{"]
    for key in ("name", "paper", "orientation", "table"):
        lines.append(f"  {dump(key)}: {dump(document[key])},")
    lines.append('  "fields": [')
    lines.append(",\n".join("    " + dump(f) for f in document["fields"]))
    lines.append("  ],")
    lines.append('  "sections": [')
    sections = []
    for s in document["sections"]:
        head = {k: v for k, v in s.items() if k != "objects"}
        body = dump(head)[:-1] + ', "objects": ['
        if s["objects"]:
            body += "\n" + ",\n".join("      " + dump(o) for o in s["objects"]) + "\n    ]}"
        else:
            body += "]}"
        sections.append("    " + body)
    lines.append(",\n".join(sections))
    lines.append("  ]")
    lines.append("}")
    text_out = "\n".join(lines) + "\n"
    assert json.loads(text_out) == document
    with open(path, "w", encoding="utf-8") as out:
        out.write(text_out)


if __name__ == "__main__":
    beside = os.path.join(os.path.dirname(os.path.abspath(__file__)), "CevapKagit2.json")
    write(template(), sys.argv[1] if len(sys.argv) > 1 else beside)
