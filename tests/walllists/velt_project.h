/*
 * Builds a small VELT edition folder for every test that derives from VeltProject. It copies the
 * templates from the source tree, generates the wall pictures, and writes a dialog database with
 * the list window's menu rows, article texts and wall-type texts, plus a price database. SetUp
 * runs in a fixed order: the folder is filled before the app is reset and pointed at it, and the
 * databases are written before createServers(). Tests then fill dialog elements through set() and
 * read them through get(), using prices() and project() as the usual price and head-field inputs.
 */
#pragma once
// A small VELT edition folder written by the test: the dialog database with
// the list window's tool rows, a price database with its currency, and the
// templates of tests/walllists/data/velt; the project's values are set in the
// container directly.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/list_state.h"
#include "tests/program/edition_folder.h"
#include "tests/program/program_fixture.h"

namespace kav::walllists::testing {

// Inserts into MenuBar without creating it, so it only works after the menuBarTableSql() text that
// SetUp puts in front of it. Article 502 has two VELTMaterial rows (IDs 1 and 3), so a lookup by
// article meets a duplicate. Only wall types 5 and 105 have DruckATexte rows, and the tests read
// each '~' in their texts as a line break.
inline constexpr const char* kVeltDialogSql = R"(
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Visible, Enabled, Checked, Action, DialogID) VALUES
  (1, 0, 4, 'Liste', 'bndListe', -1, -1, 0, '', 0),
  (2, 1, 4, ' Drucken', 'tlDrucken', -1, -1, 0, 'Drucken', 0),
  (3, 1, 4, ' Exportieren', 'tlExport', -1, -1, 0, 'Export', 0),
  (4, 1, 4, ' Kopieren', 'tlKopieren', -1, -1, 0, 'Kopieren', 0),
  (5, 1, 4, ' GAEB 90', 'tlGaeb', -1, -1, 0, 'GAEB90', 0);
CREATE TABLE VELTMaterial (ID INTEGER, ArtikelID INTEGER, Ausschreibungstext_Lang LONGTEXT COLLATE NOCASE,
  Ausschreibungstext LONGTEXT COLLATE NOCASE, Bestellnummer VARCHAR(50) COLLATE NOCASE, ME VARCHAR(10) COLLATE NOCASE,
  Montagezeit INTEGER, MontagezeitGesamt INTEGER);
INSERT INTO VELTMaterial VALUES
  (2, 501, 'Metallständer CW 50 lang', 'Ständer CW 50', 'VE-501', 'Stk', 3, 5),
  (1, 502, 'Revisionsklappe lang', 'Revisionsklappe', 'RK-1', 'Stk', 0, 0),
  (3, 502, 'zweite Zeile', 'zweite', 'RK-2', 'Stk', 9, 9);
CREATE TABLE DruckATexte (ID INTEGER, WandID INTEGER, Ausschreibungstext LONGTEXT COLLATE NOCASE,
  BeplankungsText LONGTEXT COLLATE NOCASE, Ausschreibungstext_Kurz LONGTEXT COLLATE NOCASE, Zeilenanzahl INTEGER,
  DialogID INTEGER);
INSERT INTO DruckATexte VALUES
  (1, 5, 'Vorwand~einseitig', '~mit Beplankung', 'Vorwand kurz~VELT', 4, 1),
  (2, 105, 'Vorwand ohne', '', 'kurz ohne', 3, 1);
)";

inline constexpr const char* kVeltPriceSql = R"(
CREATE TABLE Preise (ID INTEGER, ArtikelID INTEGER, PreisInEuro DOUBLE, Typ VARCHAR(255) COLLATE NOCASE,
  Verpackungseinheit INTEGER, Bestellnummer VARCHAR(50) COLLATE NOCASE, Waehrung VARCHAR(10) COLLATE NOCASE);
INSERT INTO Preise VALUES (1, 0, 0, '', 0, '', 'EUR'), (2, 501, 12.5, 'Ständer CW 50', 10, 'VE-501', ''),
  (3, 40, 10, 'Fugenband', 3, 'VE-40', ''), (4, 63, 2, 'Spachtel', 1, 'VE-63', ''), (5, 502, 80, 'Klappe', 1, 'RK-1', '');
)";

// A picture file `width` pixels wide and 2 high (24-bit BMP), as the
// manufacturer ships the wall pictures in its folder "3ds".
inline void writePicture(const std::filesystem::path& file, uint32_t width = 2) {
  std::string bmp = "BM";
  // Appends v byte by byte, lowest byte first, which is the byte order of BMP header fields.
  auto le = [&bmp](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // BMP pads each pixel row to a multiple of four bytes: width 2 gives 6 bytes padded to 8, width
  // 5 gives 15 padded to 16.
  const uint32_t row = (width * 3 + 3) / 4 * 4;
  // The file size is the 54 header bytes plus two padded rows, and the pixel data starts at offset
  // 54, right after the 14-byte file header and the 40-byte info header.
  le(54 + 2 * row, 4), le(0, 4), le(54, 4);                // file header
  // Info header: its own size, the width, a height of 2, one plane and 24 bits per pixel.
  le(40, 4), le(width, 4), le(2, 4), le(1, 2), le(24, 2);  // 24 bits
  le(0, 4), le(2 * row, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
  // Both rows get the same pixel bytes followed by zero padding, so the file length matches the
  // size written at its start.
  for (int r = 0; r < 2; ++r) bmp += std::string(width * 3, '\x7f') + std::string(row - width * 3, '\0');
  // Creates the parent folder, so pictures can also be written into a user folder that does not
  // exist yet.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bmp;
}

class VeltProject : public ::testing::Test {
 protected:
  std::filesystem::path root;
  ui::RecordingUi ui;
  // Makes ui the host UI while it is set; it is created after the app reset and released first in
  // TearDown.
  std::unique_ptr<ui::ScopedHostUi> scope;

  void SetUp() override {
    namespace fs = std::filesystem;
    // Set before anything else is built, because the tests expect German number formats such as
    // "1.000,00" and "12,5".
    RegionalSettings::setCurrent(RegionalSettings::germany());
    root = program::testing::testFolder("velt");
    // Creating Preise also creates VELT, which fs::copy needs, since it creates only the final rtf
    // directory.
    fs::create_directories(root / "VELT" / "Preise");
    fs::copy(fs::path(std::getenv("KAV_SOURCE_DIR")) / "tests/walllists/data/velt", root / "VELT" / "rtf");
    // The wall-type pictures of the tender and the wall pictures of the
    // detail list, shipped with the edition.
    for (const char* picture : {"W5.bmp", "W6.bmp", "1.bmp", "2.bmp", "3.bmp", "4.bmp"})
      writePicture(root / "VELT" / "3ds" / picture);
    program::resetApp();
    resetListState();
    // The recording UI is installed before the edition is pointed at and the databases are
    // written, so it is already in place for those steps.
    scope = std::make_unique<ui::ScopedHostUi>(ui);
    program::testing::pointAtEdition(root, "VELT", "Preise2026");
    sql(root / "VELT" / "VELT.mdb", std::string(program::testing::menuBarTableSql()) + kVeltDialogSql);
    // The file name must match the price database name that prices() writes into element 92/10; a
    // test that sets "fehlt" there gets no list.
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", kVeltPriceSql);
    program::testing::createServers();
  }

  void TearDown() override {
    scope.reset();
    program::resetApp();
    resetListState();
    // Removes the whole edition folder, so each test starts from the files SetUp writes.
    std::filesystem::remove_all(root);
  }

  static void sql(const std::filesystem::path& file, const std::string& text) { program::testing::executeSql(file, text); }

  void set(int32_t dialog, int32_t element, const std::string& name, const std::string& value) {
    // Passes false, unlike the true the list helpers pass for every entry after the first, so each
    // set() writes a single value.
    program::SetContainerValue(0, dialog, element, name, value, false);
  }
  std::string get(int32_t dialog, int32_t element, const std::string& name) {
    return program::GetContainerValue(0, dialog, element, name, 0);
  }
  // The price dialog of the VELT edition.
  void prices(const std::string& vat, const std::string& discount) {
    set(92, 7, "Caption", vat);
    set(92, 8, "Caption", discount);
    set(92, 6, "Caption", "48");
    set(92, 10, "Caption", "Preise2026");
  }
  // The four head-field values, in the order the list tests expect them in the document's fields
  // after any heading.
  void project() {
    set(91, 285, "Caption", "Bauherr Maier");
    set(93, 37, "Caption", "Frau Kurz");
    set(91, 286, "Caption", "Hauptstr. 3");
    set(100, 156, "Caption", "Neubau Nord");
  }
};

}  // namespace kav::walllists::testing
