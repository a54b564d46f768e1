#pragma once
// A small heat-exchanger edition (QVM, or KVM by code): the type table
// NOVRADATA, the text blocks of DruckATexte by product kind and medium,
// prices with their kind, the data-sheet and offer templates (table 22 the
// twelfth table, seven columns) and the values of dialogs 1 to 4 that the
// documents print.

#include <string>

#include "tests/documents/edition_fixture.h"

namespace kav::documents::testing {

inline constexpr const char* kHeatDialogSql = R"(
CREATE TABLE NOVRADATA (ID INTEGER, Typ VARCHAR(50) COLLATE NOCASE, ArtNr VARCHAR(50) COLLATE NOCASE,
  Durchmesser DOUBLE, Hoehe INTEGER, Gew VARCHAR(20) COLLATE NOCASE, Gew2 VARCHAR(20) COLLATE NOCASE,
  DN1 VARCHAR(20) COLLATE NOCASE, DN2 VARCHAR(20) COLLATE NOCASE, DN1Text VARCHAR(20) COLLATE NOCASE,
  DN2Text VARCHAR(20) COLLATE NOCASE, PN1 VARCHAR(10) COLLATE NOCASE, PN2 VARCHAR(10) COLLATE NOCASE);
INSERT INTO NOVRADATA VALUES
  (9, 'QX 120', 'alt-9', 1, 1, '', '', '', '', '', '', '', ''),
  (7, 'QX 120', '123-45', 500, 1200, '85 kg', '95 kg', 'DN 50', 'DN 40', 'G 2"', 'G 1 1/2"', '16', '0'),
  (8, 'QX 1''20', '678-90', 300, 800, '40 kg', '45 kg', 'DN 25', 'DN 25', 'G 1"', 'G 1"', '', '10'),
  (11, 'QX 999', '999-99', 1, 1, '', '', '', '', '', '', '', '');
CREATE TABLE DruckATexte (ID INTEGER, Art INTEGER, [Index] INTEGER, Typ INTEGER, Text LONGTEXT COLLATE NOCASE,
  Fett BIT, IsTab BIT, bNeueBreite BIT, Zeilenanzahl SMALLINT, X0 DOUBLE, Y0 DOUBLE, X1 DOUBLE, Y1 DOUBLE,
  ZeilenAbstand DOUBLE, Winkel INTEGER, Kursiv BIT, Unterstrichen BIT, Transparent BIT, TextColor INTEGER,
  BackColor INTEGER, Schriftart VARCHAR(50) COLLATE NOCASE, Groesse INTEGER);
INSERT INTO DruckATexte (ID, Art, [Index], Typ, Text, Fett, IsTab, bNeueBreite, Zeilenanzahl) VALUES
  (3, 3, 0, 2, 'Rohrbündel~Edelstahl', 0, -1, 0, 0),
  (1, 3, 0, 2, 'Dampf-Wärmeübertrager', -1, -1, 0, 0),
  (5, 3, 0, 4, 'Schlusstext', 0, -1, -1, 0),
  (21, 3, 1, 2, 'Wasser-Wärmeübertrager', 0, -1, 0, 0),
  (22, 3, 1, 2, 'Wassertext', 0, -1, 0, 0);
)";

inline constexpr const char* kHeatPriceSql = R"(
CREATE TABLE Preise (ID INTEGER, ProduktID INTEGER, PreisInEuro DOUBLE, Art INTEGER,
  Waehrung VARCHAR(10) COLLATE NOCASE);
INSERT INTO Preise VALUES (1, 0, 0, 0, 'EUR'), (7, 7, 1000, 3, ''), (8, 8, 250.5, 3, ''), (0, 0, 77, 9, '');
)";

class HeatEdition : public EditionFolder {
 protected:
  void SetUp() override { makeHeat("QVM"); }

  void makeHeat(const std::string& code) {
    makeEdition(code, kHeatDialogSql, kHeatPriceSql);
    TemplateSpec sheet;
    sheet.fields = 14;
    sheet.lastTable = 22;
    sheet.shaped = {{20, 4, 3}, {22, 7, 1}};
    for (const char* name : {"Datenblatt.rtf", "QX-Datenblatt.rtf", "Ausschr1a.rtf", "QX-Ausschr1a.rtf"}) {
      sheet.body = name;
      writeTemplate(name, sheet);
    }
  }

  // The grid element 103 of the current dialog 3: one entry per row.
  void gridEntry(const std::string& entry) {
    program::app().CurrentDialogID = 3;
    set(3, 103, "Caption", entry);
  }

  // The operating data of dialogs 2 to 4 in the water or steam case.
  void operatingData(const std::string& medium) {
    caption(4, 390, medium);
    caption(4, 379, "Heizwasser");
    caption(4, 403, "250");
    caption(3, 348, "4,5");
    caption(3, 349, "10");
    caption(2, 312, "90");
    caption(3, 350, "60");
    caption(2, 313, "70");
    caption(4, 393, "7,2");
    caption(4, 382, "10,8");
    caption(4, 406, "410");
    caption(4, 407, "390");
    caption(4, 391, "12");
    caption(4, 380, "15");
    caption(4, 383, "38,5");
    caption(4, 405, "22,1");
    caption(4, 395, "8");
  }
};

}  // namespace kav::documents::testing
