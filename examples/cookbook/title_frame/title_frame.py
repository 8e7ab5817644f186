"""title_frame: draws a frame with a title block into the host's drawing and
answers it together with everything the host passed.

    title_frame.py [FILE]    FILE JWC_TEMP.TXT beside the script unless given

The frame is the rectangle of the indicated points 1 and 2 when the host gave
both, otherwise the sheet (its lower left corner at the origin) less a margin.
In its lower right corner stands the title block: the drawing's file name in a
box across the top, then a table of two rows, the scale and the sheet size.
Lengths on paper (millimetres) are multiplied by the scale of the host's
current layer group; text sizes stay on paper.
"""
import os
import re
import sys

import jwwgaibu

# The host writes JWC_TEMP.TXT beside the tool it starts and does not set the
# current folder: the file is looked for beside this script unless one is named.
BESIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "JWC_TEMP.TXT")

MARGIN = 10.0  # frame inside the sheet's edge
BLOCK_WIDTH = 100.0  # title block
LABEL_WIDTH = 25.0  # its table's first column
TITLE_HEIGHT = 12.0  # the box of the title
ROW_HEIGHT = 8.0  # each row of the table
TITLE_SIZE = 5.0  # text heights
TABLE_SIZE = 3.5
INSET = 2.5  # a text's start from the left edge of its cell
FRAME_COLOUR = 2
TEXT_COLOUR = 5


def fail(message: str, code: int) -> None:
    print(message, file=sys.stderr)
    sys.exit(code)


def rectangle(jg: jwwgaibu.TJGdata, x1: float, y1: float, x2: float, y2: float) -> None:
    jg.A_Line(x1, y1, x2, y1)
    jg.A_Line(x2, y1, x2, y2)
    jg.A_Line(x2, y2, x1, y2)
    jg.A_Line(x1, y2, x1, y1)


def cell_text(jg: jwwgaibu.TJGdata, x: float, y: float, h: float, size: float, scale: float, s: str) -> None:
    """A text of height size in the cell whose lower left corner is (x, y) and
    whose height is h, centred in it from top to bottom."""
    jg.A_Mjs(0, size, size, 0.0, TEXT_COLOUR, 0)
    jg.A_Text(0, x + INSET * scale, y + (h - size) * scale / 2.0, 1.0, 0.0, s)


def main(args: list[str]) -> None:
    if len(args) > 1:
        fail("usage: title_frame [FILE]", 2)
    file = args[0] if args else BESIDE
    jg = jwwgaibu.TJGdata()
    if not jg.OpenTempFile(file):
        fail(f"title_frame: cannot read {file}: {jg.LastError().strerror}", 1)
    cur = jg.Cur
    scale = jg.LGrpScale(cur.LGrp)
    x1, y1 = MARGIN * scale, MARGIN * scale
    x2, y2 = (jg.ZumenXsize - MARGIN) * scale, (jg.ZumenYsize - MARGIN) * scale
    p1, p2 = jg.IPoint(1), jg.IPoint(2)
    if p1 is not None and p2 is not None and p1.flg and p2.flg:
        x1, y1, x2, y2 = min(p1.x, p2.x), min(p1.y, p2.y), max(p1.x, p2.x), max(p1.y, p2.y)
    right, left, bottom = x2, x2 - BLOCK_WIDTH * scale, y1
    row = ROW_HEIGHT * scale
    top = bottom + 2.0 * row + TITLE_HEIGHT * scale
    if left <= x1 or top >= y2:
        fail("title_frame: the frame is too small for the title block", 1)
    name = re.split(r"[\\/]", jg.ZumenFile)[-1] or "(untitled)"

    # [build]
    # Built in the host's current layer, line type and width, after S_Init,
    # which resets what the builders stamp.
    jg.S_Init()
    jg.A_LGrp(cur.LGrp)
    jg.A_Lay(cur.Lay)
    jg.A_Col(FRAME_COLOUR, 0)
    jg.A_Ltp(cur.Ltp, 0)
    jg.A_Wid(-1)
    jg.A_Mbs(0)
    rectangle(jg, x1, y1, x2, y2)
    jg.A_Line(left, bottom, left, top)  # the title block: its left and top edge,
    jg.A_Line(left, top, right, top)
    for r in (1, 2):  # its rows
        jg.A_Line(left, bottom + r * row, right, bottom + r * row)
    jg.A_Line(left + LABEL_WIDTH * scale, bottom, left + LABEL_WIDTH * scale, bottom + 2.0 * row)
    cell_text(jg, left, bottom + 2.0 * row, TITLE_HEIGHT, TITLE_SIZE, scale, name)
    cell_text(jg, left, bottom + row, ROW_HEIGHT, TABLE_SIZE, scale, "Scale")
    cell_text(jg, left + LABEL_WIDTH * scale, bottom + row, ROW_HEIGHT, TABLE_SIZE, scale, "1:%g" % scale)
    cell_text(jg, left, bottom, ROW_HEIGHT, TABLE_SIZE, scale, "Sheet")
    cell_text(jg, left + LABEL_WIDTH * scale, bottom, ROW_HEIGHT, TABLE_SIZE, scale,
              "%g x %g" % (jg.ZumenXsize, jg.ZumenYsize))
    # [build]

    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0)
    if not jg.SaveTempFile(file):
        fail(f"title_frame: cannot write {file}: {jg.LastError().strerror}", 1)


main(sys.argv[1:])
