#include "program/lists/frame/tender_table.h"

#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/page_counter.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {
constexpr int kBelowCaret = 2;
constexpr int kWidthAttribute = 1;
}  // namespace

TenderTable::TenderTable(textdoc::Editor& editor, const BuildHost& buildHost)
    : doc(editor), host(buildHost), table(integerOf(mainText("TabellenID"))) {}

void TenderTable::caretTo(int row, int column) {
  int start = doc.cellStart(table, row, column);
  if (start >= 0) doc.setSelectionStart(start);
}

void TenderTable::setCell(int row, int column, const std::string& text) { doc.setCellText(table, row, column, text); }

void TenderTable::setWidth(int row, int column, int twips) {
  doc.setCellAttribute(table, row, column, kWidthAttribute, twips);
}

void TenderTable::copyWidths(int first, int last) {
  const textdoc::Table* t = std::as_const(doc).document().findTable(table);
  if (!t || first < 1 || first > static_cast<int>(t->rows.size())) return;
  std::vector<int> widths;
  for (const textdoc::Cell& cell : t->rows[first - 1].cells) widths.push_back(cell.width);
  for (int row = first + 1; row <= last; ++row) {
    for (size_t c = 0; c < widths.size(); ++c) setWidth(row, static_cast<int>(c) + 1, widths[c]);
  }
}

bool TenderTable::insertRows(int count) { return doc.canInsertRows() && doc.insertRows(kBelowCaret, count); }

void TenderTable::emphasise(const std::string& written, int options) {
  if (written.empty() || !doc.find(written, {}, options)) return;
  doc.setSelectionFormatting(true);
  doc.setSelectionBold(1);
}

void TenderTable::setBoldCell(int row, int column, const std::string& text) {
  setCell(row, column, text);
  caretTo(row, column);
  emphasise(text);
}

void TenderTable::refreshPageCount() {
  listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc));
}

bool TenderTable::processEvents() {
  if (host.processEvents && !host.processEvents()) windowClosed = true;
  return !windowClosed;
}

}  // namespace kav::walllists
