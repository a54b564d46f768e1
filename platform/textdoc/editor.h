#pragma once
// The text component's editing interface: a document with a current part, a
// selection in each part and a current field, and the operations the document
// windows use, by role.
//
// Parts (document.h has the details): 0 the main text; 1 the running header
// of the following pages (RTF \header); 2 the first page's header (\headerf);
// 4 the footer of the following pages (\footer); 8 the first page's footer
// (\footerf). Parts 2 and 8 are shown on page 1 when the document has
// \titlepg; the templates put "ART", "in1", "in2" into part 1 and the
// "Seite: " line into parts 4 and 8.
//
// The windows' member numbers and the methods that serve them:
//   99 load, 100 save                loadRtfFile, saveRtfFile (format 5)
//   23, 25 page margins              setPageMargin (Left, Right)
//   27, 115 build flags              setBuildFlags
//   31, 30 selection start/length    setSelectionStart, setSelectionLength
//   32 selected text, 50 as RTF      selectedText, setSelectedText, selectedRtf
//   130 find                         find
//   2, 6 attributes (bold)           setSelectionFormatting, setSelectionBold
//   11 attribute 11                  setSelectionEmphasis
//   40 current field, 43 field text  currentField, setCurrentField, setFieldText
//   95 insert field, 144 field type  insertField, setFieldKind
//   138 header/footer area           selectPart
//   119 cell text, 132 cell start    cellText, setCellText, cellStart
//   129 cell attribute               setCellAttribute
//   163, 159 insert rows             canInsertRows, insertRows
//   111, 109 delete rows             canDeleteRow, deleteRow
//   97 insert picture                insertPicture
//   63 table created (event)         the TableCreated callback of loading
//
// Conventions chosen where callers differ:
// - Positions are 0-based character offsets within the current part (see
//   document.h). Out-of-range positions are clamped.
// - insertRows(where, n): where 1 inserts above the caret's row, any other
//   value (the windows pass 2) below it.
// - find(text, start, options): `start` absent or -1 searches from the caret
//   (behind the selection; with option bit 1, e.g. 17, backwards from the
//   selection's start); start >= 0 searches forwards from that position and
//   goes round to the part's beginning when nothing follows it, so that a
//   marker is found whether a caller's "24" means a position or options.
//   Options other than bit 1 do not change the search.
// - Picture positions name the character after which the picture goes:
//   position p inserts at offset p + 1, so "cell start - 1" puts the picture
//   at the start of that cell.
// - Page margins: the windows' margins A, B, C, D are top, left, bottom,
//   right; all four can be set.
// - Writes without an effect of their own are accepted: the selection
//   formatting switch, emphasis (attribute 11 / sum-block switch), the build
//   flags, cell attribute 6.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/position_index.h"
#include "platform/textdoc/rtf_reader.h"

namespace kav::textdoc {

enum class MarginSide { Top, Left, Bottom, Right };

class Editor {
 public:
  Editor();

  // The document to change directly: the positions the editor worked out
  // are dropped, so a reference kept for changes must not outlive the next
  // call of the editor. Reading goes through the const overload.
  Document& document();
  const Document& document() const { return doc_; }

  // Load and save (the windows' format 5). Loading resets the selections and
  // the current field; the callback numbers the tables.
  Status loadRtfFile(const std::string& path, const TableCreated& onTable = {});
  // The bytes of the file `path` as loadRtfFile reads them, or why it cannot.
  static Status readRtfFile(const std::string& path, std::string* text);
  Status loadRtfText(std::string_view rtf, const TableCreated& onTable = {});
  Status saveRtfFile(const std::string& path) const;
  std::string rtfText() const;

  // Page part: 0, 1, 2, 4, 8. Choosing a part the document lacks adds it empty.
  bool selectPart(int code);
  int currentPart() const { return part_; }

  // Selection in the current part.
  void setSelectionStart(int pos);   // caret, empty selection
  int selectionStart() const;
  void setSelectionLength(int length);
  int selectionLength() const;
  std::string selectedText() const;  // line breaks and paragraph ends as CR LF
  void setSelectedText(const std::string& text);
  std::string selectedRtf() const;

  bool find(const std::string& text, std::optional<int> start = {}, int options = 0);

  // Character attributes on the selection.
  void setSelectionBold(int weight);           // nonzero: bold
  void setSelectionFormatting(bool) {}         // accepted, no effect
  void setSelectionEmphasis(bool) {}           // accepted, no effect
  void setBuildFlags(bool) {}                  // accepted, no effect

  // Fields. Numbers are document-wide; the template's fields keep theirs.
  int insertField(const std::string& text);    // at the caret, over the selection; returns its number
  int currentField() const { return currentField_; }
  bool setCurrentField(int number);
  bool setFieldText(const std::string& text);  // of the current field
  std::string fieldText(int number) const;
  bool setFieldKind(int number, int kind);     // 3: page number

  // Tables by identifier; rows and columns from 1. Missing cells read "".
  // The table as Document::findTable finds it, where it stands kept between
  // calls: a list writes thousands of cells into one table.
  const Table* findTable(int table) const { return tableSpot(table).table; }
  std::string cellText(int table, int row, int column) const;
  bool setCellText(int table, int row, int column, const std::string& text);
  // The cell's paragraphs become `paragraphs` (its text set in another type,
  // say): only the positions from its row on are worked out again.
  bool setCellParagraphs(int table, int row, int column, Cell::Paragraphs paragraphs);
  // Position of the cell's first character within the part that holds the
  // table; -1 when the cell does not exist.
  int cellStart(int table, int row, int column) const;
  bool setCellAttribute(int table, int row, int column, int attribute, int value);  // 1 width, 8 bottom border
  // The row (from 1) of table `table` that holds the caret; 0 when the caret is not in that table.
  int caretRow(int table) const;
  bool canInsertRows() const;
  // What an insertion of rows did, for a caller that adds more of them later.
  struct InsertedRows {
    const Table* table = nullptr;  // where they went
    Row row;                       // an empty row as those inserted
  };
  bool insertRows(int where, int count, InsertedRows* inserted = nullptr);
  bool canDeleteRow() const;
  bool deleteRow();
  // Rows `row` to the last of a table leave the document, appended to `into`
  // in their order; the rows above `row` (at least one) stay. Rows that hold
  // fields stay too: fields are numbered across the document, and a field
  // inserted while they were off could take one of their numbers. appendRows
  // puts rows behind the table's last row, insertRowsAt above row `row`
  // (one behind the last appends). A selection behind them moves with the
  // text behind it.
  bool takeRows(int table, int row, std::vector<Row>& into);
  bool appendRows(int table, std::vector<Row> rows);
  bool insertRowsAt(int table, int row, std::vector<Row> rows);

  // Pictures (BMP, PNG, JPEG files).
  bool insertPicture(const std::string& file, int position, int scaleX, int scaleY, int id);

  // Page layout.
  void setPageWidth(int twips);
  void setPageHeight(int twips);
  void setPageMargin(MarginSide side, int twips);

  // What a layer above works out from the document and keeps with the
  // editor (the layout's page count): told of every change made through the
  // editor, and of every hand-out of the document for change.
  class DocumentCache {
   public:
    virtual ~DocumentCache() = default;
    // Part `part` changed from block `block` (row `row` of the table there) on.
    virtual void changedFrom(int part, size_t block, int row) = 0;
    // The same, where the change ends inside that table: its last
    // `rowsBehind` rows and the `blocksBehind` blocks behind it are as they
    // were (rows may have come or gone before them).
    virtual void changedRowsFrom(int part, size_t block, int row, size_t /*blocksBehind*/, size_t /*rowsBehind*/) {
      changedFrom(part, block, row);
    }
    virtual void changedAll() = 0;
  };
  DocumentCache* cache() const { return cache_.get(); }
  void setCache(std::unique_ptr<DocumentCache> cache) { cache_ = std::move(cache); }

 private:
  struct Selection {
    int start = 0;
    int length = 0;
  };
  Part& part() { return doc_.part(part_); }
  const Part& constPart() const;
  Selection& sel() { return selections_[part_]; }
  Selection selOf() const;
  int partLength() const;
  void replaceRange(int from, int to, std::vector<Inline> items);  // caret ends behind the items
  // As the part's flat text's find (forward) or rfind from `from`.
  size_t findIn(const std::u32string& needle, size_t from, bool forward);
  // The field and where it stands.
  struct FieldRef {
    Inline* field = nullptr;
    int part = 0;
    ParagraphRef paragraph;
  };
  FieldRef findField(int number);
  const Inline* findField(int number) const;
  // The numbers of the fields part `code` holds, in rising order, worked out
  // again after a change of the part: a field of a footer is found without
  // reading a long main text again and again.
  const std::vector<int>& fieldNumbers(int code) const;
  // Part `part` changed from block `block` (row `row` of the table there)
  // on; `moved` when characters, rows or blocks came or went, not only formats.
  // `lastRow` (from 0, counted after the change), when the change ended in
  // that row of the table: no block came or went.
  void changed(int part, size_t block, int row, bool moved = true, int lastRow = -1);
  void changedAll();
  // Positions within part `code`, kept between calls.
  PositionIndex& positions(int code) const { return positions_[code]; }
  PositionIndex& positions() const { return positions_[part_]; }
  // Where a table stands: its part and block.
  struct TableSpot {
    int id = 0;
    const Part* part = nullptr;
    int partCode = 0;
    size_t block = 0;
    Table* table = nullptr;
  };
  TableSpot tableSpot(int table) const;
  struct CellRef;
  bool cellAt(int table, int row, int column, CellRef& out) const;
  // The selection of part `part` as the text from `at` on moves by `by`
  // characters (less than 0: the characters from `at` on are gone).
  void moveSelection(int part, int at, int by);

  Document doc_;
  int part_ = kMainText;
  std::map<int, Selection> selections_;
  int currentField_ = 0;
  mutable std::map<int, PositionIndex> positions_;
  mutable std::map<int, std::vector<int>> fieldNumbers_;  // by part, those worked out
  // The table looked up last, while no block came or went.
  mutable TableSpot lastTable_;
  std::unique_ptr<DocumentCache> cache_;
};

}  // namespace kav::textdoc
