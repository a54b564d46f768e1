/*
 * Sets up a throwaway edition folder on disk and a recording UI for each test, then gives helpers
 * that fill the program's container the way the dialogs would. makeEdition writes templates and
 * icons, resets the program's global state, installs the recording UI and points the program at
 * the edition; only then does it create the two databases and the servers. TearDown undoes this in
 * reverse: it drops the UI scope before resetting state and deleting the folder. kArticleDialogSql
 * inserts into MenuBar without creating it, so it is run only after
 * program::testing::menuBarTableSql().
 */
#pragma once
// A small RU or ZN edition folder written by the test: the dialog database
// with the list window's tool rows, the four text-block tables and
// RUVAMaterial, a price database with its currency row, the templates of
// tests/articlelists/data (neutral and with the edition prefix) and the window
// icons. The project's values are set in the container as the main window
// and the action library leave them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/text_blocks.h"
#include "tests/file_text.h"
#include "tests/program/edition_folder.h"
#include "tests/program/program_fixture.h"

namespace kav::articlelists::testing {

// The columns of the four text-block tables.
#define KAV_TEXT_BLOCK_COLUMNS                                                                                  \
  "(ID INTEGER, ArtikelID INTEGER, Typ INTEGER, Text LONGTEXT COLLATE NOCASE, IsTab SMALLINT, Fett SMALLINT, " \
  "Zeilenanzahl SMALLINT, ZellenRahmenbreiteUnten SMALLINT, bNeueBreite SMALLINT, Kursiv SMALLINT, "          \
  "Unterstrichen SMALLINT, Transparent SMALLINT, Winkel INTEGER, TextColor INTEGER, BackColor INTEGER, "      \
  "Groesse INTEGER, X0 DOUBLE, Y0 DOUBLE, X1 DOUBLE, Y1 DOUBLE, ZeilenAbstand DOUBLE, "                       \
  "Schriftart VARCHAR(50) COLLATE NOCASE)"

// Row 1 is the band, and rows 2 to 8 name it as their Parent. The four text-block tables share
// KAV_TEXT_BLOCK_COLUMNS, spliced between raw-string pieces by literal concatenation. Their
// inserts name only the first eight columns, so the rest stay NULL.
inline constexpr const char* kArticleDialogSql =
    R"(
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Visible, Enabled, Checked, Action, DialogID,
  TooltipText, ToolbarType) VALUES
  (1, 0, 4, 'Liste', 'bndListe', 0, -1, 0, '', 0, '', 0),
  (2, 1, 4, 'Drucken', 'tlDrucken', -1, -1, 0, 'Drucken', 0, 'Dokument drucken', 0),
  (3, 1, 4, 'Exportieren', 'tlExport', -1, -1, 0, 'Export', 0, 'Als RTF speichern', 0),
  (4, 1, 4, 'Kopieren', 'tlKopieren', -1, -1, 0, 'Kopieren', 0, '', 0),
  (5, 1, 4, 'Separator', 'tlSep1', -1, -1, 0, '', 0, '', 0),
  (6, 1, 4, 'GAEB 90', 'tlGaeb', -1, -1, 0, 'GAEB90', 0, 'Ausschreibung als GAEB 90', 0),
  (7, 1, 4, 'PDF', 'tlPdf', -1, -1, 0, 'PDF', 0, 'Als PDF speichern', 0),
  (8, 1, 4, 'UGL', 'tlUgl', -1, -1, 0, 'UGL', 0, '', 0);
CREATE TABLE RUVAMaterial (ID INTEGER, ArtikelID INTEGER, Montagezeit INTEGER, Bezeichnung VARCHAR(255) COLLATE NOCASE);
INSERT INTO RUVAMaterial VALUES (1, 4711, 30, 'Vorwandelement WC'), (2, 4712, 15, 'Montageschiene'),
  (3, 4713, 0, 'Platte');
CREATE TABLE DruckATexteKurz )" KAV_TEXT_BLOCK_COLUMNS R"(;
INSERT INTO DruckATexteKurz (ID, ArtikelID, Typ, Text, IsTab, Fett, Zeilenanzahl, ZellenRahmenbreiteUnten) VALUES
  (1, 4711, 3, 'Stck~Vorwandelement WC', 0, -1, 3, 0),
  (2, 4711, 3, 'für wandhängendes WC~Bauhöhe 1120 mm', 0, 0, 0, 0),
  (3, 4712, 3, 'm~Montageschiene', 0, 0, 2, 0),
  (4, 4713, 3, 'm2~Beplankung', 0, 0, 3, 0),
  (5, 4713, 3, 'Gipsplatte 12,5 mm~zweilagig', 0, 0, 0, 0);
CREATE TABLE DruckATexteLang )" KAV_TEXT_BLOCK_COLUMNS R"(;
INSERT INTO DruckATexteLang (ID, ArtikelID, Typ, Text, IsTab, Fett, Zeilenanzahl, ZellenRahmenbreiteUnten) VALUES
  (1, 4711, 3, 'Stck~Vorwandelement WC für wandhängendes WC', 0, -1, 4, 0),
  (2, 4711, 3, 'selbsttragend, mit Unterputz-Spülkasten und Betätigungsplatte', 0, 0, 0, 0),
  (3, 4711, 3, 'Befestigung an der Rohwand~Bauhöhe 1120 mm', 0, 0, 0, 0),
  (4, 4712, 3, 'm~Montageschiene verzinkt', 0, 0, 2, 0);
CREATE TABLE DruckKTexteKurz )" KAV_TEXT_BLOCK_COLUMNS R"(;
INSERT INTO DruckKTexteKurz (ID, ArtikelID, Typ, Text, IsTab, Fett, Zeilenanzahl, ZellenRahmenbreiteUnten) VALUES
  (1, 4711, 3, 'Vorwandelement WC', 0, -1, 2, 1),
  (2, 4712, 3, 'Montageschiene', 0, 0, 2, 0);
CREATE TABLE DruckMTexteKurz )" KAV_TEXT_BLOCK_COLUMNS R"(;
INSERT INTO DruckMTexteKurz (ID, ArtikelID, Typ, Text, IsTab, Fett, Zeilenanzahl, ZellenRahmenbreiteUnten) VALUES
  (1, 4711, 2, 'Vorwandelement WC', -1, 0, 1, 0),
  (2, 4711, 4, 'RU-4711', -1, 0, 0, 0),
  (3, 4712, 2, 'Montageschiene', -1, 0, 1, 0),
  (4, 4712, 4, 'RU-4712', -1, 0, 0, 0);
)";

// Row 1 has ArtikelID 0 and carries only the currency 'EUR'; the article rows leave Waehrung
// empty. Each of 4711 to 4713 has exactly one row, so a query by ArtikelID finds a single
// PreisInEuro.
inline constexpr const char* kArticlePriceSql = R"(
CREATE TABLE Preise (ID INTEGER, ArtikelID INTEGER, PreisInEuro DOUBLE, Typ VARCHAR(255) COLLATE NOCASE,
  Verpackungseinheit INTEGER, Bestellnummer VARCHAR(50) COLLATE NOCASE, Waehrung VARCHAR(10) COLLATE NOCASE);
INSERT INTO Preise VALUES (1, 0, 0, '', 0, '', 'EUR'), (2, 4711, 12.5, 'Vorwandelement WC', 1, 'RU-4711', ''),
  (3, 4712, 8, 'Montageschiene', 1, 'RU-4712', ''), (4, 4713, 21.4, 'Platte', 1, 'RU-4713', '');
)";

class ArticleProject : public ::testing::Test {
 protected:
  // Holds the edition subfolder; TearDown removes the whole tree.
  std::filesystem::path root;
  ui::RecordingUi ui;
  // Created in makeEdition after resetApp, so the recording UI is in place before the servers
  // start; TearDown releases it before anything else.
  std::unique_ptr<ui::ScopedHostUi> scope;

  void SetUp() override { makeEdition("RU"); }

  void makeEdition(const std::string& code) {
    namespace fs = std::filesystem;
    // Set before any file or database is written, so everything later runs under German regional
    // settings.
    RegionalSettings::setCurrent(RegionalSettings::germany());
    root = program::testing::testFolder("articles");
    const fs::path folder = root / code;
    fs::create_directories(folder / "Preise");
    fs::create_directories(folder / "rtf");
    // Requires the KAV_SOURCE_DIR environment variable to name the source tree.
    const fs::path data = fs::path(std::getenv("KAV_SOURCE_DIR")) / "tests/articlelists/data";
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Datenblatt"}) {
      const std::string text = testfiles::fileText(data / (std::string(kind) + ".rtf"));
      // Each template is written twice. For Ausschreibung under RU, rtf/Ausschreibung.rtf gets
      // "neutral" and rtf/RU-Ausschreibung.rtf gets "RU" in place of VORLAGE.
      write(folder / "rtf" / (std::string(kind) + ".rtf"), replaced(text, "VORLAGE", "neutral"));
      write(folder / "rtf" / (code + "-" + kind + ".rtf"), replaced(text, "VORLAGE", code));
    }
    // Both icons are copied whatever the edition code is.
    fs::copy_file(data / "ruva.ico", folder / "ruva.ico");
    fs::copy_file(data / "ZN.ico", folder / "ZN.ico");
    // The program, list state and print-text row are reset before this edition is set up, so
    // nothing carries over from an earlier test.
    program::resetApp();
    walllists::resetListState();
    walllists::resetPrintTextRow();
    scope = std::make_unique<ui::ScopedHostUi>(ui);
    // The price database name given here matches the file created two steps below.
    program::testing::pointAtEdition(root, code, "Preise2026");
    program::testing::createDatabase(folder / (code + ".mdb"),
                                     std::string(program::testing::menuBarTableSql()) + kArticleDialogSql);
    program::testing::createDatabase(folder / "Preise" / "Preise2026.mdb", kArticlePriceSql);
    program::testing::createServers();
  }

  void TearDown() override {
    // Release the UI scope first, while the program state it was installed over still exists.
    scope.reset();
    program::resetApp();
    walllists::resetListState();
    std::filesystem::remove_all(root);
  }

  static void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // Replaces every occurrence of `from`. The search resumes just past the inserted text, so a
  // replacement that contains `from` is not replaced again. For example, "VORLAGE-VORLAGE" with
  // "RU" is replaced at 0, then searched from 2, giving "RU-RU".
  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }
  // Finds the dialog database through the program's current ManufacturerCode rather than the code
  // passed to makeEdition.
  void dialogSql(const char* text) {
    const std::string code = program::app().ManufacturerCode;
    program::testing::executeSql(root / code / (code + ".mdb"), text);
  }

  void set(int32_t dialog, int32_t element, const std::string& name, const std::string& value, bool append = false) {
    // Always targets container 0.
    program::SetContainerValue(0, dialog, element, name, value, append);
  }
  std::string get(int32_t dialog, int32_t element, const std::string& name, int32_t index = 0) {
    return program::GetContainerValue(0, dialog, element, name, index);
  }
  // The price dialog 92: VAT, discount, hourly rate, price database.
  void prices(const std::string& vat, const std::string& discount) {
    set(92, 606, "Caption", vat);
    set(92, 607, "Caption", discount);
    set(92, 605, "Caption", "52");
    set(92, 608, "Caption", "Preise2026");
  }
  // The print options 94: long texts (661 "0") or short, prices (664), the
  // neutral template (671).
  void printOptions(const std::string& shortTexts, const std::string& withPrices, const std::string& neutral = "0") {
    set(94, 661, "Value", shortTexts);
    set(94, 664, "Value", withPrices);
    set(94, 671, "Value", neutral);
  }
  void project() {
    set(91, 245, "Caption", "Neubau Sporthalle");
    set(93, 637, "Caption", "Frau Kurz");
    set(91, 244, "Caption", "Stadtwerke Nord");
  }
  // The project's articles, one "Material" value each (a fresh container has none).
  void articles(std::initializer_list<std::string> entries) {
    // Only the first entry passes append as false, and every later one passes true. So
    // {"4711;0;3;", "4712;0;2,5;"} sets the first value and then appends the second.
    bool first = true;
    for (const std::string& e : entries) {
      set(-2, 0, "Material", e, !first);
      first = false;
    }
  }
};

}  // namespace kav::articlelists::testing
