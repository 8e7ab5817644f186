"""Records as plain Python objects: copies of the library's, which stay valid
however the object that gave them changes or goes.

The package jwwgaibu gives each of them under its own name (jwwgaibu.Line).
Angles are in degrees counter-clockwise, coordinates, lengths and radii in
the drawing's units; each record's fields are those of the C++ record it
copies (Line of TJwwEntLine, and so on).
"""
from __future__ import annotations

import ctypes
from dataclasses import dataclass
from typing import Any, Iterator, Sequence, TypeVar, Union, overload

from . import _structs as s


@dataclass(slots=True)
class Attr:
    """Attributes common to all entities: IPNo the indicated-point number
    from a preceding "hhp" (0 none), LGrp the layer group and Lay the layer (0
    to 15), Col the host colour number, Ltp the host line type number, Wid the
    host line width, Attr the bits 0 to 4 from "z1" to "z5". C++: TJwwEntAttr."""

    IPNo: int
    LGrp: int
    Lay: int
    Col: int
    Ltp: int
    Wid: int
    Attr: int


@dataclass(slots=True)
class Line:
    """A line (EntLine): attributes att, curve group number CrvNo (0 for
    none), start point (x1, y1) and end point (x2, y2). C++: TJwwEntLine."""

    att: Attr
    CrvNo: int
    x1: float
    y1: float
    x2: float
    y2: float


@dataclass(slots=True)
class Circle:
    """A circle (EntCirc): attributes att, centre (cx, cy) and radius cr.
    C++: TJwwEntCircle."""

    att: Attr
    cx: float
    cy: float
    cr: float


@dataclass(slots=True)
class Arc:
    """An arc (EntArc): attributes att, centre (cx, cy), radius cr, start and
    end angles sa and ea, flattening ratio he (1 for a circular arc) and tilt
    angle ka. C++: TJwwEntArc."""

    att: Attr
    cx: float
    cy: float
    cr: float
    sa: float
    ea: float
    he: float
    ka: float


@dataclass(slots=True)
class Text:
    """A text (EntText), or a dimension's: attributes att, text kind no (0
    to 9), base-point code cc (0 to 8), text size number cn (1 to 10 an entry
    of the size table, else free), character width mw, height mh and spacing
    md, start point (x1, y1), direction (x2, y2), font name fo and the string
    st. C++: TJwwEntText."""

    att: Attr
    no: int
    cc: int
    cn: int
    mw: float
    mh: float
    md: float
    x1: float
    y1: float
    x2: float
    y2: float
    fo: str
    st: str


@dataclass(slots=True)
class Point:
    """A point (EntPnt): attributes att and the point (px, py).
    C++: TJwwEntPnt."""

    att: Attr
    px: float
    py: float


@dataclass(slots=True)
class Mark:
    """A mark (EntMark): attributes att, the point (px, py), scale factor
    bai, angle ang and mark code cod (-7 to 11). C++: TJwwEntMark."""

    att: Attr
    px: float
    py: float
    bai: float
    ang: float
    cod: int


@dataclass(slots=True)
class Dim:
    """A dimension (EntDim): attributes att, its line lin (a Line) and its
    text txt (a Text). C++: TJwwEntDim."""

    att: Attr
    lin: Line
    txt: Text


@dataclass(slots=True)
class Block:
    """A block insert (EntBlk), read but never written: attributes att,
    insertion point (px, py) and block name nam. C++: TJwwEntBlk."""

    att: Attr
    px: float
    py: float
    nam: str


@dataclass(slots=True)
class Solid2:
    """A solid of two corners (EntSld2): attributes att, Color the RGB value
    r + 256 g + 65536 b (sent when att.Col is 10), corners (x1, y1) and
    (x2, y2) in order. C++: TJwwEntSld2."""

    att: Attr
    Color: int
    x1: float
    y1: float
    x2: float
    y2: float


@dataclass(slots=True)
class Solid3:
    """A solid of three corners (EntSld3): as Solid2, with the third corner
    (x3, y3). C++: TJwwEntSld3."""

    att: Attr
    Color: int
    x1: float
    y1: float
    x2: float
    y2: float
    x3: float
    y3: float


@dataclass(slots=True)
class Solid4:
    """A solid of four corners (EntSld4): as Solid3, with the fourth corner
    (x4, y4). C++: TJwwEntSld4."""

    att: Attr
    Color: int
    x1: float
    y1: float
    x2: float
    y2: float
    x3: float
    y3: float
    x4: float
    y4: float


@dataclass(slots=True)
class SolidC:
    """A circular solid, "sc" (EntSldC) or "se" (EntSldE): attributes att,
    RGB value Color, centre (cx, cy), radius cr, flattening ratio he, tilt
    angle ka, start angle sa, angle span da and the solid's code fl.
    C++: TJwwEntSldC."""

    att: Attr
    Color: int
    cx: float
    cy: float
    cr: float
    he: float
    ka: float
    sa: float
    da: float
    fl: int


@dataclass(slots=True)
class SolidD:
    """A ring solid, "so" (EntSldO) or "sg" (EntSldG): as SolidC, with the
    inner radius ri (below cr) instead of a code. C++: TJwwEntSldD."""

    att: Attr
    Color: int
    cx: float
    cy: float
    cr: float
    he: float
    ka: float
    sa: float
    da: float
    ri: float


## Any one of the record classes, as TJGdata.record gives it.
Record = Union[Line, Circle, Arc, Text, Point, Mark, Dim, Block, Solid2, Solid3, Solid4, SolidC, SolidD]

# Each array: its kind in the entity index, its C structure and its record.
ARRAYS: dict[str, tuple[int, type[ctypes.Structure], type[Any]]] = {
    "EntLine": (1, s.Line, Line), "EntCirc": (2, s.Circle, Circle), "EntArc": (3, s.Arc, Arc),
    "EntText": (4, s.Text, Text), "EntPnt": (5, s.Point, Point), "EntMark": (6, s.Mark, Mark),
    "EntDim": (7, s.Dim, Dim), "EntBlk": (8, s.Block, Block), "EntSld2": (9, s.Solid2, Solid2),
    "EntSld3": (10, s.Solid3, Solid3), "EntSld4": (11, s.Solid4, Solid4), "EntSldC": (12, s.SolidC, SolidC),
    "EntSldE": (13, s.SolidC, SolidC), "EntSldO": (14, s.SolidD, SolidD), "EntSldG": (15, s.SolidD, SolidD),
}
## The name of each kind's array, as the entity index gives the kind
## (TJGdata.EntNo): KINDS[1] is "EntLine", and so on to KINDS[15], "EntSldG".
KINDS = {kind: name for name, (kind, _, _) in ARRAYS.items()}

# How many texts a record of each C structure carries (jg_RecordTexts).
TEXTS: dict[type[ctypes.Structure], int] = {s.Text: 2, s.Dim: 2, s.Block: 1}

_PLAIN: dict[type[ctypes.Structure], type[Any]] = {
    s.Attr: Attr, s.Line: Line, s.Text: Text, s.Dim: Dim,
    **{c: p for _, c, p in ARRAYS.values()},
}


def _convert(c: ctypes.Structure, texts: Iterator[bytes]) -> Any:
    """The plain record of a C structure, its texts taken in order from texts
    (UTF-8, as the C interface gives them)."""
    values: list[Any] = []
    for name, kind in c._fields_:
        value = getattr(c, name)
        if kind is ctypes.c_char_p:
            values.append(next(texts).decode("utf-8", "replace"))
        elif isinstance(value, ctypes.Structure):
            values.append(_convert(value, texts))
        else:
            values.append(value)
    return _PLAIN[type(c)](*values)


## The record class of a Records sequence.
R = TypeVar("R")


class Records(Sequence[R]):
    """Every record of one array, copied in one call; each record becomes a
    plain object when it is taken."""

    def __init__(self, array: ctypes.Array[Any], texts: list[bytes], per: int) -> None:
        """Holds the C records of array and their texts, per of them to each
        record, in order (TJGdata.records makes one)."""
        self._array = array
        self._texts = texts
        self._per = per

    def __len__(self) -> int:
        """The number of records."""
        return len(self._array)

    @overload
    def __getitem__(self, i: int) -> R:
        """Record i as a plain object."""

    @overload
    def __getitem__(self, i: slice) -> list[R]:
        """The records the slice i selects, as a list of plain objects."""

    def __getitem__(self, i: Union[int, slice]) -> Union[R, list[R]]:
        """Record i as a plain object (a negative i counts from the end), or
        the list of those a slice selects; IndexError outside."""
        if isinstance(i, slice):
            return [self[k] for k in range(*i.indices(len(self)))]
        if i < 0:
            i += len(self)
        if not 0 <= i < len(self):
            raise IndexError("record index out of range")
        own = iter(self._texts[i * self._per:(i + 1) * self._per])
        record: R = _convert(self._array[i], own)
        return record
