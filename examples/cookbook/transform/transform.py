"""transform: moves, turns, scales or mirrors everything the host passed and
answers it all.

    transform.py move DX DY [FILE]
    transform.py rotate CX CY DEGREES [FILE]    counter-clockwise about (CX, CY)
    transform.py scale CX CY FACTOR [FILE]      FACTOR above 0, about (CX, CY)
    transform.py mirror X1 Y1 X2 Y2 [FILE]      about the line through two points

FILE is JWC_TEMP.TXT beside the script unless given.
"""
import math
import os
import re
import sys

import jwwgaibu

# The host writes JWC_TEMP.TXT beside the tool it starts and does not set the
# current folder: the file is looked for beside this script unless one is named.
BESIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "JWC_TEMP.TXT")

# How many numbers follow each operation's name.
OPERATIONS = {"move": 2, "rotate": 3, "scale": 3, "mirror": 4}
USAGE = ("usage: transform move DX DY | rotate CX CY DEGREES | scale CX CY FACTOR | "
         "mirror X1 Y1 X2 Y2  [FILE]")
# A number as the C++ and C versions take it: no sign but "-", no blanks, no
# digit separators.
NUMBER = re.compile(r"-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?")


def fail(message: str, code: int) -> None:
    print(message, file=sys.stderr)
    sys.exit(code)


def number(text: str) -> float:
    value = float(text) if NUMBER.fullmatch(text) else math.nan
    if not math.isfinite(value):
        fail(f'transform: "{text}" is not a number', 2)
    return value


def main(args: list[str]) -> None:
    if not args or args[0] not in OPERATIONS:
        fail(USAGE, 2)
    name, count = args[0], OPERATIONS[args[0]]
    if len(args) - 1 not in (count, count + 1):
        fail(USAGE, 2)
    v = [number(text) for text in args[1:1 + count]]
    if name == "scale" and not v[2] > 0:
        fail("transform: the factor must be above 0", 2)
    if name == "mirror" and v[0] == v[2] and v[1] == v[3]:
        fail("transform: the mirror's two points must differ", 2)
    file = args[count + 1] if len(args) > count + 1 else BESIDE

    jg = jwwgaibu.TJGdata()
    if not jg.OpenTempFile(file):
        fail(f"transform: cannot read {file}: {jg.LastError().strerror}", 1)
    # [answer]
    # Each operation returns how many entities it had to leave as they were
    # (their result would not be finite): an answer with those would be wrong.
    if name == "move":
        left = jg.MoveAll(v[0], v[1])
    elif name == "rotate":
        left = jg.RotateAll(v[0], v[1], v[2])
    elif name == "scale":
        left = jg.ScaleAll(v[0], v[1], v[2])
    else:
        left = jg.MirrorAll(v[0], v[1], v[2], v[3])
    if left != 0:
        fail(f"transform: {left} entities would leave the range of numbers; nothing answered", 1)

    # Everything back as stored, the lines of each of the host's polylines
    # again as one polyline.
    jg.S_Init()
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0)
    if not jg.SaveTempFile(file):
        fail(f"transform: cannot write {file}: {jg.LastError().strerror}", 1)
    # [answer]


main(sys.argv[1:])
