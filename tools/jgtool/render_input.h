// The exchange file as the renderer gives it to the library's reader. A tool's
// answer (the commands a tool writes back) mostly uses the host's keys, but
// writes a dimension's text on the line after its "cs " line and may carry
// comment lines ("h#"); those lines are put into the host's form first.
#pragma once

#include <string>
#include <string_view>

class TJGdata;

namespace jgtool {

struct RenderInput {
  bool answer = false;     // the text reads as a tool's answer, not as the host's file
  bool rewritten = false;  // lines were joined or left out: read text instead of the file
  std::u16string text;     // the lines in the host's form, one per line, when rewritten
};

// Looks at the decoded lines of an exchange file. The text is taken as a tool's
// answer when it holds none of the records that only the host writes (the
// drawing's file, axis angle, scales, sheet, text sizes, colours, indicated
// points, layer names, block inserts). In an answer, "h#" comment lines are
// left out, and a "cs " line that follows "msg" and a coordinate line and
// ends with its opening double quote takes the next line as its text.
RenderInput PrepareRenderInput(std::u16string_view decoded);

// Reads the bytes of an exchange file or of a tool's answer into jg, an
// answer in the host's form; false when the reader could not take them.
bool ReadForRender(TJGdata& jg, std::string_view bytes);

// Reads a tool's answer into reply as ReadForRender does, its entities on the
// host's current layer group and layer (those of the host's file as read into
// host) until the answer's own "lg" and "ly" commands, as the host draws them.
bool ReadAnswerForRender(TJGdata& reply, const TJGdata& host, std::string_view answer);

}  // namespace jgtool
