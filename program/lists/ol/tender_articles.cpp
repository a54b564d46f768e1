#include "program/lists/ol/tender_articles.h"

#include <string>

#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/measured_articles.h"
#include "program/lists/ol/olmaterial_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

using program::app;

// Material and labour of `quantity` units, each times the wall count. Each
// is the amount of the line the calculation prints for the article.
void addToWallSums(int32_t articleId, double quantity) {
  double material = 0, labour = 0;
  if (AusgabeOhnePreise()) articleAmounts(articleId, quantity, DruckOption1180(), material, labour);
  int32_t walls = integerOf(mainText("Wandanzahl"));
  if (walls == 0) walls = 1;
  ListState& s = listState();
  s.WallMaterialSum += material * walls;
  s.WallLabourSum += labour * walls;
  s.WallSum += material + labour;
}

// Column 5 gets the text; columns 6 and 7 make room for it.
void textRow(TenderTable& t, int row, const std::string& text) {
  t.setWidth(row, 6, 50);
  t.setWidth(row, 7, 50);
  t.setWidth(row, 5, 7270);
  t.caretTo(row, 5);
  t.setCell(row, 5, text);
}

}  // namespace

void articleAmounts(int32_t articleId, double quantity, bool noLabour, double& material, double& labour) {
  material = labour = 0;
  const Lookup<double> price = PreisProArtikel(articleId);
  if (price && *price != 0) material = lineAmount(quantity, *price);
  if (noLabour) return;
  const Lookup<double> minutes = MontagezeitProArtikel(articleId);
  // The rate is read only where labour is priced.
  const double rate = !minutes || *minutes == 0 ? 0 : billedHourlyRate();
  if (rate != 0) labour = labourLine(*minutes, quantity, rate).amount;
}

namespace {

// The start of an article block: the article's text looked up, three rows
// inserted at `row` (1 when 0), the printed quantity. False when the article
// is unknown.
struct ArticleBlock {
  int row = 1;
  double printed = 0;
  std::string shown;  // the printed quantity; "" for none
  std::string text;  // the tender text with its line breaks
  std::string unit;
};

bool beginArticleBlock(TenderTable& t, int32_t articleId, double quantity, int32_t row, ArticleBlock& b) {
  b.row = row == 0 ? 1 : row;
  const Lookup<std::string> text = olMaterialText(articleId);
  const Lookup<std::string> unit = olMaterialUnit(articleId);
  // The list is refused: the article's block is not written.
  if (!text || !unit) return false;
  t.doc.setSelectionLength(0);
  t.caretTo(b.row, 1);
  t.insertRows(3);
  b.printed = countedQuantity(articleId, quantity);
  b.shown = quantity != 0 ? quantityText(articleId, b.printed) : "";
  std::string tenderText = *text;
  b.text = AddCRLF(tenderText);
  b.unit = *unit;
  return true;
}

// The end of an article block: caret to the block's last row, the wall sums.
int32_t endArticleBlock(TenderTable& t, int32_t articleId, const ArticleBlock& b, int lastRow) {
  t.caretTo(lastRow, 1);
  addToWallSums(articleId, b.printed);
  t.blockWritten();
  return lastRow;
}

}  // namespace

int32_t PrintATextKurz(TenderTable& t, int32_t articleId, double quantity, int32_t row) {
  ArticleBlock b;
  if (!beginArticleBlock(t, articleId, quantity, row, b)) return 0;
  t.setCell(b.row + 1, 4, b.shown);
  t.setCell(b.row + 1, 5, b.unit);
  textRow(t, b.row + 2, b.text);
  return endArticleBlock(t, articleId, b, b.row + 2);
}

int32_t PrintATextKurzEinzeilig(TenderTable& t, int32_t articleId, double quantity, int32_t row) {
  ArticleBlock b;
  if (!beginArticleBlock(t, articleId, quantity, row, b)) return 0;
  textRow(t, b.row + 1, b.shown + "x " + b.text);
  return endArticleBlock(t, articleId, b, b.row + 1);
}

void ZusatzartikelBerechnung(int32_t articleId, double quantity) {
  addToWallSums(articleId, countedQuantity(articleId, quantity));
}

}  // namespace kav::walllists
