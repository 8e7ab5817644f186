"""join_polylines: answers the host's lines, those of each curve (a polyline of
the host, whose lines share one curve number) as one polyline in a colour of
its own, so that the user sees which lines became one, and says how many
polylines that made.

    join_polylines.py [FILE]    FILE JWC_TEMP.TXT beside the script unless given

The lines outside a curve come first, as they were; then the polylines, in the
order of their curve numbers, each with its lines in the order the host gave
them, in the colours of COLOURS by turns and otherwise in the attributes of
its first line. Only lines are answered.
"""
import os
import sys

import jwwgaibu

# The host writes JWC_TEMP.TXT beside the tool it starts and does not set the
# current folder: the file is looked for beside this script unless one is named.
BESIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "JWC_TEMP.TXT")

# The polylines' colours, by turns: host colours, black (2) left out, as it is
# the usual colour of a drawing.
COLOURS = [5, 6, 8, 3, 4, 7, 9, 1]


def fail(message: str, code: int) -> None:
    print(message, file=sys.stderr)
    sys.exit(code)


def send_attributes(jg: jwwgaibu.TJGdata, a, colour: int) -> None:
    jg.S_LGrp(a.LGrp)
    jg.S_Lay(a.Lay)
    jg.S_Col(colour, 0)
    jg.S_Ltp(a.Ltp, 0)
    jg.S_Wid(a.Wid)


def main(args: list[str]) -> None:
    if len(args) > 1:
        fail("usage: join_polylines [FILE]", 2)
    file = args[0] if args else BESIDE
    jg = jwwgaibu.TJGdata()
    if not jg.OpenTempFile(file):
        fail(f"join_polylines: cannot read {file}: {jg.LastError().strerror}", 1)
    # [answer]
    jg.S_Init()
    curves: dict[int, list] = {}  # curve number to its lines
    for line in jg.records("EntLine"):
        if line.CrvNo > 0:
            curves.setdefault(line.CrvNo, []).append(line)
            continue
        send_attributes(jg, line.att, line.att.Col)
        jg.S_Attr(line.att.Attr)
        jg.S_Line(line.x1, line.y1, line.x2, line.y2)
    for n, curve in enumerate(sorted(curves)):
        lines = curves[curve]
        send_attributes(jg, lines[0].att, COLOURS[n % len(COLOURS)])
        # The polyline buffer: "pl", one line per segment, "#".
        jg.S_PLineReset()
        for line in lines:
            jg.S_PLineSet(line.x1, line.y1, line.x2, line.y2)
        jg.S_PLine()
    jg.S_PLineReset()
    jg.S_LGrp(jg.Cur.LGrp)
    jg.S_Lay(jg.Cur.Lay)
    # [answer]
    if not jg.SaveTempFile(file):
        fail(f"join_polylines: cannot write {file}: {jg.LastError().strerror}", 1)
    print(f"{len(curves)} polylines of {sum(len(lines) for lines in curves.values())} lines")


main(sys.argv[1:])
