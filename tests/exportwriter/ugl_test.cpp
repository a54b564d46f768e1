// The UGL writer through its automation interface: golden order files, the
// columns of the header and article lines, properties and Write's handling
// of the target file.

#include <gtest/gtest.h>

#include <filesystem>

#include "automation/client.h"
#include "tests/exportwriter/export_fixture.h"

namespace kav::exportwriter {
namespace {

using automation::AutoRef;
using automation::CreateObject;
using automation::Variant;
using automation::VarType;

class UglTest : public ExportFixture {
 protected:
  AutoRef writer_ = CreateObject("kavugl");

  std::string writeFile(const std::string& name = "out.ugl") {
    ui_.queueFile(scratchPath(name));
    // Write returns an empty Variant whether or not it wrote, unlike the GAEB writer's boolean.
    // Success shows only in the file and in the messages.
    EXPECT_TRUE(writer_.call("Write").isEmpty());
    return readFile(scratchPath(name));
  }

  void addArtikel(const char* nummer, const char* bez1, const char* bez2, double menge, double preis,
                  const char* einheit) {
    // The same price fills both price arguments of AddArtikel.
    writer_.call("AddArtikel", {nummer, bez1, bez2, menge, preis, preis, einheit});
  }

  void setHeader() {
    writer_.put("KundenNummer", "K-100200");
    writer_.put("HaendlerNummer", "H-4711");
    writer_.put("AnfrageArt", "AN");
    writer_.put("AnfrageNummer", "2026-0042");
    writer_.put("AuftragsText", "Vorwände Ärztehaus Köln");
    writer_.put("VorgangsNummer", "V-77");
    writer_.put("WaehrungsKuerzel", "EUR");
    writer_.put("Sachbearbeiter", "Jörg Weiß");
  }
};

TEST_F(UglTest, AnEmptyOrderIsTheHeaderAndEnd) {
  std::string bytes = writeFile();
  std::vector<std::string> file = lines(bytes);
  // An empty order is a header of 169 characters followed by END.
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0].size(), 169u);
  EXPECT_EQ(file[1], "END");
  expectGolden("empty.ugl", bytes);
}

TEST_F(UglTest, WritesAnOrderAsTheGoldenFile) {
  setHeader();
  // The delivery date is set, yet PropertiesReadBack shows it does not change the file.
  writer_.put("LieferDatum", Variant::date(46100));
  addArtikel("4711", "Vorwandelement WC", "höhenverstellbar", 2.5, 12.5, "ST");
  addArtikel("4712", "Befestigungsset", "", 1, 0.29, "ST");
  addArtikel("12345678901234567890", "Artikelnummer mit zwanzig Zeichen", "", 3, 7.5, "ST");
  // "Ω" has no place in Windows-1252: it becomes "?".
  addArtikel("0815", "Profilschiene 1250 mm – verzinkt", "Preis in € je Ω", 1250, 0.01, "MM");
  addArtikel("ABC", "Dichtmasse", "Bezeichnung, die länger als vierzig Zeichen ist", 0.75, 8.4, "KG");
  addArtikel("9", "Gutschrift", "", -1, 3.1, "ST");
  std::string bytes = writeFile();
  for (const std::string& line : lines(bytes))
    if (line.rfind("POA", 0) == 0) {
      // Every article line starting with POA is 188 characters whatever its texts, so the longer
      // texts above are shortened and short ones padded.
      EXPECT_EQ(line.size(), 188u) << line;
    }
  expectGolden("order.ugl", bytes);
  // Unlike the GAEB writer, no message lists the shortened texts here.
  EXPECT_TRUE(messages().empty());
}

TEST_F(UglTest, ColumnsOfTheHeaderAndArticleLines) {
  setHeader();
  addArtikel("4711", "Rahmen", "Rahmen", 2.5, 12.5, "ST");
  addArtikel("4712", "Set", "Set", 1, 0.29, "ST");
  addArtikel("123", "kurz", "", 1, 1, "ST");
  std::vector<std::string> file = lines(writeFile());
  ASSERT_EQ(file.size(), 5u);
  const std::string& kop = file[0];
  EXPECT_EQ(kop.substr(0, 3), "KOP");
  // Text fields are padded with blanks to their width, ten characters for both numbers.
  EXPECT_EQ(kop.substr(3, 10), "K-100200  ");
  EXPECT_EQ(kop.substr(13, 10), "H-4711    ");
  EXPECT_EQ(kop.substr(23, 2), "AN");
  // No delivery date reaches these columns, which stay blank.
  EXPECT_EQ(kop.substr(105, 8), "        ");
  EXPECT_EQ(kop.substr(113, 8), "EUR04.00");
  EXPECT_EQ(kop.substr(161, 8), "20260305");  // the pinned clock's date

  const std::string& poa = file[1];
  EXPECT_EQ(poa.substr(0, 23), "POA00000000000000000000");
  EXPECT_EQ(poa.substr(23, 15), "4711           ");
  // Quantity 2.5 in thousandths over eleven places.
  EXPECT_EQ(poa.substr(38, 11), "00000002500");
  // Price 12.5 in hundredths.
  EXPECT_EQ(poa.substr(129, 11), "00000001250");
  EXPECT_EQ(poa.substr(140, 1), "2");
  // The line total 2.5 × 12.5 = 31.25, in hundredths.
  EXPECT_EQ(poa.substr(141, 11), "00000003125");
  EXPECT_EQ(poa.substr(152, 10), "0000000000");
  EXPECT_EQ(poa.substr(162, 26), std::string(18, ' ') + " H ST 1L");
  // 0.29 is held as slightly less than 0.29: rounded, not cut to 28 cents.
  EXPECT_EQ(file[2].substr(129, 11), "00000000029");
  // The total 1 × 0.29 is rounded the same way, to 29.
  EXPECT_EQ(file[2].substr(141, 11), "00000000029");
  EXPECT_EQ(file[3].substr(23, 15), "123            ");
  EXPECT_EQ(file[4], "END");
}

TEST_F(UglTest, PropertiesReadBackAndTheDeliveryDateIsWrittenNowhere) {
  setHeader();
  EXPECT_EQ(writer_.get("AuftragsText").str(), "Vorwände Ärztehaus Köln");
  // Property names are matched regardless of case, so sachbearbeiter reads Sachbearbeiter.
  EXPECT_EQ(writer_.get("sachbearbeiter").str(), "Jörg Weiß");
  EXPECT_EQ(writer_.get("LieferDatum").type(), VarType::Date);
  // An unset delivery date reads back as a Date of 0.
  EXPECT_EQ(writer_.get("LieferDatum").oleDate(), 0);
  std::string before = writeFile("before.ugl");
  writer_.put("LieferDatum", Variant::date(46100.5));
  EXPECT_EQ(writer_.get("LieferDatum").oleDate(), 46100.5);
  // The same bytes as before the date was set.
  EXPECT_EQ(writeFile("after.ugl"), before);
}

TEST_F(UglTest, CancellingTheDialogWritesNothing) {
  addArtikel("4711", "Rahmen", "", 1, 1, "ST");
  EXPECT_TRUE(writer_.call("Write").isEmpty());
  std::vector<ui::FileDialogRequest> dialogs = fileDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].save);
  EXPECT_EQ(dialogs[0].fileName, "") << "no pattern offered as the name";
  EXPECT_EQ(dialogs[0].filter, "UGL (*.ugl)|*.ugl");
  EXPECT_EQ(dialogs[0].defaultExtension, "");
  EXPECT_TRUE(dialogs[0].overwritePrompt);
  EXPECT_TRUE(scratchEntries().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(UglTest, AnUnwritableTargetIsReportedAndLeavesNoFile) {
  std::string target = scratchPath("missing/x.ugl");
  ui_.queueFile(target);
  EXPECT_TRUE(writer_.call("Write").isEmpty());
  EXPECT_EQ(messages(),
            std::vector<std::string>{"File " + target + " could not be written\ncause:Der Ordner existiert nicht."});
  EXPECT_TRUE(scratchEntries().empty());
}

TEST_F(UglTest, ANumberOutOfItsFieldIsRefused) {
  addArtikel("4711", "Rahmen", "", 1e8, 1, "ST");          // quantity × 1000 needs 12 digits
  addArtikel("4712", "Rahmen", "", 1, 1e9, "ST");          // price × 100 needs 12 digits
  addArtikel("4713", "Rahmen", "", 1e6, 1e4, "ST");        // only the line total does not fit
  EXPECT_TRUE(writer_.call("Write").isEmpty());
  EXPECT_TRUE(fileDialogs().empty());
  // All failures are gathered into one message, one line per field, and no dialog is opened. Price
  // 1e9 also makes 4712's total too large. For 4713, quantity 1e6 (1e9 in thousandths) and price
  // 1e4 (1e6 in hundredths) fit, but the total 1e10 is 1e12 in hundredths, thirteen digits.
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Die Datei wurde nicht geschrieben:\n"
                            "Menge 100000000 des Artikels 4711 passt nicht in sein Feld.\n"
                            "Preis 1000000000 des Artikels 4712 passt nicht in sein Feld.\n"
                            "Gesamtpreis 1000000000 des Artikels 4712 passt nicht in sein Feld.\n"
                            "Gesamtpreis 10000000000 des Artikels 4713 passt nicht in sein Feld."});
}

TEST_F(UglTest, MembersInDispatchOrder) {
  const char* names[] = {"HaendlerNummer", "KundenNummer",     "AnfrageArt",     "AnfrageNummer",
                         "AuftragsText",   "VorgangsNummer",   "LieferDatum",    "WaehrungsKuerzel",
                         "Sachbearbeiter", "Write",            "AddArtikel"};
  // 11 is the number of names above. Each name must get id index + 1.
  for (int i = 0; i < 11; ++i) {
    int32_t id = 0;
    EXPECT_EQ(writer_.get()->idOfName(names[i], &id), automation::S_OK) << names[i];
    EXPECT_EQ(id, i + 1) << names[i];
  }
}

}  // namespace
}  // namespace kav::exportwriter
