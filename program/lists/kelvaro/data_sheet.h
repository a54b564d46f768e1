#pragma once
// The KELVARO data sheets: the dialog open in the main window chooses one of
// four sheet templates and its filler, which copies the header (address,
// project, clerk, date) and the boiler data of the product dialogs into the
// template's numbered fields and lists the filled slots in its table 20.

#include <cstdint>
#include <optional>
#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::documents::kelvaro {

enum class SheetFiller { H, W, K, S, ZLT_H, ZLT_K };

struct Sheet {
  std::string templateName;  // below "rtf\" of the manufacturer folder
  SheetFiller filler;
};

// The sheet of a dialog (6, 11, 18, 24, 31, 38); none for any other.
std::optional<Sheet> sheetOf(int32_t dialog);

// Header fields 1 to 9.
void RTF_PrintHeader(textdoc::Editor& doc);

// Whether the filler lists the filled slots in the sheet's table 20 (sheets
// H and K): their template must hold that table, as a list's template its
// list table.
bool listsSlots(SheetFiller filler);

// Fills the loaded sheet: header, slot table, the sheet's own fields.
// False when the table server gives no handle (nothing is filled).
bool fillSheet(textdoc::Editor& doc, SheetFiller filler);

}  // namespace kav::documents::kelvaro
