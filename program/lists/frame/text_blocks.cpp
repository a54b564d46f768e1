/*
 * Reads a print-text query row by row into one shared print-text record and hands each row to the
 * caller's callbacks. For each row, the caller declares, by the row's place in the block, which
 * columns it prints and which it takes as hints. PrintedCells checks the printed columns first; a
 * failure notes the reason, naming the row, and stops reading there, so earlier rows have already
 * been handed on. Only then does RowReader fill the record, noting each column's use for any
 * listener.
 */
#include "program/lists/frame/text_blocks.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/lookup.h"
#include "program/lists/frame/number_reading.h"

namespace kav::walllists {

namespace {

// One record serves every read. A column the result lacks, and that is no hint, leaves its field
// as an earlier row set it until resetPrintTextRow clears it.
PrintTextRow& record() {
  static PrintTextRow row;
  return row;
}

// How a renderer uses `name` in the row being read; unused when it names it not.
const ColumnUse* useOf(const std::vector<ColumnUse>& uses, const char* name) {
  for (const ColumnUse& u : uses) {
    if (std::strcmp(u.name, name) == 0) return &u;
  }
  return nullptr;
}

// Reads one row into the record in the order the renderers rely on, each
// column as the renderer uses it there; a column the result lacks is
// stepped over (a hint then reads its default).
class RowReader {
 public:
  // The present columns are looked up once per query, so each row's reads test a set instead of
  // the handle.
  RowReader(program::TableHandle& h, const TextBlockColumns& columns, const std::string& query)
      : h_(h), columns_(columns), query_(query) {
    for (const char* name : {"Typ", "X0", "Y0", "X1", "Y1", "ZeilenAbstand", "IsTab", "Winkel", "Fett", "Kursiv",
                             "Unterstrichen", "TextColor", "BackColor", "Text", "Schriftart", "Groesse", "Transparent",
                             "Zeilenanzahl", "bNeueBreite", "ZellenRahmenbreiteUnten"}) {
      if (h_.hasField(name)) present_.insert(name);
    }
  }

  void read(PrintTextRow& r, int row, const std::vector<ColumnUse>& uses) {
    row_ = row;
    uses_ = &uses;
    // Cleared first, so that without a bNeueBreite column a row never inherits the flag from the
    // row before.
    if (!columns_.newWidthFromIsTab) r.bNeueBreite = false;
    longInto("Typ", r.Typ);
    realInto("X0", r.X0);
    realInto("Y0", r.Y0);
    realInto("X1", r.X1);
    realInto("Y1", r.Y1);
    realInto("ZeilenAbstand", r.ZeilenAbstand);
    flagInto("IsTab", r.IsTab);
    longInto("Winkel", r.Winkel);
    flagInto("Fett", r.Fett);
    flagInto("Kursiv", r.Kursiv);
    flagInto("Unterstrichen", r.Unterstrichen);
    longInto("TextColor", r.TextColor);
    longInto("BackColor", r.BackColor);
    textInto("Text", r.Text);
    textInto("Schriftart", r.Schriftart);
    longInto("Groesse", r.Groesse);
    flagInto("Transparent", r.Transparent);
    shortInto("Zeilenanzahl", r.Zeilenanzahl);
    // Set only after IsTab is read, so it takes this row's value.
    if (columns_.newWidthFromIsTab) {
      r.bNeueBreite = r.IsTab;
    } else {
      flagInto("bNeueBreite", r.bNeueBreite);
    }
    if (columns_.bottomBorder) shortInto("ZellenRahmenbreiteUnten", r.ZellenRahmenbreiteUnten);
  }

 private:
  bool has(const char* name) const { return present_.count(name) != 0; }
  // The renderer's use of the column, told to whoever listens.
  const ColumnUse* used(const char* name) {
    const ColumnUse* use = useOf(*uses_, name);
    // Only columns the result holds get here. A hint's note gives its default as what a missing
    // value reads. A printed Text gives an empty one, except in a naming block's first row, where
    // an empty text refuses.
    if (readsHeard()) {
      ReadNote note{program::app().DialogDatabasePath, query_, name, row_, use ? use->use : ReadUse::Unused, {}};
      if (use && use->use == ReadUse::Hint) note.missingReads = std::to_string(use->missing);
      // A row's empty text prints empty, but for the first row of a block
      // that names its article.
      if (use && use->use == ReadUse::Printed && std::strcmp(name, "Text") == 0 && !(columns_.names && row_ == 0))
        note.missingReads = "";
      noteRead(note);
    }
    return use;
  }
  // A hint's value: the whole number in its range, else its default.
  int32_t hint(const ColumnUse& use, const char* name) {
    const std::optional<double> number = has(name) ? wholeNumber(h_.text(name, true)) : std::nullopt;
    // Only a whole number in range counts: with default 0, "2.5", a word or an absent column all
    // give 0.
    if (!number || *number != std::floor(*number) || *number < use.lowest || *number > use.highest) return use.missing;
    return static_cast<int32_t>(*number);
  }
  void longInto(const char* name, int32_t& out) {
    // An absent column is not noted, but a hint default still overwrites the field.
    const ColumnUse* use = has(name) ? used(name) : useOf(*uses_, name);
    if (use && use->use == ReadUse::Hint) out = hint(*use, name);
    else if (has(name)) out = h_.longValue(name);
  }
  void shortInto(const char* name, int16_t& out) {
    const ColumnUse* use = has(name) ? used(name) : useOf(*uses_, name);
    if (use && use->use == ReadUse::Hint) out = static_cast<int16_t>(hint(*use, name));
    else if (has(name)) out = static_cast<int16_t>(h_.integer(name));
  }
  void flagInto(const char* name, bool& out) {
    const ColumnUse* use = has(name) ? used(name) : useOf(*uses_, name);
    if (use && use->use == ReadUse::Hint) {
      const std::optional<double> number = has(name) ? wholeNumber(h_.text(name, true)) : std::nullopt;
      // Any non-zero number sets the flag, whole or not; an unreadable or absent value takes the
      // default.
      out = number ? *number != 0 : use->missing != 0;
    } else if (has(name)) {
      out = h_.integer(name) != 0;
    }
  }
  void realInto(const char* name, double& out) {
    if (!has(name)) return;
    used(name);
    out = h_.real(name);
  }
  void textInto(const char* name, std::string& out) {
    if (!has(name)) return;
    used(name);
    out = h_.text(name, true);
  }

  program::TableHandle& h_;
  const TextBlockColumns& columns_;
  const std::string& query_;
  std::set<std::string> present_;
  int row_ = 0;
  const std::vector<ColumnUse>* uses_ = nullptr;
};

// Notes what a row lacks of the values it prints; false then.
class PrintedCells {
 public:
  PrintedCells(program::TableHandle& h, const TextBlockColumns& columns) : h_(h), columns_(columns) {}

  bool missing(MissingWhy why, const char* column) { return note(why, column, ""); }
  // The query could not be opened: why, for its text.
  bool unopened() {
    noteMissing(unopenedRow(columns_.block, "Typ"));
    return false;
  }

  // Stops at the first printed column that fails; note always returns false. Text only has to be
  // present. The order picks the reason: in a seven-column table, Typ 9 or -1 names no column,
  // while 2.5 is not whole.
  bool check(const std::vector<ColumnUse>& uses) {
    for (const ColumnUse& c : uses) {
      if (c.use != ReadUse::Printed) continue;
      if (!h_.hasField(c.name)) return note(MissingWhy::Column, c.name, "");
      if (std::strcmp(c.name, "Text") == 0) continue;
      const std::string served = h_.text(c.name, true);
      if (served.empty()) return note(MissingWhy::Empty, c.name, served, true);
      // Read and quoted as stored, not as the server rounds a real number
      // ("100.00" for 99.999).
      const double real = h_.real(c.name);
      const std::string text = storedNumberText(served, real);
      // Where storedNumberText differs from the served text, the real value is judged instead.
      const std::optional<double> number = text == served ? wholeNumber(served) : std::optional<double>(real);
      if (!number) return note(MissingWhy::NotANumber, c.name, text, true);
      if (c.namesColumn && *number == std::floor(*number) && (*number < c.lowest || *number > c.highest))
        return note(MissingWhy::NotAColumn, c.name, text, true, columnsOf(c));
      if (*number < 0) return note(MissingWhy::Negative, c.name, text, true);
      if (*number != std::floor(*number)) return note(MissingWhy::NotWhole, c.name, text, true);
      if (*number > c.highest) return note(MissingWhy::TooLarge, c.name, text, true);
    }
    return true;
  }

 private:
  // The columns a column number may name, as the user reads them.
  static std::string columnsOf(const ColumnUse& c) {
    // A range without an upper bound, as textColumn gives for an unknown width, names no columns.
    if (c.highest == std::numeric_limits<int32_t>::max()) return "";
    return " (Spalten der Liste: " + std::to_string(c.lowest) + " bis " + std::to_string(c.highest) + ")";
  }
  // A value of the row the handle stands on names the row too, by its ID,
  // where the table has one; `columnNote` follows the column's name.
  bool note(MissingWhy why, const char* column, const std::string& value, bool ofRow = false,
            const std::string& columnNote = "") {
    RowKey row = columns_.block;
    // The row's ID joins the key note as "ID 42", or ", ID 42" after an existing note.
    if (ofRow && h_.hasField("ID")) {
      const std::string id = h_.text("ID", true);
      if (!id.empty()) row.keyNote += (row.keyNote.empty() ? "ID " : ", ID ") + id;
    }
    Missing m{why, rowPlace(row, column), value};
    m.place.column += columnNote;
    noteMissing(m);
    return false;
  }

  program::TableHandle& h_;
  const TextBlockColumns& columns_;
};

}  // namespace

PrintTextRow& printTextRow() { return record(); }
void resetPrintTextRow() { record() = PrintTextRow{}; }

const char* tableName(TextBlockTable table) {
  switch (table) {
    case TextBlockTable::DruckMTexteKurz: return "DruckMTexteKurz";
    case TextBlockTable::DruckATexteKurz: return "DruckATexteKurz";
    case TextBlockTable::DruckATexteLang: return "DruckATexteLang";
    case TextBlockTable::DruckKTexteKurz: return "DruckKTexteKurz";
  }
  // A value outside the four gives an empty name.
  return "";
}

std::string textBlockQuery(TextBlockTable table, int32_t articleId) {
  return std::string("SELECT * FROM ") + tableName(table) + " WHERE ArtikelID = " + std::to_string(articleId) +
         " ORDER by ID";
}

ColumnUse textColumn(int32_t columns) {
  // Typ must name a column from 1 to the table's width; with a width of 0 or less, only the lower
  // bound holds.
  ColumnUse typ{"Typ", ReadUse::Printed, 0, 1, columns > 0 ? columns : std::numeric_limits<int32_t>::max()};
  typ.namesColumn = true;
  return typ;
}

BlockPlace blockPlace(int i, int n) {
  // Three rows give First, Middle, Last; a single row is Only, never First or Last.
  if (n == 1) return BlockPlace::Only;
  if (i == 0) return BlockPlace::First;
  return i + 1 == n ? BlockPlace::Last : BlockPlace::Middle;
}

int readTextBlock(const std::string& query, const TextBlockReader& reader, const TextBlockColumns& columns) {
  program::TableHandle h(program::app().DBServer);
  // Without a server handle, it returns 0 and notes nothing.
  if (!h.valid()) return 0;
  PrintedCells printed(h, columns);
  if (!h.open(program::app().DialogDatabasePath, query, true)) {
    printed.unopened();
    return 0;
  }
  const int n = h.recordCount(false);
  if (n <= 0) {
    printed.missing(MissingWhy::Row, "Typ");
    return 0;
  }
  RowReader rows(h, columns, query);
  h.moveFirst();
  for (int i = 0; i < n; ++i) {
    // Uses are asked for per row, as they depend on the row's place, and checked before the record
    // is touched, so a refused row leaves the record as the last accepted row set it.
    const std::vector<ColumnUse> uses = columns.uses ? columns.uses(blockPlace(i, n)) : std::vector<ColumnUse>{};
    if (!printed.check(uses)) return 0;
    if (reader.prepare) reader.prepare(i);
    rows.read(record(), i, uses);
    // The first row of an article's block is the line that names it.
    if (i == 0 && columns.names && record().Text.find_first_not_of(" \t\r\n~") == std::string::npos) {
      printed.missing(MissingWhy::Empty, "Text");
      return 0;
    }
    if (reader.row) reader.row(i, n);
    h.moveNext();
  }
  return n;
}

int readTextBlock(TextBlockTable table, int32_t articleId, const TextBlockReader& reader, const BlockUses& uses) {
  TextBlockColumns columns;
  columns.uses = uses;
  // The block's key names the article, so a note tells whose text is missing.
  columns.block = dialogRow(tableName(table), "ArtikelID", "Artikel", articleId);
  columns.names = true;
  return readTextBlock(textBlockQuery(table, articleId), reader, columns);
}

}  // namespace kav::walllists
