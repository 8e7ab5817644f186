"""Records as plain Python objects: copies of the library's, which stay valid
however the object that gave them changes or goes."""
from __future__ import annotations

import ctypes
from dataclasses import dataclass
from typing import Any, Iterator, Sequence, TypeVar, Union, overload

from . import _structs as s


@dataclass(slots=True)
class Attr:
    IPNo: int
    LGrp: int
    Lay: int
    Col: int
    Ltp: int
    Wid: int
    Attr: int


@dataclass(slots=True)
class Line:
    att: Attr
    CrvNo: int
    x1: float
    y1: float
    x2: float
    y2: float


@dataclass(slots=True)
class Circle:
    att: Attr
    cx: float
    cy: float
    cr: float


@dataclass(slots=True)
class Arc:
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
    att: Attr
    px: float
    py: float


@dataclass(slots=True)
class Mark:
    att: Attr
    px: float
    py: float
    bai: float
    ang: float
    cod: int


@dataclass(slots=True)
class Dim:
    att: Attr
    lin: Line
    txt: Text


@dataclass(slots=True)
class Block:
    att: Attr
    px: float
    py: float
    nam: str


@dataclass(slots=True)
class Solid2:
    att: Attr
    Color: int
    x1: float
    y1: float
    x2: float
    y2: float


@dataclass(slots=True)
class Solid3:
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


Record = Union[Line, Circle, Arc, Text, Point, Mark, Dim, Block, Solid2, Solid3, Solid4, SolidC, SolidD]

# Each array: its kind in the entity index, its C structure and its record.
ARRAYS: dict[str, tuple[int, type[ctypes.Structure], type[Any]]] = {
    "EntLine": (1, s.Line, Line), "EntCirc": (2, s.Circle, Circle), "EntArc": (3, s.Arc, Arc),
    "EntText": (4, s.Text, Text), "EntPnt": (5, s.Point, Point), "EntMark": (6, s.Mark, Mark),
    "EntDim": (7, s.Dim, Dim), "EntBlk": (8, s.Block, Block), "EntSld2": (9, s.Solid2, Solid2),
    "EntSld3": (10, s.Solid3, Solid3), "EntSld4": (11, s.Solid4, Solid4), "EntSldC": (12, s.SolidC, SolidC),
    "EntSldE": (13, s.SolidC, SolidC), "EntSldO": (14, s.SolidD, SolidD), "EntSldG": (15, s.SolidD, SolidD),
}
# The name of each kind's array, as the entity index gives the kind.
KINDS: dict[int, str] = {kind: name for name, (kind, _, _) in ARRAYS.items()}

# How many texts a record of each C structure carries (jg_RecordTexts).
TEXTS: dict[type[ctypes.Structure], int] = {s.Text: 2, s.Dim: 2, s.Block: 1}

_PLAIN: dict[type[ctypes.Structure], type[Any]] = {
    s.Attr: Attr, s.Line: Line, s.Text: Text, s.Dim: Dim,
    **{c: p for _, c, p in ARRAYS.values()},
}


def convert(c: ctypes.Structure, texts: Iterator[bytes]) -> Any:
    """The plain record of a C structure, its texts taken in order from texts
    (UTF-8, as the C interface gives them)."""
    values: list[Any] = []
    for name, kind in c._fields_:
        value = getattr(c, name)
        if kind is ctypes.c_char_p:
            values.append(next(texts).decode("utf-8", "replace"))
        elif isinstance(value, ctypes.Structure):
            values.append(convert(value, texts))
        else:
            values.append(value)
    return _PLAIN[type(c)](*values)


R = TypeVar("R")


class Records(Sequence[R]):
    """Every record of one array, copied in one call; each record becomes a
    plain object when it is taken."""

    def __init__(self, array: ctypes.Array[Any], texts: list[bytes], per: int) -> None:
        self._array = array
        self._texts = texts
        self._per = per

    def __len__(self) -> int:
        return len(self._array)

    @overload
    def __getitem__(self, i: int) -> R: ...

    @overload
    def __getitem__(self, i: slice) -> list[R]: ...

    def __getitem__(self, i: Union[int, slice]) -> Union[R, list[R]]:
        if isinstance(i, slice):
            return [self[k] for k in range(*i.indices(len(self)))]
        if i < 0:
            i += len(self)
        if not 0 <= i < len(self):
            raise IndexError("record index out of range")
        own = iter(self._texts[i * self._per:(i + 1) * self._per])
        record: R = convert(self._array[i], own)
        return record
