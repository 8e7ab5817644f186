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
one JWWGAIBU_C_LIBRARY names, else the one inside this package, else beside
the package, else the system's; load(path) names one.

Each method follows the C++ operation of TJGdata with its name (S_Col that
of TJGdata::S_Col), where the rules are given in full; units are those of the
host's exchange file: coordinates, lengths, radii and text sizes in the
drawing's units, angles in degrees counter-clockwise.
"""
from __future__ import annotations

import ctypes
import os
from types import TracebackType
from typing import Any, Callable, Optional, Union

from . import _structs
from ._library import _READ_HOOK, load
from ._records import (ARRAYS, KINDS, TEXTS, Arc, Attr, Block, Circle, Dim, Line, Mark, Point, Record,
                       Records, Solid2, Solid3, Solid4, SolidC, SolidD, Text)

__all__ = ["TJGdata", "load", "version", "KINDS", "Record", "Records", "Attr", "Line", "Circle", "Arc",
           "Text", "Point", "Mark", "Dim", "Block", "Solid2", "Solid3", "Solid4", "SolidC", "SolidD",
           "TextSize", "IndPoint", "Current", "Replacements"]

## What a path may be: str, bytes (the system's own name) or os.PathLike.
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
        """Copies the entry the C library filled in."""
        ## Character width, in the drawing's units.
        self.MjsW = float(c.MjsW)
        ## Character height, in the drawing's units.
        self.MjsH = float(c.MjsH)
        ## Spacing between characters, in the drawing's units.
        self.MjsD = float(c.MjsD)
        ## Host colour number of the text.
        self.MjsC = int(c.MjsC)


class IndPoint:
    """An indicated point: supplied by the host (flg), where, and its suffix code."""

    __slots__ = ("flg", "x", "y", "sta")

    def __init__(self, c: _structs.IndPoint) -> None:
        """Copies the point the C library filled in."""
        ## True when the host supplied this point.
        self.flg = bool(c.flg)
        ## Its x coordinate, in the drawing's units.
        self.x = float(c.x)
        ## Its y coordinate, in the drawing's units.
        self.y = float(c.y)
        ## Suffix code of its record: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch".
        self.sta = int(c.sta)


class Current:
    """The host's current values."""

    __slots__ = ("LGrp", "Lay", "Col", "Ltp", "Wid", "Mjs", "MjsW", "MjsH", "MjsD", "MjsC", "Font")

    def __init__(self, c: _structs.Current) -> None:
        """Copies the values the C library filled in."""
        ## Layer group, 0 to 15.
        self.LGrp = int(c.LGrp)
        ## Layer, 0 to 15.
        self.Lay = int(c.Lay)
        ## Host colour number.
        self.Col = int(c.Col)
        ## Host line type number.
        self.Ltp = int(c.Ltp)
        ## Host line width.
        self.Wid = int(c.Wid)
        ## Text size number: 1 to 10 an entry of the size table, else free.
        self.Mjs = int(c.Mjs)
        ## Text width, in the drawing's units.
        self.MjsW = float(c.MjsW)
        ## Text height, in the drawing's units.
        self.MjsH = float(c.MjsH)
        ## Spacing between characters, in the drawing's units.
        self.MjsD = float(c.MjsD)
        ## Host colour number of texts.
        self.MjsC = int(c.MjsC)
        ## Font name, "" when the host sent none.
        self.Font = _str(c.Font)


class Replacements:
    """What an answer or a read replaced: how many, the first (a code point),
    and the line it stands in."""

    __slots__ = ("count", "first", "line")

    def __init__(self, count: int, first: int, line: int) -> None:
        """Holds the three values as they are given."""
        ## How many characters (or byte sequences of a read) were replaced.
        self.count = count
        ## The first one's Unicode code point (U+FFFD for a read), 0 for none.
        self.first = first
        ## The 1-based line it stands in (the answer's, or the file's), 0 for none.
        self.line = line


class TJGdata:
    """One drawing exchange object; released by close(), a with block, or when
    it is collected.

    Every method raises ValueError once the object is closed. Arguments
    follow the module's rules: an Integer that is not an int raises TypeError,
    one beyond 32 bits OverflowError; a Double that is not a number raises
    TypeError; a text that is not a str raises TypeError, one holding U+0000
    ValueError. Each method is the C++ operation of the same name
    (TJGdata::S_Col for S_Col), where the rules are given in full.

    Raises MemoryError when the C library cannot make the object, and what
    load() raises when the C library cannot be loaded.
    """

    def __init__(self) -> None:
        """A new object with every field at its initial value."""
        self._h: Optional[int] = None
        self._hook: Any = None
        self._lib = load()
        handle = self._lib.jg_new()
        if not handle:
            raise MemoryError("the C library could not make an object")
        self._h = int(handle)

    def close(self) -> None:
        """Releases the object; a second close does nothing."""
        if self._h:
            self._lib.jg_free(self._h)
            self._h = None

    def __del__(self) -> None:
        """Releases the object when it is collected, unless closed already."""
        if getattr(self, "_h", None):
            self.close()

    def __enter__(self) -> TJGdata:
        """The object itself, released when the with block ends."""
        return self

    def __exit__(self, kind: Optional[type[BaseException]], error: Optional[BaseException],
                 trace: Optional[TracebackType]) -> None:
        """Releases the object (close()); an exception goes on."""
        self.close()

    def _handle(self) -> int:
        if not self._h:
            raise ValueError("the object is closed")
        return self._h

    # ---- Reading and writing ------------------------------------------------

    def OpenTempFile(self, path: PathArg) -> bool:
        """Reads the host's exchange file at path into the model, adding to
        what it holds (DataInit first to start afresh).

        Returns True when the file was read, False when it is missing or
        unreadable (the model as it was; LastError() says why). Raises
        TypeError for a path of another type. C++: TJGdata::OpenTempFile."""
        return bool(self._lib.jg_OpenTempFile(self._handle(), _path(path)) == 1)

    def OpenTempData(self, data: bytes) -> bool:
        """Reads an exchange file's bytes from memory, as OpenTempFile reads
        the file; data is any bytes-like object.

        Returns True when read. Raises TypeError when data is not bytes-like.
        C++: TJGdata::OpenTempData."""
        raw = bytes(data)
        return bool(self._lib.jg_OpenTempData(self._handle(), raw, len(raw)) == 1)

    def SaveTempFile(self, path: PathArg) -> bool:
        """Writes the output buffer as the host's answer at path.

        Returns True when written; on failure (False, LastError() says why)
        no file of that name remains. Raises TypeError for a path of another
        type.
        C++: TJGdata::SaveTempFile."""
        return bool(self._lib.jg_SaveTempFile(self._handle(), _path(path)) == 1)

    def SaveAnswerFile(self, path: PathArg) -> bool:
        """Writes the same bytes as SaveTempFile to any other file.

        Returns True when written; on failure (False, LastError() says why)
        an existing file stays whole. Raises TypeError for a path of another
        type.
        C++: TJGdata::SaveAnswerFile."""
        return bool(self._lib.jg_SaveAnswerFile(self._handle(), _path(path)) == 1)

    def SetReadHook(self, hook: Optional[Callable[[int, str], None]]) -> None:
        """Calls hook(line, reason) for each line the reader ignores or takes only in part.

        line is the line's 1-based number in the file, reason a short English
        text; None removes the hook. C++: TJGdata::SetReadHook."""
        if hook is None:
            self._hook = _READ_HOOK(0)
        else:
            tell = hook
            self._hook = _READ_HOOK(lambda _context, line, reason: tell(int(line), _str(reason)))
        self._lib.jg_SetReadHook(self._handle(), self._hook, None)

    def AnswerReplacements(self) -> Replacements:
        """What the last answer written had to replace: characters its encoding
        lacks ("?" in the ANSI code page, a lone surrogate U+FFFD in UTF-8).
        C++: TJGdata::AnswerReplacements."""
        return self._replacements(self._lib.jg_AnswerReplacements)

    def ReadReplacements(self) -> Replacements:
        """The byte sequences the last read could not decode, each read as
        U+FFFD. C++: TJGdata::ReadReplacements."""
        return self._replacements(self._lib.jg_ReadReplacements)

    def LastError(self) -> Optional[OSError]:
        """Why the last of OpenTempFile, OpenTempData, SaveTempFile and
        SaveAnswerFile failed, as an OSError with the system's error number
        and its description (to print, or to raise); None when it succeeded
        or none has run. C: jg_LastError."""
        text = ctypes.c_char_p()
        number = int(self._lib.jg_LastError(self._handle(), ctypes.byref(text)))
        return OSError(number, _str(text.value)) if number else None

    def _replacements(self, function: Any) -> Replacements:
        first, line = ctypes.c_uint(), ctypes.c_longlong()
        count = int(function(self._handle(), ctypes.byref(first), ctypes.byref(line)))
        return Replacements(count, int(first.value), int(line.value))

    # ---- Commands, setters, builders, replay ------------------------------

    def SendMem(self, s: str) -> None:
        """Appends the command line s to the output buffer unchanged.

        Raises TypeError or ValueError for a bad text. C++: TJGdata::SendMem."""
        self._lib.jg_SendMem(self._handle(), _text(s))

    def StopJwwGaibu(self) -> None:
        """Empties the output buffer; the remembered attributes stay.
        C++: TJGdata::StopJwwGaibu."""
        self._lib.jg_StopJwwGaibu(self._handle())

    def S_Init(self) -> None:
        """Resets the writer's remembered attributes so that the first command
        of each attribute is written: call it after reading and before the
        first command. C++: TJGdata::S_Init."""
        self._lib.jg_S_Init(self._handle())

    def S_Comment(self, s: str) -> None:
        """Queues the comment line "h#" and s.

        Raises TypeError or ValueError for a bad text. C++: TJGdata::S_Comment."""
        self._lib.jg_S_Comment(self._handle(), _text(s))

    def S_Area(self) -> None:
        """Queues "hn" with the area of the host's "hn" record.
        C++: TJGdata::S_Area."""
        self._lib.jg_S_Area(self._handle())

    def S_LGrp(self, lgrp: int) -> None:
        """Queues the layer group lgrp, 0 to 15 (any other writes nothing).

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_LGrp."""
        self._lib.jg_S_LGrp(self._handle(), _int(lgrp))

    def S_Lay(self, lay: int) -> None:
        """Queues the layer lay, 0 to 15 (any other writes nothing).

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_Lay."""
        self._lib.jg_S_Lay(self._handle(), _int(lay))

    def S_Col(self, col: int, mode: int) -> None:
        """Queues the line colour: col a host colour number, or with mode 1 a
        position in the settings dialog's colour list.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_Col."""
        self._lib.jg_S_Col(self._handle(), _int(col), _int(mode))

    def S_Ltp(self, ltp: int, mode: int) -> None:
        """Queues the line type: ltp a host line type number, or with mode 1 a
        position in the line-type list.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_Ltp."""
        self._lib.jg_S_Ltp(self._handle(), _int(ltp), _int(mode))

    def S_Wid(self, wid: int) -> None:
        """Queues the line width wid, 0 to 30000 (-1 the host's current width),
        when the host's file carried widths.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_Wid."""
        self._lib.jg_S_Wid(self._handle(), _int(wid))

    def S_Mjs(self, mjs: int, mw: float, mh: float, md: float, col: int, mode: int) -> None:
        """Queues the text size: mjs 1 to 10 an entry of the host's table, 0 the
        free size of width mw, height mh, spacing md and colour col (with mode 1
        a colour-list position), any other the host's current size.

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::S_Mjs."""
        self._lib.jg_S_Mjs(self._handle(), _int(mjs), _double(mw), _double(mh), _double(md), _int(col),
                           _int(mode))

    def S_Mbs(self, mbs: int) -> None:
        """Queues the text base-point code mbs, 0 to 8.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_Mbs."""
        self._lib.jg_S_Mbs(self._handle(), _int(mbs))

    def S_Font(self, fnt: str) -> None:
        """Queues the font fnt; "" or "<>" means the host's current font.

        Raises TypeError or ValueError for a bad text. C++: TJGdata::S_Font."""
        self._lib.jg_S_Font(self._handle(), _text(fnt))

    def S_PCol(self, col: int, mode: int) -> None:
        """Queues the colour of points and marks, col and mode as for S_Col.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_PCol."""
        self._lib.jg_S_PCol(self._handle(), _int(col), _int(mode))

    def S_SCol(self, col: int) -> None:
        """Queues the solid colour as the RGB value col (r + 256 g + 65536 b);
        the line colour becomes 10.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_SCol."""
        self._lib.jg_S_SCol(self._handle(), _int(col))

    def S_SColRGB(self, r: int, g: int, b: int) -> None:
        """Queues the solid colour from its components r, g and b; the line
        colour stays.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_SColRGB."""
        self._lib.jg_S_SColRGB(self._handle(), _int(r), _int(g), _int(b))

    def S_Attr(self, att: int) -> None:
        """Queues the attribute bits of the next entity (bit 0 "z1" .. bit 4 "z5").

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_Attr."""
        self._lib.jg_S_Attr(self._handle(), _int(att))

    def S_Attr5(self, at1: int, at2: int, at3: int, at4: int, at5: int) -> None:
        """As S_Attr, the five bits as flags, each non-zero for on.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_Attr."""
        self._lib.jg_S_Attr5(self._handle(), _int(at1), _int(at2), _int(at3), _int(at4), _int(at5))

    # Each entity command drops degenerate geometry, and geometry with a
    # coordinate, size or angle that is not finite, silently.

    def S_Line(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """Queues a line from (x1, y1) to (x2, y2).

        Raises TypeError for a bad Double. C++: TJGdata::S_Line."""
        self._lib.jg_S_Line(self._handle(), _double(x1), _double(y1), _double(x2), _double(y2))

    def S_PLineStart(self) -> None:
        """Queues "pl", which opens a polyline group. C++: TJGdata::S_PLineStart."""
        self._lib.jg_S_PLineStart(self._handle())

    def S_PLineEnd(self) -> None:
        """Queues "#", which closes a polyline group. C++: TJGdata::S_PLineEnd."""
        self._lib.jg_S_PLineEnd(self._handle())

    def S_PLineSet(self, px1: float, py1: float, px2: float, py2: float) -> None:
        """Adds the segment from (px1, py1) to (px2, py2) to the polyline buffer.

        Raises TypeError for a bad Double. C++: TJGdata::S_PLineSet."""
        self._lib.jg_S_PLineSet(self._handle(), _double(px1), _double(py1), _double(px2), _double(py2))

    def S_PLine(self) -> None:
        """Sends the polyline buffer: one bare line, or "pl", its lines and "#".
        C++: TJGdata::S_PLine."""
        self._lib.jg_S_PLine(self._handle())

    def S_PLineReset(self) -> None:
        """Empties the polyline buffer. C++: TJGdata::S_PLineReset."""
        self._lib.jg_S_PLineReset(self._handle())

    def S_Ten(self, x: float, y: float) -> None:
        """Queues a point at (x, y).

        Raises TypeError for a bad Double. C++: TJGdata::S_Ten."""
        self._lib.jg_S_Ten(self._handle(), _double(x), _double(y))

    def S_Mark(self, x: float, y: float, bai: float, ang: float, cod: int) -> None:
        """Queues a mark at (x, y): scale factor bai (zero: 1), angle ang, mark
        code cod (-7 to 11; any other -3).

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::S_Mark."""
        self._lib.jg_S_Mark(self._handle(), _double(x), _double(y), _double(bai), _double(ang), _int(cod))

    def S_Circle(self, x: float, y: float, r: float) -> None:
        """Queues a circle: centre (x, y), radius r.

        Raises TypeError for a bad Double. C++: TJGdata::S_Circle."""
        self._lib.jg_S_Circle(self._handle(), _double(x), _double(y), _double(r))

    def S_Arc(self, x: float, y: float, r: float, sa: float, ea: float, h: float, ka: float) -> None:
        """Queues an arc: centre (x, y), radius r, start and end angles sa and
        ea, flattening ratio h (1 for a circular arc), tilt angle ka.

        Raises TypeError for a bad Double. C++: TJGdata::S_Arc."""
        self._lib.jg_S_Arc(self._handle(), _double(x), _double(y), _double(r), _double(sa), _double(ea),
                           _double(h), _double(ka))

    def S_Text(self, no: int, x1: float, y1: float, x2: float, y2: float, m: str) -> None:
        """Queues the text m of kind no (0 to 9): start point (x1, y1),
        direction (x2, y2).

        Raises TypeError, OverflowError or ValueError for a bad argument.
        C++: TJGdata::S_Text."""
        self._lib.jg_S_Text(self._handle(), _int(no), _double(x1), _double(y1), _double(x2), _double(y2),
                            _text(m))

    def S_Dim(self, lx1: float, ly1: float, lx2: float, ly2: float, tx1: float, ty1: float, tx2: float,
              ty2: float, m: str) -> None:
        """Queues a dimension: its line from (lx1, ly1) to (lx2, ly2) and its
        text m (blank: the line's length) at (tx1, ty1) along (tx2, ty2).

        Raises TypeError or ValueError for a bad argument. C++: TJGdata::S_Dim."""
        self._lib.jg_S_Dim(self._handle(), _double(lx1), _double(ly1), _double(lx2), _double(ly2),
                           _double(tx1), _double(ty1), _double(tx2), _double(ty2), _text(m))

    def S_Solid2(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """Queues a solid of two corners, in order.

        Raises TypeError for a bad Double. C++: TJGdata::S_Solid2."""
        self._lib.jg_S_Solid2(self._handle(), _double(x1), _double(y1), _double(x2), _double(y2))

    def S_Solid3(self, x1: float, y1: float, x2: float, y2: float, x3: float, y3: float) -> None:
        """Queues a solid of three corners, in order.

        Raises TypeError for a bad Double. C++: TJGdata::S_Solid3."""
        self._lib.jg_S_Solid3(self._handle(), _double(x1), _double(y1), _double(x2), _double(y2),
                              _double(x3), _double(y3))

    def S_Solid4(self, x1: float, y1: float, x2: float, y2: float, x3: float, y3: float, x4: float,
                 y4: float) -> None:
        """Queues a solid of four corners, in order.

        Raises TypeError for a bad Double. C++: TJGdata::S_Solid4."""
        self._lib.jg_S_Solid4(self._handle(), _double(x1), _double(y1), _double(x2), _double(y2),
                              _double(x3), _double(y3), _double(x4), _double(y4))

    def S_SolidC(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                 cod: int) -> None:
        """Queues a circular solid "sc": centre (x, y), radius r, flattening
        ratio h, tilt angle ka, start angle sa, angle span da and the host's
        code cod (0, 5, 100 or -1).

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::S_SolidC."""
        self._lib.jg_S_SolidC(self._handle(), _double(x), _double(y), _double(r), _double(h), _double(ka),
                              _double(sa), _double(da), _int(cod))

    def S_SolidD(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                 cod: int) -> None:
        """Queues a circular solid "se", as S_SolidC (cod 0 or 100).

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::S_SolidD."""
        self._lib.jg_S_SolidD(self._handle(), _double(x), _double(y), _double(r), _double(h), _double(ka),
                              _double(sa), _double(da), _int(cod))

    def S_SolidO(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                 ri: float) -> None:
        """Queues a ring solid "so": as S_SolidC, with the inner radius ri
        (below r) instead of a code.

        Raises TypeError for a bad Double. C++: TJGdata::S_SolidO."""
        self._lib.jg_S_SolidO(self._handle(), _double(x), _double(y), _double(r), _double(h), _double(ka),
                              _double(sa), _double(da), _double(ri))

    def S_SolidG(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                 ri: float) -> None:
        """Queues a ring solid "sg", as S_SolidO.

        Raises TypeError for a bad Double. C++: TJGdata::S_SolidG."""
        self._lib.jg_S_SolidG(self._handle(), _double(x), _double(y), _double(r), _double(h), _double(ka),
                              _double(sa), _double(da), _double(ri))

    # The attribute setters change the remembered attributes without output;
    # the builders store an entity with them in the model (degenerate input,
    # or a value that is not finite, stores nothing).

    def A_LGrp(self, lgrp: int) -> None:
        """Sets the layer group, 0 to 15 (any other keeps the previous one).

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_LGrp."""
        self._lib.jg_A_LGrp(self._handle(), _int(lgrp))

    def A_Lay(self, lay: int) -> None:
        """Sets the layer, 0 to 15 (any other keeps the previous one).

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_Lay."""
        self._lib.jg_A_Lay(self._handle(), _int(lay))

    def A_Col(self, col: int, mode: int) -> None:
        """Sets the line colour, col and mode as for S_Col; aCol becomes its RGB.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_Col."""
        self._lib.jg_A_Col(self._handle(), _int(col), _int(mode))

    def A_Ltp(self, ltp: int, mode: int) -> None:
        """Sets the line type, ltp and mode as for S_Ltp.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_Ltp."""
        self._lib.jg_A_Ltp(self._handle(), _int(ltp), _int(mode))

    def A_Wid(self, wid: int) -> None:
        """Sets the line width, 0 to 30000 (-1 the host's; any other 0).

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_Wid."""
        self._lib.jg_A_Wid(self._handle(), _int(wid))

    def A_Mjs(self, mjs: int, mw: float, mh: float, md: float, col: int, mode: int) -> None:
        """Sets the text size, the arguments as for S_Mjs.

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::A_Mjs."""
        self._lib.jg_A_Mjs(self._handle(), _int(mjs), _double(mw), _double(mh), _double(md), _int(col),
                           _int(mode))

    def A_Mbs(self, mbs: int) -> None:
        """Sets the text base-point code, 0 to 8 (any other 0).

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_Mbs."""
        self._lib.jg_A_Mbs(self._handle(), _int(mbs))

    def A_Font(self, fnt: str) -> None:
        """Sets the font; "" or "<>" means the host's current font.

        Raises TypeError or ValueError for a bad text. C++: TJGdata::A_Font."""
        self._lib.jg_A_Font(self._handle(), _text(fnt))

    def A_PCol(self, col: int, mode: int) -> None:
        """Sets the colour of points and marks, col and mode as for S_Col.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_PCol."""
        self._lib.jg_A_PCol(self._handle(), _int(col), _int(mode))

    def A_SCol(self, col: int) -> None:
        """Sets the solid colour as the RGB value col; the line colour stays.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_SCol."""
        self._lib.jg_A_SCol(self._handle(), _int(col))

    def A_SColRGB(self, r: int, g: int, b: int) -> None:
        """Sets the solid colour from its components r, g and b.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_SColRGB."""
        self._lib.jg_A_SColRGB(self._handle(), _int(r), _int(g), _int(b))

    def A_Attr(self, att: int) -> None:
        """Sets the attribute bits 0 to 4 ("z1" to "z5") of every entity built
        afterwards.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::A_Attr."""
        self._lib.jg_A_Attr(self._handle(), _int(att))

    def A_Line(self, ax1: float, ay1: float, ax2: float, ay2: float) -> None:
        """Stores a line from (ax1, ay1) to (ax2, ay2).

        Raises TypeError for a bad Double. C++: TJGdata::A_Line."""
        self._lib.jg_A_Line(self._handle(), _double(ax1), _double(ay1), _double(ax2), _double(ay2))

    def A_Ten(self, ax: float, ay: float) -> None:
        """Stores a point at (ax, ay) in the point colour.

        Raises TypeError for a bad Double. C++: TJGdata::A_Ten."""
        self._lib.jg_A_Ten(self._handle(), _double(ax), _double(ay))

    def A_Mark(self, ax: float, ay: float, abai: float, aang: float, acod: int) -> None:
        """Stores a mark at (ax, ay) in the point colour: scale factor abai
        (zero: 1), angle aang, code acod (-7 to 11; any other -3).

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::A_Mark."""
        self._lib.jg_A_Mark(self._handle(), _double(ax), _double(ay), _double(abai), _double(aang), _int(acod))

    def A_Circle(self, ax: float, ay: float, ar: float) -> None:
        """Stores a circle: centre (ax, ay), radius ar.

        Raises TypeError for a bad Double. C++: TJGdata::A_Circle."""
        self._lib.jg_A_Circle(self._handle(), _double(ax), _double(ay), _double(ar))

    def A_Arc(self, ax: float, ay: float, ar: float, asa: float, aea: float, ah: float, aka: float) -> None:
        """Stores an arc: centre (ax, ay), radius ar, start and end angles asa
        and aea, flattening ratio ah (zero: 1), tilt angle aka.

        Raises TypeError for a bad Double. C++: TJGdata::A_Arc."""
        self._lib.jg_A_Arc(self._handle(), _double(ax), _double(ay), _double(ar), _double(asa), _double(aea),
                           _double(ah), _double(aka))

    def A_Text(self, ano: int, ax1: float, ay1: float, ax2: float, ay2: float, am: str) -> None:
        """Stores the text am of kind ano (0 to 9) at (ax1, ay1) along
        (ax2, ay2), with the text size, base point and font set.

        Raises TypeError, OverflowError or ValueError for a bad argument.
        C++: TJGdata::A_Text."""
        self._lib.jg_A_Text(self._handle(), _int(ano), _double(ax1), _double(ay1), _double(ax2), _double(ay2),
                            _text(am))

    def A_Dim(self, lx1: float, ly1: float, lx2: float, ly2: float, tx1: float, ty1: float, tx2: float,
              ty2: float, m: str) -> None:
        """Stores a dimension, the arguments as for S_Dim.

        Raises TypeError or ValueError for a bad argument. C++: TJGdata::A_Dim."""
        self._lib.jg_A_Dim(self._handle(), _double(lx1), _double(ly1), _double(lx2), _double(ly2),
                           _double(tx1), _double(ty1), _double(tx2), _double(ty2), _text(m))

    def A_Solid2(self, ax1: float, ay1: float, ax2: float, ay2: float) -> None:
        """Stores a solid of two corners, in order, in the solid colour.

        Raises TypeError for a bad Double. C++: TJGdata::A_Solid2."""
        self._lib.jg_A_Solid2(self._handle(), _double(ax1), _double(ay1), _double(ax2), _double(ay2))

    def A_Solid3(self, ax1: float, ay1: float, ax2: float, ay2: float, ax3: float, ay3: float) -> None:
        """Stores a solid of three corners, in order, in the solid colour.

        Raises TypeError for a bad Double. C++: TJGdata::A_Solid3."""
        self._lib.jg_A_Solid3(self._handle(), _double(ax1), _double(ay1), _double(ax2), _double(ay2),
                              _double(ax3), _double(ay3))

    def A_Solid4(self, ax1: float, ay1: float, ax2: float, ay2: float, ax3: float, ay3: float, ax4: float,
                 ay4: float) -> None:
        """Stores a solid of four corners, in order, in the solid colour.

        Raises TypeError for a bad Double. C++: TJGdata::A_Solid4."""
        self._lib.jg_A_Solid4(self._handle(), _double(ax1), _double(ay1), _double(ax2), _double(ay2),
                              _double(ax3), _double(ay3), _double(ax4), _double(ay4))

    def A_SolidC(self, ax: float, ay: float, ar: float, ah: float, aka: float, asa: float, ada: float,
                 acod: int) -> None:
        """Stores a circular solid "sc" in the solid colour, the arguments as
        for S_SolidC.

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::A_SolidC."""
        self._lib.jg_A_SolidC(self._handle(), _double(ax), _double(ay), _double(ar), _double(ah), _double(aka),
                              _double(asa), _double(ada), _int(acod))

    def A_SolidD(self, ax: float, ay: float, ar: float, ah: float, aka: float, asa: float, ada: float,
                 acod: int) -> None:
        """Stores a circular solid "se" in the solid colour, the arguments as
        for S_SolidD.

        Raises TypeError or OverflowError for a bad argument. C++: TJGdata::A_SolidD."""
        self._lib.jg_A_SolidD(self._handle(), _double(ax), _double(ay), _double(ar), _double(ah), _double(aka),
                              _double(asa), _double(ada), _int(acod))

    def A_SolidO(self, ax: float, ay: float, ar: float, ah: float, aka: float, asa: float, ada: float,
                 ari: float) -> None:
        """Stores a ring solid "so" in the solid colour, the arguments as for
        S_SolidO.

        Raises TypeError for a bad Double. C++: TJGdata::A_SolidO."""
        self._lib.jg_A_SolidO(self._handle(), _double(ax), _double(ay), _double(ar), _double(ah), _double(aka),
                              _double(asa), _double(ada), _double(ari))

    def A_SolidG(self, ax: float, ay: float, ar: float, ah: float, aka: float, asa: float, ada: float,
                 ari: float) -> None:
        """Stores a ring solid "sg" in the solid colour, the arguments as for
        S_SolidG.

        Raises TypeError for a bad Double. C++: TJGdata::A_SolidG."""
        self._lib.jg_A_SolidG(self._handle(), _double(ax), _double(ay), _double(ar), _double(ah), _double(aka),
                              _double(asa), _double(ada), _double(ari))

    def S_EntAll(self, a1: int, a2: int, a3: int, a4: int, a5: int, a6: int, a7: int, a8: int) -> None:
        """Sends every stored entity but block inserts back as commands, with
        the overrides a1 layer group, a2 layer (outside 0 to 15 keeps), a3
        colour, a4 line type, a5 width, a6 text colour, a7 base-point code (-1
        keeps), a8 the solids' RGB value when a3 is 10.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_EntAll."""
        self._lib.jg_S_EntAll(self._handle(), _int(a1), _int(a2), _int(a3), _int(a4), _int(a5), _int(a6),
                              _int(a7), _int(a8))

    def S_EntAllp(self, a1: int, a2: int, a3: int, a4: int, a5: int, a6: int, a7: int, a8: int) -> None:
        """As S_EntAll, the lines of each curve sent as one polyline group after
        everything else.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::S_EntAllp."""
        self._lib.jg_S_EntAllp(self._handle(), _int(a1), _int(a2), _int(a3), _int(a4), _int(a5), _int(a6),
                               _int(a7), _int(a8))

    def DataInit(self) -> None:
        """Gives every field its initial value again, the RGB table excepted:
        the model and the output buffer are empty. C++: TJGdata::DataInit."""
        self._lib.jg_DataInit(self._handle())

    # ---- Transforms --------------------------------------------------------
    # Each changes every stored entity in place (the indicated points stay) and
    # returns how many were left as they were because their result would not
    # be finite: all of them for a factor or a line that cannot be used.

    def MoveAll(self, dx: float, dy: float) -> int:
        """Moves every entity by (dx, dy).

        Returns how many entities were left as they were. Raises TypeError for
        a bad Double. C++: TJGdata::MoveAll."""
        return int(self._lib.jg_MoveAll(self._handle(), _double(dx), _double(dy)))

    def RotateAll(self, cx: float, cy: float, degrees: float) -> int:
        """Turns every entity by degrees counter-clockwise about (cx, cy).

        Returns how many entities were left as they were. Raises TypeError for
        a bad Double. C++: TJGdata::RotateAll."""
        return int(self._lib.jg_RotateAll(self._handle(), _double(cx), _double(cy), _double(degrees)))

    def ScaleAll(self, cx: float, cy: float, factor: float) -> int:
        """Scales every entity by a positive factor about (cx, cy).

        Returns how many entities were left as they were (all of them for a
        factor that is not positive and finite). Raises TypeError for a bad
        Double. C++: TJGdata::ScaleAll."""
        return int(self._lib.jg_ScaleAll(self._handle(), _double(cx), _double(cy), _double(factor)))

    def MirrorAll(self, x1: float, y1: float, x2: float, y2: float) -> int:
        """Mirrors every entity about the line through two points that do not coincide.

        The line runs through (x1, y1) and (x2, y2). Returns how many entities
        were left as they were (all of them when the points coincide). Raises
        TypeError for a bad Double. C++: TJGdata::MirrorAll."""
        return int(self._lib.jg_MirrorAll(self._handle(), _double(x1), _double(y1), _double(x2), _double(y2)))

    # ---- The model ---------------------------------------------------------

    @property
    def EntN(self) -> int:
        """The number of entries of the entity index. C++: TJGdata::EntN."""
        return int(self._lib.jg_EntN(self._handle()))

    def EntNo(self, i: int) -> tuple[int, int]:
        """Index entry i as (kind, position in that kind's array).

        i runs from 0 to EntN - 1; (0, 0) outside. The kind names its array
        through KINDS. Raises TypeError or OverflowError for a bad Integer.
        C++: TJGdata::EntNo."""
        kind, no = ctypes.c_int(), ctypes.c_int()
        self._lib.jg_EntNo(self._handle(), _int(i), ctypes.byref(kind), ctypes.byref(no))
        return int(kind.value), int(no.value)

    def EntKindN(self, kind: int) -> int:
        """The number of entities of one kind (1 to 15, as KINDS names them),
        0 for any other kind.

        Raises TypeError or OverflowError for a bad Integer. C++: the counts
        TJGdata::EntLineN to EntSldGN."""
        return int(self._lib.jg_EntKindN(self._handle(), _int(kind)))

    def records(self, name: str, first: int = 0, count: Optional[int] = None) -> Records[Any]:
        """Every record of one array ("EntLine" ... "EntSldG"), or count of them
        from first, copied in one call.

        Fewer at the array's end, none for a negative first. Raises KeyError
        for a name that is no array's. C++: the arrays TJGdata::EntLine to
        EntSldG."""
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
        """Record no of one array, as a plain object; IndexError outside the array.

        Raises KeyError for a name that is no array's, TypeError or
        OverflowError for a bad Integer."""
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
        """True when the file was read as UTF-8 (the answer is then UTF-8).
        C++: TJGdata::MojiCode."""
        return bool(self._lib.jg_MojiCode(self._handle()) == 1)

    @property
    def Jikukaku(self) -> float:
        """The axis angle in degrees ("hk"). C++: TJGdata::Jikukaku."""
        return float(self._lib.jg_Jikukaku(self._handle()))

    @property
    def ZumenFile(self) -> str:
        """The host's drawing file ("file="), "" when none.
        C++: TJGdata::ZumenFile."""
        return _str(self._lib.jg_ZumenFile(self._handle()))

    @property
    def ZumenXsize(self) -> float:
        """The sheet's width in millimetres ("hzs"). C++: TJGdata::ZumenXsize."""
        return float(self._lib.jg_ZumenXsize(self._handle()))

    @property
    def ZumenYsize(self) -> float:
        """The sheet's height in millimetres ("hzs"). C++: TJGdata::ZumenYsize."""
        return float(self._lib.jg_ZumenYsize(self._handle()))

    @property
    def Zusun(self) -> bool:
        """True when the file held a "bz" record. C++: TJGdata::Zusun."""
        return bool(self._lib.jg_Zusun(self._handle()))

    @property
    def WidF(self) -> bool:
        """True when the file carried an "lw" record. C++: TJGdata::WidF."""
        return bool(self._lib.jg_WidF(self._handle()))

    @property
    def Area(self) -> tuple[float, float, float, float]:
        """The area of the host's "hn" record as (x1, y1, x2, y2).
        C++: TJGdata::AreaX1 to AreaY2."""
        values = [ctypes.c_double() for _ in range(4)]
        self._lib.jg_Area(self._handle(), *[ctypes.byref(v) for v in values])
        return (float(values[0].value), float(values[1].value), float(values[2].value), float(values[3].value))

    @property
    def Cur(self) -> Current:
        """The host's current values. C++: TJGdata::CurLGrp to CurFont."""
        c = _structs.Current()
        self._lib.jg_Cur(self._handle(), ctypes.byref(c))
        return Current(c)

    def RGB(self, i: int) -> int:
        """The "hrgb" value of colour i (1 to 356), 0 outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::RGB."""
        return int(self._lib.jg_RGB(self._handle(), _int(i)))

    @property
    def aCol(self) -> int:
        """The RGB value of the colour A_Col, A_Mjs or A_PCol last chose.
        C++: TJGdata::aCol."""
        return int(self._lib.jg_aCol(self._handle()))

    @property
    def aSCol(self) -> int:
        """The RGB value of the solid colour A_SCol or A_SColRGB last chose.
        C++: TJGdata::aSCol."""
        return int(self._lib.jg_aSCol(self._handle()))

    def LGrpScale(self, g: int) -> float:
        """The scale of layer group g (0 to 15, "hs"), 0 outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::LGrpScale."""
        return float(self._lib.jg_LGrpScale(self._handle(), _int(g)))

    def LGrpStat(self, g: int) -> int:
        """The state of layer group g (0 to 15, its "lg" record), 0 outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::LGrpStat."""
        return int(self._lib.jg_LGrpStat(self._handle(), _int(g)))

    def LGrpName(self, g: int) -> str:
        """The name of layer group g (0 to 15, "lgn"), "" outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::LGrpName."""
        return _str(self._lib.jg_LGrpName(self._handle(), _int(g)))

    def LayStat(self, g: int, l: int) -> int:
        """The state of layer l (0 to 15) of group g (its "ly" record), 0
        outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::LayStat."""
        return int(self._lib.jg_LayStat(self._handle(), _int(g), _int(l)))

    def LayName(self, g: int, l: int) -> str:
        """The name of layer l (0 to 15) of group g ("lyn"), "" outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::LayName."""
        return _str(self._lib.jg_LayName(self._handle(), _int(g), _int(l)))

    @property
    def IPointN(self) -> int:
        """The number of indicated-point records accepted. C++: TJGdata::IPointN."""
        return int(self._lib.jg_IPointN(self._handle()))

    def IPoint(self, i: int) -> Optional[IndPoint]:
        """Indicated point i (1 to 99), None outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::IPoints."""
        p = _structs.IndPoint()
        return IndPoint(p) if self._lib.jg_IPoint(self._handle(), _int(i), ctypes.byref(p)) else None

    def Mojisyu(self, i: int) -> Optional[TextSize]:
        """Entry i (1 to 10) of the text-size table, None outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::Mojisyu."""
        t = _structs.TextSize()
        return TextSize(t) if self._lib.jg_Mojisyu(self._handle(), _int(i), ctypes.byref(t)) else None

    # ---- The output buffer -------------------------------------------------

    @property
    def t_MemN(self) -> int:
        """The number of command lines queued for the host. C++: TJGdata::t_MemN."""
        return int(self._lib.jg_t_MemN(self._handle()))

    def t_Mem(self, i: int) -> str:
        """Command line i (0 to t_MemN - 1), "" outside.

        Raises TypeError or OverflowError for a bad Integer. C++: TJGdata::t_Mem."""
        return _str(self._lib.jg_t_Mem(self._handle(), _int(i)))

    def lines(self) -> list[str]:
        """Every command line queued for the host."""
        return [self.t_Mem(i) for i in range(self.t_MemN)]
