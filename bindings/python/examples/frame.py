"""Answers the host with a frame around its indicated points 1 and 2, and a
title in it: entities built in memory, then sent."""
import sys

import jwwgaibu

file = sys.argv[1]
jg = jwwgaibu.TJGdata()
if not jg.OpenTempFile(file):
    sys.exit(f"cannot read {file}")
p1, p2 = jg.IPoint(1), jg.IPoint(2)
if p1 is None or p2 is None or not (p1.flg and p2.flg):
    sys.exit("indicate two points")
jg.DataInit()  # the answer holds the built entities only
jg.A_Col(5, 0)
corners = [(p1.x, p1.y), (p2.x, p1.y), (p2.x, p2.y), (p1.x, p2.y)]
for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
    jg.A_Line(x1, y1, x2, y2)
jg.A_Text(0, p1.x, p1.y, 1, 0, "枠")
jg.S_Init()
jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0)
if not jg.SaveTempFile(file):
    sys.exit(f"cannot write {file}")
