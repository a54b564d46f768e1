#include "program/lists/frame/text_blocks.h"

#include <set>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/lookup.h"

namespace kav::walllists {

namespace {

PrintTextRow& record() {
  static PrintTextRow row;
  return row;
}

// Reads one row into the record in the order the renderers rely on; a
// column the result lacks is stepped over.
class RowReader {
 public:
  RowReader(program::TableHandle& h, const TextBlockColumns& columns) : h_(h), columns_(columns) {
    for (const char* name : {"Typ", "X0", "Y0", "X1", "Y1", "ZeilenAbstand", "IsTab", "Winkel", "Fett", "Kursiv",
                             "Unterstrichen", "TextColor", "BackColor", "Text", "Schriftart", "Groesse", "Transparent",
                             "Zeilenanzahl", "bNeueBreite", "ZellenRahmenbreiteUnten"}) {
      if (h_.hasField(name)) present_.insert(name);
    }
  }

  void read(PrintTextRow& r) {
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
    if (columns_.newWidthFromIsTab) {
      flagInto("IsTab", r.bNeueBreite);
    } else {
      flagInto("bNeueBreite", r.bNeueBreite);
    }
    if (columns_.bottomBorder) shortInto("ZellenRahmenbreiteUnten", r.ZellenRahmenbreiteUnten);
  }

 private:
  bool has(const char* name) const { return present_.count(name) != 0; }
  void longInto(const char* name, int32_t& out) {
    if (has(name)) out = h_.longValue(name);
  }
  void shortInto(const char* name, int16_t& out) {
    if (has(name)) out = static_cast<int16_t>(h_.integer(name));
  }
  void flagInto(const char* name, bool& out) {
    if (has(name)) out = h_.integer(name) != 0;
  }
  void realInto(const char* name, double& out) {
    if (has(name)) out = h_.real(name);
  }
  void textInto(const char* name, std::string& out) {
    if (has(name)) out = h_.text(name, true);
  }

  program::TableHandle& h_;
  const TextBlockColumns& columns_;
  std::set<std::string> present_;
};

// Notes what the block lacks of its required columns in the current row;
// false then.
class RequiredCells {
 public:
  RequiredCells(program::TableHandle& h, const TextBlockColumns& columns) : h_(h), columns_(columns) {}

  bool missing(MissingWhy why) { return note(why, columns_.required.front().name, ""); }
  // The query could not be opened: why, for the first required column.
  bool unopened() {
    noteMissing(unopenedRow(columns_.block, columns_.required.front().name));
    return false;
  }

  bool check() {
    for (const RequiredColumn& c : columns_.required) {
      if (!h_.hasField(c.name)) return note(MissingWhy::Column, c.name, "");
      if (c.kind == RequiredColumn::Text) continue;
      const std::string text = h_.text(c.name, true);
      if (text.empty()) return note(MissingWhy::Empty, c.name, text);
      const std::optional<double> number = wholeNumber(text);
      if (!number) return note(MissingWhy::NotANumber, c.name, text);
      if (c.kind == RequiredColumn::Whole && *number < 0) return note(MissingWhy::Negative, c.name, text);
      const bool whole = c.kind == RequiredColumn::Whole || c.kind == RequiredColumn::Integer;
      if (whole && *number != static_cast<double>(static_cast<int64_t>(*number)))
        return note(MissingWhy::NotWhole, c.name, text);
    }
    return true;
  }

 private:
  bool note(MissingWhy why, const char* column, const std::string& value) {
    Missing m{why, rowPlace(columns_.block, column), value};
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
  return "";
}

std::string textBlockQuery(TextBlockTable table, int32_t articleId) {
  return std::string("SELECT * FROM ") + tableName(table) + " WHERE ArtikelID = " + std::to_string(articleId) +
         " ORDER by ID";
}

int readTextBlock(const std::string& query, const TextBlockReader& reader, const TextBlockColumns& columns) {
  program::TableHandle h(program::app().DBServer);
  if (!h.valid()) return 0;
  RequiredCells required(h, columns);
  const bool checked = !columns.required.empty();
  if (!h.open(program::app().DialogDatabasePath, query, true)) {
    if (checked) required.unopened();
    return 0;
  }
  const int n = h.recordCount(false);
  if (n <= 0) {
    if (checked) required.missing(MissingWhy::Row);
    return 0;
  }
  RowReader rows(h, columns);
  h.moveFirst();
  for (int i = 0; i < n; ++i) {
    if (checked && !required.check()) return 0;
    if (reader.prepare) reader.prepare(i);
    rows.read(record());
    if (reader.row) reader.row(i, n);
    h.moveNext();
  }
  return n;
}

int readTextBlock(TextBlockTable table, int32_t articleId, const TextBlockReader& reader,
                  const std::vector<RequiredColumn>& required) {
  TextBlockColumns columns;
  columns.required = required;
  columns.block = dialogRow(tableName(table), "ArtikelID", "Artikel", articleId);
  return readTextBlock(textBlockQuery(table, articleId), reader, columns);
}

}  // namespace kav::walllists
