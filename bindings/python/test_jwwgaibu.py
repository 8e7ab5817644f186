"""The Python module against the C library: every bundled example recoloured
through S_EntAll gives the bytes of jgtool replay; the model and the output
buffer read back; bad handles and indexes answer empty."""
import glob
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jwwgaibu  # noqa: E402

EXAMPLES = os.environ["PELNO_EXAMPLES_DIR"]
JGTOOL = os.environ["JGTOOL"]


class Replay(unittest.TestCase):
    def test_recolour_gives_jgtools_bytes(self):
        inputs = sorted(glob.glob(os.path.join(EXAMPLES, "*", "JWC_TEMP.TXT")))
        self.assertTrue(inputs)
        with tempfile.TemporaryDirectory() as tmp:
            for src in inputs:
                with self.subTest(example=src):
                    ours, ref = os.path.join(tmp, "ours.txt"), os.path.join(tmp, "ref.txt")
                    jg = jwwgaibu.TJGdata()
                    self.assertTrue(jg.OpenTempFile(src))
                    jg.S_Init()
                    jg.S_EntAll(-1, -1, 5, -1, -1, -1, -1, 0)
                    self.assertTrue(jg.SaveTempFile(ours))
                    subprocess.run([JGTOOL, "replay", "--col", "5", "--output", ref, src],
                                   check=True, stdin=subprocess.DEVNULL)
                    with open(ours, "rb") as f, open(ref, "rb") as g:
                        self.assertEqual(f.read(), g.read())


class Model(unittest.TestCase):
    DATA = ("file=D:\\図面\\平面図1.dat\r\nhk 30\r\nhp1 10 20\r\nlg2\r\nlgn名前\r\n"
            "ly3\r\nlyn壁\r\n0 0 100 0\r\nci 5 6 7\r\nch 1 2 1 0 \"あいう\r\n").encode("utf-8-sig")

    def setUp(self):
        self.jg = jwwgaibu.TJGdata()
        self.assertTrue(self.jg.OpenTempData(self.DATA))

    def test_context_and_records(self):
        jg = self.jg
        self.assertTrue(jg.MojiCode)
        self.assertEqual(jg.ZumenFile, "D:\\図面\\平面図1.dat")
        self.assertEqual(jg.Jikukaku, 30.0)
        p = jg.IPoint(1)
        self.assertEqual((p.flg, p.x, p.y), (1, 10.0, 20.0))
        self.assertEqual(jg.EntN, 3)
        self.assertEqual([jg.EntNo(i)[0] for i in range(3)], [1, 2, 4])
        line = jg.record("EntLine", 0)
        self.assertEqual((line.x2, line.att.LGrp, line.att.Lay), (100.0, 2, 3))
        self.assertEqual(jg.record("EntCirc", 0).cr, 7.0)
        self.assertEqual(jg.record("EntText", 0).st.decode(), "あいう")
        self.assertEqual((jg.LGrpName(2), jg.LayName(2, 3)), ("名前", "壁"))

    def test_commands_fill_the_output_buffer(self):
        jg = self.jg
        jg.S_Init()
        jg.S_Col(3, 0)
        jg.S_Text(0, 0, 0, 1, 0, "日本語")
        self.assertEqual([jg.t_Mem(i) for i in range(jg.t_MemN)],
                         ["lc3", "ch 0 0 1 0 \"日本語"])

    def test_out_of_range_answers_empty(self):
        jg = self.jg
        self.assertEqual(jg.EntNo(99), (0, 0))
        self.assertEqual(jg.EntNo(-1), (0, 0))
        self.assertIsNone(jg.record("EntLine", 5))
        self.assertIsNone(jg.IPoint(100))
        self.assertEqual(jg.t_Mem(7), "")
        self.assertEqual(jg.LayName(16, 0), "")


class Handles(unittest.TestCase):
    def test_null_and_released_handles_do_nothing(self):
        lib = jwwgaibu.load()
        self.assertEqual(lib.jg_EntN(None), 0)
        self.assertEqual(lib.jg_OpenTempFile(None, b"x"), 0)
        jg = lib.jg_new()
        lib.jg_free(jg)
        lib.jg_S_Line(jg, 0, 0, 1, 1)
        self.assertEqual(lib.jg_t_MemN(jg), 0)
        lib.jg_free(jg)
        self.assertEqual(lib.jg_t_Mem(12345, 0), b"")

    def test_version(self):
        self.assertRegex(jwwgaibu.version(), r"^\d+\.\d+\.\d+$")


if __name__ == "__main__":
    unittest.main()
