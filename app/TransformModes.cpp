// The four drawing modes of a transform run.
#include <string>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Unit1.h"

// A point beyond the range of doubles (a typed offset added to a far last point)
// draws nothing and leaves the last point where it was.
void TForm1::DrawLine(double x1, double y1, double x2, double y2) {
  if (!AllFinite(x1, y1, x2, y2)) return;
  JG->S_Line(x1, y1, x2, y2);
  LastPx = x2;
  LastPy = y2;
}

void TForm1::DrawMode() {
  const std::u16string& mode = args_[0];
  const auto& P = JG->IPoints;
  if (mode == u"/R0") {
    DrawLine(P[1].x, P[1].y, P[2].x, P[2].y);
  } else if (mode == u"/R1") {
    for (std::size_t i = 1; i <= 98; ++i) {
      if (!P[i + 1].flg) break;
      DrawLine(P[i].x, P[i].y, P[i + 1].x, P[i + 1].y);
    }
  } else if (mode == u"/R2") {
    DrawLine(LastPx, LastPy, P[1].x, P[1].y);
  } else if (mode == u"/R3") {
    DrawTypedLine();
  }
}

void TForm1::DrawTypedLine() {
  // Arguments 2 to 5; an absent one reads as "0.0".
  auto typed = [this](std::size_t n) { return n < args_.size() ? args_[n] : std::u16string(u"0.0"); };
  std::u16string a = typed(1), b = typed(2), c = typed(3), d = typed(4);
  // A lone "@" starts at the last point; the next two arguments give the second point.
  if (a == u"@") {
    d = c;
    c = b;
    b = u"0.0";
  }
  // Each point is a base plus an offset typed in the host's rotated axes; "@"
  // makes the base the previous point instead of the origin.
  auto point = [this](std::u16string x, const std::u16string& y, double relX, double relY,
                      double& px, double& py) {
    px = 0.0;
    py = 0.0;
    if (!x.empty() && x[0] == u'@') {
      px = relX;
      py = relY;
      x = MidFrom(x, 1);
    }
    if (x.empty()) return;
    double ox = 0.0, oy = 0.0;
    RotatePoint(ox, oy, StrToFloatSafe(x), StrToFloatSafe(y), 0.0, 0.0, JG->Jikukaku);
    px += ox;
    py += oy;
  };
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  point(a, b, LastPx, LastPy, x1, y1);
  point(c, d, x1, y1, x2, y2);
  if (SamePoint(x1, y1, x2, y2)) return;
  DrawLine(x1, y1, x2, y2);
}
