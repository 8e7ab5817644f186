// The host's Japanese texts through Windows' own code page 932: a Shift_JIS
// exchange file read, its entities replayed unchanged and written back.
#if defined(_WIN32)

#include <gtest/gtest.h>

#include <string>

#include "JwwGaibu.h"
#include "Platform.h"
#include "scratch_run.h"

namespace {

using app_test::CrLf;

TEST(ExchangeFileWin32, JapaneseTextsAreWrittenBackAsTheyWereRead) {
  app_test::ScratchFolder folder;
  // 図面表示 ソポ ｱｲｳ: trail bytes that are "\" and "|", single-byte katakana.
  const std::string text = "ch 0 0 1 0 \"\x90\x7D\x96\xCA\x95\x5C\x8E\xA6 \x83\x5C\x83\x7C \xB1\xB2\xB3";
  // 能 in a layer name, and a font name with a full-width space.
  folder.Write("JWC_TEMP.TXT", CrLf({"lg0", "lyn\x94\x5C", "ly0", "lc1", "lt1", "lw1", "cn1",
                                     "cn$\x82\x6C\x82\x72\x81\x40\x96\xBE\x92\xA9", text}));
  const std::u16string path = platform::FromFsPath(folder.Dir() / "JWC_TEMP.TXT");

  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(path));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.LayName[0], u"能");
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  ASSERT_TRUE(jg.SaveTempFile(path));

  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"),
            CrLf({"lg0", "ly0", "cn1", "cc0", "cn\"$\x82\x6C\x82\x72\x81\x40\x96\xBE\x92\xA9", text}));
}

}  // namespace

#endif  // defined(_WIN32)
