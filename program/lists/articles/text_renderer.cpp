#include "program/lists/articles/text_renderer.h"

#include <limits>

#include "platform/textdoc/editor.h"
#include "program/lists/articles/article_entry.h"
#include "program/lists/articles/article_prices.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/frame/text_blocks.h"

namespace kav::articlelists {

namespace {

using walllists::TextBlockTable;

constexpr int kBottomBorder = 8;

enum class PositionRow {
  Material,  // second quantity to column 3, quantity to column 5, no position number
  Long,      // position number, then the quantity to column 2
  Short,     // the second quantity, else the quantity to column 2, then the position number
};

// How the renderers differ.
struct Member {
  TextBlockTable table;
  int priceColumn;  // 0: no prices; the total follows in the next column
  int timeColumn;   // 0: no assembly times; the total follows
  PositionRow position;
  bool borders;      // bottom borders of columns 8 and 9
  bool positions;    // Posnummer and the totals rise
};

const Member& member(ArticleRenderer r) {
  static const Member members[] = {
      {TextBlockTable::DruckMTexteKurz, 0, 0, PositionRow::Material, true, false},
      {TextBlockTable::DruckATexteLang, 4, 0, PositionRow::Long, false, true},
      {TextBlockTable::DruckATexteKurz, 4, 0, PositionRow::Short, true, true},
      {TextBlockTable::DruckKTexteKurz, 7, 5, PositionRow::Short, true, true},
  };
  return members[static_cast<int>(r)];
}

void writePositionRow(walllists::TenderTable& t, PositionRow kind, int row, const ArticleEntry& e, int16_t posnummer) {
  switch (kind) {
    case PositionRow::Material:
      if (e.second != 0) t.setCell(row, 3, program::realText(e.second));
      if (e.quantity != 0) t.setCell(row, 5, program::realText(e.quantity));
      break;
    case PositionRow::Long:
      t.setCell(row, 1, walllists::Positionsnummer(posnummer));
      if (e.quantity != 0) t.setCell(row, 2, program::realText(e.quantity));
      break;
    case PositionRow::Short:
      if (e.second != 0) t.setCell(row, 2, program::realText(e.second));
      if (e.quantity != 0) t.setCell(row, 2, program::realText(e.quantity));
      t.setCell(row, 1, walllists::Positionsnummer(posnummer));
      break;
  }
}

std::vector<walllists::ColumnUse> blockUses(walllists::BlockPlace place, bool borders, int columns) {
  using walllists::ReadUse;
  // Every row prints its text into the column of its Typ, one of the list
  // table's columns, beside the text before it or in the next row (IsTab,
  // none: the next row), bold or not (Fett, none: not bold); a row of the
  // bordered lists gives its cells a bottom border (none: no border). Only
  // the first row's row count is read: below 1 (none too) counts as 1.
  std::vector<walllists::ColumnUse> uses = {walllists::textColumn(columns),
                                            {"Text", ReadUse::Printed},
                                            {"IsTab", ReadUse::Hint},
                                            {"Fett", ReadUse::Hint}};
  if (place == walllists::BlockPlace::First || place == walllists::BlockPlace::Only)
    uses.push_back({"Zeilenanzahl", ReadUse::Hint, 0, std::numeric_limits<int16_t>::min(),
                    std::numeric_limits<int16_t>::max()});
  if (borders) uses.push_back({"ZellenRahmenbreiteUnten", ReadUse::Hint, 0, 0, std::numeric_limits<int16_t>::max()});
  return uses;
}

}  // namespace

ArticleRenderer rendererOf(int16_t listKind) {
  switch (listKind) {
    case walllists::kMaterialList: return ArticleRenderer::PrintMTextKurz;
    case walllists::kLongTenderList: return ArticleRenderer::PrintATextLang;
    case walllists::kShortTenderList: return ArticleRenderer::PrintATextKurz;
    default: return ArticleRenderer::PrintKTextKurz;
  }
}

int32_t renderArticle(ArticleRenderer renderer, walllists::TenderTable& t, int16_t& Posnummer,
                      const ArticleEntry& e, int16_t j) {
  const Member& m = member(renderer);
  if (j == 0) j = 1;
  const int positionRow = j;
  textdoc::Editor& doc = t.doc;

  const int rows = walllists::readTextBlock(m.table, e.id, {
      [&](int) { doc.setSelectionLength(0); },
      [&](int i, int) {
        const walllists::PrintTextRow& r = walllists::printTextRow();
        t.caretTo(j, 1);
        if (i == 0) {
          t.insertRows(r.Zeilenanzahl < 1 ? 1 : r.Zeilenanzahl);
          writePositionRow(t, m.position, j, e, Posnummer);
        }
        std::string text = r.Text;
        const std::string s = walllists::AddCRLF(text);
        if (!r.IsTab) ++j;
        const int column = r.Typ;
        t.setCell(j, column, s);
        if (m.borders) {
          t.setAttribute(j, 8, kBottomBorder, r.ZellenRahmenbreiteUnten);
          t.setAttribute(j, 9, kBottomBorder, r.ZellenRahmenbreiteUnten);
        }
        // The search starts in the cell just written, so an earlier equal
        // text stays as it is.
        if (r.Fett && !s.empty() && doc.find(s, t.cellStart(j, column), 16)) {
          doc.setSelectionFormatting(true);
          doc.setSelectionBold(1);
        }
      }}, [borders = m.borders, columns = t.columns()](walllists::BlockPlace place) {
        return blockUses(place, borders, columns);
      });
  // An ordered article that the list cannot write makes no list (noted).
  if (rows == 0) return j;

  // The position row's prices and times, only for an article with a text
  // block: the next article would begin in the same row.
  double total = 0, minutes = 0;
  if (m.priceColumn != 0 && pricesPrinted()) {
    const walllists::Lookup<double> price = PreisProArtikel(e.id);
    if (price && *price != 0) {
      total = walllists::lineAmount(e.quantity, *price);
      t.setCell(positionRow, m.priceColumn, walllists::money(*price));
      t.setCell(positionRow, m.priceColumn + 1, walllists::money(total));
    }
  }
  if (m.timeColumn != 0) {
    const walllists::Lookup<double> assembly = MontagezeitProArtikel(e.id);
    const double each = assembly ? *assembly : 0;
    if (each != 0) {
      minutes = each * e.quantity;
      t.setCell(positionRow, m.timeColumn, program::realText(each));
      t.setCell(positionRow, m.timeColumn + 1, program::realText(minutes));
    }
  }

  ++j;
  t.caretTo(j, 1);
  walllists::ListState& s = walllists::listState();
  if (m.positions) {
    ++Posnummer;
    s.NetTotal += total;
    s.TotalAssemblyTime += minutes;
  }
  t.blockWritten();
  return j;
}

}  // namespace kav::articlelists
