#!/usr/bin/env python3
"""Peak memory on hostile exchange files, as bytes of resident memory per byte
of input: one 100 MB text line read by `pelno /R1` and by `jgtool replay`,
10^6 fields on one line, and `jgtool replay --polyline` over 4 M curves; and
the common case, the generated file of a million mixed records, for replay
and dump. Each figure beside its bound.

    bench/hostile_memory.py BUILD_DIR       (prints the rows as JSON)

scripts/bench calls rows() for its table.
"""
import json
import random
import os
import shutil
import subprocess
import sys
import tempfile


def peak_kib(cmd, cwd):
    """Runs cmd and returns its peak resident set in KiB."""
    with open(os.devnull, "wb") as null:
        proc = subprocess.Popen(cmd, cwd=cwd, stdout=null, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(proc.pid, 0)
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{cmd} failed: {err}")
    return usage.ru_maxrss


def write_text_line(path, size):
    with open(path, "wb") as f:
        f.write(b"hp1 0 0\r\nhp2 10 10\r\nch 0 0 1 0 \"")
        block = ("\u65e5\u672c\u8a9e text ".encode("cp932")) * 4096
        left = size
        while left > 0:
            f.write(block[:left])
            left -= len(block)
        f.write(b"\r\n")


def write_many_fields(path, fields):
    """A layer group name of that many fields, which the reader keeps whole."""
    with open(path, "wb") as f:
        f.write(b"lgn")
        f.write(b" 1234.56789" * fields)
        f.write(b"\r\n1 2 3 4\r\n")


def coordinate(rng):
    """A coordinate as the host writes it: all fifteen digits, or hundredths."""
    v = rng.uniform(-20000.0, 20000.0)
    return f"{v:.15g}" if rng.random() < 0.5 else f"{round(v, 2):g}"


def write_curves(path, curves):
    """Curves of two lines each, in blocks of 10 000 different curves."""
    rng = random.Random(4)
    block = "".join(
        "pl\r\n" + " ".join(coordinate(rng) for _ in range(4)) + "\r\n" +
        " ".join(coordinate(rng) for _ in range(4)) + "\r\n#\r\n" for _ in range(10000)).encode()
    with open(path, "wb") as f:
        for _ in range(curves // 10000):
            f.write(block)


def write_mixed(path, records):
    """The common case: mostly lines, some curves, attributes, circles, arcs,
    texts, points and solids, as a host drawing has them."""
    rng = random.Random(5)
    texts = ["\u5e73\u9762\u56f3 1F", "W=1200 H=2400", "\u5bdd\u5ba4 (6\u5e16)", "GL+350"]
    out = []
    written = 0
    while written < records:
        pick = rng.randrange(100)
        nums = lambda n: " ".join(coordinate(rng) for _ in range(n))
        if pick < 56:
            out.append(nums(4))
        elif pick < 62:
            out.append("pl\r\n" + "\r\n".join(nums(4) for _ in range(4)) + "\r\n#")
            written += 5
        elif pick < 72:
            out.append(rng.choice(["lg", "ly"]) + "0123456789ABCDEF"[rng.randrange(16)])
        elif pick < 77:
            out.append("ci " + nums(3))
        elif pick < 81:
            out.append("ci " + nums(5) + " 1 0")
        elif pick < 89:
            out.append("ch " + nums(2) + " 1 0 \"" + rng.choice(texts))
        elif pick < 93:
            out.append("pt " + nums(2))
        else:
            out.append("sl " + nums(6))
        written += 1
        if len(out) >= 10000:
            with open(path, "ab") as f:
                f.write(("\r\n".join(out) + "\r\n").encode("cp932"))
            out = []
    with open(path, "ab") as f:
        f.write(("\r\n".join(out) + "\r\n").encode("cp932"))


def rows(build):
    build = os.path.abspath(build)
    pelno = os.path.join(build, "app", "pelno")
    jgtool = os.path.join(build, "tools", "jgtool", "jgtool")
    out = []
    with tempfile.TemporaryDirectory(prefix="pelno-hostile-") as tmp:
        tiny = os.path.join(tmp, "tiny.txt")
        with open(tiny, "wb") as f:
            f.write(b"hp1 0 0\r\nhp2 1 1\r\n")
        baseline = {}

        def per_byte(cmd, path, cwd=tmp):
            """The rise of the peak resident set above the same command's on
            a file of two lines, per byte of the file."""
            key = tuple(cmd[:2])
            if key not in baseline:
                small = [tiny if c == path else c for c in cmd]
                if cwd != tmp:
                    shutil.copy(tiny, os.path.join(cwd, "JWC_TEMP.TXT"))
                baseline[key] = peak_kib(small, cwd)
                if cwd != tmp:
                    shutil.copy(path, os.path.join(cwd, "JWC_TEMP.TXT"))
            return max(0, peak_kib(cmd, cwd) - baseline[key]) * 1024.0 / os.path.getsize(path)

        text = os.path.join(tmp, "text_line.txt")
        write_text_line(text, 100 * 1000 * 1000)
        folder = os.path.join(tmp, "pelno")
        os.mkdir(folder)
        shutil.copy(pelno, folder)
        shutil.copy(text, os.path.join(folder, "JWC_TEMP.TXT"))
        out.append(("pelno /R1, one 100 MB text line",
                    per_byte([os.path.join(folder, "pelno"), "/R1"], text, folder)))
        os.remove(os.path.join(folder, "JWC_TEMP.TXT"))
        out.append(("jgtool replay, one 100 MB text line",
                    per_byte([jgtool, "replay", text, "-o", os.path.join(tmp, "answer")], text)))
        os.remove(text)

        fields = os.path.join(tmp, "fields.txt")
        write_many_fields(fields, 1000000)
        out.append(("jgtool replay, 10^6 fields on one line",
                    per_byte([jgtool, "replay", fields, "-o", os.path.join(tmp, "answer")], fields)))

        curves = os.path.join(tmp, "curves.txt")
        write_curves(curves, 4000000)
        out.append(("jgtool replay --polyline, 4 M curves",
                    per_byte([jgtool, "replay", "--polyline", curves, "-o",
                              os.path.join(tmp, "answer")], curves)))

        mixed = os.path.join(tmp, "mixed.txt")
        write_mixed(mixed, 1000000)
        out.append(("jgtool replay, 1 M mixed records",
                    per_byte([jgtool, "replay", mixed, "-o", os.path.join(tmp, "answer")], mixed)))
        out.append(("jgtool dump, 1 M mixed records",
                    per_byte([jgtool, "dump", mixed], mixed)))
    return out


if __name__ == "__main__":
    print(json.dumps(rows(sys.argv[1]), indent=1))
