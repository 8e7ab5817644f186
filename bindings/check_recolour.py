#!/usr/bin/env python3
"""Runs a recolour client (PROGRAM IN OUT COLOUR) on every bundled example and
compares its answer byte for byte with `jgtool replay --col COLOUR` on the
same input. With --emulator, both programs run under it (Wine for Windows
builds); with --runner, the client alone (mono for a C# program). Prints one
line per example and exits 1 on any difference."""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile


def run(cmd, cwd):
    r = subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if r.returncode != 0:
        sys.exit(f"{' '.join(cmd)}: exit {r.returncode}: {r.stderr.decode(errors='replace')}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("jgtool")
    ap.add_argument("examples")
    ap.add_argument("--emulator", default="")
    ap.add_argument("--runner", default="")
    ap.add_argument("--colour", default="5")
    a = ap.parse_args()
    a.program, a.jgtool = os.path.abspath(a.program), os.path.abspath(a.jgtool)
    pre = a.emulator.split() if a.emulator else []
    client = pre + (a.runner.split() if a.runner else []) + [a.program]
    inputs = sorted(glob.glob(os.path.join(a.examples, "*", "JWC_TEMP.TXT")))
    if not inputs:
        sys.exit(f"no examples under {a.examples}")
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for i, src in enumerate(inputs):
            name = os.path.basename(os.path.dirname(src))
            work = os.path.join(tmp, str(i))
            os.mkdir(work)
            shutil.copyfile(src, os.path.join(work, "in.txt"))
            # Names relative to the folder: the same arguments on every system.
            run(client + ["in.txt", "ours.txt", a.colour], work)
            run(pre + [a.jgtool, "replay", "--col", a.colour, "--output", "ref.txt", "in.txt"], work)
            with open(os.path.join(work, "ours.txt"), "rb") as f, \
                    open(os.path.join(work, "ref.txt"), "rb") as g:
                same = f.read() == g.read()
            print(f"{name}: {'same bytes' if same else 'DIFFERENT'}")
            failed += not same
    print(f"{len(inputs) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
