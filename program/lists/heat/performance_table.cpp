/*
 * ProduktDaten fills the heat-exchanger product table: the title by manufacturer code, on the data
 * sheet the label and unit columns, then the side-2, whole-exchanger and side-1 value columns and
 * the dimensions in row 9. layoutOf picks the lines by medium and document, and columnText joins
 * each line list into one "~" text. The side columns point into the selection's connection
 * strings, so all columns are built before those strings and the dimensions are cleared at the
 * end.
 */
#include "program/lists/heat/performance_table.h"

#include <string>
#include <vector>

#include "platform/base/textcase.h"
#include "platform/textdoc/editor.h"
#include "program/lists/heat/heat_selection.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"

namespace kav::documents {

namespace {

// One value line of a column: the caption of (dialog, element), or `text`
// when the dialog is 0.
struct Line {
  // Position in the column, counted from 1; it must be at least 1.
  int number;
  int32_t dialog = 0, element = 0;
  const std::string* text = nullptr;
};

struct Layout {
  const char* labels;
  const char* units;
  std::vector<Line> side2, whole, side1;
};

// The offer has no surface-excess line: from there on its lines are one up.
Layout layoutOf(bool water, bool sheet, const HeatSelection& s) {
  // On the offer c is -1, so the connection line moves from 12 to 11 for water and from 14 to 13
  // for steam.
  const int c = sheet ? 0 : -1;
  if (water) {
    Layout l{"Medium~~Leistung~~Eintrittstemperatur~Austrittstemperatur~Volumenstrom~Druckverlust~log. Delta tm~"
             "Flächenüberschuß~~max. Betriebsdruck~max. Betriebstemperatur~Anschlüsse~",
             "~~kW~~°C~°C~m ³ / h~kPa~K~%~~bar~°C~DN/PN",
             {{1, 4, 390}, {5, 3, 349}, {6, 3, 350}, {7, 4, 393}, {8, 4, 391}, {12 + c, 0, 0, &s.Connection2Text}},
             {{3, 4, 403}, {9, 4, 383}},
             {{1, 4, 379}, {5, 2, 312}, {6, 2, 313}, {7, 4, 382}, {8, 4, 380}, {12 + c, 0, 0, &s.Connection1Text}}};
    if (sheet) l.whole.push_back({10, 4, 395});
    return l;
  }
  Layout l{"Medium~~Leistung~Sattdampf~~Eintrittstemperatur~Austrittstemperatur~Massenstrom~Druckverlust~"
           "log.Delta tm(Dampf)~log.Delta tm(Kondensat)~Flächenüberschuß~~max. Betriebsdruck~"
           "max. Betriebstemperatur~Anschlüsse~",
           "~~kW~bar abs~~°C~°C~kg / h~kPa~K~K~%~~bar~°C~DN/PN",
           {{1, 4, 390}, {6, 3, 349}, {7, 3, 350}, {8, 4, 406}, {9, 4, 391}, {14 + c, 0, 0, &s.Connection2Text}},
           {{3, 4, 403}, {4, 3, 348}, {10, 4, 383}, {11, 4, 405}},
           {{1, 4, 379}, {6, 2, 312}, {7, 2, 313}, {8, 4, 407}, {9, 4, 380}, {14 + c, 0, 0, &s.Connection1Text}}};
  if (sheet) l.whole.push_back({12, 4, 395});
  return l;
}

// Lines 1 to the last filled one, joined by "~"; gaps stay empty lines.
std::string columnText(const std::vector<Line>& lines) {
  std::vector<std::string> texts;
  for (const Line& line : lines) {
    if (static_cast<int>(texts.size()) < line.number) texts.resize(line.number);
    // A set text wins over the dialog, and a later line with the same number overwrites an earlier
    // one. Example: the water sheet's whole column {3, 9, 10} gives ten texts, joined as
    // "~~A~~~~~~B~C".
    texts[line.number - 1] = line.text ? *line.text : walllists::dialogText(line.dialog, line.element, "Caption");
  }
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? "~" : "") + texts[i];
  return out;
}

void writeLines(walllists::TenderTable& t, int row, int column, std::string text) {
  t.setCell(row, column, walllists::AddCRLF(text));
}

void writeTitle(walllists::TenderTable& t, const std::string& type) {
  const std::string& code = program::app().ManufacturerCode;
  // Only codes QVM and KVM write a title; any other code leaves cell (2, 2) as the template has
  // it. KVM sets the widths of cells 2 to 4 first.
  if (equalsIgnoringCase(code, "QVM")) {
    t.setCell(2, 2, "QUIREX " + type);
  } else if (equalsIgnoringCase(code, "KVM")) {
    t.setWidth(2, 2, 4690);
    t.setCell(2, 2, "Kelvaro VARMETIK " + type);
    t.setWidth(2, 3, 20);
    t.setWidth(2, 4, 20);
  }
}

}  // namespace

void ProduktDaten(textdoc::Editor& doc, HeatDocument document) {
  HeatSelection& s = heatSelection();
  // Rows the product text did not insert are added, so that no figure is lost.
  const walllists::BuildHost host;
  walllists::TenderTable t(doc, host, kHeatProductTable);
  writeTitle(t, s.SelectedProductType);
  const bool water = equalsIgnoringCase(walllists::dialogText(4, 390, "Caption"), "Wasser");
  const bool sheet = document == HeatDocument::DataSheet;
  const Layout layout = layoutOf(water, sheet, s);
  if (sheet) {
    // The offer keeps the template's columns 2 and 3.
    writeLines(t, 5, 2, layout.labels);
    writeLines(t, 5, 3, layout.units);
  }
  writeLines(t, 5, 4, columnText(layout.side2));
  writeLines(t, 5, 5, columnText(layout.whole));
  writeLines(t, 5, 6, columnText(layout.side1));
  // The dimensions are read before they are cleared, and the clears come after the column texts
  // have copied the connection strings through the layout's pointers.
  std::string dimensions = walllists::AddCRLF(s.SelectedProductDimensions);
  s.SelectedProductDimensions.clear();
  s.Connection2Text.clear();
  s.Connection1Text.clear();
  t.setCell(9, 4, dimensions);
}

}  // namespace kav::documents
