// The fields of one line of the host's exchange file, cut from the file's
// bytes, and the cutter that makes them.
#pragma once

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MyFunc.h"

// How the bytes of a line's fields stand for characters.
enum class FieldCode : uint8_t {
  Utf8,  // UTF-8 (a file with its mark)
  Ansi,  // the ANSI code page (a file without a mark)
  Wide,  // generalised UTF-8 carrying UTF-16 units (a UTF-16 file, or a line given as UTF-16)
};

// One line cut into fields: views of the line's bytes. A field whose bytes the
// cutter did not take whole (a control character or a quote dropped inside it,
// or the separators beyond the last field) is put together in the cutter's own
// buffer, each piece decoded alone and written as generalised UTF-8, so that
// its characters are those the whole line decodes to. Only texts the model
// keeps are decoded; numbers are read from the bytes.
class TJGFields {
 public:
  static constexpr int32_t kCapacity = 400;

  explicit TJGFields(FieldCode code) : code_(code) {}

  // The field count n.
  int32_t Count() const { return count_; }
  // The bytes of field k (0 <= k < Count()).
  std::string_view Bytes(int32_t k) const { return bytes_[static_cast<std::size_t>(k)]; }
  // num(k) and int(k): 0 for anything that is not wholly a number. Numbers
  // are read from the field's bytes; bytes that are not all ASCII are no
  // number as they stand, so where they read as 0 the characters they stand
  // for are read instead.
  double Num(int32_t k) const {
    const double value = StrToFloatSafe(Bytes(k), ReadableBefore(k));
    return value != 0 ? value : NumOfCharacters(k, value);
  }
  // Field k is wholly a number, also one that Num reads as 0.
  bool IsNum(int32_t k) const { return Num(k) != 0 || IsFloatStr(Bytes(k)); }
  int32_t Int(int32_t k) const { return IntAfter(k, 0); }
  // int of the field's bytes after its first `from` bytes (a key of ASCII letters).
  int32_t IntAfter(int32_t k, std::size_t from) const {
    const int32_t value = StrToIntSafe(Bytes(k).substr(from));
    return value != 0 ? value : IntOfCharacters(k, from);
  }
  // The field's characters after its first `from` bytes, as UTF-16.
  std::u16string Text(int32_t k, std::size_t from = 0) const;
  // The same characters appended to text.
  void AppendText(int32_t k, std::size_t from, std::u16string& text) const;
  // Field 0 may hold an equals sign.
  bool MayHoldEquals0() const { return keyEndsInField0_; }
  // Field k is raw code page bytes that are not all ASCII: an ASCII byte in it
  // may be the trail byte of a character rather than a character.
  bool MayHideAscii(int32_t k) const;
  // The UTF-16 unit at unit position pos of field k, as a text of one unit;
  // empty when the field is shorter.
  std::u16string UnitAt(int32_t k, int32_t pos) const;
  // The byte sequences that the texts taken so far could not decode (each
  // read as U+FFFD), counted from zero again.
  std::size_t TakeUndecoded();

 private:
  friend class TJGFieldCutter;

  // What a field whose bytes read as 0 (value, which keeps the sign of a
  // zero) holds: value when the bytes are ASCII, else the reading of the
  // characters they stand for.
  double NumOfCharacters(int32_t k, double value) const;
  // The bytes before field k that may be read: from the start of the text
  // for a field cut from it, none for one put together.
  std::size_t ReadableBefore(int32_t k) const {
    const std::string_view bytes = Bytes(k);
    return wide_[static_cast<std::size_t>(k)] || bytes.empty()
               ? 0
               : static_cast<std::size_t>(bytes.data() - textBegin_);
  }
  int32_t IntOfCharacters(int32_t k, std::size_t from) const;

  FieldCode code_;
  int32_t count_ = 0;
  std::array<std::string_view, kCapacity> bytes_{};
  // Field k was put together as generalised UTF-8.
  std::array<bool, kCapacity> wide_{};
  // The start of the text the fields were cut from.
  const char* textBegin_ = nullptr;
  // A double quote or an equals sign ended the key part within field 0: only
  // then can field 0 hold an equals sign.
  bool keyEndsInField0_ = false;
  mutable std::size_t undecoded_ = 0;
  mutable std::bitset<kCapacity> counted_;  // fields whose texts were counted
};

// Cuts lines into fields. A blank or tab separates fields while the key part
// lasts (runs of them open no empty fields); a double quote ends the key part
// and is dropped, an equals sign ends it and is kept. After that the rest of
// the line belongs to the current field. Control characters are dropped. At
// most 400 fields are opened: a separator that would open one more is ignored.
class TJGFieldCutter {
 public:
  // Cuts the lines of text, whose bytes stay in place while it does. With
  // zeroEnds a zero byte ends the text; else it is a control character.
  TJGFieldCutter(std::string_view text, bool zeroEnds);

  // The end of the text: at its first zero byte once that was met, with zeroEnds.
  const char* End() const { return end_; }

  // Cuts the line starting at p, which ends at the end of the text or, with
  // breaks, at the first CR or LF before it; returns where it ended. capped
  // tells that a separator was ignored for want of fields.
  const char* Cut(const char* p, bool breaks, TJGFields& fields, bool& capped);
  // The byte sequences of the fields put together so far that could not be
  // decoded, counted from zero again.
  std::size_t TakeUndecoded();

 private:
  // Starts putting a field together in buffer_ with its bytes so far.
  void StartPieces(const char* begin, const char* stop, const char* end, FieldCode code,
                   std::size_t& offset);
  void AppendPiece(const char* p, std::size_t size, FieldCode code);

  // A field put together in buffer_.
  struct Piece {
    std::size_t field, offset, size;
  };
  std::string buffer_;
  std::vector<Piece> pieced_;
  std::size_t undecoded_ = 0;

  const char* CutPlainLine(const char* p, TJGFields& fields);
  const char* CutAnyLine(const char* p, bool breaks, TJGFields& fields, bool& capped);

  // The first byte at or after p that may end a run of a field's bytes (a
  // control character, a blank, a double quote or an equals sign), or the
  // end of the text. The text is looked at in blocks of 64 bytes, each one
  // once as a bit mask of those bytes, held while the lines in it are cut.
  const char* NextSpecial(const char* p) {
    // p before the held block wraps round to a large offset.
    const auto offset = static_cast<std::size_t>(p - block_);
    if (offset < kBlock) {
      const uint64_t later = mask_ >> offset;
      if (later != 0) return p + std::countr_zero(later);
    }
    return NextSpecialInNewBlock(p);
  }
  const char* NextSpecialInNewBlock(const char* p);
  static constexpr std::size_t kBlock = 64;
  const char* const begin_;
  const char* end_;
  bool zeroEnds_;
  const char* block_;
  uint64_t mask_ = 0;
};
