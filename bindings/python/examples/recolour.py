"""Answers the host with every entity it passed in one colour."""
import sys

import jwwgaibu

file, colour = sys.argv[1], int(sys.argv[2])
jg = jwwgaibu.TJGdata()
if not jg.OpenTempFile(file):
    sys.exit(f"cannot read {file}")
jg.S_Init()  # before the first command, so that every attribute is sent
jg.S_EntAll(-1, -1, colour, -1, -1, -1, -1, 0)
if not jg.SaveTempFile(file):
    sys.exit(f"cannot write {file}")
