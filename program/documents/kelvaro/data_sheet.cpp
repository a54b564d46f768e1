/*
 * Fills an RTF data sheet: sheetOf picks the template and the filler for a dialog number.
 * fillSheet, once the table server answers, writes nine header fields, then the filler's slot
 * table if it has one, then its element captions into consecutive fields from 10. Each field map
 * lists dialog and element pairs in field order. The header's address lines come from dialog 104,
 * 102 or 103, as the options of dialog 94 choose.
 */
#include "program/documents/kelvaro/data_sheet.h"

#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "program/documents/kelvaro/sheet_slots.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/walllists/list_state.h"
#include "program/walllists/list_text.h"
#include "program/walllists/page_furniture.h"

namespace kav::documents::kelvaro {

namespace {

using walllists::dialogLoaded;
using walllists::dialogText;

constexpr int32_t kPrintOptions = 94;
// The header takes fields 1 to 9, so the sheet's own fields start at 10.
constexpr int kFirstSheetField = 10;

using Address = std::pair<int32_t, int32_t>;  // dialog, element
using FieldMap = std::vector<Address>;          // fields 10, 11, ...

std::string caption(int32_t dialog, int32_t element) { return dialogText(dialog, element, "Caption"); }
bool option(int32_t element) { return walllists::optionSet(dialogText(kPrintOptions, element, "Value")); }

// The address line of the sheet by its element of dialog 104: that dialog,
// or 50 lower in dialog 102, or 25 lower in dialog 103.
std::string addressLine(int32_t element104) {
  // With dialog 94 loaded and option 1463 unset, option 1462 picks dialog 102; e.g. element 1711
  // reads element 1661 there, and otherwise element 1686 of dialog 103.
  if (!dialogLoaded(kPrintOptions) || option(1463)) return caption(104, element104);
  if (option(1462)) return caption(102, element104 - 50);
  return caption(103, element104 - 25);
}

// One dialog's consecutive elements in field order.
void add(FieldMap& map, int32_t dialog, std::initializer_list<int32_t> elements) {
  for (int32_t e : elements) map.emplace_back(dialog, e);
}

// In fieldsH, field 10 is element 153 of dialog 3, field 12 is element 11 of dialog 1, and field
// 35, the last, is element 212 of dialog 4.
FieldMap fieldsH() {
  FieldMap m;
  add(m, 3, {153, 155});
  add(m, 1, {11, 12, 10, 14, 13});
  add(m, 2, {26, 28, 30, 31});
  add(m, 4, {183, 186, 177, 180, 165, 168, 171, 174, 189, 192, 197, 206, 203, 209, 212});
  return m;
}

FieldMap fieldsZltH() {
  FieldMap m;
  add(m, 28, {909, 911});
  add(m, 26, {767, 768, 766, 770, 769});
  add(m, 27, {782, 784, 786, 787});
  add(m, 29, {940, 943, 934, 937, 922, 925, 928, 931, 946, 949, 954, 963, 960, 966, 969});
  return m;
}

FieldMap fieldsK() {
  FieldMap m;
  add(m, 15, {476, 477});
  add(m, 13, {421, 422, 424, 423, 426, 425});
  add(m, 14, {438, 439, 441, 442});
  add(m, 16, {485, 486, 487, 488, 489});
  return m;
}

FieldMap fieldsZltK() {
  FieldMap m;
  add(m, 35, {1145, 1146});
  add(m, 33, {1090, 1091, 1093, 1092, 1095, 1094});
  add(m, 34, {1107, 1108, 1110, 1111});
  add(m, 36, {1154, 1155, 1156, 1157, 1158});
  return m;
}

FieldMap fieldsW() {
  FieldMap m;
  add(m, 8, {339, 340, 341, 342, 343});
  add(m, 9, {358, 360, 359});
  return m;
}

FieldMap fieldsS() {
  FieldMap m;
  add(m, 22, {657, 656, 658, 659, 660});
  add(m, 20, {620, 621, 624, 625, 622});
  add(m, 21, {644, 639, 640, 642, 643});
  return m;
}

struct Filler {
  FieldMap fields;
  const SlotTable* slots;
};

// W and S have no slot table, so fillSheet prints only their captions; a value outside the enum
// gets an empty map and no slots.
Filler fillerOf(SheetFiller filler) {
  switch (filler) {
    case SheetFiller::H: return {fieldsH(), &PrintTable_H};
    case SheetFiller::ZLT_H: return {fieldsZltH(), &PrintTable_H_ZLT};
    case SheetFiller::K: return {fieldsK(), &PrintTable_K};
    case SheetFiller::ZLT_K: return {fieldsZltK(), &PrintTable_K_ZLT};
    case SheetFiller::W: return {fieldsW(), nullptr};
    case SheetFiller::S: return {fieldsS(), nullptr};
  }
  return {};
}

}  // namespace

// Dialogs 31 and 38 reuse the H and K templates with their ZLT fillers; any other dialog has no
// sheet.
std::optional<Sheet> sheetOf(int32_t dialog) {
  switch (dialog) {
    case 6: return Sheet{"Datenblatt-H.rtf", SheetFiller::H};
    case 11: return Sheet{"Datenblatt-W.rtf", SheetFiller::W};
    case 18: return Sheet{"Datenblatt-K.rtf", SheetFiller::K};
    case 24: return Sheet{"Datenblatt-S.rtf", SheetFiller::S};
    case 31: return Sheet{"Datenblatt-H.rtf", SheetFiller::ZLT_H};
    case 38: return Sheet{"Datenblatt-K.rtf", SheetFiller::ZLT_K};
    default: return std::nullopt;
  }
}

void RTF_PrintHeader(textdoc::Editor& doc) {
  // An empty clerk caption in dialog 104 falls back to element 1770 of kClerkDialog.
  const std::string clerk = caption(104, 1712);
  const std::string texts[] = {addressLine(1711),
                               addressLine(1714),
                               addressLine(1715),
                               addressLine(1716),
                               caption(100, 1636),
                               caption(100, 1637),
                               clerk.empty() ? caption(program::kClerkDialog, 1770) : clerk,
                               caption(105, 1735),
                               walllists::todayText()};
  // The nine texts fill fields 1 to 9 in array order, with today's date last.
  int n = 1;
  for (const std::string& text : texts) walllists::setField(doc, n++, text);
}

bool fillSheet(textdoc::Editor& doc, SheetFiller filler) {
  {
    // The sheet is filled only while the table server answers; the handle
    // serves that test alone and is given back at once.
    program::TableHandle probe(program::app().DBServer);
    if (!probe.valid()) return false;
  }
  RTF_PrintHeader(doc);
  const Filler f = fillerOf(filler);
  if (f.slots) printSlotTable(doc, *f.slots);
  int n = kFirstSheetField;
  for (const Address& a : f.fields) walllists::setField(doc, n++, caption(a.first, a.second));
  return true;
}

}  // namespace kav::documents::kelvaro
