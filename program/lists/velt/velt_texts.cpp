/*
 * Writes VELT article rows into the tender table and reads the wall-type texts, row count and
 * dialog from DruckATexte. An article row is looked up in VELTMaterial by article id together with
 * its packing unit and billed pieces. When prices are printed, the row's material and labour are
 * added to WallSum for the wall's price block. Any lookup that finds nothing leaves the table as
 * it was and returns the row it started from.
 */
#include "program/lists/velt/velt_texts.h"

#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/limits.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/row_lookup.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_furniture.h"

namespace kav::walllists {

namespace {

int32_t articleRow(TenderTable& t, VeltList list, const ArticleValue& value, int32_t j, const char* column) {
  if (j == 0) j = 1;
  // Kept so that a refused article returns the caller's row unchanged, with no row inserted.
  const int32_t row = j;
  RowLookup texts(dialogRow("VELTMaterial", "ArtikelID", "Artikel", value.id));
  const Lookup<std::string> text = texts.text(column), number = texts.text("Bestellnummer"), unit = texts.text("ME");
  const Lookup<int32_t> packing = VerpackungseinheitProArtikel(value.id, veltArticles());
  // An ordered article that the tender cannot write makes no list.
  if (!text || !number || !unit || !packing) return row;
  const Lookup<VeltBilled> counted = billedPieces(list, value, *packing);
  if (!counted) return row;
  const VeltBilled& billed = *counted;
  t.doc.setSelectionLength(0);
  t.caretTo(j, 1);
  t.insertRows(1);
  ++j;
  std::string unitText = *unit;
  // An article with zero quantity and zero whole still gets its text row, but column 4 is left
  // empty.
  if (value.whole != 0 || value.quantity != 0) {
    // Single pieces print the billed count with the article's own unit. With a packing of, say,
    // 10, the billed amount is printed in money format and the unit becomes "VE".
    if (*packing < 2) {
      t.setCell(j, 4, program::realText(billed.billed));
    } else {
      t.setCell(j, 4, money(billed.billed));
      unitText = "VE";
    }
  }
  t.setCell(j, 5, unitText + ", " + *text + " / Art. " + *number);
  t.caretTo(j, 1);
  ListState& s = listState();
  // Material and labour as the calculation bills them; nothing when prices
  // are not printed.
  bool prices = false;
  if (AusgabeMitPreisen(prices)) {
    const Lookup<double> price = PreisProArtikel(value.id, veltArticles());
    const Lookup<double> minutes = MontagezeitProArtikel(value.id, veltArticles());
    if (price && minutes) {
      // The rate is read only where labour is priced.
      const double rate = *minutes != 0 ? billedHourlyRate() : 0;
      const double labour = rate != 0 ? labourOfPieces(*minutes, billed.pieces, rate) : 0;
      // The amount is billed × unit price plus the labour of the pieces at the hourly rate. It is
      // added, so every row of a wall builds up the same WallSum.
      s.WallSum += lineAmount(billed.billed, *price) + labour;
    }
  }
  t.blockWritten();
  return j;
}

RowLookup wallTypeRow(int32_t wallType) { return RowLookup(dialogRow("DruckATexte", "WandID", "Wandtyp", wallType)); }

}  // namespace

int32_t PrintATextLangVELT(TenderTable& t, VeltList list, const ArticleValue& value, int32_t j) {
  return articleRow(t, list, value, j, "Ausschreibungstext_Lang");
}

int32_t PrintATextKurzVELT(TenderTable& t, VeltList list, const ArticleValue& value, int32_t j) {
  return articleRow(t, list, value, j, "Ausschreibungstext");
}

Lookup<std::string> WandTypTextVELT(int32_t wallType) {
  RowLookup row = wallTypeRow(wallType);
  const Lookup<std::string> text = row.text("Ausschreibungstext"), planking = row.text("BeplankungsText");
  // A missing tender text returns its own failed lookup. Otherwise the result depends on the
  // planking text, which is appended after the tender text before the line breaks are set.
  if (!text) return text;
  return planking.then([&](const std::string& p) {
    std::string whole = *text + p;
    return AddCRLF(whole);
  });
}

Lookup<std::string> WandTypText_KurzVELT(int32_t wallType) {
  return wallTypeRow(wallType).text("Ausschreibungstext_Kurz").then([](std::string text) { return AddCRLF(text); });
}

bool wallTypeListed(int32_t wallType) { return wallTypeRow(wallType).exists(); }

bool refuseWallTypeWithoutTexts(int32_t wallType, int32_t entry) {
  RowKey key = dialogRow("DruckATexte", "WandID", "Wandtyp", wallType);
  // The note counts entries from 1: entry 0 is named "Eintrag 1".
  key.keyNote = "Eintrag " + std::to_string(entry + 1) + " der Wandliste";
  RowLookup row(key);
  // A type that has its row is never refused here, even when single texts of that row are empty.
  if (row.exists()) return false;
  // Notes what is missing: the row, or the table or its key column.
  static_cast<void>(row.text("Ausschreibungstext"));
  return true;
}

int32_t WandTypZeilenanzahlVELT(int32_t wallType) {
  // A missing, negative or too large hint gives 0 rows.
  return wallTypeRow(wallType).hint("Zeilenanzahl", 0, 0, kLargestRowHint);
}

// The dialog in which the wall type is configured: it chooses the planking
// entry the lists read.
Lookup<int32_t> WandTypDialogVELT(int32_t wallType) { return wallTypeRow(wallType).whole("DialogID", ReadUse::Key); }

}  // namespace kav::walllists
