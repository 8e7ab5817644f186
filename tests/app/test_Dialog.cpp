// The settings dialog's rules on the control models: set-up from the settings
// file, OK, Cancel, the close box and the presets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform.h"
#include "Presets.h"
#include "Unit1.h"
#include "scratch_run.h"

namespace {

using app_test::Dat;

// Drives the settings dialog through its handlers and control models, without a real window. Open
// puts a settings file in the scratch folder, builds the form and calls FormShow, which loads the
// file and fills the controls; a test then changes controls, calls button handlers or Close, and
// compares the controls, the stored fields and the file. Two layers matter throughout: what the
// controls show, and the stored choice in col, ltp and wid, which takes over the controls' values
// on OK. The preset tests follow the same path, from a preset's text to the controls and back.
class DialogTest : public testing::Test {
 protected:
  // Opens the dialog of a settings run over the settings file given (none when empty).
  void Open(const std::string& settings) {
    // Empty settings leave the folder as it is: no file in a fresh folder, but a file saved
    // earlier in the same test stays and is loaded again.
    if (!settings.empty()) folder.Write("pelno.dat", settings);
    // The assignment destroys the previous form before FormShow runs on the new one. Loops that
    // reopen without closing need this, since a folder admits one settings window at a time.
    form = std::make_unique<TForm1>(platform::FromFsPath(folder.Dir() / "pelno"),
                                    std::vector<std::u16string>{});
    form->FormShow();
  }
  std::string SavedSettings() const { return folder.Read("pelno.dat"); }

  // Declared before the form, so that the form is destroyed while its folder still exists.
  app_test::ScratchFolder folder;
  std::unique_ptr<TForm1> form;
};

TEST_F(DialogTest, SetUpFillsTheListsAndShowsTheLoadedChoice) {
  Open(Dat({"120", "80", "0", "0", "12", "20", "35", "2", "C=1 L=1 W=", "x"}));

  const TComboBox& colours = form->ComboBox1;
  // 266 is the host's own colour, 9 pen colours and 256 SXF colours, so SXF-n sits at position 9 +
  // n. The size is asserted first because the lines below index into the list.
  ASSERT_EQ(colours.Items.size(), 266u);
  EXPECT_EQ(colours.Items[0], u"現在線色");
  EXPECT_EQ(colours.Items[1], u"線色1");
  EXPECT_EQ(colours.Items[9], u"線色9");
  EXPECT_EQ(colours.Items[10], u"SXF-1");
  EXPECT_EQ(colours.Items[265], u"SXF-256");
  const TComboBox& types = form->ComboBox2;
  // 51 is 1 + 9 + 5 + 4 + 32: the host's own type, the pen types, the random ones, the
  // double-length ones and the SXF ones. SXF-n sits at position 18 + n.
  ASSERT_EQ(types.Items.size(), 51u);
  EXPECT_EQ(types.Items[0], u"現在線種");
  EXPECT_EQ(types.Items[9], u"線種9");
  EXPECT_EQ(types.Items[10], u"ランダム線1");
  EXPECT_EQ(types.Items[14], u"ランダム線5");
  EXPECT_EQ(types.Items[15], u"倍長線種1");
  EXPECT_EQ(types.Items[18], u"倍長線種4");
  EXPECT_EQ(types.Items[19], u"SXF-1");
  EXPECT_EQ(types.Items[50], u"SXF-32");
  EXPECT_EQ(form->ComboBox3.Items, (std::vector<std::u16string>{u"", u"10", u"15", u"20", u"25",
                                                                u"30", u"35", u"40", u"45", u"50",
                                                                u"80", u"100"}));

  // The file's position 12 is SXF-3 among the colours (9 + 3), and 20 is SXF-2 among the types (18
  // + 2).
  EXPECT_EQ(colours.ItemIndex(), 12);
  EXPECT_EQ(colours.Text(), u"SXF-3");
  EXPECT_EQ(types.ItemIndex(), 20);
  EXPECT_EQ(types.Text(), u"SXF-2");
  EXPECT_EQ(form->ComboBox3.Text(), u"35");
  EXPECT_EQ(form->ListBox1.Items, (std::vector<std::u16string>{u"C=1 L=1 W=", u"x"}));
  EXPECT_EQ(form->ListBox1.ItemIndex(), -1);
}

TEST_F(DialogTest, SetUpShowsNoSelectionForPositionsOutsideTheLists) {
  struct Case {
    std::string col, ltp, wid;
    int32_t colIndex, ltpIndex;
    std::u16string width;
  };
  // 266 and 51 are one past the last positions, 265 and 50 the last valid ones. A colour of x
  // reads as 0 and so selects the first entry. A negative width shows as empty text, while 0 and
  // 30001 are shown as numbers although the list has neither.
  const Case cases[] = {
      {"266", "51", "-1", -1, -1, u""},
      {"-1", "-7", "0", -1, -1, u"0"},
      {"265", "50", "-2", 265, 50, u""},
      {"x", "0", "30001", 0, 0, u"30001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col + " " + c.ltp + " " + c.wid);
    Open(Dat({"50", "50", "0", "0", c.col, c.ltp, c.wid, "0"}));
    EXPECT_EQ(form->ComboBox1.ItemIndex(), c.colIndex);
    EXPECT_EQ(form->ComboBox2.ItemIndex(), c.ltpIndex);
    EXPECT_EQ(form->ComboBox3.Text(), c.width);
  }
}

TEST_F(DialogTest, WithoutSettingsTheHostsOwnValuesAreChosen) {
  // No file in the folder, so the defaults apply: positions 0 and 0 pick the host's entries, and a
  // width of -1 shows as empty.
  Open("");

  EXPECT_EQ(form->ComboBox1.Text(), u"現在線色");
  EXPECT_EQ(form->ComboBox2.Text(), u"現在線種");
  EXPECT_EQ(form->ComboBox3.Text(), u"");
  EXPECT_TRUE(form->ListBox1.Items.empty());
}

TEST_F(DialogTest, OkStoresTheListsAndWritesTheSettingsFile) {
  struct Case {
    std::u16string width;
    std::string wid;         // stored
    std::u16string reopened;  // what the next dialog shows
  };
  // Only a truly empty width is stored as -1; a single blank is no number and becomes 0. What
  // reopens can differ from what was typed: -5 is stored as it is but shown as empty, and $1F
  // comes back as 31.
  const Case cases[] = {
      {u"", "-1", u""},       {u"25", "25", u"25"},  {u"abc", "0", u"0"}, {u" 7", "7", u"7"},
      {u"-5", "-5", u""},     {u"1.5", "0", u"0"},   {u"$1F", "31", u"31"}, {u" ", "0", u"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wid);
    Open(Dat({"120", "80", "1.5", "2.5", "0", "0", "-1", "1", "C=0 L=0 W="}));
    form->ComboBox1.SetItemIndex(11);
    form->ComboBox2.SetItemIndex(19);
    form->ComboBox3.SetText(c.width);

    form->Button1Click();

    EXPECT_TRUE(form->Closed());
    EXPECT_EQ(form->col, 11);
    EXPECT_EQ(form->ltp, 19);
    EXPECT_EQ(SavedSettings(),
              Dat({"120", "80", "1.5", "2.5", "11", "19", c.wid, "1", "C=0 L=0 W="}));
    // Passing no settings keeps the file that OK has just written, so this shows the saved width
    // as the next run would.
    Open("");
    EXPECT_EQ(form->ComboBox3.Text(), c.reopened);
  }
}

TEST_F(DialogTest, OkWithNothingSelectedStoresMinusOne) {
  // 300 and 60 lie outside the lists, so nothing is selected. OK then stores the -1 of the empty
  // selection, not the numbers that were loaded.
  Open(Dat({"50", "50", "0", "0", "300", "60", "10", "0"}));

  form->Button1Click();

  EXPECT_EQ(SavedSettings(), Dat({"50", "50", "0", "0", "-1", "-1", "10", "0"}));
}

TEST_F(DialogTest, CancelAndTheCloseBoxKeepTheLoadedChoiceButNotTheOldPresets) {
  using Close = void (*)(TForm1&);
  const Close closes[] = {[](TForm1& f) { f.Button2Click(); }, [](TForm1& f) { f.Close(); }};
  for (Close close : closes) {
    Open(Dat({"120", "80", "3", "4", "5", "6", "7", "2", "keep", "drop"}));
    form->ComboBox1.SetItemIndex(1);
    form->ComboBox2.SetItemIndex(2);
    form->ComboBox3.SetText(u"99");
    // Registers the current controls as C=1 L=2 W=99 behind the two loaded presets; deleting
    // position 1 afterwards removes drop and leaves two.
    form->Button3Click();
    form->ListBox1.SetItemIndex(1);
    form->Button4Click();
    form->Left = 300;
    form->Top = 200;

    close(*form);

    EXPECT_TRUE(form->Closed());
    // The controls were moved to 1, 2 and 99, but without OK the stored choice stays 5, 6 and 7,
    // in the form and in the file.
    EXPECT_EQ(form->col, 5);
    EXPECT_EQ(SavedSettings(),
              Dat({"300", "200", "3", "4", "5", "6", "7", "2", "keep", "C=1 L=2 W=99"}));
  }
}

// Other runs may change the settings file while the dialog is open: each way
// of closing writes its own share over what the file holds by then (OK the
// choice, the presets and the place; Cancel and the close box the place, and
// the presets only where the dialog changed them), or everything the dialog
// holds where no file is left.
TEST_F(DialogTest, ClosingWritesItsOwnShareOverWhatTheFileHoldsByThen) {
  using Close = void (*)(TForm1&);
  // Stands for another run's save. It differs from the dialog's data in the place, the last point,
  // the choice and the presets, so each value in a result shows which side it came from.
  const std::string meanwhile = Dat({"0", "0", "5", "7", "1", "1", "1", "1", "C=1 L=1 W=1"});
  const struct {
    const char* way;
    Close close;
    bool fileGone;
    std::string saved;
  } cases[] = {
      {"OK", [](TForm1& f) { f.Button1Click(); }, false,
       Dat({"300", "200", "5", "7", "9", "6", "7", "1", "C=3 L=2 W=25"})},
      {"Cancel", [](TForm1& f) { f.Button2Click(); }, false,
       Dat({"300", "200", "5", "7", "1", "1", "1", "1", "C=1 L=1 W=1"})},
      {"close box", [](TForm1& f) { f.Close(); }, false,
       Dat({"300", "200", "5", "7", "1", "1", "1", "1", "C=1 L=1 W=1"})},
      {"Cancel after a preset is registered",
       [](TForm1& f) {
         // The preset takes the selected colour 9, though Cancel leaves the file's choice at 1, 1,
         // 1. Once changed, the dialog's whole list replaces the file's, so C=1 L=1 W=1 is gone
         // from the result.
         f.Button3Click();
         f.Button2Click();
       },
       false, Dat({"300", "200", "5", "7", "1", "1", "1", "2", "C=3 L=2 W=25", "C=9 L=6 W=7"})},
      {"Cancel with the file gone", [](TForm1& f) { f.Button2Click(); }, true,
       Dat({"300", "200", "1.5", "2.5", "5", "6", "7", "1", "C=3 L=2 W=25"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    Open(Dat({"120", "80", "1.5", "2.5", "5", "6", "7", "1", "C=3 L=2 W=25"}));
    // Selected but not confirmed: 9 reaches the stored choice with OK alone, while Cancel with the
    // file gone writes the loaded 5.
    form->ComboBox1.SetItemIndex(9);
    form->Left = 300;
    form->Top = 200;
    // Must come after Open, so that the form has loaded its own version before the file is
    // replaced or lost.
    std::filesystem::remove(folder.Dir() / "pelno.dat");
    if (!c.fileGone) folder.Write("pelno.dat", meanwhile);

    c.close(*form);

    EXPECT_TRUE(form->Closed());
    EXPECT_EQ(SavedSettings(), c.saved);
  }
}

// One settings window per folder: a second settings run while the first is
// open ends at once, writing nothing; once the first has closed, another may
// open.
TEST_F(DialogTest, ASecondSettingsRunOfTheFolderEndsWithoutWriting) {
  const std::string settings = Dat({"120", "80", "0", "0", "12", "20", "35", "0"});
  Open(settings);
  TForm1 second(platform::FromFsPath(folder.Dir() / "pelno"), {});

  second.FormShow();
  // FormShow has already turned this run away; closing it again must not write its defaults over
  // the first window's file.
  second.Close();

  EXPECT_TRUE(second.OtherWindowOpen());
  EXPECT_TRUE(second.Closed());
  EXPECT_TRUE(second.Failed());
  EXPECT_EQ(second.JG, nullptr);
  ASSERT_EQ(second.Notices().size(), 1u);
  EXPECT_EQ(NoticeLine(second.Notices()[0]),
            "pelno: the settings of \"" + (folder.Dir() / "").string() + "\" are open in another window");
  EXPECT_EQ(SavedSettings(), settings);

  // Closing the first window frees the folder, which the third run then shows by staying open.
  form->Button2Click();
  TForm1 third(platform::FromFsPath(folder.Dir() / "pelno"), {});
  third.FormShow();
  EXPECT_FALSE(third.OtherWindowOpen());
  EXPECT_FALSE(third.Closed());
}

TEST_F(DialogTest, RegisterAppendsThePresetTextAndKeepsTheSelection) {
  Open(Dat({"50", "50", "0", "0", "12", "20", "35", "1", "C=12 L=20 W=35"}));
  form->ListBox1.SetItemIndex(0);

  // The controls still match the loaded preset, so this adds an equal text: duplicates are kept.
  form->Button3Click();
  form->ComboBox1.SetItemIndex(-1);
  form->ComboBox2.SetItemIndex(-1);
  form->ComboBox3.SetText(u"");
  form->Button3Click();
  // A width is put into the preset as typed, even when it contains the W= mark itself.
  form->ComboBox3.SetText(u"線 W=1");
  form->Button3Click();

  EXPECT_EQ(form->ListBox1.Items,
            (std::vector<std::u16string>{u"C=12 L=20 W=35", u"C=12 L=20 W=35", u"C=-1 L=-1 W=",
                                         u"C=-1 L=-1 W=線 W=1"}));
  EXPECT_EQ(form->ListBox1.ItemIndex(), 0);
  EXPECT_FALSE(form->Closed());
}

TEST_F(DialogTest, DeleteRemovesOnlyASelectedPreset) {
  Open(Dat({"50", "50", "0", "0", "0", "0", "-1", "3", "a", "b", "c"}));

  // Without a selection the handler must leave the list alone.
  form->Button4Click();
  EXPECT_EQ(form->ListBox1.Items.size(), 3u) << "nothing selected";

  form->ListBox1.SetItemIndex(1);
  form->Button4Click();
  EXPECT_EQ(form->ListBox1.Items, (std::vector<std::u16string>{u"a", u"c"}));
  // The selection is cleared after a deletion and does not move to the neighbour, so a second
  // click deletes nothing more.
  EXPECT_EQ(form->ListBox1.ItemIndex(), -1);

  // Only two presets are left, so position 5 points past the end.
  form->ListBox1.SetItemIndex(5);
  form->Button4Click();
  EXPECT_EQ(form->ListBox1.Items.size(), 2u) << "an index outside the list";

  form->ListBox1.Clear();
  form->Button4Click();
  EXPECT_TRUE(form->ListBox1.Items.empty());
}

// A preset's text and what the controls must show once it is chosen; -1 means no selection.
struct PresetCase {
  std::u16string text;
  int32_t colIndex, ltpIndex;
  std::u16string width;
};

class ChoosePreset : public testing::TestWithParam<PresetCase> {};

TEST_P(ChoosePreset, ShowsWhatThePresetHolds) {
  const PresetCase& c = GetParam();
  app_test::ScratchFolder folder;
  TForm1 form(platform::FromFsPath(folder.Dir() / "pelno"), {});
  form.FormShow();
  // Values that no case expects, so a control left untouched by the click is noticed.
  form.ComboBox1.SetItemIndex(7);
  form.ComboBox2.SetItemIndex(7);
  form.ComboBox3.SetText(u"old");
  // Set after FormShow, which fills the list from the file. The tested text comes second, so that
  // reading the first item instead of the selected one would fail.
  form.ListBox1.Items = {u"other", c.text};
  form.ListBox1.SetItemIndex(1);

  form.ListBox1Click();

  EXPECT_EQ(form.ComboBox1.ItemIndex(), c.colIndex);
  EXPECT_EQ(form.ComboBox2.ItemIndex(), c.ltpIndex);
  EXPECT_EQ(form.ComboBox3.Text(), c.width);
  EXPECT_EQ(form.col, 0) << "only OK changes the stored choice";
  EXPECT_EQ(form.wid, -1);
}

// The malformed texts fix exact results. They fit a reading from left to right in which a missing
// mark makes the number before it 0 and drops two characters: abcdef leaves cdef, then ef as the
// width. In C=3 W=25 the missing L= gives colour 0, and the 3 is taken as the type. With repeated
// marks the first ones count, and everything after the first W= is the width, blanks included.
// Positions outside the lists select nothing.
INSTANTIATE_TEST_SUITE_P(
    Presets, ChoosePreset,
    testing::Values(PresetCase{u"C=12 L=20 W=35", 12, 20, u"35"},
                    PresetCase{u"C=3 L=12 W=", 3, 12, u""},
                    PresetCase{u"abcdef", 0, 0, u"ef"},
                    PresetCase{u"C=3 W=25", 0, 3, u"25"},
                    PresetCase{u"C=3 L=12", 3, 0, u""},
                    PresetCase{u"C=3 L=12 W", 3, 0, u" W"},
                    PresetCase{u"", 0, 0, u""},
                    PresetCase{u"C=999 L=51 W=x", -1, -1, u"x"},
                    PresetCase{u"C=-1 L=-1 W=", -1, -1, u""},
                    PresetCase{u"C=$A L=x13 W= 5 ", 10, 19, u" 5 "},
                    PresetCase{u"C=1 L=2 W=3 L=4 W=5", 1, 2, u"3 L=4 W=5"},
                    PresetCase{u"線色 L=線 W=幅", 0, 0, u"幅"}));

TEST_F(DialogTest, ChoosingWithoutASelectionChangesNothing) {
  Open(Dat({"50", "50", "0", "0", "4", "5", "6", "1", "C=1 L=2 W=3"}));

  form->ListBox1Click();
  // The list has one preset, so position 3 is outside it and must act like no selection.
  form->ListBox1.SetItemIndex(3);
  form->ListBox1Click();

  EXPECT_EQ(form->ComboBox1.ItemIndex(), 4);
  EXPECT_EQ(form->ComboBox2.ItemIndex(), 5);
  EXPECT_EQ(form->ComboBox3.Text(), u"6");
}

TEST_F(DialogTest, RegisteredPresetChosenLaterAndConfirmedWithOk) {
  Open("");
  form->ComboBox1.SetItemIndex(12);
  form->ComboBox2.SetItemIndex(20);
  form->ComboBox3.SetText(u"35");
  form->Button3Click();
  // Cleared, so that the values checked below can only come from the preset.
  form->ComboBox1.SetItemIndex(0);
  form->ComboBox2.SetItemIndex(0);
  form->ComboBox3.SetText(u"");

  form->ListBox1.SetItemIndex(0);
  form->ListBox1Click();
  EXPECT_EQ(form->ComboBox1.Text(), u"SXF-3");
  EXPECT_EQ(form->ComboBox2.Text(), u"SXF-2");
  EXPECT_EQ(form->ComboBox3.Text(), u"35");
  form->Button1Click();

  EXPECT_EQ(SavedSettings(), Dat({"50", "50", "0", "0", "12", "20", "35", "1", "C=12 L=20 W=35"}));
}

TEST(PresetText, FormatsTheThreeValues) {
  EXPECT_EQ(PresetText(3, 12, u"25"), u"C=3 L=12 W=25");
  // Unselected positions are written as -1, and an empty width leaves the text ending in W=.
  EXPECT_EQ(PresetText(-1, 0, u""), u"C=-1 L=0 W=");
}

}  // namespace
