#pragma once
// The text component's document model.
//
// A document consists of parts. Part 0 is the main text; the other parts are
// the page header and footer areas, numbered as the list windows address them
// and stored in RTF as these header/footer groups:
//
//   part 1  \header   running header of the following pages (of every page
//                     when the document has no \titlepg); holds the title and
//                     currency markers "ART", "in1", "in2"
//   part 2  \headerf  header of the first page (only shown with \titlepg)
//   part 4  \footer   footer of the following pages ("Seite: " page line)
//   part 8  \footerf  footer of the first page ("Seite: " page line; only
//                     shown with \titlepg)
//
// \headerr/\footerr are read as parts 1/4 (right pages); \headerl/\footerl
// (left pages) are not kept. The writer writes each part back into its own
// group and \titlepg as it was read, so the first-page/following-page
// distinction survives a save.
//
// A part is a list of blocks (paragraphs and tables) and always ends with a
// paragraph. A table row owns its cells; every row has its own cell widths and
// borders. A paragraph is a list of inlines: text runs with character
// formatting, line breaks, page breaks (form feeds), pictures and fields.
//
// Character positions ("offsets") count within one part: a text character,
// a line break, a page break and a picture count 1 each, a field counts the
// characters of its text, and every paragraph end counts 1 (a cell's last
// paragraph end is the cell's end). Text is held as UTF-32 inside the model;
// every interface takes and gives UTF-8.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/shared_vector.h"

namespace kav::textdoc {

enum PartCode : int { kMainText = 0, kHeader = 1, kFirstHeader = 2, kFooter = 4, kFirstFooter = 8 };
bool isPartCode(int code);

// Every run of text holds one: its size and colour are kept in 16 bits (the
// reader takes sizes up to 1638 pt and 1024 colours).
struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int font = 0;                // index into Document::fonts (the RTF \f number)
  int16_t halfPoints = 24;     // \fs
  int16_t colour = 0;          // index into Document::colours, 0 = automatic
  bool operator==(const CharFormat&) const = default;
};

enum class Align : unsigned char { Left, Center, Right, Justify };

// Where the text after a tab stands: from the stop on (Left), ending at the
// stop (Right), centred on it (Center), or with its decimal separator at it
// (Decimal; laid out as a right stop, see qt_formats.h).
enum class TabKind : unsigned char { Left, Right, Center, Decimal };

struct TabStop {
  int position = 0;  // twips
  TabKind kind = TabKind::Left;
  bool operator==(const TabStop&) const = default;
};

// A paragraph's tab stops. Paragraphs with the same stops share one list, so
// a document that gives each of its paragraphs 64 stops does not hold 64
// stops per paragraph; a paragraph holds one pointer for them.
class TabStops {
 public:
  TabStops() = default;
  TabStops(std::vector<TabStop> stops);  // NOLINT: a list of stops is tab stops
  TabStops(const TabStops& other) noexcept : list_(other.list_) { hold(); }
  TabStops(TabStops&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
  TabStops& operator=(TabStops other) noexcept {
    std::swap(list_, other.list_);
    return *this;
  }
  ~TabStops() { drop(); }
  size_t size() const { return list_ ? list_->stops.size() : 0; }
  bool empty() const { return size() == 0; }
  const TabStop* begin() const { return list_ ? list_->stops.data() : nullptr; }
  const TabStop* end() const { return list_ ? list_->stops.data() + list_->stops.size() : nullptr; }
  void push_back(TabStop stop);
  bool operator==(const TabStops& other) const;

 private:
  struct List {
    mutable std::atomic<int> holders{1};
    std::vector<TabStop> stops;
  };
  void hold() const noexcept {
    if (list_) list_->holders.fetch_add(1, std::memory_order_relaxed);
  }
  void drop() noexcept {
    if (list_ && list_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete list_;
  }
  const List* list_ = nullptr;
};

// A paragraph of a large table's cell holds one: its switches take a bit
// each.
struct ParaFormat {
  TabStops tabs;
  int leftIndent = 0;    // twips
  int rightIndent = 0;
  int firstIndent = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
  Align align = Align::Left;
  bool pageBreakBefore : 1 = false;  // \pagebb: starts on a new page
  bool keepWithNext : 1 = false;     // \keepn: on the same page as the next paragraph's first line
  bool keepTogether : 1 = false;     // \keep: its lines are not split over pages
  bool widowControl : 1 = false;     // \widctlpar: no single first or last line on a page
  bool operator==(const ParaFormat&) const = default;
};

enum class PictureFormat { Bmp, Png, Jpeg };

struct Picture {
  PictureFormat format = PictureFormat::Bmp;
  std::string data;      // the whole file (a BMP with its file header)
  int pixelWidth = 0;
  int pixelHeight = 0;
  int goalWidth = 0;     // natural size in twips
  int goalHeight = 0;
  int scaleX = 100;      // percent
  int scaleY = 100;
  int id = 0;            // the number the caller gave the picture
  bool operator==(const Picture&) const = default;
};

// Page fields show the number of the page they stand on (PAGE), the pages of
// the document (NUMPAGES) or of their section (SECTIONPAGES) as laid out now.
enum class FieldKind : unsigned char { Text, PageNumber, PageCount, SectionPages };

struct Inline {
  enum class Kind : unsigned char { Text, LineBreak, PageBreak, Picture, Field };
  Kind kind = Kind::Text;
  FieldKind fieldKind = FieldKind::Text;
  int field = 0;         // Field: its number (1, 2, ...)
  CharFormat format;
  std::u32string text;   // Text: the characters; Field: the field's text
  std::shared_ptr<const Picture> picture;

  static Inline makeText(std::u32string text, const CharFormat& format);
  static Inline makeBreak(Kind kind, const CharFormat& format);
  static Inline makeField(int number, FieldKind kind, std::u32string text, const CharFormat& format);
  static Inline makePicture(std::shared_ptr<const Picture> picture, const CharFormat& format);
  int length() const {   // characters it occupies
    return kind == Kind::Text || kind == Kind::Field ? static_cast<int>(text.size()) : 1;
  }
};

struct Paragraph {
  ParaFormat format;
  bool startsSection = false;  // a section break before it starts a new page (\sect)
  CharFormat markFormat;  // formatting of the paragraph mark (and of text typed into an empty paragraph)
  std::vector<Inline> inlines;
  int length() const {    // characters including the paragraph end
    int n = 1;
    for (const Inline& in : inlines) n += in.length();
    return n;
  }
};

struct Borders {
  int16_t top = 0, left = 0, bottom = 0, right = 0;  // line widths in twips (up to 1000), 0 = no line
  bool operator==(const Borders&) const = default;
};

// A large list's table holds its rows by the thousand as copies of one empty
// row, most of whose cells stay empty: copies of a cell share its paragraphs
// until one of them is changed (shared_vector.h), and an empty cell takes the
// room of its width, borders and shading and a pointer.
struct Cell {
  int width = 0;          // twips
  Borders borders;
  int16_t shading = 0;    // background colour index (up to 1023), 0 = none
  using Paragraphs = SharedVector<Paragraph>;
  Paragraphs paragraphs;  // at least one
  int length() const {    // characters of its paragraphs
    int n = 0;
    for (const Paragraph& p : paragraphs) n += p.length();
    return n;
  }
};

struct Row {
  int left = 0;           // \trleft
  int gap = 108;          // \trgaph, half the space between cells
  int height = 0;         // \trrh
  bool header = false;    // \trhdr: repeated at the top of every page the table runs on
  bool keep = false;      // \trkeep: not split over pages
  std::vector<Cell> cells;
  int length() const {    // characters of its cells
    int n = 0;
    for (const Cell& c : cells) n += c.length();
    return n;
  }
  // The width a cell of the row lays its text out in: the cell's less the
  // gap on either side, at least a twip.
  double textWidth(const Cell& cell) const {
    const double inner = cell.width - 2.0 * gap;
    return inner > 1.0 ? inner : 1.0;
  }
};

struct Table {
  int id = 0;             // identifier handed out by the table-created callback
  std::vector<Row> rows;
};

using Block = std::variant<Paragraph, Table>;

struct Part {
  std::vector<Block> blocks;  // ends with a paragraph
  int length() const;         // characters in the part
};

struct PageSetup {
  int width = 11906;
  int height = 16838;
  int marginLeft = 1417;
  int marginRight = 1417;
  int marginTop = 1417;
  int marginBottom = 1134;
  int headerDistance = 709;
  int footerDistance = 709;
  bool landscape = false;
  bool titlePage = false;   // first page uses parts 2 and 8
  bool operator==(const PageSetup&) const = default;
};

struct Font {
  std::string name;        // UTF-8
  std::string family = "fnil";
  int charset = 0;
};

struct Colour {
  bool automatic = false;
  int red = 0, green = 0, blue = 0;
};

struct Document {
  Document();  // one empty main part, the font table with one font

  PageSetup page;
  std::vector<Font> fonts;           // index = \f number
  std::vector<Colour> colours;       // index 0 is automatic
  int defaultFont = 0;
  std::map<int, Part> parts;         // always holds part 0

  Part& part(int code);              // creates an empty part when missing
  const Part* findPart(int code) const;
  Table* findTable(int id, int* partCode = nullptr);
  const Table* findTable(int id, int* partCode = nullptr) const;
};

Part emptyPart(const CharFormat& format = {});
Cell emptyCellLike(const Cell& model);
// A row of `model`'s shape (its cells' widths, borders and formats) without text.
Row emptyRowLike(const Row& model);

// UTF-8 <-> model text.
std::u32string toU32(const std::string& utf8);
std::string toUtf8(const std::u32string& text);

}  // namespace kav::textdoc
