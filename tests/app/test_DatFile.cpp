// Reading and writing the settings file through the form's own routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "Platform.h"
#include "Unit1.h"
#include "scratch_run.h"

namespace {

using app_test::Dat;

// Checks how a form loads and saves its settings file: which line fills which field, what a
// missing, odd or damaged file leaves in the fields, and which bytes a save produces. Each test
// gets a fresh scratch folder and a form whose DatFile points into it, then writes bytes or sets
// fields, calls OpenDatFile or SaveDatFile, and compares the two sides. The form keeps its state
// between calls, and several tests rely on that by loading and saving with the same object.
class DatFileTest : public testing::Test {
 protected:
  DatFileTest() : form(u"", {}) { form.DatFile = platform::FromFsPath(folder.Dir() / "pelno.dat"); }

  void WriteDat(const std::string& bytes) { folder.Write("pelno.dat", bytes); }

  // Declared before the form, so the folder is there first and is destroyed last.
  app_test::ScratchFolder folder;
  TForm1 form;
};

TEST_F(DatFileTest, ValuesAreReadLineByLine) {
  // The order is Left, Top, LastPx, LastPy, col, ltp, wid, the number of presets, then one preset
  // per line. A leading $ marks hexadecimal, so $10 gives 16.
  WriteDat(Dat({"-12", "$10", "1E-5", "-2.5", "265", "50", "0", "2", "C=1 L=2 W=3", "abc"}));

  form.OpenDatFile();

  EXPECT_EQ(form.Left, -12);
  EXPECT_EQ(form.Top, 16);
  EXPECT_EQ(form.LastPx, 1e-5);
  EXPECT_EQ(form.LastPy, -2.5);
  EXPECT_EQ(form.col, 265);
  EXPECT_EQ(form.ltp, 50);
  EXPECT_EQ(form.wid, 0);
  EXPECT_EQ(form.ListBox1.Items, (std::vector<std::u16string>{u"C=1 L=2 W=3", u"abc"}));
}

TEST_F(DatFileTest, LinesThatAreNoNumbersReadAsZero) {
  // Seven lines, one per field, and no preset count. The blank after the 7 is enough to spoil the
  // number, and an empty line that is present gives wid 0, not its default of -1.
  WriteDat("x\r\n 7 \r\n1,5\r\n\r\n3.0\r\n-\r\n\r\n");

  form.OpenDatFile();

  EXPECT_EQ(form.Left, 0);
  EXPECT_EQ(form.Top, 0);
  EXPECT_EQ(form.LastPx, 0.0);
  EXPECT_EQ(form.LastPy, 0.0);
  EXPECT_EQ(form.col, 0);
  EXPECT_EQ(form.ltp, 0);
  EXPECT_EQ(form.wid, 0);
  EXPECT_TRUE(form.ListBox1.Items.empty());
}

TEST_F(DatFileTest, EachLoadStartsFromTheDefaults) {
  // Stale values, so that a load which merely skipped absent lines would show up below.
  form.Left = 1;
  form.Top = 2;
  form.LastPx = 3;
  form.col = 4;
  form.ListBox1.Items = {u"old"};
  form.ListBox1.SetItemIndex(0);

  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"no file", ""}, Case{"only a mark", app_test::kBom}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder.Dir() / "pelno.dat");
    // Empty bytes stand for no file at all; the other case is a file that exists but has no lines
    // after its mark.
    if (!c.bytes.empty()) WriteDat(c.bytes);

    form.OpenDatFile();

    EXPECT_EQ(form.Left, 50);
    EXPECT_EQ(form.Top, 50);
    EXPECT_EQ(form.LastPx, 0.0);
    EXPECT_EQ(form.LastPy, 0.0);
    EXPECT_EQ(form.col, 0);
    EXPECT_EQ(form.ltp, 0);
    EXPECT_EQ(form.wid, -1);
    EXPECT_TRUE(form.ListBox1.Items.empty());
    EXPECT_EQ(form.ListBox1.ItemIndex(), -1);
  }
}

TEST_F(DatFileTest, ALastBreakOpensNoLine) {
  // The count line says 0, yet both presets are expected: the list is taken from the lines that
  // follow, not from the count. Bare line feeds serve as breaks here.
  WriteDat("1\n2\n3\n4\n5\n6\n7\n0\nkept\nalso\n");

  form.OpenDatFile();

  EXPECT_EQ(form.ListBox1.Items, (std::vector<std::u16string>{u"kept", u"also"}));
}

// A U+0000 would cut the text short: such a file cannot be taken whole. It is
// kept under the first free name of pelno.dat.bad, .bad2 ..., never over an
// older one, the run takes the defaults, and the file is written anew.
TEST_F(DatFileTest, ADamagedFileIsKeptAsideAndWrittenAnew) {
  // The explicit lengths carry the bytes past the first zero, where a plain C string would end.
  // The second literal is split so that a zero byte followed by the digit 0 is not read as one
  // octal escape.
  const std::string cases[] = {
      std::string("1\n2\n3\n4\n5\n6\n7\n0\nkept\nalso\0lost\nlost\n", 35),
      // A UTF-16 file without a mark, read in the ANSI code page.
      std::string("3\0""0\0\r\0\n\0""4\0""0\0\r\0\n\0", 16),
  };
  // Both rounds share one folder, so the second damaged file finds .bad taken and goes to .bad2.
  const char* keptAs[] = {"pelno.dat.bad", "pelno.dat.bad2"};
  for (int n = 0; n < 2; ++n) {
    WriteDat(cases[n]);

    form.OpenDatFile();
    EXPECT_EQ(form.Left, 50);
    EXPECT_TRUE(form.ListBox1.Items.empty());
    // A value unlike the default shows that the new file comes from the form's fields.
    form.LastPx = 99;
    EXPECT_TRUE(form.SaveDatFile());

    EXPECT_EQ(folder.Read(keptAs[n]), cases[n]);
    EXPECT_EQ(folder.Read("pelno.dat"), Dat({"50", "50", "99", "0", "0", "0", "-1", "0"}));
    ASSERT_FALSE(form.Notices().empty());
    EXPECT_EQ(NoticeLine(form.Notices().back()),
              "pelno: the settings file \"" + (folder.Dir() / "pelno.dat").string() +
                  "\" was damaged; it is kept as \"" + (folder.Dir() / keptAs[n]).string() + "\" and written anew");
  }
  EXPECT_EQ(folder.Read("pelno.dat.bad"), cases[0]);
}

// Every allocation of a load and of a save is refused in turn: a file that
// memory cannot take whole is kept as an unreadable one, and a save that runs
// out leaves the file as it was or writes it whole.
TEST_F(DatFileTest, RunningOutOfMemoryLosesNoSettings) {
  const std::string old = Dat({"1", "2", "3", "4", "5", "6", "7", "2", "C=1 L=2 W=3", "C=4 L=5 W=6"});
  // Each round lets one more allocation through than the last, until a load finishes with none
  // refused.
  for (long allowed = 0;; ++allowed) {
    WriteDat(old);
    failing_allocation::RefuseAfter(allowed);
    form.OpenDatFile();
    // Disarmed at once, so that the save and the checks below can allocate freely.
    failing_allocation::Disarm();
    const bool refused = failing_allocation::Refused();
    // After a refused load the form holds defaults; this save must not put them over the intact
    // file.
    form.SaveDatFile();
    if (!refused) {
      EXPECT_EQ(form.ListBox1.Items.size(), 2u);
      break;
    }
    ASSERT_EQ(form.Left, 50) << allowed;
    ASSERT_TRUE(form.ListBox1.Items.empty()) << allowed;
    ASSERT_EQ(folder.Read("pelno.dat"), old) << allowed;
  }
  std::vector<std::string> names = {app_test::kExeName, "pelno.dat"};
  std::sort(names.begin(), names.end());
  // The last round above left the old settings loaded, so changing one field is enough to tell the
  // saved file from the old one.
  form.Left = 9;
  const std::string saved = Dat({"9", "2", "3", "4", "5", "6", "7", "2", "C=1 L=2 W=3", "C=4 L=5 W=6"});
  for (long allowed = 0;; ++allowed) {
    WriteDat(old);
    failing_allocation::RefuseAfter(allowed);
    form.SaveDatFile();
    failing_allocation::Disarm();
    const std::string now = folder.Read("pelno.dat");
    ASSERT_TRUE(now == old || now == saved) << allowed;
    // No temporary or set-aside file may remain, whichever allocation was refused.
    ASSERT_EQ(folder.Names(), names) << allowed;
    if (!failing_allocation::Refused()) {
      EXPECT_EQ(now, saved);
      break;
    }
  }
}

TEST_F(DatFileTest, AFolderNamedLikeTheFileIsNoSettings) {
  std::filesystem::create_directory(folder.Dir() / "pelno.dat");

  form.OpenDatFile();
  form.SaveDatFile();

  EXPECT_EQ(form.Left, 50);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Dir() / "pelno.dat"));
}

TEST_F(DatFileTest, SavedAsUtf8WithAMarkAndCrLfAfterEveryLine) {
  form.Left = -3;
  form.Top = 2000;
  // The sum is slightly more than 0.3 in binary; the file is expected to hold the short form 0.3.
  form.LastPx = 0.1 + 0.2;
  form.LastPy = -1.5e20;
  form.col = 12;
  form.ltp = -1;
  form.wid = -1;
  // The empty preset must keep its own line and be counted, or the next one would move up on
  // loading.
  form.ListBox1.Items = {u"C=12 L=20 W=35", u"", u"線色 W="};

  form.SaveDatFile();

  EXPECT_EQ(folder.Read("pelno.dat"), Dat({"-3", "2000", "0.3", "-1.5E20", "12", "-1", "-1", "3",
                                           "C=12 L=20 W=35", "", "線色 W="}));
}

TEST_F(DatFileTest, WhatIsSavedLoadsBackToTheSameValues) {
  form.Left = 7;
  form.Top = 9;
  form.LastPx = 123456.789;
  form.LastPy = -0.0001;
  form.col = 3;
  form.ltp = 19;
  form.wid = 30000;
  // The last preset lies outside the basic plane: a surrogate pair in memory, four bytes in UTF-8.
  form.ListBox1.Items = {u"a", u"", u"\U0001F600"};
  form.SaveDatFile();

  // A second form, so that no value can survive from the one that saved.
  TForm1 loaded(u"", {});
  loaded.DatFile = form.DatFile;
  loaded.OpenDatFile();

  EXPECT_EQ(loaded.Left, 7);
  EXPECT_EQ(loaded.Top, 9);
  EXPECT_EQ(loaded.LastPx, 123456.789);
  EXPECT_EQ(loaded.LastPy, -0.0001);
  EXPECT_EQ(loaded.col, 3);
  EXPECT_EQ(loaded.ltp, 19);
  EXPECT_EQ(loaded.wid, 30000);
  EXPECT_EQ(loaded.ListBox1.Items, form.ListBox1.Items);
}

}  // namespace
