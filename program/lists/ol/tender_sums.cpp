#include "program/lists/ol/tender_sums.h"

#include <string>

#include "platform/textdoc/editor.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/ol/calculation.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/measured_articles.h"
#include "program/lists/ol/tender_articles.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

constexpr const char* kZeroLabour = "0,00";
constexpr char kFormFeed = '\f';

std::string text(const std::string& key) { return mainText(key); }

bool withDiscount() { return billedDiscountPercent() > 0; }

std::string grossLabel(bool project) {
  const ListState& s = listState();
  std::string label = text(project ? "Zusatztext_Preise7" : "Zusatztext_Preise5") + " " + s.VatPercent + " % " +
                      text("Zusatztext_Preise4");
  // The project's label names the discount without a percent sign ("+ 10
  // Rabatt"), the blocks' with one.
  if (withDiscount()) label += " + " + s.DiscountPercent + (project ? " " : " % ") + text("Zusatztext_Preise14");
  return project ? label : label + " =";
}

// One line per row: label, amount per wall or unit, amount in all.
struct SumLine {
  std::string label;
  std::string single, total;
};

// The five lines of a wall (per = n walls) or of a single article (per = q).
// The right column holds the amounts: material and labour as summed (for a
// wall already times its count), the net amount, its VAT and the gross
// amount; the column beside it holds one wall's or one unit's share. None is
// rounded before it is printed. A count of 0 shows no share.
void sumBlock(TenderTable& t, int32_t& j, int insertedRows, double per, bool wall) {
  ListState& s = listState();
  if (s.WallSum == 0) return;
  if (DruckOption1180()) s.WallLabourSum = 0;
  if (DruckOption1182()) return;
  t.caretTo(j, 5);
  t.insertRows(insertedRows);
  ++j;
  s.SumBlockTotal = s.WallSum;
  const double vat = billedVatPercent();
  const double n = per;
  auto each = [&](double amount) { return n == 0 ? std::string() : money(amount / n); };
  // A wall's share is one wall's total, all walls' the count times it; a
  // single article's total is the article's, its share that per unit.
  const Taxed one = taxed(wall ? s.SumBlockTotal : (n == 0 ? 0 : s.SumBlockTotal / n), vat);
  const Taxed all = taxed(wall ? n * s.SumBlockTotal : s.SumBlockTotal, vat);
  auto shown = [&](double amount) { return wall || n != 0 ? money(amount) : std::string(); };
  const bool labour = s.WallLabourSum != 0;
  const SumLine lines[] = {
      {text("Zusatztext_Preise1") + " =", each(s.WallMaterialSum), money(s.WallMaterialSum)},
      {text("Zusatztext_Preise2") + " =", labour ? each(s.WallLabourSum) : kZeroLabour,
       labour ? money(s.WallLabourSum) : kZeroLabour},
      {text("Zusatztext_Preise3") + " =", shown(one.net), money(all.net)},
      {text("Zusatztext_Preise4") + " =", shown(one.vat), money(all.vat)},
      {grossLabel(false), shown(one.gross), money(all.gross)},
  };
  const int first = j;
  for (int i = 0; i < 5; ++i) {
    t.setCell(j, 5, lines[i].label);
    t.setCell(j, 6, lines[i].single);
    t.setCell(j, 7, lines[i].total);
    if (i < 4) ++j;
  }
  // The lines below the inserted rows land in rows that an article block
  // laid out for its text; they take the block's widths too.
  t.copyWidths(first, j);
}

}  // namespace

void PrintSummeAusschreibungWand(TenderTable& t, int32_t& j, int32_t walls) {
  ListState& s = listState();
  if (s.WallSum == 0) return;
  sumBlock(t, j, 3, walls, true);
  t.caretTo(j, 5);
  t.insertRows(1);
  ++j;
  s.NetTotal += walls * s.WallSum;
  s.WallSum = s.WallMaterialSum = s.WallLabourSum = 0;
}

void PrintSummeAusschreibungProjekteinzelartikel(TenderTable& t, int32_t& j, double quantity) {
  ListState& s = listState();
  if (s.WallSum == 0) return;
  sumBlock(t, j, 5, quantity, false);
  t.caretTo(j, 5);
  t.insertRows(1);
  ++j;
  s.WallMaterialSum = s.WallLabourSum = 0;
}

int32_t ObjektangabenEinzelartikel(TenderTable& t, int32_t& j, int32_t lastWall) {
  ListState& s = listState();
  const int32_t count = mainEntryCount("MaterialArtikel");
  const SingleArticlesTime time;
  if (count > 0) {
    if (lastWall > 0) {
      t.caretTo(j, 1);
      t.setCell(j, 1, std::string(1, kFormFeed));
      if (s.ListKind == kCalculationList) {
        const int widths[] = {716, 2685, 630, 795, 1575, 1665};
        for (int c = 0; c < 6; ++c) t.setWidth(j, 4 + c, widths[c]);
      }
      t.caretTo(j, 1);
      t.doc.setSelectionLength(0);
    }
    if (j == 0) j = 1;
    t.caretTo(j, 1);
    if (t.insertRows(3)) ++j;
    t.setCell(j, 5, " ");
    ++j;
  }
  for (int32_t i = 0; i < count; ++i) {
    const Lookup<ArticleValue> value = mainArticleValue("MaterialArtikel", 0, i);
    // The list is refused: the article is not written.
    if (!value) break;
    // A single article of pieces is counted in whole pieces in every list
    // and export: one with a fraction (an older project's "0,50") refuses
    // them. A measured one is billed with its decimals.
    const Lookup<double> billed = olQuantity(*value);
    if (!billed) break;
    const int32_t articleId = value->id;
    const double q = *billed;
    if (q == 0) continue;
    if (s.ListKind == kTenderList) {
      const int32_t next = PrintATextKurz(t, articleId, q, j);
      if (next == 0) continue;  // unreadable: nothing written, nothing priced
      j = next;
      ++j;
      // The amounts per unit are those of the quantity the block printed and
      // priced (the rails of a pair each).
      if (AusgabeOhnePreise()) PrintSummeAusschreibungProjekteinzelartikel(t, j, countedQuantity(articleId, q));
    } else if (s.ListKind == kCalculationList) {
      j = PrintKTextKurz(t, articleId, q, j);
    }
    s.NetTotal += s.WallSum;
    s.WallSum = 0;
  }
  if (count > 0) ++j;
  s.WallSum = 0;
  return j;
}

void PrintSummeAusschreibung(TenderTable& t, int32_t& j) {
  ListState& s = listState();
  if (s.NetTotal == 0) return;
  t.caretTo(j, 5);
  t.insertRows(3);
  ++j;
  s.SumBlockTotal = s.NetTotal;
  const Taxed project = taxed(s.NetTotal, billedVatPercent());
  const SumLine lines[] = {
      {text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4"), "", money(project.net)},
      {text("Zusatztext_Preise4"), "", money(project.vat)},
      {grossLabel(true), "", money(project.gross)},
  };
  for (int i = 0; i < 3; ++i) {
    t.caretTo(j, 5);
    t.setCell(j, 5, lines[i].label);
    t.emphasise(lines[i].label);
    t.caretTo(j, 7);
    t.setCell(j, 7, lines[i].total);
    t.emphasise(lines[i].total);
    if (i < 2) ++j;
  }
  t.doc.setSelectionEmphasis(true);
  ++j;
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
}

}  // namespace kav::walllists
