"""The exchange library from Python, through its C interface (ctypes).

    from jwwgaibu import TJGdata
    jg = TJGdata()
    jg.OpenTempFile("JWC_TEMP.TXT")
    jg.S_Init()
    jg.S_EntAll(-1, -1, 5, -1, -1, -1, -1, -1)
    jg.SaveTempFile("JWC_TEMP.TXT")

Methods keep the library's names and arguments; texts are str. The shared
library is found through load(path), else JWWGAIBU_C_LIBRARY, else beside this
module, else on the system's library path.
"""
import ctypes
import ctypes.util
import os
import sys

__all__ = ["TJGdata", "load", "version", "KINDS"]

# Entity kinds of the index (jg_EntNo), as the name of the array whose record
# record() reads: KINDS[kind] for an entry (kind, no).
KINDS = {
    1: "EntLine", 2: "EntCirc", 3: "EntArc", 4: "EntText", 5: "EntPnt", 6: "EntMark",
    7: "EntDim", 8: "EntBlk", 9: "EntSld2", 10: "EntSld3", 11: "EntSld4", 12: "EntSldC",
    13: "EntSldE", 14: "EntSldO", 15: "EntSldG",
}

_I, _D, _S = ctypes.c_int, ctypes.c_double, ctypes.c_char_p


class _Attr(ctypes.Structure):
    _fields_ = [(n, _I) for n in ("IPNo", "LGrp", "Lay", "Col", "Ltp", "Wid", "Attr")]


def _record(name, fields):
    return type(name, (ctypes.Structure,), {"_fields_": [("att", _Attr)] + fields})


def _doubles(*names):
    return [(n, _D) for n in names]


Line = _record("Line", [("CrvNo", _I)] + _doubles("x1", "y1", "x2", "y2"))
Circle = _record("Circle", _doubles("cx", "cy", "cr"))
Arc = _record("Arc", _doubles("cx", "cy", "cr", "sa", "ea", "he", "ka"))
Text = _record("Text", [("no", _I), ("cc", _I), ("cn", _I)]
               + _doubles("mw", "mh", "md", "x1", "y1", "x2", "y2") + [("fo", _S), ("st", _S)])
Point = _record("Point", _doubles("px", "py"))
Mark = _record("Mark", _doubles("px", "py", "bai", "ang") + [("cod", _I)])
Dim = _record("Dim", [("lin", Line), ("txt", Text)])
Block = _record("Block", _doubles("px", "py") + [("nam", _S)])
Solid2 = _record("Solid2", [("Color", _I)] + _doubles("x1", "y1", "x2", "y2"))
Solid3 = _record("Solid3", [("Color", _I)] + _doubles("x1", "y1", "x2", "y2", "x3", "y3"))
Solid4 = _record("Solid4", [("Color", _I)] + _doubles("x1", "y1", "x2", "y2", "x3", "y3", "x4", "y4"))
SolidC = _record("SolidC", [("Color", _I)] + _doubles("cx", "cy", "cr", "he", "ka", "sa", "da") + [("fl", _I)])
SolidD = _record("SolidD", [("Color", _I)] + _doubles("cx", "cy", "cr", "he", "ka", "sa", "da", "ri"))


class _IndPoint(ctypes.Structure):
    _fields_ = [("flg", _I), ("x", _D), ("y", _D), ("sta", _I)]


class _TextSize(ctypes.Structure):
    _fields_ = [("MjsW", _D), ("MjsH", _D), ("MjsD", _D), ("MjsC", _I)]


class _Current(ctypes.Structure):
    _fields_ = [(n, _I) for n in ("LGrp", "Lay", "Col", "Ltp", "Wid", "Mjs")] + \
        _doubles("MjsW", "MjsH", "MjsD") + [("MjsC", _I), ("Font", _S)]


# The commands, setters and builders: name and argument types after the handle.
# "s" is a text, "i" an Integer, "d" a Double.
_COMMANDS = {
    "SendMem": "s", "StopJwwGaibu": "", "S_Init": "", "S_Comment": "s", "S_Area": "",
    "S_LGrp": "i", "S_Lay": "i", "S_Col": "ii", "S_Ltp": "ii", "S_Wid": "i",
    "S_Mjs": "idddii", "S_Mbs": "i", "S_Font": "s", "S_PCol": "ii", "S_SCol": "i",
    "S_SColRGB": "iii", "S_Attr": "i", "S_Attr5": "iiiii",
    "S_Line": "dddd", "S_PLineStart": "", "S_PLineEnd": "", "S_PLineSet": "dddd",
    "S_PLine": "", "S_PLineReset": "", "S_Ten": "dd", "S_Mark": "ddddi", "S_Circle": "ddd",
    "S_Arc": "ddddddd", "S_Text": "idddds", "S_Dim": "dddddddds", "S_Solid2": "dddd",
    "S_Solid3": "dddddd", "S_Solid4": "dddddddd", "S_SolidC": "dddddddi",
    "S_SolidD": "dddddddi", "S_SolidO": "dddddddd", "S_SolidG": "dddddddd",
    "A_LGrp": "i", "A_Lay": "i", "A_Col": "ii", "A_Ltp": "ii", "A_Wid": "i",
    "A_Mjs": "idddii", "A_Mbs": "i", "A_Font": "s", "A_PCol": "ii", "A_SCol": "i",
    "A_SColRGB": "iii", "A_Attr": "i",
    "A_Line": "dddd", "A_Ten": "dd", "A_Mark": "ddddi", "A_Circle": "ddd", "A_Arc": "ddddddd",
    "A_Text": "idddds", "A_Dim": "dddddddds", "A_Solid2": "dddd", "A_Solid3": "dddddd",
    "A_Solid4": "dddddddd", "A_SolidC": "dddddddi", "A_SolidD": "dddddddi",
    "A_SolidO": "dddddddd", "A_SolidG": "dddddddd",
    "S_EntAll": "iiiiiiii", "S_EntAllp": "iiiiiiii", "DataInit": "",
}
_CTYPES = {"s": _S, "i": _I, "d": _D}

# Record accessors: name and the structure they fill.
_RECORDS = {
    "EntLine": Line, "EntCirc": Circle, "EntArc": Arc, "EntText": Text, "EntPnt": Point,
    "EntMark": Mark, "EntDim": Dim, "EntBlk": Block, "EntSld2": Solid2, "EntSld3": Solid3,
    "EntSld4": Solid4, "EntSldC": SolidC, "EntSldE": SolidC, "EntSldO": SolidD, "EntSldG": SolidD,
}

_lib = None


def load(path=None):
    """Loads the shared library (once) and declares its functions."""
    global _lib
    if _lib is not None:
        return _lib
    here = os.path.dirname(os.path.abspath(__file__))
    name = "jwwgaibu.dll" if sys.platform == "win32" else "libjwwgaibu_c.so"
    candidates = [path, os.environ.get("JWWGAIBU_C_LIBRARY"), os.path.join(here, name),
                  ctypes.util.find_library("jwwgaibu_c")]
    found = next((c for c in candidates if c and (os.path.exists(c) or c == candidates[-1])), None)
    if found is None:
        raise OSError("the jwwgaibu C library was not found (give its path to jwwgaibu.load)")
    lib = ctypes.CDLL(found)
    h = ctypes.c_void_p
    lib.jg_new.restype = h
    lib.jg_new.argtypes = []
    lib.jg_free.argtypes = [h]
    lib.jg_version.restype = _S
    for fn, args in (("jg_OpenTempFile", [h, _S]), ("jg_SaveTempFile", [h, _S]),
                     ("jg_OpenTempData", [h, ctypes.c_char_p, ctypes.c_size_t])):
        getattr(lib, fn).argtypes = args
        getattr(lib, fn).restype = _I
    for name, sig in _COMMANDS.items():
        f = getattr(lib, "jg_" + name)
        f.argtypes = [h] + [_CTYPES[c] for c in sig]
        f.restype = None
    for name, struct in _RECORDS.items():
        f = getattr(lib, "jg_" + name)
        f.argtypes = [h, _I, ctypes.POINTER(struct)]
        f.restype = _I
    for name, args, res in (
            ("EntN", [], _I), ("EntKindN", [_I], _I), ("t_MemN", [], _I), ("t_Mem", [_I], _S),
            ("MojiCode", [], _I), ("Jikukaku", [], _D), ("ZumenFile", [], _S),
            ("ZumenXsize", [], _D), ("ZumenYsize", [], _D), ("Zusun", [], _I), ("WidF", [], _I),
            ("RGB", [_I], _I), ("aCol", [], _I), ("aSCol", [], _I), ("LGrpScale", [_I], _D),
            ("LGrpStat", [_I], _I), ("LGrpName", [_I], _S), ("LayStat", [_I, _I], _I),
            ("LayName", [_I, _I], _S), ("IPointN", [], _I),
            ("Mojisyu", [_I, ctypes.POINTER(_TextSize)], _I),
            ("IPoint", [_I, ctypes.POINTER(_IndPoint)], _I),
            ("Cur", [ctypes.POINTER(_Current)], _I),
            ("EntNo", [_I, ctypes.POINTER(_I), ctypes.POINTER(_I)], None),
            ("Area", [ctypes.POINTER(_D)] * 4, None)):
        f = getattr(lib, "jg_" + name)
        f.argtypes = [h] + args
        f.restype = res
    _lib = lib
    return lib


def version():
    return load().jg_version().decode()


def _text(s):
    return s.encode("utf-8") if isinstance(s, str) else s


def _str(b):
    return (b or b"").decode("utf-8")


class TJGdata:
    """One drawing exchange object; released when garbage-collected or by close()."""

    def __init__(self):
        self._lib = load()
        self._h = self._lib.jg_new()
        if not self._h:
            raise MemoryError("jg_new failed")

    def close(self):
        if self._h:
            self._lib.jg_free(self._h)
            self._h = None

    def __del__(self):
        self.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __getattr__(self, name):
        sig = _COMMANDS.get(name)
        if sig is None:
            raise AttributeError(name)
        f = getattr(self._lib, "jg_" + name)

        def command(*args):
            if len(args) != len(sig):
                raise TypeError(f"{name} takes {len(sig)} arguments")
            f(self._h, *[_text(a) if c == "s" else a for c, a in zip(sig, args)])
        return command

    # Reading and writing
    def OpenTempFile(self, path):
        return self._lib.jg_OpenTempFile(self._h, os.fsencode(path)) == 1

    def OpenTempData(self, data):
        return self._lib.jg_OpenTempData(self._h, bytes(data), len(data)) == 1

    def SaveTempFile(self, path):
        return self._lib.jg_SaveTempFile(self._h, os.fsencode(path)) == 1

    # The model
    @property
    def EntN(self):
        return self._lib.jg_EntN(self._h)

    def EntNo(self, i):
        """Index entry i as (kind, position in that kind's array)."""
        kind, no = _I(), _I()
        self._lib.jg_EntNo(self._h, i, ctypes.byref(kind), ctypes.byref(no))
        return kind.value, no.value

    def EntKindN(self, kind):
        return self._lib.jg_EntKindN(self._h, kind)

    def record(self, name, no):
        """Record no of an array by its name ("EntLine", "EntText", ...), or None."""
        out = _RECORDS[name]()
        return out if getattr(self._lib, "jg_" + name)(self._h, no, ctypes.byref(out)) else None

    # The drawing context
    MojiCode = property(lambda self: self._lib.jg_MojiCode(self._h) == 1)
    Jikukaku = property(lambda self: self._lib.jg_Jikukaku(self._h))
    ZumenFile = property(lambda self: _str(self._lib.jg_ZumenFile(self._h)))
    ZumenXsize = property(lambda self: self._lib.jg_ZumenXsize(self._h))
    ZumenYsize = property(lambda self: self._lib.jg_ZumenYsize(self._h))
    IPointN = property(lambda self: self._lib.jg_IPointN(self._h))

    def LGrpName(self, g):
        return _str(self._lib.jg_LGrpName(self._h, g))

    def LayName(self, g, l):
        return _str(self._lib.jg_LayName(self._h, g, l))

    def IPoint(self, i):
        p = _IndPoint()
        return p if self._lib.jg_IPoint(self._h, i, ctypes.byref(p)) else None

    def Mojisyu(self, i):
        s = _TextSize()
        return s if self._lib.jg_Mojisyu(self._h, i, ctypes.byref(s)) else None

    # The output buffer
    @property
    def t_MemN(self):
        return self._lib.jg_t_MemN(self._h)

    def t_Mem(self, i):
        return _str(self._lib.jg_t_Mem(self._h, i))
