"""The Python package against the C library: the bundled examples recoloured
give jgtool replay's bytes; every record reads as jgtool dump has it and stays
valid after other calls; wrong arguments raise; the read hook is told."""
import dataclasses
import errno
import glob
import json
import os
import subprocess
import sys

import pytest

import jwwgaibu

ROOT = os.environ["PELNO_SOURCE_DIR"]
JGTOOL = os.environ["JGTOOL"]
FILES = sorted(glob.glob(os.path.join(ROOT, "examples", "*", "JWC_TEMP.TXT"))
               + glob.glob(os.path.join(ROOT, "fuzz", "corpus", "fuzz_reader", "*.txt")))
DATA = ("file=D:\\図面\\平面図1.dat\r\nhk 30\r\nhp1 10 20\r\nlg2\r\nlgn名前\r\n"
        "ly3\r\nlyn壁\r\n0 0 100 0\r\nci 5 6 7\r\nch 1 2 1 0 \"あいう\r\n").encode("utf-8-sig")


@pytest.fixture
def jg():
    with jwwgaibu.TJGdata() as drawing:
        assert drawing.OpenTempData(DATA)
        yield drawing


@pytest.mark.parametrize("src", [f for f in FILES if "examples" in f])
def test_recolour_gives_jgtools_bytes(src, tmp_path):
    ours, ref = tmp_path / "ours.txt", tmp_path / "ref.txt"
    drawing = jwwgaibu.TJGdata()
    assert drawing.OpenTempFile(src)
    drawing.S_Init()
    drawing.S_EntAll(-1, -1, 5, -1, -1, -1, -1, 0)
    assert drawing.SaveTempFile(ours)
    subprocess.run([JGTOOL, "replay", "--col", "5", "--output", str(ref), src], check=True,
                   stdin=subprocess.DEVNULL)
    assert ours.read_bytes() == ref.read_bytes()


@pytest.mark.parametrize("src", FILES)
def test_every_record_reads_as_jgtool_dump_has_it(src):
    dump = json.loads(subprocess.run([JGTOOL, "dump", src], check=True, capture_output=True).stdout)
    drawing = jwwgaibu.TJGdata()
    assert drawing.OpenTempFile(src)
    arrays = {name: drawing.records(name) for name in jwwgaibu.KINDS.values()}
    assert drawing.EntN == len(dump["Entities"])
    for entry in dump["Entities"]:
        name = jwwgaibu.KINDS[entry["yn"]]
        assert dataclasses.asdict(arrays[name][entry["no"]]) == entry["ent"]
        assert dataclasses.asdict(drawing.record(name, entry["no"])) == entry["ent"]


def test_records_and_texts_stay_valid_after_other_calls(jg):
    text = jg.record("EntText", 0)
    texts = jg.records("EntText")
    line = jg.record("EntLine", 0)
    assert (jg.LGrpName(2), jg.LayName(2, 3)) == ("名前", "壁")
    jg.A_Text(0, 0, 0, 1, 0, "ほか")
    jg.DataInit()
    jg.close()
    assert (text.st, text.fo, texts[0].st) == ("あいう", "<ＭＳ ゴシック>", "あいう")
    assert (line.x2, line.att.LGrp, line.att.Lay) == (100.0, 2, 3)


def test_context_and_output_buffer(jg):
    assert jg.MojiCode and jg.Jikukaku == 30.0 and jg.ZumenFile == "D:\\図面\\平面図1.dat"
    point = jg.IPoint(1)
    assert point is not None and (point.flg, point.x, point.y) == (True, 10.0, 20.0)
    assert [jg.EntNo(i)[0] for i in range(jg.EntN)] == [1, 2, 4]
    assert jg.Cur.LGrp == 2 and jg.Area == (0.0, 0.0, 0.0, 0.0) and jg.RGB(1) == 0
    assert (jg.LGrpStat(2), jg.LayStat(2, 3)) == (jg.LGrpStat(2), jg.LayStat(2, 3))
    jg.S_Init()
    jg.S_Col(3, 0)
    jg.S_Text(0, 0, 0, 1, 0, "日本語")
    assert jg.lines() == ["lc3", "ch 0 0 1 0 \"日本語"]


def test_transforms_change_every_entity_and_keep_the_points(jg):
    assert jg.MoveAll(1, 2) == 0 and jg.RotateAll(1, 2, 90) == 0
    assert jg.ScaleAll(1, 2, 2) == 0 and jg.MirrorAll(1, 0, 1, 1) == 0
    assert jg.ScaleAll(0, 0, 0) == jg.EntN == 3
    line, circle, text = jg.record("EntLine", 0), jg.record("EntCirc", 0), jg.record("EntText", 0)
    assert (line.x2, line.y2, circle.cr, text.st) == (1.0, 202.0, 14.0, "あいう")
    assert (text.x2, text.y2) == (0.0, 1.0)
    point = jg.IPoint(1)
    assert point is not None and (point.x, point.y) == (10.0, 20.0)
    with pytest.raises(TypeError):
        jg.MoveAll("1", 0)


def test_out_of_range_answers_empty_or_raises(jg):
    assert jg.EntNo(99) == (0, 0) and jg.IPoint(100) is None and jg.t_Mem(7) == "" and jg.LayName(16, 0) == ""
    with pytest.raises(IndexError):
        jg.record("EntLine", 5)
    with pytest.raises(KeyError):
        jg.records("Lines")


@pytest.mark.parametrize("call, error", [
    (lambda d: d.S_Comment(b"\x93\xfa"), TypeError),
    (lambda d: d.S_Comment("a\0b"), ValueError),
    (lambda d: d.S_Lay(2 ** 40), OverflowError),
    (lambda d: d.S_Lay("5"), TypeError),
    (lambda d: d.S_Line(0, 0, "1", 1), TypeError),
])
def test_wrong_arguments_raise(jg, call, error):
    with pytest.raises(error):
        call(jg)
    assert jg.t_MemN == 0


def test_loading_another_library_or_none_raises(tmp_path):
    with pytest.raises(RuntimeError, match="loaded from"):
        jwwgaibu.load(str(tmp_path / "other.so"))


def test_paths_may_be_str_bytes_or_path_like(tmp_path):
    drawing = jwwgaibu.TJGdata()
    drawing.SendMem("lc3")
    # The last one named in code page 932 bytes, as a shared drive may name it.
    for path in (tmp_path / "a.txt", str(tmp_path / "b.txt"), os.fsencode(tmp_path) + b"/\x90\x7d.txt"):
        assert drawing.SaveAnswerFile(path)
        assert open(path, "rb").read() == b"lc3\r\n"


def test_last_error_says_why_a_file_operation_failed(tmp_path):
    drawing = jwwgaibu.TJGdata()
    assert drawing.LastError() is None
    assert not drawing.OpenTempFile(tmp_path / "missing.txt")
    error = drawing.LastError()
    assert isinstance(error, OSError) and error.errno == errno.ENOENT and error.strerror
    assert not drawing.SaveTempFile(tmp_path / "no" / "a.txt")
    assert drawing.LastError().errno == errno.ENOENT
    assert drawing.SaveAnswerFile(tmp_path / "a.txt") and drawing.LastError() is None


def test_read_hook_is_told_and_replacements_counted():
    told = []
    drawing = jwwgaibu.TJGdata()
    drawing.SetReadHook(lambda line, reason: told.append((line, reason)))
    assert drawing.OpenTempData(b"hk 0\r\nzzz\r\nch 0 0 1 0 \"\x81\r\n")
    assert told == [(2, "unknown record")]
    assert (drawing.ReadReplacements().count, drawing.ReadReplacements().line) == (1, 3)
    drawing.SetReadHook(None)
    assert drawing.OpenTempData(b"zzz\r\n") and len(told) == 1


def test_version():
    assert jwwgaibu.version().count(".") == 2


def run_example(name, *args):
    return subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "..", "examples", name), *args],
                          check=True, capture_output=True, text=True).stdout


def test_the_readmes_examples_run_as_shown(tmp_path):
    readme = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()
    for name in ("list_texts.py", "recolour.py", "frame.py"):
        code = open(os.path.join(os.path.dirname(__file__), "..", "examples", name), encoding="utf-8").read()
        assert code in readme, f"README shows another {name}"
    basic = os.path.join(ROOT, "examples", "basic", "JWC_TEMP.TXT")
    assert run_example("list_texts.py", basic) == "0-0 '': Pelno example\n"
    answer = tmp_path / "JWC_TEMP.TXT"
    answer.write_bytes(open(basic, "rb").read())
    run_example("recolour.py", str(answer), "5")
    assert b"lc5\r\n" in answer.read_bytes() and b"lc2" not in answer.read_bytes()
    answer.write_bytes(b"hp1 0 0\r\nhp2 40 30\r\n")
    run_example("frame.py", str(answer))
    assert answer.read_bytes().split(b"\r\n")[:8] == [b"lg0", b"ly0", b"lc5", b"lt1", b"0 0 40 0", b"40 0 40 30",
                                                     b"40 30 0 30", b"0 30 0 0"]
    assert answer.read_bytes().endswith("ch 0 0 1 0 \"枠\r\n".encode("cp932"))
