"""renumber: numbers the host's number texts 1, 2, 3 ... in reading order and
answers the texts.

    renumber.py [FILE]    FILE JWC_TEMP.TXT beside the script unless given

A number text is one made of the digits 0 to 9 only ("12", "007"; not "-3",
"A12" or "1 2"). Reading order is rows from top to bottom, each row from left
to right, by the texts' start points; a text whose start lies at most
ROW_TOLERANCE below the first text of a row belongs to that row. Every text is
answered, the others as they were.
"""
import os
import re
import sys

import jwwgaibu

# The host writes JWC_TEMP.TXT beside the tool it starts and does not set the
# current folder: the file is looked for beside this script unless one is named.
BESIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "JWC_TEMP.TXT")

ROW_TOLERANCE = 2.0  # drawing units
NUMBER = re.compile(r"[0-9]+")


def fail(message: str, code: int) -> None:
    print(message, file=sys.stderr)
    sys.exit(code)


# [order]
def reading_order(texts: list) -> list[int]:
    """The positions of the number texts, in reading order."""
    numbers = sorted((i for i, t in enumerate(texts) if NUMBER.fullmatch(t.st)), key=lambda i: -texts[i].y1)
    order: list[int] = []
    while numbers:
        top = texts[numbers[0]].y1
        row = [i for i in numbers if not texts[i].y1 < top - ROW_TOLERANCE]
        numbers = numbers[len(row):]
        order += sorted(row, key=lambda i: texts[i].x1)
    return order
# [order]


def main(args: list[str]) -> None:
    if len(args) > 1:
        fail("usage: renumber [FILE]", 2)
    file = args[0] if args else BESIDE
    jg = jwwgaibu.TJGdata()
    if not jg.OpenTempFile(file):
        fail(f"renumber: cannot read {file}: {jg.LastError().strerror}", 1)
    texts = list(jg.records("EntText"))
    for n, i in enumerate(reading_order(texts), start=1):
        texts[i].st = str(n)

    # [answer]
    # Each text as the host gave it, in its layer, size, base point and font.
    jg.S_Init()
    for t in texts:
        jg.S_LGrp(t.att.LGrp)
        jg.S_Lay(t.att.Lay)
        jg.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0)
        jg.S_Mbs(t.cc)
        jg.S_Font(t.fo)
        jg.S_Attr(t.att.Attr)
        jg.S_Text(t.no, t.x1, t.y1, t.x2, t.y2, t.st)
    jg.S_LGrp(jg.Cur.LGrp)
    jg.S_Lay(jg.Cur.Lay)
    # [answer]
    if not jg.SaveTempFile(file):
        fail(f"renumber: cannot write {file}: {jg.LastError().strerror}", 1)


main(sys.argv[1:])
