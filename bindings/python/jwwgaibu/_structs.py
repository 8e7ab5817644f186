"""The C interface's record structures, as ctypes lays them out."""
from __future__ import annotations

import ctypes

_I, _D, _S = ctypes.c_int, ctypes.c_double, ctypes.c_char_p


def _doubles(*names: str) -> list[tuple[str, type]]:
    return [(n, _D) for n in names]


class Attr(ctypes.Structure):
    _fields_ = [(n, _I) for n in ("IPNo", "LGrp", "Lay", "Col", "Ltp", "Wid", "Attr")]


class Line(ctypes.Structure):
    _fields_ = [("att", Attr), ("CrvNo", _I)] + _doubles("x1", "y1", "x2", "y2")


class Circle(ctypes.Structure):
    _fields_ = [("att", Attr)] + _doubles("cx", "cy", "cr")


class Arc(ctypes.Structure):
    _fields_ = [("att", Attr)] + _doubles("cx", "cy", "cr", "sa", "ea", "he", "ka")


class Text(ctypes.Structure):
    _fields_ = ([("att", Attr), ("no", _I), ("cc", _I), ("cn", _I)]
                + _doubles("mw", "mh", "md", "x1", "y1", "x2", "y2") + [("fo", _S), ("st", _S)])


class Point(ctypes.Structure):
    _fields_ = [("att", Attr)] + _doubles("px", "py")


class Mark(ctypes.Structure):
    _fields_ = [("att", Attr)] + _doubles("px", "py", "bai", "ang") + [("cod", _I)]


class Dim(ctypes.Structure):
    _fields_ = [("att", Attr), ("lin", Line), ("txt", Text)]


class Block(ctypes.Structure):
    _fields_ = [("att", Attr)] + _doubles("px", "py") + [("nam", _S)]


class Solid2(ctypes.Structure):
    _fields_ = [("att", Attr), ("Color", _I)] + _doubles("x1", "y1", "x2", "y2")


class Solid3(ctypes.Structure):
    _fields_ = [("att", Attr), ("Color", _I)] + _doubles("x1", "y1", "x2", "y2", "x3", "y3")


class Solid4(ctypes.Structure):
    _fields_ = [("att", Attr), ("Color", _I)] + _doubles("x1", "y1", "x2", "y2", "x3", "y3", "x4", "y4")


class SolidC(ctypes.Structure):
    _fields_ = [("att", Attr), ("Color", _I)] + _doubles("cx", "cy", "cr", "he", "ka", "sa", "da") + [("fl", _I)]


class SolidD(ctypes.Structure):
    _fields_ = [("att", Attr), ("Color", _I)] + _doubles("cx", "cy", "cr", "he", "ka", "sa", "da", "ri")


class IndPoint(ctypes.Structure):
    _fields_ = [("flg", _I), ("x", _D), ("y", _D), ("sta", _I)]


class TextSize(ctypes.Structure):
    _fields_ = _doubles("MjsW", "MjsH", "MjsD") + [("MjsC", _I)]


class Current(ctypes.Structure):
    _fields_ = ([(n, _I) for n in ("LGrp", "Lay", "Col", "Ltp", "Wid", "Mjs")]
                + _doubles("MjsW", "MjsH", "MjsD") + [("MjsC", _I), ("Font", _S)])
