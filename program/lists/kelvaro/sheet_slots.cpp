#include "program/lists/kelvaro/sheet_slots.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::documents::kelvaro {

namespace {

using walllists::dialogText;

constexpr int kSlots = 8;
constexpr int kHeadingRows = 2;
constexpr int kBelowCaret = 2;

struct Listed {
  int32_t slot;
  int index;  // 0 for the first of the eight slots
};

// A slot is listed when its caption starts with a number other than 0
// ("0,5" counts as a half).
bool filled(const std::string& caption) { return walllists::decimalQuantity(caption) != 0; }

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

void caretTo(textdoc::Editor& doc, int row) {
  const int start = doc.cellStart(kSlotTable, row, 1);
  if (start >= 0) doc.setSelectionStart(start);
}

}  // namespace

void printSlotTable(textdoc::Editor& doc, const SlotTable& table) {
  auto caption = [&](int32_t element) { return dialogText(table.dialog, element, "Caption"); };
  std::vector<Listed> listed;
  for (int i = 0; i < kSlots; ++i) {
    const int32_t slot = table.firstSlot + i * table.step;
    if (filled(caption(slot))) listed.push_back({slot, i});
  }
  const int count = static_cast<int>(listed.size());
  caretTo(doc, kHeadingRows + 1);
  int row = 1;
  for (const Listed& l : listed) {
    const int tableRow = row + kHeadingRows;
    if (table.kindColumn) {
      if (auto kind = kindText(dialogText(table.dialog, l.slot - 4, "Value"))) {
        doc.setCellText(kSlotTable, tableRow, 1, *kind);
      }
    } else {
      doc.setCellText(kSlotTable, tableRow, 1, std::to_string(row));
    }
    doc.setCellText(kSlotTable, tableRow, 2, caption(l.slot));
    doc.setCellText(kSlotTable, tableRow, 4, caption(l.slot + 1));
    // Each slot's yes/no value belongs to the slot, not to the n-th value.
    if (auto answer = yesNo(dialogText(table.dialog, table.firstYesNo + l.index, "Value"))) {
      doc.setCellText(kSlotTable, tableRow, 3, *answer);
    }
    if (row < count) doc.insertRows(kBelowCaret, 1);
    ++row;
    caretTo(doc, row + kHeadingRows);
  }
  // Without a listed slot the empty data row goes; with slots listed only a
  // row of the template below them may go, never a listed one.
  const int below = count + kHeadingRows + 1;
  if (doc.cellStart(kSlotTable, below, 1) >= 0) {
    caretTo(doc, below);
    doc.deleteRow();
  }
}

}  // namespace kav::documents::kelvaro
