// The answer checker: each command format of the host, taken or refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "answer_check.h"

namespace {

using jgtool::AnswerProblem;
using jgtool::CheckAnswer;

// The line numbers of the problems found in the lines.
std::vector<int32_t> Refused(const std::u16string& answer) {
  // One entry goes in per problem, not per line, so a line with two problems appears twice and the
  // order is the checker's own.
  std::vector<int32_t> lines;
  for (const AnswerProblem& p : CheckAnswer(answer)) {
    // A problem without a reason fails the calling test, but its line is still collected, so the
    // comparison there stays meaningful.
    EXPECT_FALSE(p.reason.empty());
    lines.push_back(p.line);
  }
  return lines;
}

// The commands stand in one answer because some depend on those before them: "#" needs the open
// "pl", and the line, the "cs" and the bare "5" need the "msg".
TEST(AnswerCheck, EveryCommandAsTheWriterWritesItIsTaken) {
  const std::u16string answer =
      u"hq\r\nh#a comment 1 2\r\nhn 0 0 420.5 297\r\nlg0\r\nlgF\r\nlyA\r\nlc1\r\nlc9\r\nlc10\r\n"
      u"lc101\r\nlc356\r\nlc10 16777215\r\nlt1\r\nlt19\r\nlt62\r\nlw0\r\nlw30000\r\ncn1\r\ncn10\r\n"
      u"cn0 2 2.5 0 1\r\ncc0\r\ncc8\r\ncn\"$<ＭＳ ゴシック>\r\npn3\r\nz1\r\nz5\r\n"
      u"0 0 1e+20 -3.25\r\npl\r\n0 0 1 0\r\n1 0 1 1\r\n#\r\npt 1 2\r\npt 1 2 0.5 45 -7\r\n"
      u"ci 0 0 5\r\nci 0 0 5 0 90 0.5 30\r\nch 0 0 1 0 \"Hi there\r\nc2 1 1 0 1 \"図\r\n"
      u"msg\r\n0 0 3 4\r\ncs 1 1 1 0 \"\r\n5\r\nsl 0 0 1 0\r\nsl 0 0 1 0 1 1\r\n"
      u"sl 0 0 1 0 1 1 0 1\r\nsc 0 0 1 1 0 0 90 -1\r\nse 0 0 1 1 0 0 90 100\r\n"
      u"so 0 0 2 1 0 0 360 1\r\nsg 0 0 2 1 0 0 360 1\r\n";
  // A failure is added per problem, so one run shows all refused commands with their reasons.
  for (const AnswerProblem& p : CheckAnswer(answer)) ADD_FAILURE() << p.line << ": " << p.reason;
}

// Every case is one wrong line between two good ones. The expected list holds just 2, so the bad
// line must give exactly one problem and must not make the checker refuse the line after it.
TEST(AnswerCheck, LinesTheHostWouldNotTakeAreNamed) {
  struct Case {
    const char* name;
    std::u16string line;
  };
  const std::vector<Case> cases = {
      {"unknown key", u"bogus"},
      {"layer group beyond F", u"lg10"},
      {"layer in lower case", u"lya"},
      {"negative colour", u"lc-2"},
      {"colour between the tables", u"lc50"},
      {"colour not a number", u"lcx"},
      {"RGB beyond 24 bits", u"lc10 16777216"},
      {"line type 10", u"lt10"},
      {"width beyond 30000", u"lw30001"},
      {"text size 11", u"cn11"},
      {"free text size without its values", u"cn0"},
      {"free text size short of a value", u"cn0 2 2 0"},
      {"base point 9", u"cc9"},
      {"attribute z6", u"z6"},
      {"area of three numbers", u"hn 0 0 1"},
      {"line of three numbers", u"ci"},
      {"line with a word", u"0 0 1 x"},
      {"number not finite", u"0 0 1 1e999"},
      {"number with a comma", u"0 0 1 1,5"},
      {"point of three numbers", u"pt 1 2 3"},
      {"mark code 12", u"pt 1 2 1 0 12"},
      {"circle of four numbers", u"ci 0 0 1 2"},
      {"text without its quote", u"ch 0 0 1 0 Hi"},
      {"text of three numbers", u"ch 0 0 1 \"Hi"},
      {"solid of five numbers", u"sl 0 0 1 0 1"},
      {"circular solid code 1", u"sc 0 0 1 1 0 0 90 1"},
      {"circular solid code 5 with se", u"se 0 0 1 1 0 0 90 5"},
      {"ring of seven numbers", u"so 0 0 2 1 0 0 360"},
      {"closing a polyline never opened", u"#"},
  };
  // The trace gives the case's name, since a failure would otherwise show the same line number for
  // each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Refused(u"lg0\r\n" + c.line + u"\r\nly0\r\n"), std::vector<int32_t>{2});
  }
}

TEST(AnswerCheck, PolylinesAndDimensionsKeepTheirOrder) {
  // A polyline left open is reported at the line that opened it, here 1, not at the end of the
  // answer.
  EXPECT_EQ(Refused(u"pl\r\n0 0 1 1\r\n"), std::vector<int32_t>{1});         // never closed
  // The second "pl" is refused, yet the first stays open, so the later "#" closes it and adds no
  // problem.
  EXPECT_EQ(Refused(u"pl\r\npl\r\n0 0 1 1\r\n#\r\n"), std::vector<int32_t>{2});
  EXPECT_EQ(Refused(u"msg\r\nlc3\r\n"), (std::vector<int32_t>{2}));           // no line after msg
  // A text in place of the "cs" line breaks the dimension, and its number line is no command.
  EXPECT_EQ(Refused(u"msg\r\n0 0 1 1\r\nch 1 1 1 0 \"\r\n5\r\n"), (std::vector<int32_t>{3, 4}));
  // Text behind the quote on the "cs" line, with no line following, gives two problems that both
  // carry number 3.
  EXPECT_EQ(Refused(u"msg\r\n0 0 1 1\r\ncs 1 1 1 0 \"5\r\n"), (std::vector<int32_t>{3, 3}));
  // The dimension breaks off after its line, and the number reported is that of the last line
  // present, 2, not that of "msg".
  EXPECT_EQ(Refused(u"msg\r\n0 0 1 1\r\n"), std::vector<int32_t>{2});        // ends inside
  // The dimension's text may be anything, even what reads as another command.
  EXPECT_TRUE(Refused(u"msg\r\n0 0 1 1\r\ncs 1 1 1 0 \"\r\nbogus \"text\r\n").empty());
}

}  // namespace
