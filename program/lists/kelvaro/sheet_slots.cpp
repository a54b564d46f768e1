#include "program/lists/kelvaro/sheet_slots.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::documents::kelvaro {

namespace {

using walllists::dialogText;

constexpr int kSlots = 8;
constexpr int kHeadingRows = 2;
constexpr int kBelowCaret = 2;

// A slot is listed when its caption starts with a number other than 0, read
// with a decimal point: "0,5" counts as 0 and is not listed.
bool filled(const std::string& caption) { return walllists::leadingNumber(caption) != 0; }

// The kind of a boiler slot, when its value is a whole number.
std::optional<std::string> kindText(const std::string& value) {
  std::size_t i = value.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  if (value[i] == '-' || value[i] == '+') ++i;
  if (i >= value.size() || !std::isdigit(static_cast<unsigned char>(value[i]))) return std::nullopt;
  switch (walllists::integerOf(value)) {
    case 0: return "Gußkessel";
    case 1: return "Stahlkessel";
    case 2: return "Ind. Beheizung";
    default: return std::nullopt;
  }
}

std::optional<std::string> yesNo(const std::string& value) {
  if (value == "0") return "nein";
  if (value == "1") return "ja";
  return std::nullopt;
}

// Writes a cell of table 20. A text the template's table has no cell for
// (a table narrower than the sheet writes) refuses the sheet, naming the
// template, the row and the column.
void put(textdoc::Editor& doc, int row, int column, const std::string& text) {
  if (doc.setCellText(kSlotTable, row, column, text) || text.empty()) return;
  if (doc.cellStart(kSlotTable, row, 1) < 0) return;
  walllists::noteNoCellInListTable(row, column);
}

void caretTo(textdoc::Editor& doc, int row) {
  const int start = doc.cellStart(kSlotTable, row, 1);
  if (start >= 0) doc.setSelectionStart(start);
}

}  // namespace

void printSlotTable(textdoc::Editor& doc, const SlotTable& table) {
  auto caption = [&](int32_t element) { return dialogText(table.dialog, element, "Caption"); };
  std::vector<int32_t> listed;
  for (int i = 0; i < kSlots; ++i) {
    const int32_t slot = table.firstSlot + i * table.step;
    if (filled(caption(slot))) listed.push_back(slot);
  }
  const int count = static_cast<int>(listed.size());
  caretTo(doc, kHeadingRows + 1);
  int row = 1;
  for (const int32_t slot : listed) {
    const int tableRow = row + kHeadingRows;
    if (table.kindColumn) {
      if (auto kind = kindText(dialogText(table.dialog, slot - 4, "Value"))) {
        put(doc, tableRow, 1, *kind);
      }
    } else {
      put(doc, tableRow, 1, std::to_string(row));
    }
    put(doc, tableRow, 2, caption(slot));
    put(doc, tableRow, 4, caption(slot + 1));
    if (row < count) doc.insertRows(kBelowCaret, 1);
    ++row;
    caretTo(doc, row + kHeadingRows);
  }
  // The yes/no column: the first `count` values from the start element, in
  // turn to the listed rows; an empty value takes no row.
  int answerRow = 1;
  for (int k = 0; k < count; ++k) {
    const std::string value = dialogText(table.dialog, table.firstYesNo + k, "Value");
    if (value.empty()) continue;
    if (auto answer = yesNo(value)) put(doc, answerRow + kHeadingRows, 3, *answer);
    ++answerRow;
  }
  // Without a listed slot the empty data row goes; the template's rows below
  // the list stay below it.
  if (count == 0 && doc.cellStart(kSlotTable, kHeadingRows + 1, 1) >= 0) {
    caretTo(doc, kHeadingRows + 1);
    doc.deleteRow();
  }
}

}  // namespace kav::documents::kelvaro
