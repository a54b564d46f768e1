// The GAEB 90 writer through its automation interface, as the program
// drives it: golden files for whole bills, the calling protocol, and what
// Write does with the target file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "automation/client.h"
#include "tests/exportwriter/export_fixture.h"
#include "tests/gaeb_reading.h"

namespace kav::exportwriter {
namespace {

using automation::AutoRef;
using automation::CreateObject;
using automation::Variant;
using automation::VarType;

// The message the tests expect for each Begin or End call that has no matching open element, and
// for a setter with nothing open.
constexpr const char* kMismatch = "Begin / End Mismatch";
// The message the tests expect when BeginLVPos names a Los that AddLos has not created, including
// any call made before the first AddLos.
constexpr const char* kNoLos = "Zuerst Los anlegen";

// Adds a sub-position with quantity, unit and the texts that are not empty.
void addSub(const AutoRef& w, double menge, const char* einheit, const char* kurz = "", const char* lang = "") {
  w.call("BeginSubPos");
  w.call("SetMenge", {menge});
  w.call("SetEinheit", {einheit});
  // An empty text means the setter is not called at all, so golden cases can make sub-positions
  // with neither text, either one, or both.
  if (*kurz) w.call("SetKurzText", {kurz});
  if (*lang) w.call("SetLangText", {lang});
  w.call("EndSubPos");
}

// Each test gets a fresh writer_. Tests that loop over cases create their own writer per case, so
// no bill state carries over.
class Gaeb90Test : public ExportFixture {
 protected:
  AutoRef writer_ = CreateObject("IGaeb90");

  // Writes to a fresh file of the scratch folder; the file's bytes.
  std::string writeFile(const AutoRef& writer, const std::string& name = "out.d81") {
    // The path is queued before Write so that the save dialog Write opens is answered with it.
    // Write is expected to return true, and the file is then read back from that same path.
    ui_.queueFile(scratchPath(name));
    EXPECT_TRUE(writer.call("Write").boolean());
    return readFile(scratchPath(name));
  }
};

// Every record is 74 characters, a six-digit line number and CR LF.
void expectRecordFrame(const std::string& bytes) {
  std::vector<std::string> all = lines(bytes);
  // The last record must end in CR LF as well.
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < all.size(); ++i) {
    char number[16];
    // Record numbers are 1-based and zero-padded to six places: the twelfth record ends in 000012.
    std::snprintf(number, sizeof number, "%06d", static_cast<int>(i + 1));
    // 80 is 74 content characters plus the six digits. lines returns records without their CR LF.
    ASSERT_EQ(all[i].size(), 80u) << all[i];
    EXPECT_EQ(all[i].substr(74), number);
  }
}

// One bill. name is both the file written and the golden file it is compared with. fill drives the
// writer before Write. messages holds the texts the UI is expected to show, empty when nothing is
// reported. The refusal test reuses this type with messages[0] as the reason.
struct GoldenCase {
  const char* name;
  std::function<void(const AutoRef&)> fill;
  std::vector<std::string> messages;
};

// Zero or negative times gives an empty string. For example, repeat("Wort ", 11) is 55 characters.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A function-local static, built on the first call and kept for the whole run along with its
// lambdas and texts.
const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      {"empty.d81", [](const AutoRef&) {}, {}},
      {"one_lot.d81",
       [](const AutoRef& w) {
         w.call("SetLeistungsverzeichnis", {"Vorwandinstallation"});
         w.call("SetProjekt", {"Neubau Kita Sonnenweg"});
         w.call("SetDatum", {"24.12.26"});
         w.call("SetAuftraggeber", {"Stadt Kiel,Bauamt,Fleethoern 9 24103"});
         // AddLos numbers the Lots from 1, in the order they are created.
         EXPECT_EQ(w.call("AddLos", {"dummylos"}).i4(), 1);
         // BeginLVPos takes the Los number first and returns true when a position was opened.
         EXPECT_TRUE(w.call("BeginLVPos", {1, "Vorwandelement WC"}).boolean());
         addSub(w, 1, "Stck", "OL-4711", "Vorwandelement fuer wandhaengendes WC");
         w.call("EndLVPos");
       },
       {}},
      {"several_lots.d81",
       [](const AutoRef& w) {
         w.call("SetWaehrung", {"CHF", "Schweizer Franken"});
         EXPECT_EQ(w.call("AddLos", {"Rohbau"}).i4(), 1);
         EXPECT_EQ(w.call("AddLos", {"Ausbau"}).i4(), 2);
         // Los 1 gets two positions without sub-positions and Los 2 gets one with a sub-position,
         // so the file shows positions of each Los.
         w.call("BeginLVPos", {1, "Rohbau A"});
         w.call("EndLVPos");
         w.call("BeginLVPos", {1, "Rohbau B"});
         w.call("EndLVPos");
         w.call("BeginLVPos", {2, "Ausbau A"});
         addSub(w, 3, "m");
         w.call("EndLVPos");
       },
       {}},
      {"nested.d81",
       [](const AutoRef& w) {
         w.call("AddLos", {"dummylos"});
         w.call("BeginLVPos", {1, "Gruppe"});
         // These setters act on the open position, not on a sub-position.
         w.call("SetKurzText", {"stored, not written"});
         w.call("SetMenge", {9.0});
         w.call("BeginLVPos", {7, "Untergruppe"});  // nested: the Los number is not looked at
         addSub(w, 1, "Stck");
         w.call("BeginLVPos", {1, "Feingruppe"});
         addSub(w, 2, "Stck");
         w.call("EndLVPos");
         w.call("EndLVPos");
         // Sub-positions of a group come before its nested groups.
         addSub(w, 3, "Stck");
         addSub(w, 4, "Stck");
         w.call("BeginLVPos", {1, "Zweite Untergruppe"});
         // Opened by hand rather than through addSub, so that a BeginLVPos can come before its
         // EndSubPos.
         w.call("BeginSubPos");
         w.call("SetMenge", {5.0});
         w.call("SetEinheit", {"Stck"});
         // Under a sub-position: stored, not written.
         w.call("BeginLVPos", {1, "unter Unterposition"});
         w.call("BeginSubPos");
         w.call("EndSubPos");
         w.call("EndLVPos");
         w.call("EndSubPos");
         w.call("EndLVPos");
         w.call("EndLVPos");
         // Gruppe is closed by this point, so this is a second top-level group.
         w.call("BeginLVPos", {1, "Zweite Gruppe"});
         w.call("EndLVPos");
       },
       {}},
      {"subpositions.d81",
       [](const AutoRef& w) {
         w.call("AddLos", {"dummylos"});
         w.call("BeginLVPos", {1, "Artikel"});
         // Quantities are written in thousandths, as the columns test shows with 1 written as
         // 00000001000.
         addSub(w, 2.5, "Stck");
         addSub(w, 1, "Stck", "nur Kurztext");
         addSub(w, 1, "Stck", "", "nur Langtext");
         addSub(w, 12, "m", "4711", "Kurz- und Langtext");
         addSub(w, 2.0009, "kg");  // rounded to 2001, not cut to 2000
         addSub(w, -2.5, "Stck");
         // 99999999.999 times 1000 is 99999999999, which fills all eleven places. 100000000 would
         // need twelve and is refused by AQuantityOutOfItsFieldIsRefused.
         addSub(w, 99999999.999, "Stck");  // the largest quantity
         w.call("BeginSubPos");                     // neither quantity nor unit
         w.call("EndSubPos");
         w.call("EndLVPos");
       },
       {}},
      {"long_texts.d81",
       [](const AutoRef& w) {
         // 52 characters is the width of a long-text line, as the comments on the cases below
         // count it.
         const std::string x52(52, 'x');
         std::vector<std::string> texts = {
             x52,                                   // exactly one line
             x52 + "y",                             // no blank, no LF: cut after 52
             "Zeile eins\r\nZeile zwei",            // CR becomes a blank
             "Ein Langtext, der an der letzten Leerstelle vor Spalte 52 umbricht, so oft es nötig ist",
             std::string(51, 'x') + "  Folgezeile",  // one blank dropped, the other starts the next line
             x52 + "\n" + "LF an Stelle 52 beendet die Zeile",
             "\n" + x52 + "z",                      // LF first: an empty line
             " " + x52 + "z",                       // a blank at position 0 does not count
             x52 + " Leerstelle an Stelle 52",      // a blank after the line is not used
             repeat("Wort ", 11) + "\n" + "zzzzz",  // LF beyond 52: the blank rule
             "a\n\nb\n",                            // short rest: lines at LFs, no trailing record
             repeat("ein Wort ", 20),
         };
         w.call("AddLos", {"dummylos"});
         w.call("BeginLVPos", {1, "Langtexte"});
         // Every text gets its own sub-position with the same quantity and unit, so only the
         // long-text records differ between them.
         for (const std::string& t : texts) {
           w.call("BeginSubPos");
           w.call("SetMenge", {1.0});
           w.call("SetEinheit", {"Stck"});
           w.call("SetLangText", {t});
           w.call("EndSubPos");
         }
         w.call("EndLVPos");
       },
       {}},
      {"umlauts.d81",
       [](const AutoRef& w) {
         // The texts arrive as UTF-8 and are written in code page 850, as the comment on the dash
         // says.
         w.call("SetLeistungsverzeichnis", {"Bäder & Küchen"});
         w.call("SetProjekt", {"Straße 5 – Köln"});  // the dash has no place in code page 850
         w.call("SetAuftraggeber", {"Jürgen Özdemir,Ärztehaus,Hauptstraße 1 50667"});
         // The euro sign appears both as the currency code and inside the currency name.
         w.call("SetWaehrung", {"€", "Euro (€)"});
         w.call("SetDatum", {"05.03.26"});
         w.call("AddLos", {"dummylos"});
         w.call("BeginLVPos", {1, "Wandtyp Übergröße"});
         addSub(w, 1.5, "m²", "Größe", "Beplankung für Feuchträume,\r\nmaßgefertigt");
         addSub(w, 2, "Stück");
         w.call("EndLVPos");
       },
       {}},
      {"date_empty.d81",
       [](const AutoRef& w) {
         w.call("SetLeistungsverzeichnis", {"Datum leer"});
         // An empty date is passed on purpose. The golden file alone fixes what the header shows
         // for it.
         w.call("SetDatum", {""});
       },
       {}},
      {"cut_texts.d81",
       [](const AutoRef& w) {
         // Every text below is longer than its field. The expected message lists each cut text in
         // full after its field's name, and the file is still written.
         w.call("SetLeistungsverzeichnis", {repeat("Leistungsverzeichnis ", 3)});
         w.call("SetDatum", {repeat("Datum ", 6)});
         w.call("SetProjekt", {repeat("Projekt ", 10)});
         // The text is 72 characters but 144 UTF-8 bytes. It is counted by characters, so it is
         // missing from the message.
         w.call("SetAuftraggeber", {repeat("Ä", 72)});  // fits exactly: 72 characters
         w.call("SetWaehrung", {"EURO-ABC", "Euro"});
         w.call("AddLos", {"dummylos"});
         w.call("BeginLVPos", {1, repeat("Gruppe ", 11)});
         addSub(w, 1, "Einheit mit einem sehr langen Namen, der nicht passt",
                         "Kurztext von achtzig Zeichen, der nicht mehr in den Satz passt, wird gekürzt...");
         w.call("EndLVPos");
       },
       {"Die Datei wurde geschrieben. Diese Texte waren für ihr Feld zu lang und wurden gekürzt:\n"
        "Leistungsverzeichnis: Leistungsverzeichnis Leistungsverzeichnis Leistungsverzeichnis \n"
        "Datum: Datum Datum Datum Datum Datum Datum \n"
        "Projekt: Projekt Projekt Projekt Projekt Projekt Projekt Projekt Projekt Projekt Projekt \n"
        "Währungskürzel: EURO-ABC\n"
        "Position 01: Gruppe Gruppe Gruppe Gruppe Gruppe Gruppe Gruppe Gruppe Gruppe Gruppe Gruppe \n"
        "Einheit 01001: Einheit mit einem sehr langen Namen, der nicht passt\n"
        "Kurztext 01001: Kurztext von achtzig Zeichen, der nicht mehr in den Satz passt, wird gekürzt..."}},
  };
  return cases;
}

TEST_F(Gaeb90Test, WritesBillsAsTheGoldenFiles) {
  for (const GoldenCase& c : goldenCases()) {
    SCOPED_TRACE(c.name);
    // ui_.clear and a new writer per case keep one case's messages and state out of the next.
    // SCOPED_TRACE names the case in any failure.
    ui_.clear();
    AutoRef writer = CreateObject("IGaeb90");
    c.fill(writer);
    std::string bytes = writeFile(writer, c.name);
    // Checking the frame first reports a wrong record length or number at record level, in
    // addition to any byte difference found by the golden comparison.
    expectRecordFrame(bytes);
    expectGolden(c.name, bytes);
    EXPECT_EQ(messages(), c.messages);
  }
}

TEST_F(Gaeb90Test, ColumnsOfTheHeaderAndOfASubPosition) {
  writer_.call("AddLos", {"dummylos"});
  writer_.call("BeginLVPos", {1, "Wand"});
  addSub(writer_, 1, "Stck");
  // One Los with one position and one sub-position gives 11 records. The checks below look at
  // fixed columns of records 0, 1, 4 and 7.
  std::vector<std::string> file = lines(writeFile(writer_));
  ASSERT_EQ(file.size(), 11u);
  EXPECT_EQ(file[0].substr(0, 13), "00        81L");
  // Holds the ordinal mask 11PPP0000, the same one the mask test expects for a bill this small.
  EXPECT_EQ(file[0].substr(62, 12), "11PPP000090 ");
  EXPECT_EQ(file[1].substr(42, 8), "05.03.26");  // the pinned clock's date
  // Without SetWaehrung, the currency is expected to be EUR, named Euro.
  EXPECT_EQ(file[4].substr(0, 13), "08EUR    Euro");
  // Record 7 is sub-position OZ 01001. Its quantity 1 is written at offset 23 in thousandths over
  // eleven places, and the unit follows straight after.
  EXPECT_EQ(file[7].substr(0, 38), "2101001    NNN         00000001000Stck");
}

TEST_F(Gaeb90Test, ASecondWriteRepeatsTheGeneratedDate) {
  std::string first = writeFile(writer_, "first.d81");
  // The clock moves between the two Writes, yet the second file is expected to be identical, date
  // included. The date is therefore taken once and kept by the writer.
  clock_.set(CivilDate{2027, 1, 2});
  EXPECT_EQ(writeFile(writer_, "second.d81"), first);
  EXPECT_EQ(lines(first)[1].substr(42, 8), "05.03.26");
}

// One automation call and the return it is expected to give. A default Variant stands for a member
// that returns nothing.
struct Step {
  const char* member;
  std::vector<Variant> args;
  Variant result;
};

struct ProtocolCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> messages;
  std::vector<std::string> groupRecords;  // records 11 to 32 of the file, blanks trimmed
};

std::string trimRight(std::string s) {
  // On an all-blank string find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

TEST_F(Gaeb90Test, ProtocolErrorsAreReportedAndChangeNothing) {
  // The expected result of members that return nothing.
  const Variant none;
  const std::vector<ProtocolCase> cases = {
      {"a position before any Los",
       {{"BeginLVPos", {1, "A"}, false}},
       {kNoLos},
       {}},
      {"a Los number that does not exist",
       {{"AddLos", {"L"}, 1}, {"BeginLVPos", {0, "A"}, false}, {"BeginLVPos", {2, "B"}, false},
        {"BeginLVPos", {-1, "C"}, false}},
       {kNoLos, kNoLos, kNoLos},
       {}},
      {"setters and a sub-position with no position open",
       {{"AddLos", {"L"}, 1},
        {"BeginSubPos", {}, false},
        {"SetMenge", {1.0}, none},
        {"SetEinheit", {"Stck"}, none},
        {"SetKurzText", {"k"}, false},
        {"SetLangText", {"l"}, false},
        {"EndSubPos", {}, true},
        {"EndLVPos", {}, none}},
       {kMismatch, kMismatch, kMismatch, kMismatch, kMismatch, kMismatch, kMismatch},
       {}},
      {"one End too many",
       {{"AddLos", {"L"}, 1}, {"BeginLVPos", {1, "A"}, true}, {"EndLVPos", {}, none}, {"EndLVPos", {}, none},
        {"BeginLVPos", {1, "B"}, true}, {"EndSubPos", {}, true}},
       {kMismatch},
       {"1101       N", "12A", "3101", "3201", "1102       N", "12B", "3102", "3202"}},
      {"a position while one is open nests whatever the Los number",
       {{"AddLos", {"L"}, 1}, {"BeginLVPos", {1, "A"}, true}, {"BeginLVPos", {99, "B"}, true}},
       {},
       {"1101       N", "12A", "110101     N", "12B", "310101", "320101", "3101", "3201"}},
  };
  for (const ProtocolCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.clear();
    AutoRef writer = CreateObject("IGaeb90");
    for (const Step& s : c.steps) {
      Variant r = writer.call(s.member, s.args);
      // Results are compared as their describe() texts, so a false and an empty Variant count as
      // different.
      EXPECT_EQ(r.describe(), s.result.describe()) << s.member;
    }
    // Messages are checked before Write, so they come from the calls alone.
    EXPECT_EQ(messages(), c.messages);
    // Writing afterwards shows what the calls, failed ones included, left in the bill. Failed
    // calls are expected to add no records.
    std::vector<std::string> file = lines(writeFile(writer));
    std::vector<std::string> groups;
    // Skips the first five records and the last one, and cuts off the six-digit number and
    // trailing blanks. Only the records between them are compared. In the nesting case they show
    // both groups closed, even though no EndLVPos was called.
    for (size_t i = 5; i + 1 < file.size(); ++i) groups.push_back(trimRight(file[i].substr(0, 74)));
    EXPECT_EQ(groups, c.groupRecords);
  }
}

TEST_F(Gaeb90Test, CancellingTheDialogWritesNothing) {
  // No file is queued, so the dialog comes back with no file. Write then returns false and the
  // dialog request is recorded.
  EXPECT_FALSE(writer_.call("Write").boolean());
  ASSERT_EQ(fileDialogs().size(), 1u);
  const ui::FileDialogRequest d = fileDialogs()[0];
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.fileName, "") << "no pattern offered as the name";
  EXPECT_EQ(d.filter, "GAEB (*.d81)|*.d81");
  EXPECT_EQ(d.defaultExtension, "");
  EXPECT_TRUE(d.overwritePrompt);
  EXPECT_TRUE(scratchEntries().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(Gaeb90Test, AnExistingFileIsReplacedWhole) {
  std::string path = scratchPath("old.d81");
  std::ofstream(path) << std::string(5000, 'o');
  std::string bytes = writeFile(writer_, "old.d81");
  // The 5000 old bytes are gone. An empty bill is six records of 80 characters plus CR LF, so 6 ×
  // 82 = 492 bytes.
  EXPECT_EQ(lines(bytes).size(), 6u);
  EXPECT_EQ(bytes.size(), 6u * 82);
}

TEST_F(Gaeb90Test, AnUnwritableTargetIsReportedAndLeavesNoFile) {
  std::string missingFolder = scratchPath("missing/x.d81");
  std::string folder = scratchPath("folder");
  std::filesystem::create_directory(folder);
  ui_.queueFile(missingFolder);
  // A path inside a missing folder, then a folder given as the file. Each Write returns false and
  // shows one message with the path and its cause.
  EXPECT_FALSE(writer_.call("Write").boolean());
  ui_.queueFile(folder);
  EXPECT_FALSE(writer_.call("Write").boolean());
  std::vector<std::string> shown = messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "File " + missingFolder + " could not be written\ncause:Der Ordner existiert nicht.");
  EXPECT_EQ(shown[1], "File " + folder + " could not be written\ncause:Unter diesem Namen gibt es keine gewöhnliche Datei, sondern einen Ordner.");
  // The scratch folder afterwards holds only the folder, still empty, so neither failed Write left
  // a file behind.
  EXPECT_EQ(scratchEntries(), std::vector<std::string>{"folder"});
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A level whose groups or sub-positions outgrow their places takes more for
// the whole bill, and record 00's mask says so: a receiving program cuts
// every ordinal number by the mask. Nested groups are declared as the
// levels below. The largest project (10000 walls and its single articles)
// and the longest article list (a group of 99999 articles) fit the nine
// places; only what needs more is refused.
TEST_F(Gaeb90Test, EveryOrdinalNumberFitsTheMaskItsBillDeclares) {
  struct Case {
    const char* name;
    std::vector<int> groups;  // sub-positions of each top-level group, in order
    int nestedGroups;         // in the first group, with a sub-position each
    const char* mask;
    const char* firstAndLast;  // the OZ of the first and the last sub-position
  };
  // count top-level groups with subs sub-positions each.
  auto repeated = [](int count, int subs) { return std::vector<int>(static_cast<size_t>(count), subs); };
  // Adds one more top-level group after the walls for the articles. For example, 99 walls plus
  // articles make 100 groups, which needs three group places: 111PPP000, with the last OZ 100003.
  auto withArticles = [](std::vector<int> walls, int articles) {
    walls.push_back(articles);
    return walls;
  };
  const Case cases[] = {
      {"99 groups", repeated(99, 2), 0, "11PPP0000", "01001 99002"},
      {"100 groups", repeated(100, 2), 0, "111PPP000", "001001 100002"},
      {"101 groups", repeated(101, 2), 0, "111PPP000", "001001 101002"},
      {"99 walls and the single articles", withArticles(repeated(99, 2), 3), 0, "111PPP000", "001001 100003"},
      {"98 walls and the single articles", withArticles(repeated(98, 2), 3), 0, "11PPP0000", "01001 99003"},
      {"999 sub-positions", {999}, 0, "11PPP0000", "01001 01999"},
      {"1000 sub-positions", {1000}, 0, "11PPPP000", "010001 011000"},
      {"the largest project", withArticles(repeated(10000, 1), 15), 0, "11111PPP0", "00001001 10001015"},
      {"the largest project, articles in four places", withArticles(repeated(10000, 1), 1000), 0, "11111PPPP",
       "000010001 100011000"},
      {"the longest article list", {99999}, 0, "11PPPPP00", "0100001 0199999"},
      {"100 nested groups", {0}, 100, "11222PPP0", "01001001 01100001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.clear();
    AutoRef writer = CreateObject("IGaeb90");
    writer.call("AddLos", {"dummylos"});
    for (size_t g = 0; g < c.groups.size(); ++g) {
      writer.call("BeginLVPos", {1, "Gruppe"});
      for (int i = 0; i < c.groups[g]; ++i) addSub(writer, 1, "Stck");
      // Nested groups go only into the first top-level group, after its own sub-positions.
      for (int n = 0; g == 0 && n < c.nestedGroups; ++n) {
        writer.call("BeginLVPos", {1, "Untergruppe"});
        addSub(writer, 1, "Stck");
        writer.call("EndLVPos");
      }
      writer.call("EndLVPos");
    }
    // readBill parses the written records back into the mask and OZ list. It is expected to raise
    // no complaints.
    const gaebtest::ReadBill bill = gaebtest::readBill(lines(writeFile(writer)));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(bill.mask, c.mask);
    EXPECT_EQ(bill.complaints, std::vector<std::string>{});
    size_t positions = 0;
    for (int subs : c.groups) positions += static_cast<size_t>(subs);
    // The sub-positions of all top-level groups, plus the one inside each nested group.
    EXPECT_EQ(bill.positions.size(), positions + static_cast<size_t>(c.nestedGroups));
    ASSERT_FALSE(bill.positions.empty());
    // First and last OZ are compared together. For example, 99 groups of 2 give 01001 and 99002.
    EXPECT_EQ(bill.positions.front() + " " + bill.positions.back(), c.firstAndLast);
  }
}

// What no mask can number: more than nine places, or a group whose own
// sub-positions and nested groups would get the same numbers.
TEST_F(Gaeb90Test, ABillGaeb90CannotNumberIsRefused) {
  // Opens depth positions inside each other and leaves them open, then puts subs sub-positions in
  // the innermost one.
  auto nested = [](int depth, int subs) {
    return [=](const AutoRef& w) {
      for (int level = 0; level < depth; ++level) w.call("BeginLVPos", {1, "Ebene"});
      for (int i = 0; i < subs; ++i) addSub(w, 1, "Stck");
    };
  };
  const GoldenCase cases[] = {
      {"four levels", nested(4, 1),
       {"Die Gliederung 11223344PPP der Ordnungszahlen hat 11 Stellen; GAEB 90 erlaubt höchstens 9."}},
      {"three levels of 1000 sub-positions", nested(3, 1000),
       {"Die Gliederung 112233PPPP der Ordnungszahlen hat 10 Stellen; GAEB 90 erlaubt höchstens 9."}},
      {"a group of a sub-position and 100 groups",
       [](const AutoRef& w) {
         w.call("BeginLVPos", {1, "Gruppe"});
         addSub(w, 1, "Stck");
         for (int i = 0; i < 100; ++i) {
           w.call("BeginLVPos", {1, "Untergruppe"});
           w.call("EndLVPos");
         }
       },
       {"Die Ordnungszahl 01001 käme zweimal vor."}},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.clear();
    AutoRef writer = CreateObject("IGaeb90");
    writer.call("AddLos", {"L"});
    c.fill(writer);
    // Refused before any dialog: Write returns false, no dialog is requested, and one message is
    // shown with the reason after a fixed heading.
    EXPECT_FALSE(writer.call("Write").boolean());
    EXPECT_TRUE(fileDialogs().empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"Die Datei wurde nicht geschrieben:\n" + c.messages[0]});
  }
}

TEST_F(Gaeb90Test, AQuantityOutOfItsFieldIsRefused) {
  writer_.call("AddLos", {"L"});
  writer_.call("BeginLVPos", {1, "A"});
  // 100000000 times 1000 is 100000000000, twelve digits, one more than the eleven places of the
  // quantity field.
  addSub(writer_, 100000000, "Stck");
  EXPECT_FALSE(writer_.call("Write").boolean());
  EXPECT_TRUE(fileDialogs().empty());
  EXPECT_EQ(messages(), std::vector<std::string>{"Die Datei wurde nicht geschrieben:\n"
                                                 "Die Menge 100000000 der Position 01001 passt nicht in ihr Feld."});
}

TEST_F(Gaeb90Test, MembersInDispatchOrder) {
  const char* names[] = {"AddLos",     "BeginLVPos",      "EndLVPos",        "SetKurzText",
                         "SetLangText", "SetWaehrung",     "BeginSubPos",     "EndSubPos",
                         "SetMenge",   "SetEinheit",      "SetAuftraggeber", "SetLeistungsverzeichnis",
                         "SetProjekt", "SetDatum",        "Write"};
  // 15 is the number of names above. Each name must get id index + 1, so reordering the members
  // changes the ids and fails this test.
  for (int i = 0; i < 15; ++i) {
    int32_t id = 0;
    EXPECT_EQ(writer_.get()->idOfName(names[i], &id), automation::S_OK) << names[i];
    EXPECT_EQ(id, i + 1) << names[i];
  }
}

}  // namespace
}  // namespace kav::exportwriter
