"""Finding the exchange library's C interface and declaring its functions."""
from __future__ import annotations

import ctypes
import ctypes.util
import os
import sys
from typing import Any, Optional

from . import _structs as s

_NAME = "jwwgaibu.dll" if sys.platform == "win32" else "libjwwgaibu_c.so"
_HERE = os.path.dirname(os.path.abspath(__file__))

_I, _D, _S, _P = ctypes.c_int, ctypes.c_double, ctypes.c_char_p, ctypes.c_void_p
_LL, _U, _Z = ctypes.c_longlong, ctypes.c_uint, ctypes.c_size_t

# The read hook's type: the C interface calls it with the C calling convention.
_READ_HOOK = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p)

# The commands, setters and builders: their argument types after the handle
# ("s" a text, "i" an Integer, "d" a Double).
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

# The other functions: argument types after the handle, and the result.
_QUERIES: dict[str, tuple[list[Any], Any]] = {
    "OpenTempFile": ([_S], _I), "OpenTempData": ([_S, _Z], _I), "SaveTempFile": ([_S], _I),
    "SaveAnswerFile": ([_S], _I), "SetReadHook": ([_READ_HOOK, _P], None),
    "AnswerReplacements": ([ctypes.POINTER(_U), ctypes.POINTER(_LL)], _LL),
    "ReadReplacements": ([ctypes.POINTER(_U), ctypes.POINTER(_LL)], _LL),
    "LastError": ([ctypes.POINTER(_S)], _I),
    "EntN": ([], _I), "EntKindN": ([_I], _I), "t_MemN": ([], _I), "t_Mem": ([_I], _S),
    "EntNo": ([_I, ctypes.POINTER(_I), ctypes.POINTER(_I)], None),
    "Records": ([_I, _I, _I, _P, _Z], _I), "RecordTexts": ([_I, _I, _I, _P, _Z], _Z),
    "MojiCode": ([], _I), "Jikukaku": ([], _D), "ZumenFile": ([], _S), "ZumenXsize": ([], _D),
    "ZumenYsize": ([], _D), "Zusun": ([], _I), "WidF": ([], _I), "RGB": ([_I], _I),
    "aCol": ([], _I), "aSCol": ([], _I), "LGrpScale": ([_I], _D), "LGrpStat": ([_I], _I),
    "LGrpName": ([_I], _S), "LayStat": ([_I, _I], _I), "LayName": ([_I, _I], _S),
    "IPointN": ([], _I), "Mojisyu": ([_I, ctypes.POINTER(s.TextSize)], _I),
    "IPoint": ([_I, ctypes.POINTER(s.IndPoint)], _I), "Cur": ([ctypes.POINTER(s.Current)], _I),
    "Area": ([ctypes.POINTER(_D)] * 4, None),
    "MoveAll": ([_D, _D], _I), "RotateAll": ([_D, _D, _D], _I), "ScaleAll": ([_D, _D, _D], _I),
    "MirrorAll": ([_D, _D, _D, _D], _I),
}

_loaded: Optional[ctypes.CDLL] = None
_loaded_from: Optional[str] = None


def _declare(lib: ctypes.CDLL) -> None:
    lib.jg_new.restype = _P
    lib.jg_new.argtypes = []
    lib.jg_free.argtypes = [_P]
    lib.jg_free.restype = None
    lib.jg_version.restype = _S
    lib.jg_version.argtypes = []
    for name, sig in _COMMANDS.items():
        f = getattr(lib, "jg_" + name)
        f.argtypes = [_P] + [_CTYPES[c] for c in sig]
        f.restype = None
    for name, (args, result) in _QUERIES.items():
        f = getattr(lib, "jg_" + name)
        f.argtypes = [_P, *args]
        f.restype = result


def _candidates(path: Optional[str]) -> list[str]:
    if path is not None:
        return [path]
    found = [os.environ.get("JWWGAIBU_C_LIBRARY", ""), os.path.join(_HERE, _NAME),
             os.path.join(os.path.dirname(_HERE), _NAME)]
    system = ctypes.util.find_library("jwwgaibu_c")
    return [c for c in found if c and os.path.exists(c)] + ([system] if system else [])


def load(path: Optional[str] = None) -> ctypes.CDLL:
    """The C library, loaded once: from path, else JWWGAIBU_C_LIBRARY, else the
    one inside this package or beside it, else the system's. Another path once
    one is loaded is an error.

    Returns the library with every function declared; later calls return the
    same one. Raises RuntimeError for a path other than the one loaded from,
    OSError when no library can be loaded. The package jwwgaibu gives it as
    jwwgaibu.load."""
    global _loaded, _loaded_from
    if _loaded is not None:
        if path is not None and os.path.abspath(path) != _loaded_from:
            raise RuntimeError(f"the jwwgaibu C library is loaded from {_loaded_from} already, not {path}")
        return _loaded
    tried = _candidates(path)
    for candidate in tried:
        try:
            lib = ctypes.CDLL(candidate)
        except OSError:
            continue
        _declare(lib)
        _loaded, _loaded_from = lib, os.path.abspath(candidate)
        return lib
    where = ", ".join(tried) if tried else f"{_NAME} inside the package, beside it or on the system's path"
    raise OSError(f"cannot load the jwwgaibu C library (looked for {where})")
