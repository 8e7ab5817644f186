// What the renderer reads: a tool's answer over the host's file.
#include <gtest/gtest.h>

#include <string>

#include "JwwGaibu.h"
#include "render_input.h"
#include "run_jgtool.h"

namespace {

using jgtool_test::CrLfLines;

// The host's current layer group and layer are its first "lg" and "ly" (2 and
// 3); its last ones (7 and 9) are not, and neither is group 0, layer 0.
TEST(ReadAnswerForRender, EntitiesTakeTheHostsCurrentLayerUntilTheAnswerNamesItsOwn) {
  TJGdata host;
  ASSERT_TRUE(jgtool::ReadForRender(host, CrLfLines({"lg2", "ly3", "lg7", "ly9", "5 5 6 6"})));
  ASSERT_EQ(host.CurLGrp, 2);
  ASSERT_EQ(host.CurLay, 3);
  // Read as it stands, and rewritten first (the comment line left out).
  for (const std::string& answer :
       {CrLfLines({"0 0 1 0", "ly5", "1 1 2 2"}), CrLfLines({"h# drawn by a tool", "0 0 1 0", "ly5", "1 1 2 2"})}) {
    SCOPED_TRACE(answer);
    TJGdata reply;
    ASSERT_TRUE(jgtool::ReadAnswerForRender(reply, host, answer));
    ASSERT_EQ(reply.EntLineN, 2);
    EXPECT_EQ(reply.EntLine[0].att.LGrp, 2);
    EXPECT_EQ(reply.EntLine[0].att.Lay, 3);
    EXPECT_EQ(reply.EntLine[1].att.LGrp, 2);
    EXPECT_EQ(reply.EntLine[1].att.Lay, 5);
  }
}

}  // namespace
