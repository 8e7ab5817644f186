"""Lists every text of an exchange file with its layer group and layer."""
import sys

import jwwgaibu

jg = jwwgaibu.TJGdata()
if not jg.OpenTempFile(sys.argv[1]):
    sys.exit(f"cannot read {sys.argv[1]}")
for text in jg.records("EntText"):
    print(f"{text.att.LGrp:X}-{text.att.Lay:X} {jg.LayName(text.att.LGrp, text.att.Lay)!r}: {text.st}")
