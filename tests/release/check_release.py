#!/usr/bin/env python3
"""Checks the Windows release zip from the outside and unpacks it for the
runs under Wine:

- a second build of the same sources gave the same bytes;
- the entries: the folder Pelno, the files in their order, one fixed time,
  UTF-8 names flagged; the guides in UTF-8 with a byte-order mark and CR LF;
- the HTML reference manual in sdk/doc: every file of the folder MANUAL that
  scripts/docs built, in the order of their names, index.html among them;
- every name as Info-ZIP unzip, 7-Zip, bsdtar and Python's zipfile unpack it;
- both executables: statically linked (no runtime DLL imported), a version
  resource with the project's version, the manifest; Pelno.exe its icon;
- the C interface's DLLs: 64-bit and 32-bit, only system DLLs imported, and
  exactly the names of the .def file beside each exported;
- then the zip is unpacked into a new folder of the Wine prefix's drive C,
  whose path is printed for the runs.

    check_release.py ZIP OTHER_ZIP VERSION MANUAL UNPACK_INTO
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_resources  # noqa: E402

SDK = {"x64": 0x8664, "x86": 0x14C}  # folder: the machine of its DLL
FILES = (["Pelno.exe", "jgtool.exe", "LICENSE", "はじめにお読みください.txt", "README.txt",
          "sdk/jwwgaibu_c.h"]
         + [f"sdk/{arch}/{file}" for arch in SDK
            for file in ("jwwgaibu.dll", "jwwgaibu.def", "jwwgaibu.lib", "libjwwgaibu.dll.a")])
GUIDES = ["はじめにお読みください.txt", "README.txt"]
# The files the runs make beside Pelno.exe, which the guides name too.
RUN_FILES = {"JWC_TEMP.TXT", "Pelno.dat", "Pelno.dat.bad"}
# DLLs that every Windows has; anything else would have to lie beside the executable.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "imm32.dll", "shell32.dll", "comctl32.dll",
               "msvcrt.dll"}
MANIFEST_PARTS = [
    r'name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"',
    r'requestedExecutionLevel level="asInvoker"',
    r'<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>',
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def check_entries(archive, version, names):
    infos = archive.infolist()
    check([i.filename for i in infos] == ["Pelno/" + n for n in names],
          f"entries {[i.filename for i in infos]}")
    check(len({i.date_time for i in infos}) == 1, "entries with different times")
    for info in infos:
        check(info.filename.isascii() or info.flag_bits & 0x800, f"{info.filename}: name not flagged UTF-8")
    for name in GUIDES:
        data = archive.read("Pelno/" + name)
        check(data.startswith(b"\xef\xbb\xbf"), f"{name}: no byte-order mark")
        check(data.count(b"\n") == data.count(b"\r\n") > 0 and data.endswith(b"\r\n"),
              f"{name}: lines not ended by CR LF")
        text = data[3:].decode("utf-8")
        check(f"Pelno {version}" in text and "@VERSION@" not in text, f"{name}: version not filled in")
        for switch in ("/R0", "/R1", "/R2", "/R3", "Pelno.dat", "JWC_TEMP.TXT", "Program Files"):
            check(switch in text, f"{name}: says nothing of {switch}")
        # Every file a guide names is in the zip, or one that the runs make.
        shipped = {n.rsplit("/", 1)[-1] for n in names}
        for named in set(re.findall(r"(?<![\w.])[\w-][\w.-]*\.(?:exe|dll|txt|TXT|h|def|lib|a|dat|bad)\b", text)):
            check(named in shipped | RUN_FILES, f"{name}: names {named}, which is not in the zip")
        for entry in FILES:
            top = entry.split("/")[0] + ("\\" if "/" in entry else "")
            check(top in text, f"{name}: says nothing of {top}")


def check_executable(path, name, version):
    described = pe_resources.describe(path)
    runtime = [d for d in described["imports"] if d.lower() not in SYSTEM_DLLS]
    check(not runtime, f"{name}: imports {runtime}")
    kinds = {int(r.split("/")[0]) for r in described["resources"]}
    check(pe_resources.RT_VERSION in kinds and pe_resources.RT_MANIFEST in kinds,
          f"{name}: resources {described['resources']}")
    numbers = ".".join((version.split(".") + ["0"] * 4)[:4])
    info = described.get("version", {})
    strings = info.get("strings", {})
    check(info.get("FileVersionNumber") == numbers and info.get("ProductVersionNumber") == numbers,
          f"{name}: version numbers {info.get('FileVersionNumber')}, {info.get('ProductVersionNumber')}")
    for key, want in (("FileVersion", version), ("ProductVersion", version), ("ProductName", "Pelno"),
                      ("OriginalFilename", name)):
        check(strings.get(key) == want, f"{name}: {key} is {strings.get(key)!r}, not {want!r}")
    check(strings.get("FileDescription") and strings.get("LegalCopyright", "").startswith("Copyright"),
          f"{name}: description or copyright missing")
    manifest = described.get("manifest", "")
    for part in MANIFEST_PARTS:
        check(re.search(part, manifest), f"{name}: manifest lacks {part}")
    # DPI-unaware: the window does not scale, Windows scales it as a whole.
    for word in ("dpiAware", "dpiAwareness", "gdiScaling"):
        check(word not in manifest, f"{name}: manifest declares {word}")
    if name == "Pelno.exe":
        check(pe_resources.RT_GROUP_ICON in kinds and pe_resources.RT_ICON in kinds, f"{name}: no icon")


def check_dll(folder, arch):
    path = os.path.join(folder, "sdk", arch, "jwwgaibu.dll")
    described = pe_resources.describe(path)
    check(described["machine"] == SDK[arch], f"{arch}/jwwgaibu.dll: machine {described['machine']:#x}")
    runtime = [d for d in described["imports"] if d.lower() not in SYSTEM_DLLS]
    check(not runtime, f"{arch}/jwwgaibu.dll: imports {runtime}")
    with open(os.path.join(folder, "sdk", arch, "jwwgaibu.def"), encoding="ascii") as f:
        listed = [line.strip() for line in f if line.startswith("  ")]
    check(listed and sorted(described["exports"]) == sorted(listed),
          f"{arch}/jwwgaibu.dll: exports differ from its .def file")


# The unpackers a user may have, each as a command unpacking ZIP into the
# current folder.
UNPACKERS = {
    "Info-ZIP unzip": ["unzip", "-q", "{zip}"],
    "7-Zip": ["7z", "x", "-bd", "-y", "{zip}"],
    "bsdtar": ["bsdtar", "-xf", "{zip}"],
}


def unpacked_names(folder):
    names = []
    for root, _, files in os.walk(folder):
        names += [os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/") for f in files]
    return sorted(names)


def check_unpackers(zip_path, names):
    expected = sorted("Pelno/" + n for n in names)
    for unpacker, command in UNPACKERS.items():
        with tempfile.TemporaryDirectory() as into:
            done = subprocess.run([part.replace("{zip}", zip_path) for part in command], cwd=into,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  env=dict(os.environ, LC_ALL="C.UTF-8"))
            if check(done.returncode == 0, f"{unpacker}: {done.stderr.decode(errors='replace').strip()}"):
                names = unpacked_names(into)
                check(names == expected, f"{unpacker} unpacks the names {names}")


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: check_release.py ZIP OTHER_ZIP VERSION MANUAL UNPACK_INTO")
    zip_path, other, version, manual, into = sys.argv[1:]
    names = FILES + ["sdk/doc/" + page for page in unpacked_names(manual)]
    check("sdk/doc/index.html" in names, f"{manual}: no index.html")
    with open(zip_path, "rb") as a, open(other, "rb") as b:
        check(a.read() == b.read(), f"{zip_path} and {other} differ")
    os.makedirs(into)
    with zipfile.ZipFile(zip_path) as archive:
        check_entries(archive, version, names)
        archive.extractall(into)
    check(unpacked_names(into) == sorted("Pelno/" + n for n in names), "Python's zipfile unpacks other names")
    check_unpackers(zip_path, names)
    folder = os.path.join(into, "Pelno")
    for name in ("Pelno.exe", "jgtool.exe"):
        check_executable(os.path.join(folder, name), name, version)
    for arch in SDK:
        check_dll(folder, arch)
    for failure in failures:
        print(f"check_release: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(folder)


if __name__ == "__main__":
    main()
