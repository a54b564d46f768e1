#pragma once
// A small KELVARO edition: the text blocks of DruckATexte by ProduktID, the
// prices of Preise by ProduktID with the currency row, the tender templates
// (table 24, five columns, the fourteenth table; header markers and page
// lines), the data-sheet templates (table 20, two heading rows and a data
// row, the tenth table) and the window icon "Kelvaro.ico".

#include <filesystem>
#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "program/lists/kelvaro/sheet_slots.h"
#include "program/lists/kelvaro/tender_text.h"
#include "tests/documents/edition_fixture.h"
#include "tests/textdoc/table_checks.h"

namespace kav::documents::kelvaro::testing {

// Product 100 has four blocks (stored out of ID order), product 200 two,
// product 300 one; product 400 has blocks but no price row.
inline constexpr const char* kKelvaroDialogSql = R"(
CREATE TABLE DruckATexte (ID INTEGER, ProduktID INTEGER, Typ INTEGER, Text LONGTEXT COLLATE NOCASE,
  Fett BIT, IsTab BIT, bNeueBreite BIT, Zeilenanzahl SMALLINT, X0 DOUBLE, Y0 DOUBLE, X1 DOUBLE, Y1 DOUBLE,
  ZeilenAbstand DOUBLE, Winkel INTEGER, Kursiv BIT, Unterstrichen BIT, Transparent BIT, TextColor INTEGER,
  BackColor INTEGER, Schriftart VARCHAR(50) COLLATE NOCASE, Groesse INTEGER);
INSERT INTO DruckATexte (ID, ProduktID, Typ, Text, Fett, IsTab, bNeueBreite, Zeilenanzahl) VALUES
  (4, 100, 2, 'Fabrikat: KELVARO', -1, -1, 0, 0),
  (2, 100, 2, 'Nennleistung 120 kW', -1, -1, -1, 0),
  (1, 100, 2, 'ZENO MAX 120~Gas-Brennwertkessel', -1, -1, 0, 0),
  (3, 100, 3, 'wandhängend~mit Regelung', 0, 0, 0, 0),
  (11, 200, 2, 'Neutralisationsanlage', 0, -1, 0, 0),
  (12, 200, 2, 'mit Granulat', 0, -1, 0, 0),
  (21, 300, 2, 'Abgasset', 0, -1, 0, 0),
  (31, 400, 2, 'Sonderzubehör', 0, -1, 0, 0),
  (32, 400, 2, 'nach Aufmaß', 0, -1, 0, 0);
)";

inline constexpr const char* kKelvaroPriceSql = R"(
CREATE TABLE Preise (ID INTEGER, ProduktID INTEGER, PreisInEuro DOUBLE, Waehrung VARCHAR(10) COLLATE NOCASE);
INSERT INTO Preise VALUES (1, 0, 0, 'EUR'), (2, 100, 10, ''), (3, 200, 20, ''), (4, 300, 7.5, '');
)";

class KelvaroEdition : public documents::testing::EditionFolder {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    makeEdition("KELVARO", kKelvaroDialogSql, kKelvaroPriceSql);
    for (const char* name : {"Ausschreibung.rtf", "KELVARO-Ausschreibung.rtf", "KELVARO-AusschreibungZM.rtf",
                             "AusschreibungZM.rtf", "Material.rtf", "Kalkulation.rtf", "Datenblatt.rtf"}) {
      writeTenderTemplate(name);
    }
    for (const char* name : {"Datenblatt-H.rtf", "Datenblatt-W.rtf", "Datenblatt-K.rtf", "Datenblatt-S.rtf"}) {
      writeSheetTemplate(name, 3);
    }
    fs::copy_file(fs::path(std::getenv("KAV_SOURCE_DIR")) / "tests/kelvaro/data/Kelvaro.ico",
                  folder() / "Kelvaro.ico");
  }

  void writeTenderTemplate(const std::string& name) {
    documents::testing::TemplateSpec spec;
    spec.fields = 13;
    spec.lastTable = kListTable;
    spec.shaped = {{kListTable, 5, 2, {1100, 4600, 1400, 1300, 1300}}};
    spec.pageParts = true;
    spec.body = name;
    writeTemplate(name, spec);
  }
  // Table 20 with its two heading rows and `rows` - 2 data rows.
  void writeSheetTemplate(const std::string& name, int rows) {
    documents::testing::TemplateSpec spec;
    spec.fields = 36;
    spec.lastTable = kSlotTable;
    spec.shaped = {{kSlotTable, 4, rows, {2600, 2600, 1600, 2600}, {"Kessel", "Leistung", "Speicher", "Wert"}}};
    spec.body = name;
    writeTemplate(name, spec);
  }

  // The project's "Material" list, one entry per product.
  void material(const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      program::SetContainerValue(0, -2, 0, "Material", entries[i], i != 0);
    }
  }
  // VAT and discount as dialog 92 holds them.
  void prices(const std::string& vat, const std::string& discount) {
    caption(92, 1421, vat);
    caption(92, 1422, discount);
  }
  void priceOption(const std::string& value) { set(94, 1458, "Value", value); }
};

using textdoc::test::tableRows;

}  // namespace kav::documents::kelvaro::testing
