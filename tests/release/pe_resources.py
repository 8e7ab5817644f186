#!/usr/bin/env python3
"""Reads what a Windows executable or DLL carries: its machine, its resources,
its version information, the DLLs it imports and the names it exports,
straight from the PE file.

    pe_resources.py FILE.exe     prints them as JSON
"""
import json
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an executable: no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        self.machine = struct.unpack_from("<H", data, pe + 4)[0]
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            virtual_size, address, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((address, max(virtual_size, raw_size), raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    def resources(self):
        """{(type, name, language): bytes}; names are ids or strings."""
        rva, size = self.directories[2]
        found = {}
        if size == 0:
            return found
        base = self.offset(rva)

        def walk(table, path):
            named, ids = struct.unpack_from("<12xHH", self.data, base + table)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, base + table + 16 + 8 * i)
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", self.data, at)[0]
                    key = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                if target & 0x80000000:
                    walk(target & 0x7FFFFFFF, path + (key,))
                else:
                    data_rva, data_size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    found[path + (key,)] = self.data[start:start + data_size]

        walk(0, ())
        return found

    def imported_dlls(self):
        rva, size = self.directories[1]
        names = []
        at = self.offset(rva) if size else None
        while at is not None:
            name_rva = struct.unpack_from("<12xI", self.data, at)[0]
            if name_rva == 0:
                break
            start = self.offset(name_rva)
            names.append(self.data[start:self.data.index(b"\0", start)].decode("ascii"))
            at += 20
        return names


    def exported_names(self):
        rva, size = self.directories[0]
        if size == 0:
            return []
        count, names = struct.unpack_from("<24xI4xI", self.data, self.offset(rva))
        result = []
        for i in range(count):
            name_rva = struct.unpack_from("<I", self.data, self.offset(names) + 4 * i)[0]
            start = self.offset(name_rva)
            result.append(self.data[start:self.data.index(b"\0", start)].decode("ascii"))
        return result


def version_info(block):
    """The fixed version numbers and the string table of a VS_VERSIONINFO block."""
    def node(at):
        length, value_length, text = struct.unpack_from("<HHH", block, at)
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        children = (value + (value_length * 2 if text else value_length) + 3) & ~3
        return key, length, value, value_length, text, children

    def children(start, end):
        at = start
        while at < end:
            item = node(at)
            if item[1] == 0:
                break
            yield at, item
            at = (at + item[1] + 3) & ~3

    key, length, value, value_length, _, first = node(0)
    if key != "VS_VERSION_INFO" or value_length < 52:
        raise ValueError("no VS_VERSION_INFO")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", block, value)
    if signature != 0xFEEF04BD:
        raise ValueError("no VS_FIXEDFILEINFO")

    def numbers(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    result = {"FileVersionNumber": numbers(file_ms, file_ls),
              "ProductVersionNumber": numbers(product_ms, product_ls), "strings": {}}
    for at, (key, length, _, _, _, inner) in children(first, length):
        if key != "StringFileInfo":
            continue
        for table_at, (language, table_length, _, _, _, strings) in children(inner, at + length):
            for _, (name, _, value, value_length, _, _) in children(strings, table_at + table_length):
                text = block[value:value + 2 * value_length].decode("utf-16-le").rstrip("\0")
                result["strings"][name] = text
            result["language"] = language
    return result


def describe(path):
    with open(path, "rb") as f:
        pe = PeFile(f.read())
    resources = pe.resources()
    description = {"machine": pe.machine, "imports": pe.imported_dlls(), "exports": pe.exported_names(),
                   "resources": sorted(f"{t}/{n}/{l}" for t, n, l in resources)}
    for (kind, _, _), data in resources.items():
        if kind == RT_VERSION:
            description["version"] = version_info(data)
        elif kind == RT_MANIFEST:
            description["manifest"] = data.decode("utf-8")
    return description


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: pe_resources.py FILE.exe")
    try:
        print(json.dumps(describe(sys.argv[1]), ensure_ascii=False, indent=2))
    except (OSError, ValueError, struct.error) as error:
        sys.exit(f"pe_resources: {sys.argv[1]}: {error}")
