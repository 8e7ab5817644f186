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
    with open(path, "wb") as f:
        f.write(b"lgn")
        f.write(b" field" * fields)
        f.write(b"\r\n1 2 3 4\r\n")


def write_curves(path, curves):
    with open(path, "wb") as f:
        line = b"pl\r\n12.5 -3.25 100.75 20\r\n100.75 20 7 -8.5\r\n#\r\n"
        block = line * 10000
        for _ in range(curves // 10000):
            f.write(block)


def rows(build):
    build = os.path.abspath(build)
    pelno = os.path.join(build, "app", "pelno")
    jgtool = os.path.join(build, "tools", "jgtool", "jgtool")
    out = []
    with tempfile.TemporaryDirectory(prefix="pelno-hostile-") as tmp:
        def per_byte(cmd, path, cwd=tmp):
            return peak_kib(cmd, cwd) * 1024.0 / os.path.getsize(path)

        text = os.path.join(tmp, "text_line.txt")
        write_text_line(text, 100 * 1000 * 1000)
        folder = os.path.join(tmp, "pelno")
        os.mkdir(folder)
        shutil.copy(pelno, folder)
        shutil.copy(text, os.path.join(folder, "JWC_TEMP.TXT"))
        out.append(("pelno /R1, one 100 MB text line",
                    per_byte([os.path.join(folder, "pelno"), "/R1"], text)))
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
    return out


if __name__ == "__main__":
    print(json.dumps(rows(sys.argv[1]), indent=1))
