"""Runs recipes on a copy of an exchange file and checks what they wrote.

    check_recipe.py INPUT [--append RECORD]... [--expect FILE] [--result NAME]
                    [--fail CODE] [--beside] -- COMMAND... [-- COMMAND...]

Each command runs in a fresh temporary folder that holds INPUT as JWC_TEMP.TXT,
each RECORD added as one more line at its end. With --beside, the program (the
command's last word that names a file) is copied into that folder first and
run from another one, as the host runs a tool: without a FILE it must find
JWC_TEMP.TXT beside itself.
Without --fail, each must succeed without a word on stderr and leave the file
NAME there (JWC_TEMP.TXT unless given) byte for byte equal to FILE, when given,
and to what the first command left. With --fail, each must end with the exit
code CODE, say why in one line on stderr, and leave JWC_TEMP.TXT as it was and
NAME unwritten.
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile

EXCHANGE_FILE = "JWC_TEMP.TXT"


def split_commands(words: list[str]) -> list[list[str]]:
    commands: list[list[str]] = [[]]
    for word in words:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    return [c for c in commands if c]


def first_difference(expected: bytes, actual: bytes) -> str:
    want, got = expected.splitlines(), actual.splitlines()
    for number, (a, b) in enumerate(zip(want, got), start=1):
        if a != b:
            return f"line {number}: expected {a!r}, got {b!r}"
    if len(want) != len(got):
        shorter = "fewer" if len(got) < len(want) else "more"
        return f"{shorter} lines than expected ({len(got)} instead of {len(want)})"
    return "the same lines, ended differently"


def label(command: list[str]) -> str:
    """The command line with the folders left out, to name it in a message."""
    return " ".join(pathlib.Path(word).name for word in command)


def run(command: list[str], source: bytes,
        beside: bool) -> tuple[subprocess.CompletedProcess[bytes], pathlib.Path]:
    folder = pathlib.Path(tempfile.mkdtemp(prefix="cookbook-"))
    (folder / EXCHANGE_FILE).write_bytes(source)
    where = folder
    if beside:
        program = max(i for i, word in enumerate(command) if pathlib.Path(word).is_file())
        copy = folder / pathlib.Path(command[program]).name
        shutil.copy2(command[program], copy)
        command = command[:program] + [str(copy)] + command[program + 1:]
        where = folder / "elsewhere"
        where.mkdir()
    return subprocess.run(command, cwd=where, capture_output=True, timeout=120), folder


def check(command: list[str], source: bytes, args: argparse.Namespace,
          expected: bytes | None) -> tuple[str | None, bytes | None]:
    done, folder = run(command, source, args.beside)
    try:
        name = label(command)
        stderr = done.stderr.decode("utf-8", "replace")
        if args.fail is not None:
            lines = stderr.splitlines()
            if done.returncode != args.fail:
                return f"{name}: exit code {done.returncode} instead of {args.fail}", None
            if len(lines) != 1 or not lines[0].strip():
                return f"{name}: stderr should be one line, was {stderr!r}", None
            if (folder / EXCHANGE_FILE).read_bytes() != source:
                return f"{name}: changed {EXCHANGE_FILE} although it failed", None
            if args.result != EXCHANGE_FILE and (folder / args.result).exists():
                return f"{name}: wrote {args.result} although it failed", None
            return None, None
        if done.returncode != 0 or stderr:
            return f"{name}: exit code {done.returncode}, stderr {stderr!r}", None
        written = folder / args.result
        if not written.exists():
            return f"{name}: wrote no {args.result}", None
        actual = written.read_bytes()
        if expected is not None and actual != expected:
            difference = first_difference(expected, actual)
            return f"{name}: {args.result} differs from {args.expect}, {difference}", None
        return None, actual
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("input", type=pathlib.Path)
    parser.add_argument("--expect", type=pathlib.Path)
    parser.add_argument("--result", default=EXCHANGE_FILE)
    parser.add_argument("--fail", type=int)
    parser.add_argument("--append", action="append", default=[])
    parser.add_argument("--beside", action="store_true")
    words = sys.argv[1:]
    split = words.index("--") if "--" in words else len(words)
    args = parser.parse_args(words[:split])
    commands = split_commands(words[split:])
    if not commands:
        parser.error("no command to run")
    source = args.input.read_bytes() + b"".join(record.encode("ascii") + b"\r\n" for record in args.append)
    expected = args.expect.read_bytes() if args.expect else None
    first: bytes | None = None
    failures = 0
    for command in commands:
        message, actual = check(command, source, args, expected)
        if message is None and actual is not None:
            if first is None:
                first = actual
            elif actual != first:
                difference = first_difference(first, actual)
                message = f"{label(command)}: differs from {label(commands[0])}, {difference}"
        if message is not None:
            print(message)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
