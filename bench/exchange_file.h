// A generated exchange file of mixed records, as a host drawing gives them:
// mostly lines, some in curve groups, with attribute records, circles, arcs,
// texts (code page 932 characters among them), points, marks, solids,
// dimensions and indicated points. Used by the benchmarks and by
// make_exchange_file, which writes one for the end-to-end figures.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "MyFunc.h"
#include "Platform.h"

// Writes records of the kinds and proportions a host drawing gives: mostly
// lines, some in curve groups, with attribute records, circles, arcs, texts,
// points, marks, solids, dimensions and indicated points among them.
class RecordWriter {
 public:
  explicit RecordWriter(std::uint64_t seed) : random_(seed) {}

  // One record of one or more lines; returns how many lines were written.
  int Next(std::u16string& out) {
    const int pick = Uniform(0, 99);
    if (pick < 50) return Line(out);
    if (pick < 56) return Curve(out);
    if (pick < 66) return Attribute(out);
    if (pick < 71) return Fields(out, u"ci", 3);
    if (pick < 75) return Arc(out);
    if (pick < 83) return Text(out);
    if (pick < 86) return Fields(out, u"pt", 2);
    if (pick < 88) return Mark(out);
    if (pick < 92) return Fields(out, u"sl", Uniform(0, 2) == 0 ? 6 : 8);
    if (pick < 94) return CircularSolid(out);
    if (pick < 97) return Dimension(out);
    return Point(out);
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Coordinates as the host writes them: half of them computed values with
  // all fifteen digits, half of them rounded to hundredths of a millimetre.
  void Coordinate(std::u16string& out) {
    double v = std::uniform_real_distribution<double>(-20000.0, 20000.0)(random_);
    if (Uniform(0, 1) == 0) v = std::round(v * 100.0) / 100.0;
    out += FloatStr(v);
  }

  void Numbers(std::u16string& out, int count) {
    for (int k = 0; k < count; ++k) {
      if (k > 0) out += u' ';
      Coordinate(out);
    }
  }

  int Fields(std::u16string& out, std::u16string_view key, int count) {
    out += key;
    out += u' ';
    Numbers(out, count);
    out += u"\r\n";
    return 1;
  }

  int Line(std::u16string& out) {
    Numbers(out, 4);
    out += u"\r\n";
    return 1;
  }

  int Curve(std::u16string& out) {
    const int lines = Uniform(3, 8);
    out += u"pl\r\n";
    for (int k = 0; k < lines; ++k) Line(out);
    out += u"#\r\n";
    return lines + 2;
  }

  int Attribute(std::u16string& out) {
    static constexpr std::u16string_view kHex = u"0123456789ABCDEF";
    switch (Uniform(0, 4)) {
      case 0:
        out += u"lg";
        out += kHex[static_cast<std::size_t>(Uniform(0, 15))];
        out += u"\r\n";
        break;
      case 1:
        out += u"ly";
        out += kHex[static_cast<std::size_t>(Uniform(0, 15))];
        out += u"\r\n";
        break;
      case 2:
        out += u"lc" + IntStr(Uniform(1, 9)) + u"\r\n";
        break;
      case 3:
        out += u"lt" + IntStr(Uniform(1, 9)) + u"\r\n";
        break;
      default:
        out += u"lw" + IntStr(Uniform(1, 5)) + u"\r\n";
        break;
    }
    return 1;
  }

  int Arc(std::u16string& out) {
    out += u"ci ";
    Numbers(out, 5);
    out += u" 1 0\r\n";
    return 1;
  }

  int Text(std::u16string& out) {
    static constexpr std::u16string_view kTexts[] = {
        u"\u5E73\u9762\u56F3 1F", u"W=1200 H=2400", u"\u5BDD\u5BA4 (6\u5E16)",
        u"\u7BA1\u7406\u756A\u53F7 A-102", u"GL+350"};
    out += u"ch ";
    Numbers(out, 2);
    out += u" 1 0 \"";
    out += kTexts[static_cast<std::size_t>(Uniform(0, 4))];
    out += u"\r\n";
    return 1;
  }

  int Mark(std::u16string& out) {
    out += u"pt ";
    Numbers(out, 2);
    out += u" 1 0 " + IntStr(Uniform(1, 9)) + u"\r\n";
    return 1;
  }

  int CircularSolid(std::u16string& out) {
    out += u"lc10 " + IntStr(Uniform(0, 0xFFFFFF)) + u"\r\nsc ";
    Numbers(out, 3);
    out += u" 1 0 0 360 0\r\n";
    return 2;
  }

  int Dimension(std::u16string& out) {
    out += u"msg\r\n";
    Line(out);
    out += u"cs ";
    Numbers(out, 2);
    out += u" 1 0 \"1820\r\n";
    return 3;
  }

  int Point(std::u16string& out) {
    out += u"hhp" + IntStr(Uniform(1, 99)) + u"ln\r\n";
    return 1 + Line(out);
  }

  std::mt19937_64 random_;
};

enum class FileKind { CodePage, Utf8 };

// Writes a file of that many records (a curve of several lines, or a
// dimension, counts as one) in blocks, so that the generator holds little
// memory. The same count gives the same file.
inline void WriteExchangeFile(const std::filesystem::path& path, FileKind kind, int records) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (kind == FileKind::Utf8) file << "\xEF\xBB\xBF";
  RecordWriter writer(20240601);
  std::u16string block;
  for (int written = 0; written < records;) {
    writer.Next(block);
    ++written;
    if (block.size() > (1u << 16) || written >= records) {
      const std::string bytes =
          kind == FileKind::Utf8 ? platform::EncodeUtf8(block) : platform::EncodeAnsi(block);
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      block.clear();
    }
  }
}
