"""layer_report: counts the host's entities per layer group, layer and kind,
with the total length of the lines, into a CSV file, and answers nothing, so
that the drawing stays as it is.

    layer_report.py REPORT [FILE]    FILE JWC_TEMP.TXT beside the script unless given

The report: the header line, then one line per layer group, layer and kind that
has entities, in that order, each line ended by a line feed:
    group,layer,kind,name,count,length
group and layer 0 to 15 and kind 1 to 15 in decimal, name the kind's name
below, length for lines only, with three decimals ("." as the separator).
"""
import math
import os
import sys

import jwwgaibu

# The host writes JWC_TEMP.TXT beside the tool it starts and does not set the
# current folder: the file is looked for beside this script unless one is named.
BESIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "JWC_TEMP.TXT")

# Each kind's number, its array in the model and its name in the report.
KINDS = [
    (1, "EntLine", "line"), (2, "EntCirc", "circle"), (3, "EntArc", "arc"), (4, "EntText", "text"),
    (5, "EntPnt", "point"), (6, "EntMark", "mark"), (7, "EntDim", "dimension"), (8, "EntBlk", "block"),
    (9, "EntSld2", "solid2"), (10, "EntSld3", "solid3"), (11, "EntSld4", "solid4"),
    (12, "EntSldC", "solid_sc"), (13, "EntSldE", "solid_se"), (14, "EntSldO", "ring_so"),
    (15, "EntSldG", "ring_sg"),
]
LINE = 1


def fail(message: str, code: int) -> None:
    print(message, file=sys.stderr)
    sys.exit(code)


# [count]
def count(jg: jwwgaibu.TJGdata) -> dict[tuple[int, int, int], list]:
    """(group, layer, kind) to [count, length]."""
    report: dict[tuple[int, int, int], list] = {}
    for kind, array, _ in KINDS:
        for record in jg.records(array):
            report.setdefault((record.att.LGrp, record.att.Lay, kind), [0, 0.0])[0] += 1
    # Summed in the order the host gave the lines, with a square root rather
    # than hypot, so that every language gets the same last digit.
    for line in jg.records("EntLine"):
        dx, dy = line.x2 - line.x1, line.y2 - line.y1
        report[(line.att.LGrp, line.att.Lay, LINE)][1] += math.sqrt(dx * dx + dy * dy)
    return report
# [count]


def main(args: list[str]) -> None:
    if not 1 <= len(args) <= 2:
        fail("usage: layer_report REPORT [FILE]", 2)
    report = args[0]
    file = args[1] if len(args) == 2 else BESIDE
    jg = jwwgaibu.TJGdata()
    if not jg.OpenTempFile(file):
        fail(f"layer_report: cannot read {file}: {jg.LastError().strerror}", 1)
    names = {kind: name for kind, _, name in KINDS}
    lines = ["group,layer,kind,name,count,length\n"]
    for (group, layer, kind), (n, length) in sorted(count(jg).items()):
        lines.append(f"{group},{layer},{kind},{names[kind]},{n},{f'{length:.3f}' if kind == LINE else ''}\n")
    try:
        with open(report, "w", encoding="ascii", newline="") as out:
            out.writelines(lines)
    except OSError as error:
        fail(f"layer_report: cannot write {report}: {error.strerror}", 1)
    # An empty answer: the host leaves its drawing as it was.
    jg.S_Init()
    if not jg.SaveTempFile(file):
        fail(f"layer_report: cannot write {file}: {jg.LastError().strerror}", 1)


main(sys.argv[1:])
