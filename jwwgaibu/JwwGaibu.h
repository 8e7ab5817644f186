/// \file
/// JwwGaibu: the host CAD program's exchange file as a drawing model.
///
/// One TJGdata holds everything the host writes into its exchange file (drawing
/// context, layer tables, text sizes, indicated points, entities), the attributes
/// the writer last sent, and the queue of command lines going back to the host.
///
/// Typical use: construct, OpenTempFile(file), S_Init(), attribute and entity
/// commands (S_...), entity builders (A_...) or a replay (S_EntAll/S_EntAllp),
/// then SaveTempFile(file). Texts are UTF-16; Integer is int32_t, Double double.
///
/// Traps:
/// - S_Init comes after the read and before the first command. The reader
///   leaves the writer's remembered attributes at the host's current values
///   with no command forced, so without S_Init an attribute command that names
///   the host's value writes nothing, and the host draws in its own current
///   colour, line type and width whatever the tool meant.
/// - A second read adds to the model: OpenTempFile and OpenTempData append
///   entities and keep what the file does not set; DataInit first starts
///   afresh. A failed read leaves MojiCode false, so the answer then goes out
///   in the ANSI code page.
/// - Block inserts (EntBlk) are read but never written: a replay leaves them
///   out of the answer.
/// - The answer's encoding follows the file read: UTF-8 with a byte-order mark
///   for a file with the UTF-8 mark (MojiCode), the ANSI code page (932 on
///   POSIX) for a file without a mark and for a UTF-16 file. What the code page
///   lacks becomes "?" (AnswerReplacements counts it); bytes a read cannot
///   decode become U+FFFD (ReadReplacements).
/// Nothing throws out of these operations but running out of memory, and that
/// is caught by construction, DataInit, DataFree, the reader (OpenTempFile and
/// OpenTempData: the file counts as unreadable), SendMem, every S_ command and
/// the replay (S_EntAll, S_EntAllp: what cannot be queued is dropped and the
/// answer is lost, so that SaveTempFile, SaveAnswerFile and WriteAnswer fail
/// until StopJwwGaibu), the attribute setters and the entity builders (an
/// entity is stored whole or not at all; A_Font keeps the font it had), and
/// the answer's writing (SaveTempFile, SaveAnswerFile and WriteAnswer fail,
/// errno ENOMEM). Copying a TJGdata throws it as copying any object does.
///
/// Units, as the host's exchange file carries them: coordinates, lengths, radii
/// and text sizes (width, height, spacing) in the drawing's units (millimetres
/// for the sheet size); angles in degrees, counter-clockwise (the axis angle,
/// arcs' start and end angles, tilt angles, a solid's start angle and span, a
/// mark's angle); a flattening ratio is the ellipse's second axis over its first
/// (1 for a circle). Two points coincide when both coordinates differ by less than
/// 1e-10; a value counts as zero at 1e-10 or less. Line widths are the host's
/// numbers 0 to 30000; colours are host colour numbers (1 to 9, 10 for an RGB
/// value r + 256 g + 65536 b, 101 to 356 for SXF colours 1 to 256) and line types
/// host line-type numbers (1 to 9, 11 to 15 random, 16 to 19 double-length, 31 to
/// 62 SXF types).
///
/// A mode argument (S_Col, S_Ltp, S_Mjs, S_PCol, A_Col, A_Ltp, A_Mjs, A_PCol):
/// mode 1 means the colour or line type is a position in the settings dialog's
/// list and is converted (colour: 0 or less the host's current colour, 1 to 9
/// unchanged, 10 and above + 91; line type: 0 or less the host's current type,
/// 1 to 9 unchanged, 10 to 18 + 1, 19 and above + 12); any other mode means it
/// already is a host number and is used as it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Told of each line of an exchange file that the reader ignored or took only in
/// part: context as given to SetReadHook, the line's 1-based number in the file,
/// and a short English reason (a static text).
using TJGReadHook = void (*)(void* context, int32_t line, const char* reason);

/// What an answer or a read had to replace: characters that the answer's
/// encoding cannot carry, or byte sequences of the exchange file that are no
/// character of its encoding. The bytes stay as the rules make them; these
/// only tell that it happened, so that a tool can say so.
struct TJwwReplacements {
  int64_t count = 0;   ///< how many were replaced
  char32_t first = 0;  ///< the first one: the character (an answer's), or U+FFFD, what a read makes of each
  int64_t line = 0;    ///< the line the first stands in, from 1: the answer's line, or the exchange file's
};

/// One indicated point.
struct TJwwIndPoint {
  bool flg = false;   ///< the host supplied this point
  /// @{
  double x = 0.0;     ///< coordinates, drawing units
  double y = 0.0;
  /// @}
  int32_t sta = 0;    ///< suffix code of its record: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

/// @name Entity kinds
/// The yn of an index entry, one per entity array, named after it.
/// @{

inline constexpr int32_t kEntLine = 1;   ///< EntLine, TJwwEntLine
inline constexpr int32_t kEntCirc = 2;   ///< EntCirc, TJwwEntCircle
inline constexpr int32_t kEntArc = 3;    ///< EntArc, TJwwEntArc
inline constexpr int32_t kEntText = 4;   ///< EntText, TJwwEntText
inline constexpr int32_t kEntPnt = 5;    ///< EntPnt, TJwwEntPnt
inline constexpr int32_t kEntMark = 6;   ///< EntMark, TJwwEntMark
inline constexpr int32_t kEntDim = 7;    ///< EntDim, TJwwEntDim
inline constexpr int32_t kEntBlk = 8;    ///< EntBlk, TJwwEntBlk (read only, never replayed)
inline constexpr int32_t kEntSld2 = 9;   ///< EntSld2, TJwwEntSld2
inline constexpr int32_t kEntSld3 = 10;  ///< EntSld3, TJwwEntSld3
inline constexpr int32_t kEntSld4 = 11;  ///< EntSld4, TJwwEntSld4
inline constexpr int32_t kEntSldC = 12;  ///< EntSldC, TJwwEntSldC ("sc")
inline constexpr int32_t kEntSldE = 13;  ///< EntSldE, TJwwEntSldC ("se")
inline constexpr int32_t kEntSldO = 14;  ///< EntSldO, TJwwEntSldD ("so")
inline constexpr int32_t kEntSldG = 15;  ///< EntSldG, TJwwEntSldD ("sg")
inline constexpr int32_t kFirstEntKind = kEntLine;  ///< the first kind
inline constexpr int32_t kLastEntKind = kEntSldG;   ///< the last kind
/// @}

/// One entry of the entity index.
struct TJwwEntNo {
  int32_t yn = 0;  ///< entity kind kEntLine to kEntSldG
  int32_t no = 0;  ///< 0-based position in the array of that kind
};

/// Attributes common to all entities.
struct TJwwEntAttr {
  int32_t IPNo = 0;  ///< indicated-point number from a preceding "hhp", 0 none
  int32_t LGrp = 0;  ///< layer group 0 to 15
  int32_t Lay = 0;   ///< layer 0 to 15
  int32_t Col = 0;   ///< host colour number
  int32_t Ltp = 0;   ///< host line type number
  int32_t Wid = 0;   ///< host line width
  int32_t Attr = 0;  ///< bits 0..4 from "z1".."z5"
};

/// A line.
struct TJwwEntLine {
  TJwwEntAttr att;    ///< the common attributes
  int32_t CrvNo = 0;  ///< curve group number, 0 for none
  /// @{
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  ///< start and end point
  /// @}
};

/// A circle.
struct TJwwEntCircle {
  TJwwEntAttr att;  ///< the common attributes
  /// @{
  double cx = 0.0, cy = 0.0, cr = 0.0;  ///< centre and radius
  /// @}
};

/// An arc, circular or flattened.
struct TJwwEntArc {
  TJwwEntAttr att;  ///< the common attributes
  /// @{
  double cx = 0.0, cy = 0.0, cr = 0.0;  ///< centre and radius
  /// @}
  double sa = 0.0;  ///< start angle, degrees
  double ea = 0.0;  ///< end angle, degrees
  double he = 0.0;  ///< flattening ratio, 1 for a circular arc
  double ka = 0.0;  ///< tilt angle, degrees
};

/// A text.
struct TJwwEntText {
  TJwwEntAttr att;  ///< the common attributes
  int32_t no = 0;  ///< text kind 0 to 9 (record key)
  int32_t cc = 0;  ///< base-point code 0 to 8
  int32_t cn = 0;  ///< text size number: 1..10 an entry of Mojisyu, else free size
  /// @{
  double mw = 0.0, mh = 0.0, md = 0.0;  ///< character width, height, spacing
  /// @}
  /// @{
  double x1 = 0.0, y1 = 0.0;            ///< start point
  /// @}
  /// @{
  double x2 = 0.0, y2 = 0.0;            ///< direction vector (not both zero)
  /// @}
  std::u16string fo;                    ///< font name
  std::u16string st;                    ///< the string
};

/// A point.
struct TJwwEntPnt {
  TJwwEntAttr att;  ///< the common attributes
  /// @{
  double px = 0.0, py = 0.0;  ///< the point
  /// @}
};

/// A mark.
struct TJwwEntMark {
  TJwwEntAttr att;  ///< the common attributes
  /// @{
  double px = 0.0, py = 0.0;  ///< the point
  /// @}
  double bai = 0.0;  ///< scale factor (never zero)
  double ang = 0.0;  ///< angle, degrees
  int32_t cod = 0;   ///< mark code -7 to 11
};

/// A dimension: its line and its text.
struct TJwwEntDim {
  TJwwEntAttr att;  ///< the common attributes
  TJwwEntLine lin;  ///< the dimension line
  TJwwEntText txt;  ///< the dimension text
};

/// A block insert (read only, never replayed).
struct TJwwEntBlk {
  TJwwEntAttr att;  ///< the common attributes
  /// @{
  double px = 0.0, py = 0.0;  ///< insertion point
  /// @}
  std::u16string nam;         ///< block name
};

// Solids of two, three and four corners (the corners in order).
/// A solid of two corners.
struct TJwwEntSld2 {
  TJwwEntAttr att;    ///< the common attributes
  int32_t Color = 0;  ///< RGB value r + 256 g + 65536 b, sent when att.Col is 10
  /// @{
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  ///< the corners in order
  /// @}
};

/// A solid of three corners.
struct TJwwEntSld3 {
  TJwwEntAttr att;    ///< the common attributes
  int32_t Color = 0;  ///< as TJwwEntSld2
  /// @{
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;  ///< the corners in order
  /// @}
};

/// A solid of four corners.
struct TJwwEntSld4 {
  TJwwEntAttr att;    ///< the common attributes
  int32_t Color = 0;  ///< as TJwwEntSld2
  /// @{
  /// The corners in order.
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
  /// @}
};

/// Circular solid ("sc", "se").
struct TJwwEntSldC {
  TJwwEntAttr att;    ///< the common attributes
  int32_t Color = 0;  ///< RGB value, sent when att.Col is 10
  /// @{
  double cx = 0.0, cy = 0.0, cr = 0.0;  ///< centre and radius
  /// @}
  double he = 0.0;  ///< flattening ratio
  double ka = 0.0;  ///< tilt angle, degrees
  double sa = 0.0;  ///< start angle, degrees
  double da = 0.0;  ///< angle span, degrees
  int32_t fl = 0;   ///< the solid's code: 0, 5, 100 or -1 ("sc"), 0 or 100 ("se")
};

/// Ring solid ("so", "sg").
struct TJwwEntSldD {
  TJwwEntAttr att;    ///< the common attributes
  int32_t Color = 0;  ///< RGB value, sent when att.Col is 10
  /// @{
  double cx = 0.0, cy = 0.0, cr = 0.0;  ///< centre and radius
  /// @}
  /// @{
  double he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;  ///< as TJwwEntSldC
  /// @}
  double ri = 0.0;  ///< inner radius, below cr
};

/// One buffered polyline segment of the writer.
struct TJwwPLine {
  /// @{
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  ///< start and end point
  /// @}
};

/// One entry of the text-size table.
struct TJwwTextSize {
  /// @{
  double MjsW = 0.0, MjsH = 0.0, MjsD = 0.0;  ///< width, height, spacing
  /// @}
  int32_t MjsC = 0;                           ///< colour number
};

/// \class TJwwTextArray
/// The output buffer's growable array of texts (t_Mem). Entry k is a text;
/// size() is the array's length in the host's sense, and entries past those
/// stored are empty. The texts are kept one after another in large blocks, so
/// that a command line costs no allocation of its own: a text of ASCII
/// characters takes one byte per unit, any other its UTF-16 units. An entry is
/// a view (Text) that stays valid until the array is changed.
class TJwwLineBuilder;

class TJwwTextArray {
 public:
  class const_iterator;

  /// One entry's text as it is stored. Units are UTF-16 code units whichever
  /// way the text is kept; str() gives the text itself.
  class Text {
   public:
    /// An empty text.
    Text() = default;
    /// Number of units.
    std::size_t size() const { return size_; }
    /// True when the text has no units.
    bool empty() const { return size_ == 0; }
    /// Unit i, below size().
    char16_t operator[](std::size_t i) const {
      if (!wide_) return static_cast<char16_t>(static_cast<unsigned char>(data_[i]));
      char16_t unit;
      std::memcpy(&unit, data_ + 2 * i, sizeof unit);
      return unit;
    }
    /// The text itself.
    std::u16string str() const;
    /// The text itself, as str() gives it.
    operator std::u16string() const { return str(); }
    /// True when every unit is below U+0080; bytes() then holds one byte per unit.
    bool ascii() const { return !wide_; }
    /// The stored bytes: one per unit when ascii(), else each unit's two bytes
    /// in the machine's byte order.
    std::string_view bytes() const { return std::string_view(data_, wide_ ? 2 * size_ : size_); }
    /// @{
    /// True when the text has the units of the other one.
    friend bool operator==(const Text& a, std::u16string_view b) { return a.Equals(b); }
    friend bool operator==(std::u16string_view a, const Text& b) { return b.Equals(a); }
    /// @}
    /// @{
    /// True when the units of the two texts differ.
    friend bool operator!=(const Text& a, std::u16string_view b) { return !a.Equals(b); }
    friend bool operator!=(std::u16string_view a, const Text& b) { return !b.Equals(a); }
    /// @}

   private:
    friend class TJwwTextArray;
    Text(const char* data, std::size_t size, bool wide) : data_(data), size_(size), wide_(wide) {}
    bool Equals(std::u16string_view other) const;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool wide_ = false;
  };

  /// The array's length in the host's sense.
  std::size_t size() const { return length_; }
  /// True when the length is 0.
  bool empty() const { return length_ == 0; }
  /// Bytes of storage held (0 once the array is released).
  std::size_t capacity() const;
  /// The array's length becomes n; entries past n are dropped.
  void resize(std::size_t n);
  /// Empties the array and keeps the storage of its last block for the
  /// entries to come, so that an array filled and emptied over and over
  /// touches no new memory.
  void Reuse();
  /// Entry k's text; empty past the stored entries.
  Text operator[](std::size_t k) const;
  /// Entry k (below size()) becomes text; false, and entry k unchanged, when
  /// memory ran out.
  bool assign(std::size_t k, std::u16string_view text);
  /// @{
  /// The first entry and the end, for the entries 0 to size() - 1.
  const_iterator begin() const;
  const_iterator end() const;
  /// @}

  /// A random-access iterator over the entries by their position; what it
  /// yields is the entry's Text.
  class const_iterator {
   public:
    /// @{
    /// The standard iterator types.
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Text;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Text;
    /// @}
    /// An iterator of no array.
    const_iterator() = default;
    /// Entry k of array.
    const_iterator(const TJwwTextArray* array, std::size_t k) : array_(array), k_(k) {}
    /// The entry it stands at.
    Text operator*() const { return (*array_)[k_]; }
    /// The entry n places on.
    Text operator[](difference_type n) const { return (*array_)[k_ + static_cast<std::size_t>(n)]; }
    /// @{
    /// Moves one or n places on or back, as an index does.
    const_iterator& operator++() { ++k_; return *this; }
    const_iterator operator++(int) { const_iterator old = *this; ++k_; return old; }
    const_iterator& operator--() { --k_; return *this; }
    const_iterator operator--(int) { const_iterator old = *this; --k_; return old; }
    const_iterator& operator+=(difference_type n) { k_ += static_cast<std::size_t>(n); return *this; }
    const_iterator& operator-=(difference_type n) { k_ -= static_cast<std::size_t>(n); return *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    /// @}
    /// How many places a stands after b.
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.k_) - static_cast<difference_type>(b.k_);
    }
    /// @{
    /// Compares the places of two iterators of the same array.
    // Spelt out rather than <=>: the header is also compiled as C++17 by users of the library.
    friend bool operator==(const_iterator a, const_iterator b) { return a.k_ == b.k_; }
    friend bool operator!=(const_iterator a, const_iterator b) { return a.k_ != b.k_; }
    friend bool operator<(const_iterator a, const_iterator b) { return a.k_ < b.k_; }
    friend bool operator>(const_iterator a, const_iterator b) { return a.k_ > b.k_; }
    friend bool operator<=(const_iterator a, const_iterator b) { return a.k_ <= b.k_; }
    friend bool operator>=(const_iterator a, const_iterator b) { return a.k_ >= b.k_; }
    /// @}

   private:
    const TJwwTextArray* array_ = nullptr;
    std::size_t k_ = 0;
  };

 private:
  friend class TJwwLineBuilder;    // command lines assembled in place
  friend class TJwwAnswerEncoder;  // the answer written from the stored bytes

  // A block of storage: its bytes never move, so views into it stay put.
  struct Block {
    Block() = default;
    Block(std::size_t room, uint64_t base);
    Block(const Block& other);
    Block& operator=(const Block& other);
    Block(Block&&) noexcept = default;
    Block& operator=(Block&&) noexcept = default;
    std::unique_ptr<char[]> storage;  // holds the bytes
    char* bytes = nullptr;            // the first of them, inside storage
    std::size_t size = 0;
    std::size_t room = 0;
    // Where its bytes stand among those of all blocks, each block following
    // the room of the one before.
    uint64_t base = 0;
  };
  // Where a stored entry's text lies, in eight bytes: its position among the
  // bytes of all blocks and its length. Every entry is followed in its block
  // by the bytes CR LF, so that entries stored one after another are the
  // answer's lines as they stand.
  struct Span {
    uint64_t pos : 37;
    uint64_t length : 25;  // in units; kAloneLength: the entry fills its block alone
    uint64_t wide : 1;     // kept as UTF-16 units, two bytes each
    uint64_t plain : 1;    // without CR, LF or U+0000: nothing to blank
  };
  // A length too long for a span (far longer than a block of the usual
  // size): such an entry is kept alone in a block of its own, which its text
  // and CR LF fill.
  static constexpr uint64_t kAloneLength = (uint64_t{1} << 25) - 1;
  static constexpr uint64_t kPositionLimit = uint64_t{1} << 37;
  // The block that holds the byte at pos.
  const Block& BlockAt(uint64_t pos) const;
  Block& BlockAt(uint64_t pos) {
    return const_cast<Block&>(static_cast<const TJwwTextArray&>(*this).BlockAt(pos));
  }
  // The entry's length in units.
  std::size_t Length(const Span& span) const {
    if (span.length != kAloneLength) return span.length;
    return (BlockAt(span.pos).size - 2) / (span.wide ? 2 : 1);
  }
  Text At(const Span& span) const;
  // Bytes the entry's text takes, without its CR LF.
  std::size_t Bytes(const Span& span) const { return span.wide ? 2 * Length(span) : Length(span); }
  // Where the next n bytes go at the end of the storage, the last `open`
  // bytes (an entry being built) moved along if a new block is needed.
  char* Room(std::size_t n, std::size_t open);
  void Set(std::size_t k, const Span& span);

  std::vector<Block> blocks_;
  // The spans in pages of a fixed size, so that growing never copies them
  // (a million entries would otherwise stand twice in memory for a moment).
  class SpanPages {
   public:
    SpanPages() = default;
    SpanPages(const SpanPages& other);
    SpanPages& operator=(const SpanPages& other);
    SpanPages(SpanPages&& other) noexcept;
    SpanPages& operator=(SpanPages&& other) noexcept;
    std::size_t size() const { return count_; }
    const Span& operator[](std::size_t k) const { return pages_[k / kPage][k % kPage]; }
    Span& operator[](std::size_t k) { return pages_[k / kPage][k % kPage]; }
    // True when one more span fits without a new page.
    bool HasRoom() const { return count_ < pages_.size() * kPage; }
    // The spans from k to the end of its page, n of them.
    const Span* Page(std::size_t k, std::size_t& n) const {
      n = kPage - k % kPage;
      return &(*this)[k];
    }
    // Appends span, which fits (HasRoom).
    void Append(const Span& span) { (*this)[count_++] = span; }
    void push_back(const Span& span);
    // n spans: the first n kept, or empty ones added.
    void resize(std::size_t n);

   private:
    static constexpr std::size_t kPage = 4096;
    // Pages are cut from slabs, each twice the pages of the one before up to
    // the pages of a huge page, so that a long answer's spans lie in memory
    // the system can back with huge pages.
    static constexpr std::size_t kSlabPages = 64;
    void AddPage();
    std::vector<Span*> pages_;  // kPage spans each, inside the slabs
    std::vector<std::unique_ptr<char[]>> slabs_;
    std::size_t spare_ = 0;       // pages of the last slab not yet in pages_
    Span* firstSpare_ = nullptr;  // the first of those
    std::size_t count_ = 0;
  };
  SpanPages spans_;  // the stored entries, 0 to spans_.size() - 1
  std::size_t length_ = 0;
};

/// The text-size table before the host's "hcw", "hch", "hcd" and "hcc" records:
/// entries 1 to 10 of width 3, height 3, spacing 0 and colour 2 (0 unused).
constexpr std::array<TJwwTextSize, 11> DefaultTextSizes() {
  std::array<TJwwTextSize, 11> sizes{};
  for (std::size_t k = 1; k <= 10; ++k) sizes[k] = TJwwTextSize{3.0, 3.0, 0.0, 2};
  return sizes;
}

/// The host's exchange file as a drawing model, with the attributes the writer
/// last sent and the queue of command lines going back to the host (JwwGaibu.h
/// tells its use, its traps and its units).
///
/// Growable arrays are std::vector: size() is the array's length in the host's
/// sense (its capacity, grown in blocks of 1000 entries by the append rule),
/// the paired count says how many entries are in use. The vector's own storage
/// grows geometrically underneath, so appends cost amortised constant time.
/// The output buffer t_Mem is a TJwwTextArray under the same rule.
class TJGdata {
  friend struct TJGdataTestAccess;  // tests look at the writer's remembered state
  friend struct TJGdataRecords;     // the reader's record handlers (reader_records.cpp)
  friend struct TJGdataCommands;    // the C interface's commands (capi/handle.h)

 public:
  /// Create: constructs and runs DataInit.
  TJGdata();
  /// Destroy: runs DataFree.
  virtual ~TJGdata();
  /// Copies everything the other object holds.
  TJGdata(const TJGdata&) = default;
  /// Replaces everything this object holds by a copy of what the other holds.
  TJGdata& operator=(const TJGdata&) = default;

  /// @name Model
  /// @{

  /// Gives every field its initial value (RGB excepted); may reset a used object.
  void DataInit();
  /// Releases every array; afterwards only DataInit or destruction are allowed.
  void DataFree();

  /// @}

  /// @name Reader
  /// @{

  /// Reads the host's exchange file into the model, adding to what the model
  /// holds (DataInit first to start afresh). A missing or unreadable file leaves
  /// the model as it was, MojiCode false, errno saying why (EISDIR for a
  /// folder; a FIFO or a device is read as it comes). The result says whether
  /// the file was read. Every file operation takes the path as the system names
  /// the file (std::filesystem::path: its bytes on POSIX, whatever they are,
  /// such as a name in code page 932; UTF-16 on Windows) or as UTF-16.
  bool OpenTempFile(const std::filesystem::path& fn);
  /// OpenTempFile(const std::filesystem::path&) of the file named in UTF-16.
  bool OpenTempFile(const std::u16string& fn);
  /// Reads an exchange file's bytes from memory, exactly as OpenTempFile reads
  /// the file. Both return false, with the model as a new object has it (the
  /// RGB table as it was) and errno ENOMEM, when memory runs out while reading.
  bool OpenTempData(std::string_view bytes);
  /// Calls hook for every line the reader ignores or takes only in part, while
  /// OpenTempFile or OpenTempData reads; a null hook tells nothing.
  void SetReadHook(TJGReadHook hook, void* context);
  /// The byte sequences the last read could not decode in the texts it keeps,
  /// each read as one U+FFFD (an odd last byte of a UTF-16 file counts as one);
  /// counted afresh by each OpenTempFile and OpenTempData.
  const TJwwReplacements& ReadReplacements() const { return r_Undecoded; }

  /// @}

  /// @name Output buffer and attribute commands
  /// @{

  /// Appends one command line unchanged. A line that memory cannot hold is
  /// dropped, and the answer then cannot be written (SaveTempFile, SaveAnswerFile
  /// and WriteAnswer fail) until StopJwwGaibu empties the buffer.
  void SendMem(const std::u16string& s);
  /// SendMem(const std::u16string&) of a text it takes over.
  void SendMem(std::u16string&& s);
  /// Empties the output buffer (remembered attributes stay).
  void StopJwwGaibu();
  /// Resets the writer's remembered attributes and sets the ten force flags, so
  /// that the first command of each attribute is written whatever its value:
  /// call it after reading and before the first command.
  void S_Init();
  /// "h#" and the text.
  void S_Comment(const std::u16string& s);
  /// "hn" with the area of the host's "hn" record.
  void S_Area();
  /// Layer group "lg<hex>"; also forces the next layer line. Outside 0 to 15
  /// nothing is written and nothing remembered.
  void S_LGrp(int32_t lgrp);
  /// Layer "ly<hex>"; outside 0 to 15 nothing is written and nothing remembered.
  void S_Lay(int32_t lay);
  /// Line colour "lc<n>"; mode 1: col is a colour-list position (see the top).
  void S_Col(int32_t col, int32_t mode);
  /// Line type "lt<n>"; mode 1: ltp is a line-type-list position.
  void S_Ltp(int32_t ltp, int32_t mode);
  /// Line width "lw<n>", only when the host's file carried widths; -1 the host's,
  /// a value outside 0 to 30000 is 0.
  void S_Wid(int32_t wid);
  /// Text size "cn<n>" (mjs 1 to 10, an entry of the host's table) or free size
  /// "cn0 w h d col" (mjs 0: width mw, height mh, spacing md, colour col; mode 1:
  /// col is a colour-list position). Any other mjs is the host's current size.
  /// A free size that is not finite writes nothing.
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  /// Text base-point code "cc<n>", 0 to 8.
  void S_Mbs(int32_t mbs);
  /// Font "cn\"$<name>"; an empty name or "<>" means the host's current font.
  void S_Font(const std::u16string& fnt);
  /// Point colour "pn<n>"; mode 1: col is a colour-list position.
  void S_PCol(int32_t col, int32_t mode);
  /// Solid colour by RGB value "lc10 <v>"; also sets the line colour to 10.
  void S_SCol(int32_t col);
  /// Solid colour by components "lc10 <v>"; leaves the line colour alone.
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  /// Entity attribute lines "z1".."z5" for the next entity (never suppressed).
  void S_Attr(int32_t att);
  /// S_Attr(int32_t) of the five bits given one by one, at1 bit 0 ("z1") to at5
  /// bit 4 ("z5").
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  /// The same, each bit set by a value other than 0.
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);
  /// Writes the output buffer as the whole file ("hq" when empty), CR LF after
  /// every line, UTF-8 with a mark when MojiCode, else the ANSI code page. On
  /// failure no file of that name remains, so the host finds no stale or partial
  /// answer. The buffer is kept.
  bool SaveTempFile(const std::filesystem::path& fn);
  /// SaveTempFile(const std::filesystem::path&) of the file named in UTF-16.
  bool SaveTempFile(const std::u16string& fn);
  /// The same bytes as SaveTempFile, for callers other than the host: on failure
  /// an existing file at fn stays whole, nothing is deleted, and errno says why.
  /// What is neither a regular file nor a folder (/dev/null, a FIFO, a
  /// terminal) is written directly.
  bool SaveAnswerFile(const std::filesystem::path& fn) const;
  /// SaveAnswerFile(const std::filesystem::path&) const of the file named in UTF-16.
  bool SaveAnswerFile(const std::u16string& fn) const;
  /// The same bytes handed to sink in chunks of a fixed size (the last one
  /// shorter); false as soon as the sink refuses a chunk.
  bool WriteAnswer(const std::function<bool(std::string_view bytes)>& sink) const;
  /// Streams the answer instead of keeping it whole: from this call until
  /// EndAnswerStream, each time the buffer holds kAnswerStreamLines lines they
  /// are handed to sink as WriteAnswer hands them and the buffer is emptied,
  /// so that an answer of any length needs the memory of one batch. Lines
  /// queued before the call come first. While it streams, t_MemN counts the
  /// lines not yet handed over, and StopJwwGaibu drops only those.
  void StreamAnswer(std::function<bool(std::string_view bytes)> sink);
  /// Hands over the lines left ("hq" when the whole answer has none) and ends
  /// the stream, the buffer empty: true when every byte WriteAnswer would
  /// have written reached the sink, false when the sink refused a chunk, or
  /// with errno ENOMEM when a line was lost for want of memory (the caller
  /// then discards what it was handed). False, errno EINVAL, without a stream.
  bool EndAnswerStream();
  static constexpr int32_t kAnswerStreamLines = 65536;  ///< the lines of one batch of StreamAnswer
  /// SaveAnswerFile of the lines that send queues, streamed into the file as
  /// send makes them: the file at fn is replaced only once the whole answer is
  /// written, and stays whole otherwise, errno saying why.
  bool StreamAnswerFile(const std::filesystem::path& fn, const std::function<void()>& send);
  /// StreamAnswerFile(const std::filesystem::path&, const std::function<void()>&) of
  /// the file named in UTF-16.
  bool StreamAnswerFile(const std::u16string& fn, const std::function<void()>& send);
  /// The characters that the last answer written could not carry in its
  /// encoding: each one "?" in the ANSI code page (a surrogate pair counts as
  /// one character), and a lone surrogate U+FFFD in UTF-8. Counted afresh by
  /// each answer (SaveTempFile, SaveAnswerFile, WriteAnswer, a stream from
  /// StreamAnswer to EndAnswerStream).
  const TJwwReplacements& AnswerReplacements() const { return w_Replaced; }

  /// @}

  /// @name Entity commands
  /// Each drops degenerate geometry silently; so is geometry with a coordinate,
  /// size or angle that is not a finite number.
  /// @{

  /// Line from (x1, y1) to (x2, y2).
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();  ///< writes "pl"
  void S_PLineEnd();    ///< writes "#"
  /// Adds one segment to the polyline buffer; one that memory cannot hold is
  /// dropped, and the answer then cannot be written (as SendMem).
  void S_PLineSet(double px1, double py1, double px2, double py2);
  /// Sends the polyline buffer: one bare line, or "pl", its lines, "#".
  void S_PLine();
  /// Empties the polyline buffer.
  void S_PLineReset();
  /// Point (x, y).
  void S_Ten(double x, double y);
  /// Mark at (x, y), scale factor bai (zero: 1), angle ang, code cod (outside -7
  /// to 11: -3).
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  /// Circle: centre (x, y), radius r (not above 1e-10: nothing).
  void S_Circle(double x, double y, double r);
  /// Arc: centre, radius r, start and end angles sa and ea, flattening ratio h
  /// (zero: nothing), tilt angle ka.
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  /// Text of kind no (0..9, others "ch"); m runs to the end of the line.
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  /// Dimension: "msg", its line, "cs ..." and the text (the length when m is blank).
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  /// Solids "sl" of two, three or four corners in order; coinciding corners
  /// write nothing, or a quadrilateral with a corner twice becomes a triangle.
  void S_Solid2(double x1, double y1, double x2, double y2);
  /// As S_Solid2, of three corners.
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  /// As S_Solid2, of four corners.
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  /// Circular solids "sc" and "se": centre (x, y), radius r, flattening ratio h,
  /// tilt angle ka, start angle sa, angle span da, and the host's code cod (0, 5,
  /// 100 or -1 for "sc"; 0 or 100 for "se"; any other writes nothing).
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  /// As S_SolidC, the solid "se".
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  /// Ring solids "so" and "sg": as the circular solids, with the inner radius ri
  /// instead of a code (above 1e-10 and more than 1e-10 below r).
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  /// As S_SolidO, the ring "sg".
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  /// @}

  /// @name Attribute setters
  /// No output; shared remembered state with the writer.
  /// A setter that changes a remembered value also sets that attribute's force
  /// flag, so the next command of the attribute is written.
  /// @{

  /// Layer group and layer: 0 to 15; any other value keeps the previous one.
  /// A read goes on from them too: the entities it takes before the file's own
  /// "lg" and "ly" records go on the layer group and layer set here.
  void A_LGrp(int32_t lgrp);
  /// The layer, as A_LGrp the layer group.
  void A_Lay(int32_t lay);
  /// Line colour; mode 1: col is a colour-list position. aCol becomes its RGB.
  void A_Col(int32_t col, int32_t mode);
  /// Line type; mode 1: ltp is a line-type-list position.
  void A_Ltp(int32_t ltp, int32_t mode);
  /// Line width; -1 the host's, a value outside 0 to 30000 is 0.
  void A_Wid(int32_t wid);
  /// Text size number mjs (0 free size, 1 to 10 the host's table; any other the
  /// host's current size), free width mw, height mh, spacing md and colour col
  /// (mode 1: a colour-list position). Builders take size and colour from the
  /// host's table for mjs 1 to 10, from the free size otherwise.
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  /// Text base-point code 0 to 8 (any other: 0).
  void A_Mbs(int32_t mbs);
  /// Font; an empty name or "<>" means the host's current font.
  void A_Font(const std::u16string& fnt);
  /// Colour of points and marks; mode 1: col is a colour-list position.
  void A_PCol(int32_t col, int32_t mode);
  /// The solid colour as an RGB value. The line colour stays as it is, and a
  /// solid's RGB colour is only sent when its colour is 10 (A_Col(10, 0)); a
  /// solid built with any other colour is replayed with that colour number.
  void A_SCol(int32_t col);
  /// A_SCol of the RGB value r + 256 g + 65536 b.
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  /// Entity attribute bits 0 to 4 ("z1" to "z5"; bit 4 wins over bit 3), kept
  /// for every entity built afterwards.
  void A_Attr(int32_t att);

  /// @}

  /// @name Entity builders
  /// Append to the model; degenerate input stores nothing, and so does a
  /// coordinate, size or angle that is not a finite number, or running out of
  /// memory.
  /// @{

  /// Line from (ax1, ay1) to (ax2, ay2), kEntLine; never part of a curve.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  /// Point (ax, ay) in the point colour, kEntPnt.
  void A_Ten(double ax, double ay);
  /// Mark at (ax, ay) in the point colour, scale factor abai (zero: 1), angle
  /// aang, code acod (outside -7 to 11: -3), kEntMark.
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  /// Circle: centre, radius ar (not above 1e-10: nothing), kEntCirc.
  void A_Circle(double ax, double ay, double ar);
  /// Arc: centre, radius ar, start and end angles asa and aea, flattening ratio
  /// ah (zero: 1), tilt angle aka, kEntArc.
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  /// Text am of kind ano (0 to 9, any other 0) at (ax1, ay1) along (ax2, ay2),
  /// with the text size, base point and font in force, kEntText. A direction of
  /// (0, 0) or a text of blanks only stores nothing.
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am);
  /// Dimension, kEntDim: its line (lx1, ly1)-(lx2, ly2) and its text m (blank:
  /// the line's length) at (tx1, ty1) along (tx2, ty2).
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  /// Solids of two (kEntSld2), three (kEntSld3) and four corners (kEntSld4) in
  /// order, in the solid colour. Coinciding corners store nothing, or reduce a
  /// quadrilateral to a triangle (kEntSld3).
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  /// As A_Solid2, of three corners.
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  /// As A_Solid2, of four corners.
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  /// Circular solids in the solid colour: centre (ax, ay), radius ar, flattening
  /// ratio ah (zero: nothing), tilt angle aka, start angle asa, angle span ada and
  /// the host's code acod: A_SolidC ("sc", kEntSldC) takes 0, 5, 100 or -1,
  /// A_SolidD ("se", kEntSldE) 0 or 100; any other code stores nothing.
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  /// As A_SolidC, the solid "se" (kEntSldE).
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  /// Ring solids in the solid colour, A_SolidO ("so", kEntSldO) and A_SolidG
  /// ("sg", kEntSldG): as the circular solids, with the inner radius ari, which
  /// must be above 1e-10 and more than 1e-10 below ar.
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  /// As A_SolidO, the ring "sg" (kEntSldG).
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  /// Copies the seven attribute fields of a2 into a1.
  void CopyEntAttr(TJwwEntAttr& a1, TJwwEntAttr a2);

  /// @}

  /// @name Replay
  /// @{

  /// Sends every stored entity but block inserts back as commands, in index
  /// order, with overrides a1 layer group, a2 layer (outside 0..15 keeps),
  /// a3 colour, a4 line type, a5 width, a6 text colour, a7 base-point code
  /// (-1 keeps), a8 the solids' RGB value when a3 is 10. Esc cancels and
  /// empties the buffer. Running out of memory drops the rest, and the answer
  /// then cannot be written (as SendMem).
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  /// As S_EntAll, the lines of each curve sent as one polyline group after
  /// everything else, in ascending curve number.
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);

  /// @}

  /// @name Transforms
  /// Move, turn, scale or mirror every stored entity of every kind in place;
  /// the indicated points, the area and the context stay as the host gave them.
  /// Points, centres and corners follow the transform; radii, text sizes and a
  /// mark's factor are scaled; a text's direction and a mark's angle turn (and
  /// are mirrored). A circular arc or solid (ratio 1) keeps its tilt and turns
  /// its start angle; a flattened one turns its tilt, its angles being measured
  /// from its first axis. A mirror reverses an arc's sense, so that the same
  /// curve runs from the image of its end to the image of its start; a span
  /// keeps its value. A move or a scale leaves every angle; a turn or a mirror
  /// brings a start angle that leaves the turn (-360 to 360 exclusive) back into
  /// it, the end angle moved alike. An entity whose result would not be finite
  /// is left as it was; each returns how many were left. Nothing is added,
  /// dropped or reordered, and nothing allocates.
  /// @{

  /// By dx along x and dy along y.
  int32_t MoveAll(double dx, double dy);
  /// By degrees counter-clockwise about (cx, cy).
  int32_t RotateAll(double cx, double cy, double degrees);
  /// By factor about (cx, cy); a factor that is not a positive finite number
  /// leaves every entity (and returns EntN).
  int32_t ScaleAll(double cx, double cy, double factor);
  /// About the line through (x1, y1) and (x2, y2); points that coincide (both
  /// differences below 1e-10) leave every entity (and return EntN).
  int32_t MirrorAll(double x1, double y1, double x2, double y2);
  /// @}

 private:
  // ---- Writer's remembered state and force flags (also first-occurrence marks
  //      while the host's file is read) --------------------------------------------
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true;
  bool w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  int32_t w_IPNo = 0;
  int32_t w_LGrp = 0;
  int32_t w_Lay = 0;
  int32_t w_Col = 1;
  int32_t w_Ltp = 1;
  int32_t w_Wid = 0;
  int32_t w_Mjs = 1;
  double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
  int32_t w_MjsC = 1;
  int32_t w_Mbs = 0;
  std::u16string w_Font;
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int32_t w_PtCol = 1;
  int32_t w_SlCol = 0;

 public:
  // ---- Drawing context --------------------------------------------------------
  // Each field starts as DataInit sets it (RGB, which DataInit leaves, at zeros).
  bool MojiCode = false;        ///< the file was read as UTF-8; the answer is UTF-8
  double Jikukaku = 0.0;        ///< axis angle in degrees ("hk")
  std::u16string ZumenFile;     ///< the host's drawing file ("file="), empty
  std::array<double, 16> LGrpScale{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
                                   1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};  ///< scales, "hs"
  /// @{
  double ZumenXsize = 1189.0, ZumenYsize = 841.0;  ///< sheet size in millimetres ("hzs")
  /// @}
  std::array<TJwwTextSize, 11> Mojisyu = DefaultTextSizes();  ///< sizes, entries 1 to 10 (0 unused)
  std::array<int32_t, 357> RGB{};             ///< "hrgb" values, entries 1 to 356 (0 unused)
  bool Zusun = false;                         ///< the file held a "bz" record
  /// @{
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;  ///< the area, "hn"
  /// @}
  /// @{
  int32_t CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0;  ///< host's current values
  /// @}
  int32_t CurMjs = 1;  ///< the host's current text size number
  /// @{
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;  ///< its width, height, spacing
  /// @}
  int32_t CurMjsC = 1;  ///< its colour number
  std::u16string CurFont;                   ///< empty: the host sent no font
  std::array<TJwwIndPoint, 100> IPoints{};  ///< indicated points 1 to 99 (0 unused)
  int32_t IPointN = 0;                      ///< indicated-point records accepted
  bool WidF = false;                        ///< the file carried an "lw" record
  std::array<int32_t, 16> LGrpStat{};        ///< state of each layer group ("lg" records), 0
  std::array<std::u16string, 16> LGrpName{};  ///< names ("lgn"), empty
  std::array<int32_t, 256> LayStat{};         ///< entry group * 16 + layer ("ly" records), 0
  std::array<std::u16string, 256> LayName{};  ///< names ("lyn"), empty

  /// @name Entities
  /// @{

  int32_t EntN = 0;  ///< entries of the entity index in use
  std::vector<TJwwEntNo> EntNo;  ///< the entity index, in order of appending
  int32_t EntLineN = 0;  ///< entries of EntLine in use
  std::vector<TJwwEntLine> EntLine;  ///< the entities of kind kEntLine
  /// Dimension line waiting for its text; starts in colour 1, line type 1, from
  /// (0, 0) to (1, 0).
  TJwwEntLine EntSunLine{TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}, 0, 0.0, 0.0, 1.0, 0.0};
  int32_t EntCircN = 0;  ///< entries of EntCirc in use
  std::vector<TJwwEntCircle> EntCirc;  ///< the entities of kind kEntCirc
  int32_t EntArcN = 0;  ///< entries of EntArc in use
  std::vector<TJwwEntArc> EntArc;  ///< the entities of kind kEntArc
  int32_t EntTextN = 0;  ///< entries of EntText in use
  std::vector<TJwwEntText> EntText;  ///< the entities of kind kEntText
  int32_t EntPntN = 0;  ///< entries of EntPnt in use
  std::vector<TJwwEntPnt> EntPnt;  ///< the entities of kind kEntPnt
  int32_t EntMarkN = 0;  ///< entries of EntMark in use
  std::vector<TJwwEntMark> EntMark;  ///< the entities of kind kEntMark
  int32_t EntDimN = 0;  ///< entries of EntDim in use
  std::vector<TJwwEntDim> EntDim;  ///< the entities of kind kEntDim
  int32_t EntBlkN = 0;  ///< entries of EntBlk in use
  std::vector<TJwwEntBlk> EntBlk;  ///< the entities of kind kEntBlk
  int32_t EntSld2N = 0;  ///< entries of EntSld2 in use
  std::vector<TJwwEntSld2> EntSld2;  ///< the entities of kind kEntSld2
  int32_t EntSld3N = 0;  ///< entries of EntSld3 in use
  std::vector<TJwwEntSld3> EntSld3;  ///< the entities of kind kEntSld3
  int32_t EntSld4N = 0;  ///< entries of EntSld4 in use
  std::vector<TJwwEntSld4> EntSld4;  ///< the entities of kind kEntSld4
  int32_t EntSldCN = 0;  ///< entries of EntSldC in use
  std::vector<TJwwEntSldC> EntSldC;  ///< the entities of kind kEntSldC
  int32_t EntSldEN = 0;  ///< entries of EntSldE in use
  std::vector<TJwwEntSldC> EntSldE;  ///< the entities of kind kEntSldE
  int32_t EntSldON = 0;  ///< entries of EntSldO in use
  std::vector<TJwwEntSldD> EntSldO;  ///< the entities of kind kEntSldO
  int32_t EntSldGN = 0;  ///< entries of EntSldG in use
  std::vector<TJwwEntSldD> EntSldG;  ///< the entities of kind kEntSldG

  /// @}

  /// @name Output
  /// @{

  int32_t t_MemN = 0;  ///< command lines in t_Mem
  TJwwTextArray t_Mem;  ///< command lines, without terminators
  int32_t t_PLineN = 0;  ///< segments in the polyline buffer
  std::vector<TJwwPLine> t_PLine;     ///< polyline segments; length equals t_PLineN

  int32_t aCol = 0;   ///< RGB of the colour last chosen by A_Col, A_Mjs, A_PCol
  int32_t aSCol = 0;  ///< RGB of the solid colour last chosen by A_SCol, A_SColRGB
  /// @}

 private:
  // ---- Model helpers ------------------------------------------------------------
  // Makes room for entry `count` (0-based) of an array grown by the append
  // rule, its length in blocks of 1000. Running out of memory throws
  // std::bad_alloc with the array as it was.
  template <typename T>
  static void GrowForAppend(std::vector<T>& array, int32_t count);
  // Appends (yn, no) to the entity index; as GrowForAppend when memory runs out.
  void AddEntNo(int32_t yn, int32_t no);
  // Stamps the remembered attributes into att.
  void SetEntAttr(TJwwEntAttr& att);
  // Appends one record to an entity array by the index and growth rule and
  // returns it, attributes stamped. Running out of memory throws
  // std::bad_alloc with the model as it was: room in both arrays is made first.
  template <typename Rec>
  Rec& AppendEntity(int32_t yn, int32_t& count, std::vector<Rec>& array);
  // AppendEntity for the builders: null, and nothing stored, when memory runs out.
  template <typename Rec>
  Rec* BuildEntity(int32_t yn, int32_t& count, std::vector<Rec>& array) noexcept;

  // ---- Reader -------------------------------------------------------------------
  // Interprets one line given as UTF-16.
  void ParseLine(std::u16string_view s);
  // Tells the read hook, if any, that the line being read was ignored or taken
  // only in part.
  void ReportLine(const char* reason) const {
    if (r_Hook != nullptr) r_Hook(r_HookContext, r_LineNo, reason);
  }
  TJGReadHook r_Hook = nullptr;
  void* r_HookContext = nullptr;
  int32_t r_LineNo = 0;  // 1-based number of the line being read
  TJwwReplacements r_Undecoded;  // what the last read could not decode
  // Counts n sequences of the line being read that could not be decoded.
  void CountUndecoded(std::size_t n) {
    if (n == 0) return;
    if (r_Undecoded.count == 0) r_Undecoded = {0, U'\uFFFD', r_LineNo};
    r_Undecoded.count += static_cast<int64_t>(n);
  }

  // ---- Writer -------------------------------------------------------------------
  bool t_MemLost = false;  // a command line could not be queued: the answer is incomplete
  // The answer's stream (StreamAnswer): its sink, whether any byte went to
  // it yet, and whether it refused one.
  bool t_Streaming = false;
  bool t_Streamed = false;
  bool t_StreamRefused = false;
  int64_t t_StreamedLines = 0;  // the lines the stream was handed so far
  std::function<bool(std::string_view bytes)> t_Stream;
  // What the answer being written replaced; counted while it is encoded.
  mutable TJwwReplacements w_Replaced;
  // Hands the queued lines to the stream and empties the buffer; true when
  // they all reached it.
  bool StreamLines();
  // The queued lines to sink, after the UTF-8 mark where the answer starts;
  // the first of them is line firstLine + 1 of the answer.
  bool EncodeLines(const std::function<bool(std::string_view bytes)>& sink, bool start, int64_t firstLine) const;
  // A command line built in place in t_Mem, and queued by SendLine.
  TJwwLineBuilder Line();
  void SendLine(TJwwLineBuilder& line);
  // True when the attribute command would write nothing: the value is the one
  // last written, and no line of it is forced.
  bool LGrpWritten(int32_t lgrp) const { return !w_FlgLGrp && lgrp == w_LGrp; }
  bool LayWritten(int32_t lay) const { return !w_FlgLay && lay == w_Lay; }
  bool ColWritten(int32_t col) const { return !w_FlgCol && col == w_Col; }
  bool LtpWritten(int32_t ltp) const { return !w_FlgLtp && ltp == w_Ltp; }
  int32_t ConvCol(int32_t col);
  int32_t ConvLtp(int32_t ltp);
  // The rules S_ commands and A_ setters share: a width as the host takes it
  // (-1 the host's current width, outside 0 to 30000 0); a font (empty or "<>"
  // the host's current font); a text size number outside 0 to 10 becomes the
  // host's current one, with the host's free size and colour when that is 0.
  int32_t HostWidth(int32_t wid) const;
  const std::u16string& HostFont(const std::u16string& fnt) const;
  void HostTextSize(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col) const;

  // ---- Construction -------------------------------------------------------------
  int32_t ColToRGB(int32_t col);

  // ---- Replay -------------------------------------------------------------------
  // An entity's layer group and layer, and its line attributes, each the
  // override or its own.
  void SendLayers(const TJwwEntAttr& att, int32_t lgrp, int32_t lay);
  void SendLineAttributes(const TJwwEntAttr& att, int32_t col, int32_t ltp, int32_t wid);
  // Sends one index entry by its kind with the overrides of S_EntAll.
  void SendIndexEntry(TJwwEntNo entry, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                      int32_t a6, int32_t a7, int32_t a8);
  void SendEntLine(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void SendEntLinep(int32_t i, int32_t pos, int32_t& crv, int32_t lgrp, int32_t lay, int32_t col,
                    int32_t ltp, int32_t wid);
  void SendEntCircle(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void SendEntArc(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void SendEntTen(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t wid);
  void SendEntMark(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t wid);
  void SendEntText(int32_t i, int32_t lgrp, int32_t lay, int32_t tcol, int32_t mbs);
  void SendEntDim(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                  int32_t tcol, int32_t mbs);
  void SendEntSolid2(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid);
  void SendEntSolid3(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void SendEntSolid4(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void SendEntSolidC(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void SendEntSolidD(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid);
  void SendEntSolidO(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void SendEntSolidG(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
};

template <typename T>
void TJGdata::GrowForAppend(std::vector<T>& array, int32_t count) {
  if (count % 1000 == 0) array.resize(static_cast<std::size_t>(count) + 1000);
}

template <typename Rec>
Rec& TJGdata::AppendEntity(int32_t yn, int32_t& count, std::vector<Rec>& array) {
  const std::size_t length = array.size();
  GrowForAppend(array, count);
  try {
    AddEntNo(yn, count);
  } catch (...) {
    if (array.size() > length) array.resize(length);  // undone: a shrink allocates nothing
    throw;
  }
  count = count + 1;
  Rec& rec = array[static_cast<std::size_t>(count) - 1];
  SetEntAttr(rec.att);
  return rec;
}
