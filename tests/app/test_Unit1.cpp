// Where a run looks for its files, and what a settings run leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "JwwGaibu.h"
#include "Platform.h"
#include "Unit1.h"
#include "scratch_run.h"

namespace {

// Checks the form directly, without starting the program: how it derives its folder and settings
// file from the executable's path, what a settings run reads on FormShow and writes on Close, and
// what a transform run leaves when memory runs out. The last test repeats the same run, refusing a
// later allocation in each pass, until a pass finishes with none refused.
struct PathCase {
  std::u16string exe;
  std::u16string appPath;
  std::u16string datFile;
};

class RunPaths : public testing::TestWithParam<PathCase> {};

TEST_P(RunPaths, SettingsFileIsTheExecutablesPathWithDat) {
  TForm1 form(GetParam().exe, {});
  form.FormShow();

  EXPECT_EQ(form.AppPath, GetParam().appPath);
  EXPECT_EQ(form.DatFile, GetParam().datFile);
}

// Only the last extension of the file name is replaced: "pelno.tar.gz" gives "pelno.tar.dat". A
// dot in a folder's name is no extension, nor is one that begins the file name, so ".pelno" gives
// ".pelno.dat".
INSTANTIATE_TEST_SUITE_P(
    Paths, RunPaths,
    testing::Values(PathCase{u"/no/such/pelno", u"/no/such/", u"/no/such/pelno.dat"},
                    PathCase{u"/no/such/Pelno.exe", u"/no/such/", u"/no/such/Pelno.dat"},
                    PathCase{u"/no/such.d/pelno", u"/no/such.d/", u"/no/such.d/pelno.dat"},
                    PathCase{u"/no/such/pelno.tar.gz", u"/no/such/", u"/no/such/pelno.tar.dat"},
                    PathCase{u"/no/such/.pelno", u"/no/such/", u"/no/such/.pelno.dat"},
                    PathCase{u"/線/pelno", u"/線/", u"/線/pelno.dat"}));

TEST(SettingsRun, ReadsBothFilesAndWritesOnlyTheSettingsFileAtTheEnd) {
  app_test::ScratchFolder folder;
  const std::string host = app_test::CrLf({"hk 30", "hp1 1 2"});
  // Seven lines without the preset count; the file written on closing gains the eighth, 0.
  const std::string settings = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";
  folder.Write("JWC_TEMP.TXT", host);
  folder.Write("pelno.dat", settings);
  TForm1 form(platform::FromFsPath(folder.Dir() / "pelno"), {});

  form.FormShow();

  EXPECT_FALSE(form.Closed());
  ASSERT_NE(form.JG, nullptr);
  EXPECT_EQ(form.JG->Jikukaku, 30.0);
  EXPECT_EQ(form.col, 5);
  EXPECT_EQ(folder.Read("pelno.dat"), settings);

  // Closing twice must be harmless, although the first call already releases JG.
  form.Close();
  form.Close();

  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(form.JG, nullptr);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), host);
  EXPECT_EQ(folder.Read("pelno.dat"), app_test::Dat({"1", "2", "3", "4", "5", "6", "7", "0"}));
}

// Each allocation of a transform run is refused in turn, and a run that
// could not go on is abandoned as main abandons it: the host never reads its
// own records back as the answer, and the settings file stays whole.
TEST(TransformRun, RunningOutOfMemoryLeavesNoStaleAnswer) {
  app_test::ScratchFolder folder;
  const std::string host = app_test::CrLf({"hk 30", "lg2", "ly3", "hp1 1 2", "hp2 3 4", "hp3 5 6"});
  const std::string settings = app_test::Dat({"1", "2", "3", "4", "5", "6", "7", "0"});
  for (long allowed = 0;; ++allowed) {
    // The previous pass may have replaced or removed these files, so both are written anew.
    folder.Write("JWC_TEMP.TXT", host);
    folder.Write("pelno.dat", settings);
    bool abandoned = false;
    {
      // Built before the refusal is armed, so the counting starts with FormShow.
      TForm1 form(platform::FromFsPath(folder.Dir() / "pelno"), {u"/R1"});
      failing_allocation::RefuseOnce(allowed);
      try {
        form.FormShow();
      } catch (const std::bad_alloc&) {
        failing_allocation::Disarm();
        form.Abandon();
        abandoned = true;
      }
      failing_allocation::Disarm();
    }
    const std::vector<std::string> names = folder.Names();
    const bool answered = std::find(names.begin(), names.end(), "JWC_TEMP.TXT") != names.end();
    // Holds for passes in which the form coped with the refusal itself as well: a file that is
    // still there must not be the host's own.
    if (answered) {
      ASSERT_NE(folder.Read("JWC_TEMP.TXT"), host) << allowed;
    }
    if (abandoned) {
      ASSERT_FALSE(answered) << allowed;
      ASSERT_EQ(folder.Read("pelno.dat"), settings) << allowed;
    }
    // Nothing was refused, so each allocation of the run has had its turn. This full answer has no
    // width line despite the stored 7, as the host sent no "lw" record.
    if (!failing_allocation::Refused()) {
      EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), app_test::CrLf({"lg2", "ly3", "lc5", "lt6", "1 2 3 4", "3 4 5 6"}));
      break;
    }
  }
}

}  // namespace
