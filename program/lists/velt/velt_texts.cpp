#include "program/lists/velt/velt_texts.h"

#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_furniture.h"

namespace kav::walllists {

namespace {

using program::app;
using program::TableHandle;

int32_t articleRow(TenderTable& t, int32_t article, int32_t count, int32_t j, const char* column) {
  if (j == 0) j = 1;
  int32_t row = j;
  std::string text, number, unitText;
  {
    TableHandle h(app().DBServer);
    if (!h.valid()) return row;
    const std::string sql = "SELECT * FROM VELTMaterial WHERE ArtikelID = " + std::to_string(article) + " ORDER by ID";
    // An ordered article that the tender cannot write makes no list.
    if (!h.open(app().DialogDatabasePath, sql, true) || h.recordCount(false) == 0) {
      noteArticleWithoutRows(article, "Texte", "VELTMaterial");
      return row;
    }
    h.moveFirst();
    t.doc.setSelectionLength(0);
    text = h.text(column, true);
    number = h.text("Bestellnummer", true);
    unitText = h.text("ME", true);
  }
  t.caretTo(j, 1);
  t.insertRows(1);
  ++j;
  double billed = 0;
  if (count != 0) {
    int32_t unit = 1;
    VerpackungseinheitProArtikel(article, unit, veltArticles());
    billed = billedCount(count, unit);
    if (unit < 2) {
      t.setCell(j, 4, std::to_string(count));
    } else {
      t.setCell(j, 4, money(billed));
      unitText = "VE";
    }
  }
  t.setCell(j, 5, unitText + ", " + text + " / Art. " + number);
  t.caretTo(j, 1);
  row = j;
  ListState& s = listState();
  // Material and labour as the calculation bills them; nothing when prices
  // are not printed.
  double material = 0, labour = 0;
  bool prices = false;
  if (AusgabeMitPreisen(prices)) {
    double price = 0;
    PreisProArtikel(article, price, veltArticles());
    material = lineAmount(billed, price);
    double minutes = 0;
    MontagezeitProArtikel(article, minutes, veltArticles());
    // The rate is read only where labour is priced.
    const double rate = minutes != 0 ? billedHourlyRate() : 0;
    if (rate != 0) labour = labourOfPieces(minutes, count, rate);
  }
  s.WallSum += material + labour;
  t.blockWritten();
  return row;
}

template <class F>
void readWallType(int32_t wallType, F read) {
  TableHandle h(app().DBServer);
  if (!h.valid()) return;
  const std::string sql = "SELECT * FROM DruckATexte WHERE WandID = " + std::to_string(wallType) + " ORDER by ID";
  if (!h.open(app().DialogDatabasePath, sql, true)) return;
  read(h);
}

}  // namespace

double billedCount(int32_t count, int32_t packing) {
  return packing < 2 ? count : static_cast<double>(count) / packing;
}

int32_t PrintATextLangVELT(TenderTable& t, int32_t article, int32_t count, int32_t j) {
  return articleRow(t, article, count, j, "Ausschreibungstext_Lang");
}

int32_t PrintATextKurzVELT(TenderTable& t, int32_t article, int32_t count, int32_t j) {
  return articleRow(t, article, count, j, "Ausschreibungstext");
}

std::string WandTypTextVELT(int32_t wallType) {
  std::string text;
  readWallType(wallType, [&](TableHandle& h) { text = h.text("Ausschreibungstext", true) + h.text("BeplankungsText", true); });
  return AddCRLF(text);
}

std::string WandTypText_KurzVELT(int32_t wallType) {
  std::string text;
  readWallType(wallType, [&](TableHandle& h) { text = h.text("Ausschreibungstext_Kurz", true); });
  return AddCRLF(text);
}

bool wallTypeListed(int32_t wallType) {
  bool listed = false;
  readWallType(wallType, [&](TableHandle& h) { listed = h.recordCount(false) > 0; });
  return listed;
}

bool refuseWallTypeWithoutTexts(int32_t wallType, int32_t entry) {
  if (wallTypeListed(wallType)) return false;
  noteMissingData("Der Wandtyp " + std::to_string(wallType) + " (Eintrag " + std::to_string(entry + 1) +
                  " der Wandliste) hat keine Texte in der Tabelle DruckATexte.");
  return true;
}

int32_t WandTypZeilenanzahlVELT(int32_t wallType) {
  int32_t n = 0;
  readWallType(wallType, [&](TableHandle& h) { n = h.longValue("Zeilenanzahl"); });
  return n;
}

int32_t WandTypDialogVELT(int32_t wallType) {
  int32_t n = 0;
  readWallType(wallType, [&](TableHandle& h) { n = h.longValue("DialogID"); });
  return n;
}

}  // namespace kav::walllists
