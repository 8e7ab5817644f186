"""The exchange library from Python, through its C interface.

    import jwwgaibu
    jg = jwwgaibu.TJGdata()
    jg.OpenTempFile("JWC_TEMP.TXT")
    jg.S_Init()
    jg.S_EntAll(-1, -1, 5, -1, -1, -1, -1, 0)
    jg.SaveTempFile("JWC_TEMP.TXT")

Methods keep the library's names and arguments. Every text going in is a str
(TypeError otherwise, ValueError for one holding U+0000), every Integer fits
32 bits (OverflowError otherwise), and every value coming out is a Python
value made at once: str, int, float, plain records that stay valid for ever.
Paths are str, bytes (the system's own) or os.PathLike. The C library is the
one inside this package, else JWWGAIBU_C_LIBRARY, else beside the package,
else the system's; load(path) names one.
"""
from __future__ import annotations

import ctypes
import os
from types import TracebackType
from typing import Any, Callable, Optional, Union

from . import _structs
from ._library import READ_HOOK, load
from ._records import (ARRAYS, KINDS, TEXTS, Arc, Attr, Block, Circle, Dim, Line, Mark, Point, Record,
                       Records, Solid2, Solid3, Solid4, SolidC, SolidD, Text, convert)

__all__ = ["TJGdata", "load", "version", "KINDS", "Record", "Records", "Attr", "Line", "Circle", "Arc",
           "Text", "Point", "Mark", "Dim", "Block", "Solid2", "Solid3", "Solid4", "SolidC", "SolidD",
           "TextSize", "IndPoint", "Current", "Replacements"]

PathArg = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

_INT_MIN, _INT_MAX = -(2 ** 31), 2 ** 31 - 1


def _text(value: str) -> bytes:
    if not isinstance(value, str):
        raise TypeError(f"a text must be str, not {type(value).__name__}")
    if "\0" in value:
        raise ValueError("a text cannot hold U+0000")
    return value.encode("utf-8", "surrogatepass")


def _int(value: int) -> int:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"an Integer must be int, not {type(value).__name__}")
    if not _INT_MIN <= value <= _INT_MAX:
        raise OverflowError(f"{value} does not fit a 32-bit Integer")
    return value


def _double(value: float) -> float:
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise TypeError(f"a Double must be float, not {type(value).__name__}")
    return float(value)


def _path(value: PathArg) -> bytes:
    return os.fsencode(value)


def _str(raw: Optional[bytes]) -> str:
    return (raw or b"").decode("utf-8", "replace")


def version() -> str:
    """The C library's version, "major.minor.patch"."""
    return _str(load().jg_version())


class TextSize:
    """Entry of the text-size table: width, height, spacing, colour."""

    __slots__ = ("MjsW", "MjsH", "MjsD", "MjsC")

    def __init__(self, c: _structs.TextSize) -> None:
        self.MjsW, self.MjsH, self.MjsD, self.MjsC = float(c.MjsW), float(c.MjsH), float(c.MjsD), int(c.MjsC)


class IndPoint:
    """An indicated point: supplied by the host (flg), where, and its suffix code."""

    __slots__ = ("flg", "x", "y", "sta")

    def __init__(self, c: _structs.IndPoint) -> None:
        self.flg, self.x, self.y, self.sta = bool(c.flg), float(c.x), float(c.y), int(c.sta)


class Current:
    """The host's current values."""

    __slots__ = ("LGrp", "Lay", "Col", "Ltp", "Wid", "Mjs", "MjsW", "MjsH", "MjsD", "MjsC", "Font")

    def __init__(self, c: _structs.Current) -> None:
        self.LGrp, self.Lay, self.Col, self.Ltp, self.Wid, self.Mjs = (
            int(c.LGrp), int(c.Lay), int(c.Col), int(c.Ltp), int(c.Wid), int(c.Mjs))
        self.MjsW, self.MjsH, self.MjsD, self.MjsC = float(c.MjsW), float(c.MjsH), float(c.MjsD), int(c.MjsC)
        self.Font = _str(c.Font)


class Replacements:
    """What an answer or a read replaced: how many, the first (a code point),
    and the line it stands in."""

    __slots__ = ("count", "first", "line")

    def __init__(self, count: int, first: int, line: int) -> None:
        self.count, self.first, self.line = count, first, line


class TJGdata:
    """One drawing exchange object; released by close(), a with block, or when
    it is collected."""

    def __init__(self) -> None:
        self._h: Optional[int] = None
        self._hook: Any = None
        self._lib = load()
        handle = self._lib.jg_new()
        if not handle:
            raise MemoryError("the C library could not make an object")
        self._h = int(handle)

    def close(self) -> None:
        if self._h:
            self._lib.jg_free(self._h)
            self._h = None

    def __del__(self) -> None:
        if getattr(self, "_h", None):
            self.close()

    def __enter__(self) -> TJGdata:
        return self

    def __exit__(self, kind: Optional[type[BaseException]], error: Optional[BaseException],
                 trace: Optional[TracebackType]) -> None:
        self.close()

    def _handle(self) -> int:
        if not self._h:
            raise ValueError("the object is closed")
        return self._h

    # ---- Reading and writing ------------------------------------------------

    def OpenTempFile(self, path: PathArg) -> bool:
        return bool(self._lib.jg_OpenTempFile(self._handle(), _path(path)) == 1)

    def OpenTempData(self, data: bytes) -> bool:
        raw = bytes(data)
        return bool(self._lib.jg_OpenTempData(self._handle(), raw, len(raw)) == 1)

    def SaveTempFile(self, path: PathArg) -> bool:
        return bool(self._lib.jg_SaveTempFile(self._handle(), _path(path)) == 1)

    def SaveAnswerFile(self, path: PathArg) -> bool:
        return bool(self._lib.jg_SaveAnswerFile(self._handle(), _path(path)) == 1)

    def SetReadHook(self, hook: Optional[Callable[[int, str], None]]) -> None:
        """Calls hook(line, reason) for each line the reader ignores or takes only in part."""
        if hook is None:
            self._hook = READ_HOOK(0)
        else:
            tell = hook
            self._hook = READ_HOOK(lambda _context, line, reason: tell(int(line), _str(reason)))
        self._lib.jg_SetReadHook(self._handle(), self._hook, None)

    def AnswerReplacements(self) -> Replacements:
        return self._replacements(self._lib.jg_AnswerReplacements)

    def ReadReplacements(self) -> Replacements:
        return self._replacements(self._lib.jg_ReadReplacements)

    def _replacements(self, function: Any) -> Replacements:
        first, line = ctypes.c_uint(), ctypes.c_longlong()
        count = int(function(self._handle(), ctypes.byref(first), ctypes.byref(line)))
        return Replacements(count, int(first.value), int(line.value))

    # ---- Commands, setters, builders, replay ------------------------------

    def SendMem(self, a0: str) -> None:
        self._lib.jg_SendMem(self._handle(), _text(a0))

    def StopJwwGaibu(self) -> None:
        self._lib.jg_StopJwwGaibu(self._handle())

    def S_Init(self) -> None:
        self._lib.jg_S_Init(self._handle())

    def S_Comment(self, a0: str) -> None:
        self._lib.jg_S_Comment(self._handle(), _text(a0))

    def S_Area(self) -> None:
        self._lib.jg_S_Area(self._handle())

    def S_LGrp(self, a0: int) -> None:
        self._lib.jg_S_LGrp(self._handle(), _int(a0))

    def S_Lay(self, a0: int) -> None:
        self._lib.jg_S_Lay(self._handle(), _int(a0))

    def S_Col(self, a0: int, a1: int) -> None:
        self._lib.jg_S_Col(self._handle(), _int(a0), _int(a1))

    def S_Ltp(self, a0: int, a1: int) -> None:
        self._lib.jg_S_Ltp(self._handle(), _int(a0), _int(a1))

    def S_Wid(self, a0: int) -> None:
        self._lib.jg_S_Wid(self._handle(), _int(a0))

    def S_Mjs(self, a0: int, a1: float, a2: float, a3: float, a4: int, a5: int) -> None:
        self._lib.jg_S_Mjs(self._handle(), _int(a0), _double(a1), _double(a2), _double(a3), _int(a4), _int(a5))

    def S_Mbs(self, a0: int) -> None:
        self._lib.jg_S_Mbs(self._handle(), _int(a0))

    def S_Font(self, a0: str) -> None:
        self._lib.jg_S_Font(self._handle(), _text(a0))

    def S_PCol(self, a0: int, a1: int) -> None:
        self._lib.jg_S_PCol(self._handle(), _int(a0), _int(a1))

    def S_SCol(self, a0: int) -> None:
        self._lib.jg_S_SCol(self._handle(), _int(a0))

    def S_SColRGB(self, a0: int, a1: int, a2: int) -> None:
        self._lib.jg_S_SColRGB(self._handle(), _int(a0), _int(a1), _int(a2))

    def S_Attr(self, a0: int) -> None:
        self._lib.jg_S_Attr(self._handle(), _int(a0))

    def S_Attr5(self, a0: int, a1: int, a2: int, a3: int, a4: int) -> None:
        self._lib.jg_S_Attr5(self._handle(), _int(a0), _int(a1), _int(a2), _int(a3), _int(a4))

    def S_Line(self, a0: float, a1: float, a2: float, a3: float) -> None:
        self._lib.jg_S_Line(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3))

    def S_PLineStart(self) -> None:
        self._lib.jg_S_PLineStart(self._handle())

    def S_PLineEnd(self) -> None:
        self._lib.jg_S_PLineEnd(self._handle())

    def S_PLineSet(self, a0: float, a1: float, a2: float, a3: float) -> None:
        self._lib.jg_S_PLineSet(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3))

    def S_PLine(self) -> None:
        self._lib.jg_S_PLine(self._handle())

    def S_PLineReset(self) -> None:
        self._lib.jg_S_PLineReset(self._handle())

    def S_Ten(self, a0: float, a1: float) -> None:
        self._lib.jg_S_Ten(self._handle(), _double(a0), _double(a1))

    def S_Mark(self, a0: float, a1: float, a2: float, a3: float, a4: int) -> None:
        self._lib.jg_S_Mark(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _int(a4))

    def S_Circle(self, a0: float, a1: float, a2: float) -> None:
        self._lib.jg_S_Circle(self._handle(), _double(a0), _double(a1), _double(a2))

    def S_Arc(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float) -> None:
        self._lib.jg_S_Arc(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6))

    def S_Text(self, a0: int, a1: float, a2: float, a3: float, a4: float, a5: str) -> None:
        self._lib.jg_S_Text(self._handle(), _int(a0), _double(a1), _double(a2), _double(a3), _double(a4), _text(a5))

    def S_Dim(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float, a8: str) -> None:
        self._lib.jg_S_Dim(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7), _text(a8))

    def S_Solid2(self, a0: float, a1: float, a2: float, a3: float) -> None:
        self._lib.jg_S_Solid2(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3))

    def S_Solid3(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float) -> None:
        self._lib.jg_S_Solid3(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5))

    def S_Solid4(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float) -> None:
        self._lib.jg_S_Solid4(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7))

    def S_SolidC(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: int) -> None:
        self._lib.jg_S_SolidC(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _int(a7))

    def S_SolidD(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: int) -> None:
        self._lib.jg_S_SolidD(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _int(a7))

    def S_SolidO(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float) -> None:
        self._lib.jg_S_SolidO(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7))

    def S_SolidG(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float) -> None:
        self._lib.jg_S_SolidG(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7))

    def A_LGrp(self, a0: int) -> None:
        self._lib.jg_A_LGrp(self._handle(), _int(a0))

    def A_Lay(self, a0: int) -> None:
        self._lib.jg_A_Lay(self._handle(), _int(a0))

    def A_Col(self, a0: int, a1: int) -> None:
        self._lib.jg_A_Col(self._handle(), _int(a0), _int(a1))

    def A_Ltp(self, a0: int, a1: int) -> None:
        self._lib.jg_A_Ltp(self._handle(), _int(a0), _int(a1))

    def A_Wid(self, a0: int) -> None:
        self._lib.jg_A_Wid(self._handle(), _int(a0))

    def A_Mjs(self, a0: int, a1: float, a2: float, a3: float, a4: int, a5: int) -> None:
        self._lib.jg_A_Mjs(self._handle(), _int(a0), _double(a1), _double(a2), _double(a3), _int(a4), _int(a5))

    def A_Mbs(self, a0: int) -> None:
        self._lib.jg_A_Mbs(self._handle(), _int(a0))

    def A_Font(self, a0: str) -> None:
        self._lib.jg_A_Font(self._handle(), _text(a0))

    def A_PCol(self, a0: int, a1: int) -> None:
        self._lib.jg_A_PCol(self._handle(), _int(a0), _int(a1))

    def A_SCol(self, a0: int) -> None:
        self._lib.jg_A_SCol(self._handle(), _int(a0))

    def A_SColRGB(self, a0: int, a1: int, a2: int) -> None:
        self._lib.jg_A_SColRGB(self._handle(), _int(a0), _int(a1), _int(a2))

    def A_Attr(self, a0: int) -> None:
        self._lib.jg_A_Attr(self._handle(), _int(a0))

    def A_Line(self, a0: float, a1: float, a2: float, a3: float) -> None:
        self._lib.jg_A_Line(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3))

    def A_Ten(self, a0: float, a1: float) -> None:
        self._lib.jg_A_Ten(self._handle(), _double(a0), _double(a1))

    def A_Mark(self, a0: float, a1: float, a2: float, a3: float, a4: int) -> None:
        self._lib.jg_A_Mark(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _int(a4))

    def A_Circle(self, a0: float, a1: float, a2: float) -> None:
        self._lib.jg_A_Circle(self._handle(), _double(a0), _double(a1), _double(a2))

    def A_Arc(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float) -> None:
        self._lib.jg_A_Arc(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6))

    def A_Text(self, a0: int, a1: float, a2: float, a3: float, a4: float, a5: str) -> None:
        self._lib.jg_A_Text(self._handle(), _int(a0), _double(a1), _double(a2), _double(a3), _double(a4), _text(a5))

    def A_Dim(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float, a8: str) -> None:
        self._lib.jg_A_Dim(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7), _text(a8))

    def A_Solid2(self, a0: float, a1: float, a2: float, a3: float) -> None:
        self._lib.jg_A_Solid2(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3))

    def A_Solid3(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float) -> None:
        self._lib.jg_A_Solid3(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5))

    def A_Solid4(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float) -> None:
        self._lib.jg_A_Solid4(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7))

    def A_SolidC(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: int) -> None:
        self._lib.jg_A_SolidC(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _int(a7))

    def A_SolidD(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: int) -> None:
        self._lib.jg_A_SolidD(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _int(a7))

    def A_SolidO(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float) -> None:
        self._lib.jg_A_SolidO(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7))

    def A_SolidG(self, a0: float, a1: float, a2: float, a3: float, a4: float, a5: float, a6: float, a7: float) -> None:
        self._lib.jg_A_SolidG(self._handle(), _double(a0), _double(a1), _double(a2), _double(a3), _double(a4), _double(a5), _double(a6), _double(a7))

    def S_EntAll(self, a0: int, a1: int, a2: int, a3: int, a4: int, a5: int, a6: int, a7: int) -> None:
        self._lib.jg_S_EntAll(self._handle(), _int(a0), _int(a1), _int(a2), _int(a3), _int(a4), _int(a5), _int(a6), _int(a7))

    def S_EntAllp(self, a0: int, a1: int, a2: int, a3: int, a4: int, a5: int, a6: int, a7: int) -> None:
        self._lib.jg_S_EntAllp(self._handle(), _int(a0), _int(a1), _int(a2), _int(a3), _int(a4), _int(a5), _int(a6), _int(a7))

    def DataInit(self) -> None:
        self._lib.jg_DataInit(self._handle())

    # ---- Transforms --------------------------------------------------------
    # Each changes every stored entity in place (the indicated points stay) and
    # returns how many were left as they were because their result would not
    # be finite: all of them for a factor or a line that cannot be used.

    def MoveAll(self, dx: float, dy: float) -> int:
        """Moves every entity by (dx, dy)."""
        return int(self._lib.jg_MoveAll(self._handle(), _double(dx), _double(dy)))

    def RotateAll(self, cx: float, cy: float, degrees: float) -> int:
        """Turns every entity by degrees counter-clockwise about (cx, cy)."""
        return int(self._lib.jg_RotateAll(self._handle(), _double(cx), _double(cy), _double(degrees)))

    def ScaleAll(self, cx: float, cy: float, factor: float) -> int:
        """Scales every entity by a positive factor about (cx, cy)."""
        return int(self._lib.jg_ScaleAll(self._handle(), _double(cx), _double(cy), _double(factor)))

    def MirrorAll(self, x1: float, y1: float, x2: float, y2: float) -> int:
        """Mirrors every entity about the line through two points that do not coincide."""
        return int(self._lib.jg_MirrorAll(self._handle(), _double(x1), _double(y1), _double(x2), _double(y2)))

    # ---- The model ---------------------------------------------------------

    @property
    def EntN(self) -> int:
        return int(self._lib.jg_EntN(self._handle()))

    def EntNo(self, i: int) -> tuple[int, int]:
        """Index entry i as (kind, position in that kind's array)."""
        kind, no = ctypes.c_int(), ctypes.c_int()
        self._lib.jg_EntNo(self._handle(), _int(i), ctypes.byref(kind), ctypes.byref(no))
        return int(kind.value), int(no.value)

    def EntKindN(self, kind: int) -> int:
        return int(self._lib.jg_EntKindN(self._handle(), _int(kind)))

    def records(self, name: str, first: int = 0, count: Optional[int] = None) -> Records[Any]:
        """Every record of one array ("EntLine" ... "EntSldG"), or count of them
        from first, copied in one call."""
        kind, structure, _ = self._array(name)
        total = self.EntKindN(kind)
        n = max(0, min(total - first, total if count is None else count)) if first >= 0 else 0
        array = (structure * n)()
        if n > 0:
            self._lib.jg_Records(self._handle(), kind, first, n, array, ctypes.sizeof(structure))
        per = TEXTS.get(structure, 0)
        texts: list[bytes] = []
        if per > 0 and n > 0:
            size = int(self._lib.jg_RecordTexts(self._handle(), kind, first, n, None, 0))
            buffer = ctypes.create_string_buffer(size)
            self._lib.jg_RecordTexts(self._handle(), kind, first, n, buffer, size)
            texts = buffer.raw[:size].split(b"\0")[:-1]
        return Records(array, texts, per)

    def record(self, name: str, no: int) -> Record:
        """Record no of one array, as a plain object; IndexError outside the array."""
        self._array(name)
        found = self.records(name, _int(no), 1) if no >= 0 else None
        if not found:
            raise IndexError(f"{name} has no record {no}")
        result: Record = found[0]
        return result

    @staticmethod
    def _array(name: str) -> tuple[int, type[ctypes.Structure], type[Any]]:
        if name not in ARRAYS:
            raise KeyError(f"no array named {name!r} (one of {', '.join(ARRAYS)})")
        return ARRAYS[name]

    # ---- The drawing context --------------------------------------------------

    @property
    def MojiCode(self) -> bool:
        return bool(self._lib.jg_MojiCode(self._handle()) == 1)

    @property
    def Jikukaku(self) -> float:
        return float(self._lib.jg_Jikukaku(self._handle()))

    @property
    def ZumenFile(self) -> str:
        return _str(self._lib.jg_ZumenFile(self._handle()))

    @property
    def ZumenXsize(self) -> float:
        return float(self._lib.jg_ZumenXsize(self._handle()))

    @property
    def ZumenYsize(self) -> float:
        return float(self._lib.jg_ZumenYsize(self._handle()))

    @property
    def Zusun(self) -> bool:
        return bool(self._lib.jg_Zusun(self._handle()))

    @property
    def WidF(self) -> bool:
        return bool(self._lib.jg_WidF(self._handle()))

    @property
    def Area(self) -> tuple[float, float, float, float]:
        values = [ctypes.c_double() for _ in range(4)]
        self._lib.jg_Area(self._handle(), *[ctypes.byref(v) for v in values])
        return (float(values[0].value), float(values[1].value), float(values[2].value), float(values[3].value))

    @property
    def Cur(self) -> Current:
        c = _structs.Current()
        self._lib.jg_Cur(self._handle(), ctypes.byref(c))
        return Current(c)

    def RGB(self, i: int) -> int:
        return int(self._lib.jg_RGB(self._handle(), _int(i)))

    @property
    def aCol(self) -> int:
        return int(self._lib.jg_aCol(self._handle()))

    @property
    def aSCol(self) -> int:
        return int(self._lib.jg_aSCol(self._handle()))

    def LGrpScale(self, g: int) -> float:
        return float(self._lib.jg_LGrpScale(self._handle(), _int(g)))

    def LGrpStat(self, g: int) -> int:
        return int(self._lib.jg_LGrpStat(self._handle(), _int(g)))

    def LGrpName(self, g: int) -> str:
        return _str(self._lib.jg_LGrpName(self._handle(), _int(g)))

    def LayStat(self, g: int, l: int) -> int:
        return int(self._lib.jg_LayStat(self._handle(), _int(g), _int(l)))

    def LayName(self, g: int, l: int) -> str:
        return _str(self._lib.jg_LayName(self._handle(), _int(g), _int(l)))

    @property
    def IPointN(self) -> int:
        return int(self._lib.jg_IPointN(self._handle()))

    def IPoint(self, i: int) -> Optional[IndPoint]:
        """Indicated point i (1 to 99), None outside."""
        p = _structs.IndPoint()
        return IndPoint(p) if self._lib.jg_IPoint(self._handle(), _int(i), ctypes.byref(p)) else None

    def Mojisyu(self, i: int) -> Optional[TextSize]:
        """Entry i (1 to 10) of the text-size table, None outside."""
        t = _structs.TextSize()
        return TextSize(t) if self._lib.jg_Mojisyu(self._handle(), _int(i), ctypes.byref(t)) else None

    # ---- The output buffer -------------------------------------------------

    @property
    def t_MemN(self) -> int:
        return int(self._lib.jg_t_MemN(self._handle()))

    def t_Mem(self, i: int) -> str:
        return _str(self._lib.jg_t_Mem(self._handle(), _int(i)))

    def lines(self) -> list[str]:
        """Every command line queued for the host."""
        return [self.t_Mem(i) for i in range(self.t_MemN)]
