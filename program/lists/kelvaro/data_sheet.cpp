/*
 * Chooses a data-sheet template and filler by dialog number and fills the loaded sheet. fillSheet
 * first checks that the table server gives a handle. It then writes header fields 1 to 9, the slot
 * table for the H and K fillers, and the filler's field map from field 10 on. Field numbers are
 * positional: each element of each group takes the next number. So the order of groups and
 * elements in a map decides which template field a caption lands in.
 */
#include "program/lists/kelvaro/data_sheet.h"

#include <vector>

#include "platform/textdoc/editor.h"
#include "program/lists/kelvaro/header_fields.h"
#include "program/lists/kelvaro/sheet_slots.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/page_furniture.h"

namespace kav::documents::kelvaro {

namespace {

using walllists::dialogCaption;

// Header fields end at 9, so the sheet's own fields start at 10.
constexpr int kFirstSheetField = 10;

// The sheet's fields from 10 on, in order: groups of one dialog's elements.
struct Group {
  int32_t dialog;
  std::vector<int32_t> elements;
};
using FieldMap = std::vector<Group>;

// 26 elements fill fields 10 to 35. Dialog 3's two elements take 10 and 11, so dialog 1's element
// 11 is field 12; kFieldsZltH has the same group sizes.
const FieldMap kFieldsH = {{3, {153, 155}},
                           {1, {11, 12, 10, 14, 13}},
                           {2, {26, 28, 30, 31}},
                           {4, {183, 186, 177, 180, 165, 168, 171, 174, 189, 192, 197, 206, 203, 209, 212}}};
const FieldMap kFieldsZltH = {{28, {909, 911}},
                              {26, {767, 768, 766, 770, 769}},
                              {27, {782, 784, 786, 787}},
                              {29, {940, 943, 934, 937, 922, 925, 928, 931, 946, 949, 954, 963, 960, 966, 969}}};
// 17 elements fill fields 10 to 26; kFieldsZltK has the same group sizes.
const FieldMap kFieldsK = {
    {15, {476, 477}}, {13, {421, 422, 424, 423, 426, 425}}, {14, {438, 439, 441, 442}}, {16, {485, 486, 487, 488, 489}}};
const FieldMap kFieldsZltK = {{35, {1145, 1146}},
                              {33, {1090, 1091, 1093, 1092, 1095, 1094}},
                              {34, {1107, 1108, 1110, 1111}},
                              {36, {1154, 1155, 1156, 1157, 1158}}};
// W fills fields 10 to 17 and S fields 10 to 24; neither has a slot table.
const FieldMap kFieldsW = {{8, {339, 340, 341, 342, 343}}, {9, {358, 360, 359}}};
const FieldMap kFieldsS = {
    {22, {657, 656, 658, 659, 660}}, {20, {620, 621, 624, 625, 622}}, {21, {644, 639, 640, 642, 643}}};

struct Filler {
  const FieldMap* fields;
  const SlotTable* slots;
};

Filler fillerOf(SheetFiller filler) {
  switch (filler) {
    case SheetFiller::H: return {&kFieldsH, &PrintTable_H};
    case SheetFiller::ZLT_H: return {&kFieldsZltH, &PrintTable_H_ZLT};
    case SheetFiller::K: return {&kFieldsK, &PrintTable_K};
    case SheetFiller::ZLT_K: return {&kFieldsZltK, &PrintTable_K_ZLT};
    case SheetFiller::W: return {&kFieldsW, nullptr};
    case SheetFiller::S: return {&kFieldsS, nullptr};
  }
  // Reached only by a value outside the enum, which then fills as sheet W, without slots.
  return {&kFieldsW, nullptr};
}

}  // namespace

std::optional<Sheet> sheetOf(int32_t dialog) {
  switch (dialog) {
    case 6: return Sheet{"Datenblatt-H.rtf", SheetFiller::H};
    case 11: return Sheet{"Datenblatt-W.rtf", SheetFiller::W};
    case 18: return Sheet{"Datenblatt-K.rtf", SheetFiller::K};
    case 24: return Sheet{"Datenblatt-S.rtf", SheetFiller::S};
    // The ZLT fillers share the H and K templates and differ only in their fields and slot table.
    case 31: return Sheet{"Datenblatt-H.rtf", SheetFiller::ZLT_H};
    case 38: return Sheet{"Datenblatt-K.rtf", SheetFiller::ZLT_K};
    default: return std::nullopt;
  }
}

void RTF_PrintHeader(textdoc::Editor& doc) {
  // The sheet's address block: dialog 102 when 1462 is set.
  const std::string texts[] = {addressLine(1711, 102),        addressLine(1714, 102),
                               addressLine(1715, 102),        addressLine(1716, 102),
                               dialogCaption(100, 1636),      dialogCaption(100, 1637),
                               clerkLine(),                   dialogCaption(105, 1735),
                               walllists::todayText()};
  // Fields 1 to 9 in the array's order: four address lines, two captions of dialog 100, the clerk,
  // a caption of dialog 105 and today's date.
  int n = 1;
  for (const std::string& text : texts) walllists::setField(doc, n++, text);
}

// True for H, ZLT_H, K and ZLT_K.
bool listsSlots(SheetFiller filler) { return fillerOf(filler).slots != nullptr; }

bool fillSheet(textdoc::Editor& doc, SheetFiller filler) {
  {
    // The sheet is filled only while the table server answers; the handle
    // serves that test alone and is given back at once.
    program::TableHandle probe(program::app().DBServer);
    if (!probe.valid()) return false;
  }
  RTF_PrintHeader(doc);
  const Filler f = fillerOf(filler);
  // The slot table is written before the numbered fields from 10 on.
  if (f.slots) printSlotTable(doc, *f.slots);
  int n = kFirstSheetField;
  for (const Group& group : *f.fields) {
    for (int32_t element : group.elements) walllists::setField(doc, n++, dialogCaption(group.dialog, element));
  }
  return true;
}

}  // namespace kav::documents::kelvaro
