#pragma once
// Pagination's inner workings (layout.h has the rules): a flow places the
// blocks of one part from top to bottom into a DocumentLayout. In the main
// text it starts a new page whenever the next unit does not fit; headers and
// footers are placed without a bottom, as far as a page reaches.
//
// A flow of the main text can note checkpoints, where it stood before a
// paragraph or table row, and a later flow can go on from one of them when
// nothing before that paragraph or row has changed (page_counter.h). A flow
// that only counts pages keeps no lines; it may place rows by the summaries
// kept from earlier flows (row_summaries.h).

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/textdoc/layout.h"
#include "platform/textdoc/paragraph_box.h"
#include "platform/textdoc/row_summaries.h"

namespace kav::textdoc {

inline constexpr double kEpsilon = 0.01;

int digits(int n);

// The value the NUMPAGES fields were saved with, the first guess of the
// document's page count; 1 where there is none. Of a paragraph or a table
// row alone, too.
int savedPageCount(const Document& doc);
int savedPageCount(const Paragraph& paragraph);
int savedPageCount(const Row& row);

// What pagination needs of a laid-out paragraph: its line slots.
struct Measured {
  std::vector<LineSlot> lineSlots;
  bool numbered = false;
  bool countsPages = false;
  int page = 0;  // the page number its page fields were laid out with
  const ParagraphBox* box = nullptr;  // the box the layout keeps for painting it
  const LineGlyphs* glyphs = nullptr;  // else the glyphs of its lines
  double height() const { return lineSlots.back().bottom; }
};

// A header or footer part laid out once for every page that shows it alike.
struct DocumentLayout::Furniture {
  LaidOutPage content;  // from the part's top
  double height = 0;
  // As it was laid out: the part, the page and the page count its fields
  // showed, whether it holds page fields and fields that show the count.
  int part = 0;
  int pageNumber = 0;
  int assumedPages = 0;
  bool numbered = false;
  bool countsPages = false;
};

// A table row placed whole on a page whose empty cells (a cell of one
// paragraph without text) have no lines placed, in a layout that places
// nothing that draws nothing.
struct RowOfEmptyCells {
  const Row* row = nullptr;
  double y = 0;         // its top on the page
  int startPos = 0;     // of its first cell
  uint32_t lines = 0;   // the runs of lines placed on the page before the row's
};

struct DocumentLayout::PageRecord {
  LaidOutPage body;     // the main text
  std::vector<RowOfEmptyCells> rowsOfEmptyCells;  // in the order they were placed
  int header = -1;      // index into furniture_
  int footer = -1;
  double headerTop = 0, footerTop = 0;
  double bodyTop = 0, bodyBottom = 0;
  int section = 0;
};

// A table row laid out: the lines of each cell, placed as far as `next`.
struct CellLine {
  const Paragraph* paragraph;
  int startPos;
  int slot;
  double boxTop;        // the paragraph's top within the cell
  double top, bottom;   // the slot within the cell
  double width;
  bool pageBreakAfter;
  bool numbered;
  int page;
  const ParagraphBox* box;
  const LineGlyphs* glyphs;
};
struct CellFlow {
  const Cell* cell;
  double x, width;
  std::vector<CellLine> lines;
  size_t next = 0;      // first line not yet placed
};
struct RowLayout {
  const Row* row = nullptr;
  int startPos = 0;
  std::vector<CellFlow> cells;
  double height = 0;
  bool hasBreak = false;
};
// A table's header rows, repeated on the pages the table runs on.
struct RepeatedRows {
  std::vector<RowLayout> rows;
  double height = 0;
};

// Where a main-text flow stood before the paragraph in block `block` or row
// `row` of the table there, with the page it was filling.
struct FlowCheckpoint {
  size_t block = 0, row = 0;
  int pos = 0;                      // the part position there
  size_t pages = 0;                 // pages begun; the last one as it stood:
  DocumentLayout::PageRecord page;
  size_t furniture = 0;             // headers and footers laid out
  std::map<std::tuple<int, int, int>, int> furnitureIndex;
  int pageNumber = 0, section = 0;
  double y = 0, top = 0, contentTop = 0, bottom = 0;
  bool countsPages = false, numbered = false, placedOnPage = false;
  std::optional<RepeatedRows> repeated;
  size_t chainEnd = 0;
  long lookedAhead = -1;
  int cellsPastEdge = 0, pastFoot = 0;  // what was left out before here
  // Orders checkpoints by their place in the text.
  bool before(size_t b, size_t r) const { return block < b || (block == b && row <= r); }
};

class PageFlow {
 public:
  PageFlow(const Document& doc, const PageSetup& page, DocumentLayout& out, int part, int assumedPages)
      : doc_(doc), ps_(page), out_(out), part_(part), assumedPages_(assumedPages), countOnly_(!out.boxes_) {
    left_ = ps_.marginLeft;
    width_ = std::max(1, ps_.width - ps_.marginLeft - ps_.marginRight);
  }

  // Lays out the main text into the layout; true when it holds fields that
  // show the page count.
  bool layOutMainText();
  // The same from a checkpoint on, into a layout that holds what the flow
  // that noted it had laid out before it.
  bool layOutMainTextFrom(const FlowCheckpoint& from);
  // Notes a checkpoint at the first paragraph or row of each page, and at
  // every few after it, that nothing behind it has decided yet.
  void noteCheckpoints(std::vector<FlowCheckpoint>* into) { checkpoints_ = into; }
  // A flow that only counts pages: places the main text's rows by the
  // summaries known there, and keeps there those of the rows it lays out.
  void useRowSummaries(RowSummaries* rows) { rows_ = countOnly_ ? rows : nullptr; }

  // The header or footer `part` of `doc` laid out as on page `pageNumber`
  // with page-count fields showing `assumedPages`, into `out`.
  static DocumentLayout::Furniture layOutFurniture(const Document& doc, const PageSetup& page, DocumentLayout& out,
                                                   int part, int pageNumber, int assumedPages);

  // The runs of lines of a page's main text in the order they were placed:
  // those of the empty cells that were not placed (RowOfEmptyCells) worked
  // out again as they were laid out, with nothing kept for painting.
  static std::vector<PlacedLines> placedBody(const Document& doc, const PageSetup& page,
                                             const DocumentLayout::PageRecord& record);

 private:
  void startPage();
  void newPage() {
    if (part_ != kMainText) return;
    startPage();
    repeatHeaderRows();
  }
  void startSection();
  int furnitureFor(int partCode);
  void noteCheckpoint(size_t block, size_t row, int pos);

  void placePart(const Part& part, size_t fromBlock = 0, size_t fromRow = 0, int pos = 0);
  void placeParagraph(const Part& part, size_t index, const Paragraph& para, int pos);
  void placeTable(const Table& table, size_t block, int& pos, size_t fromRow);
  void placeRow(RowLayout& row, bool keep);
  void placeRowFragment(RowLayout& row, bool whole, double rowHeight, bool& forced);
  void repeatHeaderRows();
  RowLayout layOutRow(const Row& row, int& pos);
  // Places a row by its summary as placeRow would; false when it is to be
  // laid out.
  bool placeKnownRow(const Row& row, size_t blocksBehind, size_t rowsBehind, int& pos);
  void placeSplitRow(const RowSummary& row);
  void keepRowSummary(size_t blocksBehind, size_t rowsBehind, const RowLayout& laid, int length);

  PageNumbers numbers() const { return {pageNumber_, assumedPages_, assumedPages_}; }
  Measured measure(const Paragraph& para, double width, int pos);
  Measured take(const Paragraph& para, int pos);
  double keepChainHeight(const Part& part, size_t index, int pos);
  int linesThatFit(const std::vector<LineSlot>& ls, int from) const;
  bool atTop() const { return y_ <= contentTop_ + kEpsilon; }
  bool fitsBelow(double height) const { return y_ + height <= bottom_ + kEpsilon; }
  double bodyHeight() const { return bottom_ - contentTop_; }

  const Document& doc_;
  const PageSetup& ps_;
  DocumentLayout& out_;
  int part_;
  int assumedPages_;
  bool countOnly_;  // pages for their count: no lines kept
  double left_ = 0, width_ = 0;
  LaidOutPage* target_ = nullptr;
  int pageNumber_ = 0;
  int section_ = 0;
  double y_ = 0, top_ = 0, contentTop_ = 0;
  double bottom_ = std::numeric_limits<double>::infinity();
  double stopAt_ = std::numeric_limits<double>::infinity();  // headers and footers: the page's height
  bool countsPages_ = false;
  bool numbered_ = false;  // a paragraph with page fields was laid out
  bool placedOnPage_ = false;  // lines stand on the current page
  std::optional<RepeatedRows> repeated_;
  std::unordered_map<const Paragraph*, Measured> ahead_;  // measured while deciding a keep chain
  size_t chainEnd_ = 0;  // blocks before it belong to a keep chain already decided
  long lookedAhead_ = -1;  // the last block a keep chain looked at
  std::map<std::tuple<int, int, int>, int> furnitureIndex_;
  std::vector<FlowCheckpoint>* checkpoints_ = nullptr;
  RowSummaries* rows_ = nullptr;
  int sinceCheckpoint_ = 0;  // paragraphs and rows placed since the last one
};

}  // namespace kav::textdoc
