"""A small writer of BIFF5 (Excel 5/95) workbooks, which no writer on Debian produces any more.

It writes just enough for a reader: a compound document holding one "Book" stream, a
codepage, the worksheets' names and, per worksheet, its dimensions and its text and number
cells. It can also write the deliberately odd workbooks the tests need (a password marker, a
compound document without a workbook stream).
"""

import struct

FREESECT = 0xFFFFFFFF
ENDOFCHAIN = 0xFFFFFFFE
FATSECT = 0xFFFFFFFD
NOSTREAM = 0xFFFFFFFF
SECTOR = 512
MINI_CUTOFF = 4096


def record(kind, body=b""):
    return struct.pack("<HH", kind, len(body)) + body


def bof(dt):
    return record(0x0809, struct.pack("<HHHH", 0x0500, dt, 0x096C, 0x07C9))


def sheet_stream(rows, codepage):
    """rows: list of lists; a cell is None (no cell), a str or a number."""
    encoding = "cp%d" % codepage
    cells = []
    last_col = 0
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is None:
                continue
            last_col = max(last_col, c + 1)
            if isinstance(value, str):
                text = value.encode(encoding)
                cells.append(record(0x0204, struct.pack("<HHHH", r, c, 15, len(text)) + text))
            else:
                cells.append(record(0x0203, struct.pack("<HHHd", r, c, 15, float(value))))
    dims = record(0x0200, struct.pack("<HHHHH", 0, len(rows), 0, last_col, 0))
    return bof(0x0010) + dims + b"".join(cells) + record(0x000A)


def xf_records():
    # Sixteen style and cell formats, all "General"; cells point at the first cell format (15).
    out = []
    for i in range(16):
        kind = 0xFFF5 if i < 15 else 0x0001
        out.append(record(0x00E0, struct.pack("<HHHHHHHH", 0, 0, kind, 0x20, 0, 0, 0, 0)))
    return b"".join(out)


def book_stream(sheets, codepage=1254, password=False):
    """sheets: list of (name, rows)."""
    encoding = "cp%d" % codepage if codepage != 1200 else "latin-1"
    head = bof(0x0005)
    if password:
        # An XOR-obfuscation marker with a made-up key and verifier.
        head += record(0x002F, struct.pack("<HH", 0x1234, 0x5678))
    head += record(0x0042, struct.pack("<H", codepage))
    font = record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + b"\x05Arial")
    head += font * 5 + xf_records()
    bodies = [sheet_stream(rows, codepage if codepage != 1200 else 1252) for _, rows in sheets]
    names = [name.encode(encoding) for name, _ in sheets]
    bound_size = sum(4 + 4 + 2 + 1 + len(n) for n in names)
    offset = len(head) + bound_size + 4  # the globals' EOF
    bounds = b""
    for name, body in zip(names, bodies):
        bounds += record(0x0085, struct.pack("<IH", offset, 0) + bytes([len(name)]) + name)
        offset += len(body)
    return head + bounds + record(0x000A) + b"".join(bodies)


def compound_document(stream, stream_name="Book"):
    """A version 3 compound document with one stream, kept out of the mini stream."""
    if len(stream) < MINI_CUTOFF:
        stream += b"\0" * (MINI_CUTOFF - len(stream))
    data_sectors = (len(stream) + SECTOR - 1) // SECTOR
    assert data_sectors + 2 <= SECTOR // 4, "stream too long for one FAT sector"
    fat = [FATSECT, ENDOFCHAIN] + [3 + i for i in range(data_sectors - 1)] + [ENDOFCHAIN]
    fat += [FREESECT] * (SECTOR // 4 - len(fat))

    header = bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1]) + b"\0" * 16
    header += struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, 1, 0, MINI_CUTOFF, ENDOFCHAIN, 0, ENDOFCHAIN, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", FREESECT) * 108

    def entry(name, kind, child, start, size):
        if not name:
            return b"\0" * 64 + struct.pack("<HBBIII", 0, 0, 0, NOSTREAM, NOSTREAM, NOSTREAM) + b"\0" * 48
        raw = (name + "\0").encode("utf-16-le")
        return (raw.ljust(64, b"\0") + struct.pack("<HBBIII", len(raw), kind, 1, NOSTREAM, NOSTREAM, child)
                + b"\0" * 16 + b"\0" * 4 + b"\0" * 16 + struct.pack("<IQ", start, size))

    directory = (entry("Root Entry", 5, 1, ENDOFCHAIN, 0) + entry(stream_name, 2, NOSTREAM, 2, len(stream))
                 + entry("", 0, 0, 0, 0) * 2)
    body = stream + b"\0" * (data_sectors * SECTOR - len(stream))
    return header + struct.pack("<%dI" % len(fat), *fat) + directory + body


def write_workbook(path, sheets, codepage=1254, password=False):
    with open(path, "wb") as f:
        f.write(compound_document(book_stream(sheets, codepage, password)))


def write_compound_without_workbook(path):
    with open(path, "wb") as f:
        f.write(compound_document(b"not a workbook " * 300, "Contents"))
