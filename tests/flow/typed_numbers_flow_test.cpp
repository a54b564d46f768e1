// Numbers with decimals typed as a user types them, run once under a real
// German locale (de_DE.UTF-8: the C library's numbers and the regional
// settings both use the decimal comma) and once under C.UTF-8 (a point):
// prices in both price windows, assembly times, the hourly rate, VAT and
// discount, a wall's depth and a single article's quantity (whole pieces).
// A dialog's decimal field takes the comma key as a decimal point under
// every locale, so the action library reads "17.5"; the price editor shows
// the user's decimal separator. The results are read where the user finds
// them: the price database with SQLite, the dialog database, the project
// file opened again after a restart, and every document of the project
// (tender, calculation, material and detail list, GAEB 90, UGL, project
// preview). GAEB and UGL of one project are the same bytes under both
// locales.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "tests/figures.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

const char* const kDialogDb = "OL/OL.mdb";
const char* const kPriceDb = "OL/Preise/Preisliste2026.mdb";

bool runsGerman() {
  const char* requested = std::getenv("LC_ALL");
  return requested && std::string(requested).rfind("de_DE", 0) == 0;
}

// The locale the test asked for took effect: in the C library (which Qt set
// from the environment at start) and in the regional settings the program
// shows numbers with.
void expectRequestedLocale() {
  const std::string point = runsGerman() ? "," : ".";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), point)
      << "the C library does not run the requested locale " << std::getenv("LC_ALL");
  ASSERT_EQ(RegionalSettings::current().decimalSeparator, point);
}

// A text typed with the comma or the point key as a dialog's decimal field
// shows it: with a decimal point, whatever the locale.
std::string pointed(std::string typed) {
  for (char& c : typed)
    if (c == ',') c = '.';
  return typed;
}

// The same typed into the price editor: with the regional decimal separator.
std::string regional(std::string typed) {
  const char separator = RegionalSettings::current().decimalSeparator.at(0);
  for (char& c : typed)
    if (c == ',' || c == '.') c = separator;
  return typed;
}

// A figure as a document prints it under the regional settings ("1.234,5"
// or "1,234.5"), read without the C library's locale; NaN for no number.
double figure(std::string text) {
  const std::size_t blank = text.find(' ');
  if (blank != std::string::npos) text.erase(blank);
  std::string plain;
  for (char c : text) {
    if (c == testfigures::thousandsSeparator()) continue;
    plain += c == testfigures::decimalSeparator() ? '.' : c;
  }
  double value = NAN;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size()) return NAN;
  return value;
}

// A number the action library writes back into a dialog or a grid, with its
// decimal comma (the container's form) or a point: NaN for no number.
double libraryNumber(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  double value = NAN;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : NAN;
}

std::string tableCaption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
}

class TypedNumbersFlow : public StartedProgramTest {
 protected:
  void SetUp() override {
    expectRequestedLocale();
    if (HasFatalFailure()) return;
    StartedProgramTest::SetUp();
  }

  // Runs `act` in the price settings (dialog 92, from the tree).
  void inPriceSettings(const std::function<void(Window&)>& act) {
    inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); }, act);
  }
  std::string price(const std::string& article, const char* column = "EPreisinEuro") {
    return queryValue(folder / kPriceDb,
                      std::string("SELECT ") + column + " FROM Preise WHERE Artikelnummer = '" + article + "'");
  }
};

// ---- the two price windows ----

// A window in which the user changes an article's price and assembly times:
// the button of the price settings that opens it, its fields, the button
// that writes into the price database and the one that closes it.
struct PriceWindow {
  const char* name;
  // Whether its fields show the regional decimal separator (else a point).
  bool regionalSeparator;
  const char* opener;
  const char* priceLabel;
  const char* timeWithoutLabel;
  const char* timePlankingLabel;
  const char* write;
  const char* close;
};

const PriceWindow kPriceWindows[] = {
    {"price editor", true, "Preiseditor...", "neuer Einzelpreis ohne MwSt. und Rabatt:", "Montagezeit ohne Beplankung:",
     "zusätzliche Montagezeit für die Beplankung:", "Änderungen in die Datenbank übernehmen", "Beenden"},
    {"price overview (dialog 40)", false, "Preisübersicht...", "Einzelpreis ohne MwSt. und Rabatt (EUR):",
     "Montagezeit ohne Beplankung (min):", "Montagezeit für die Beplankung (min):", "In die Preisdatenbank übernehmen",
     "Schließen"},
};

// What the user types for an article (by its grid row), and what the price
// database then holds.
struct TypedPrice {
  int row;
  const char* article;
  const char* price;  // typed with the comma or the point key
  const char* timeWithout;
  const char* timePlanking;
  const char* stored;  // EPreisinEuro as SQLite reads it
  double shown;        // the price as the grid shows it again
};

const TypedPrice kTypedPrices[] = {
    {3, "OL-100.020", "12,50", "17", "8", "12.5", 12.5},
    {4, "OL-100.030", "7.25", "4", "0", "7.25", 7.25},
    {5, "OL-100.040", "0,05", "120", "35", "0.05", 0.05},
};

TEST_F(TypedNumbersFlow, APriceTypedInEitherPriceWindowIsStoredAsItsNumberAndShownAsTyped) {
  for (const PriceWindow& window : kPriceWindows) {
    for (const TypedPrice& typed : kTypedPrices) {
      SCOPED_TRACE(std::string(window.name) + ", " + typed.article + " " + typed.price);
      std::string shownInField;
      std::vector<std::vector<std::string>> rows;
      inPriceSettings([&](Window& settings) {
        inModal([&] { settings.click(window.opener); },
                [&](Window& w) {
                  w.clickGridRow(typed.row);
                  typeInto(w, w.fieldBeside(window.priceLabel), typed.price);
                  shownInField = Window::text(w.fieldBeside(window.priceLabel));
                  typeInto(w, w.fieldBeside(window.timeWithoutLabel), typed.timeWithout);
                  typeInto(w, w.fieldBeside(window.timePlankingLabel), typed.timePlanking);
                  w.click(window.write);
                  rows = w.gridRows();
                  w.click(window.close);
                });
        settings.click("Abbrechen");
      });
      EXPECT_EQ(shownInField, window.regionalSeparator ? regional(typed.price) : pointed(typed.price));
      EXPECT_EQ(price(typed.article), typed.stored);
      EXPECT_EQ(price(typed.article, "ZeitoB"), typed.timeWithout);
      EXPECT_EQ(price(typed.article, "ZeitmB"), typed.timePlanking);
      ASSERT_GE(rows.size(), static_cast<size_t>(typed.row));
      const std::vector<std::string>& row = rows[typed.row - 1];
      EXPECT_NE(std::find(row.begin(), row.end(), typed.article), row.end());
      EXPECT_NE(std::find(row.begin(), row.end(), shownNumber(typed.shown, 2)), row.end())
          << "the grid does not show the price " << shownNumber(typed.shown, 2);
      EXPECT_EQ(program->messages(), std::vector<std::string>{});
    }
  }
}

// ---- a price that is not one number ----

// A price typed into the price overview (dialog 40) as a German user types
// it, and what "In die Preisdatenbank übernehmen" (by the button, or Enter)
// then writes into the price list: the number the box shows, or, when the
// box shows no one number, nothing, and the user is told. The box's key
// filter turns the comma key into the decimal point key by key, so a price
// typed with a thousands point shows two decimal points; the demo's price
// takes no minus sign (the key is dropped), a manufacturer's may.
struct PriceEntered {
  const char* typed;
  bool minusAllowed;
  const char* shown;
  double written;  // NaN: told, and the price list keeps what it held
};

const PriceEntered kPricesEntered[] = {
    {"1299,00", false, "1299.00", 1299},
    {"1.299,00", false, "1.299.00", NAN},
    {"12.5.0", false, "12.5.0", NAN},
    {"1-2", false, "12", 12},
    {"1299,00", true, "1299.00", 1299},
    {"1-2", true, "1-2", NAN},
    {"-1,5", true, "-1.5", -1.5},
};

std::string notANumber(const std::string& shown) {
  return "„" + shown +
         "“ ist keine gültige Zahl. Eine Zahl hat höchstens ein Dezimalzeichen, keine Tausenderpunkte und ein "
         "Minuszeichen nur am Anfang.";
}

TEST(TypedPriceFlow, ThePriceOverviewWritesThePriceTheBoxShowsOrTellsItIsNoNumber) {
  expectRequestedLocale();
  if (::testing::Test::HasFatalFailure()) return;
  const char* const article = "OL-100.020";  // the third row
  const char* const priceLabel = "Einzelpreis ohne MwSt. und Rabatt (EUR):";
  const std::string priceQuery = std::string("SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = '") + article + "'";
  for (bool minusAllowed : {false, true}) {
    ProgramFolder folder;
    // A manufacturer's price overview whose price takes a minus sign.
    if (minusAllowed) execute(folder / kDialogDb, "UPDATE Dialog SET IsNegative = -1 WHERE ID = 403");
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    for (const PriceEntered& entered : kPricesEntered) {
      if (entered.minusAllowed != minusAllowed) continue;
      for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(std::string(entered.typed) + (minusAllowed ? ", minus allowed" : "") +
                     (byEnter ? ", Enter" : ", button"));
        const std::string before = queryValue(folder / kPriceDb, priceQuery);
        const bool told = std::isnan(entered.written);
        std::string shown, kept;
        std::vector<std::string> messages;
        bool focused = false;
        inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
          inModal([&] { settings.click("Preisübersicht..."); }, [&](Window& w) {
            w.clickGridRow(3);
            QWidget* box = w.fieldBeside(priceLabel);
            typeInto(w, box, entered.typed);
            shown = Window::text(box);
            program.ui().clear();
            if (byEnter) {
              w.press(Qt::Key_Return);
            } else {
              w.click("In die Preisdatenbank übernehmen");
            }
            messages = program.messages();
            kept = Window::text(box);
            focused = w.widget()->focusWidget() == box;
            // The user empties the refused box, and closes the window.
            if (told) typeInto(w, box, "");
            w.click("Schließen");
          });
          settings.click("Abbrechen");
        });
        EXPECT_EQ(shown, entered.shown);
        if (told) {
          // The message quotes what the user typed, not what the box shows.
          EXPECT_EQ(messages, std::vector<std::string>{notANumber(entered.typed)});
          EXPECT_EQ(kept, entered.shown) << "the refused price left its box";
          EXPECT_TRUE(focused) << "the refused box has not the focus";
          EXPECT_EQ(queryValue(folder / kPriceDb, priceQuery), before) << "the price list changed";
        } else {
          EXPECT_EQ(messages, std::vector<std::string>{});
          EXPECT_EQ(kept, "");
          EXPECT_EQ(libraryNumber(queryValue(folder / kPriceDb, priceQuery)), entered.written);
        }
      }
    }
  }
}

// The price overview's "Schließen" accepts and is the window's cancel
// button (Escape clicks it): it is the window's only way out, and it
// commits what the box holds, as every accept does. A price the box refuses
// ("1.299,00") is told by the first "Schließen" (or Escape), which leaves
// the window open and shows the box as it was stored, empty: nothing is
// stored or written, and the next "Schließen" (or Escape) leaves the window.
// A price typed validly and not written ("12,5") is not dropped: the close
// commits it into the box's element and tells the user that it was not
// written into the price list. "Übernehmen" of the settings below then takes
// them as the user left them.
TEST(TypedPriceFlow, ThePriceOverviewIsLeftOverARefusedPriceAndKeepsAValidOne) {
  expectRequestedLocale();
  if (::testing::Test::HasFatalFailure()) return;
  const char* const priceLabel = "Einzelpreis ohne MwSt. und Rabatt (EUR):";
  const std::string priceQuery = "SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = 'OL-100.020'";
  const struct {
    const char* typed;
    bool refused;
    const char* held;  // the box's element once the window has closed
  } entries[] = {{"1.299,00", true, ""}, {"12,5", false, "12.5"}};
  for (const auto& entry : entries) {
    for (const bool byEscape : {false, true}) {
      SCOPED_TRACE(std::string(entry.typed) + (byEscape ? ", Escape" : ", Schließen"));
      ProgramFolder folder;
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      const std::string before = queryValue(folder / kPriceDb, priceQuery);
      const auto leave = [&](Window& w) {
        if (byEscape) {
          w.press(Qt::Key_Escape);
        } else {
          w.click("Schließen");
        }
      };
      std::vector<std::string> firstMessages, secondMessages;
      bool openAfterFirst = false, closed = false;
      std::string shownAfterFirst, held = "(not read)";
      inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
        inModal([&] { settings.click("Preisübersicht..."); }, [&](Window& w) {
          w.clickGridRow(3);
          QWidget* box = w.fieldBeside(priceLabel);
          typeInto(w, box, entry.typed);
          program.ui().clear();
          leave(w);
          firstMessages = program.messages();
          openAfterFirst = w.isOpen();
          if (openAfterFirst) {
            shownAfterFirst = Window::text(box);
            program.ui().clear();
            leave(w);
            secondMessages = program.messages();
          }
          closed = !w.isOpen();
        });
        held = program::GetContainerValue(1, 40, 403, "Caption");
        settings.click("Übernehmen");
        EXPECT_FALSE(settings.isOpen());
      });
      EXPECT_TRUE(closed) << "the price overview stayed open";
      if (entry.refused) {
        EXPECT_EQ(firstMessages, std::vector<std::string>{notANumber(entry.typed)});
        EXPECT_TRUE(openAfterFirst) << "the window closed over the refused price without a word";
        EXPECT_EQ(shownAfterFirst, "") << "the box does not show what it held";
        EXPECT_EQ(secondMessages, std::vector<std::string>{});
      } else {
        EXPECT_EQ(firstMessages,
                  std::vector<std::string>{"Die eingegebenen Werte wurden nicht in die Preisdatenbank übernommen."});
        EXPECT_FALSE(openAfterFirst) << "the window stayed open over a valid price";
      }
      EXPECT_EQ(held, entry.held) << "the box's element does not hold what was typed validly";
      EXPECT_EQ(queryValue(folder / kPriceDb, priceQuery), before) << "the price list changed";
      EXPECT_EQ(tableCaption(folder, 403), "") << "the price was stored in the dialog table";
    }
  }
}

// The price editor keeps the row just written chosen: the user who corrects
// the price he just wrote ("2,50", then "2,60") corrects that article's, and
// the first row's article (the support profile) keeps its own.
TEST_F(TypedNumbersFlow, ThePriceEditorsNextWriteReachesTheRowWrittenFirst) {
  const std::string price = "SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = ";
  std::vector<std::vector<std::string>> rows;
  std::vector<int> chosenAfterWrite;
  inPriceSettings([&](Window& settings) {
    inModal([&] { settings.click("Preiseditor..."); }, [&](Window& editor) {
      rows = editor.gridRows();
      QWidget* field = editor.fieldBeside("neuer Einzelpreis ohne MwSt. und Rabatt:");
      editor.clickGridRow(3);
      typeInto(editor, field, "2,50");
      editor.click("Änderungen in die Datenbank übernehmen");
      chosenAfterWrite = editor.highlightedGridRows();
      typeInto(editor, field, "2,60");
      editor.click("Änderungen in die Datenbank übernehmen");
      editor.click("Beenden");
    });
    settings.click("Abbrechen");
  });
  ASSERT_GE(rows.size(), 3u);
  const std::string first = rows[0].at(1), written = rows[2].at(1);
  EXPECT_EQ(chosenAfterWrite, std::vector<int>{3}) << "the grid chose another row than the one written";
  EXPECT_EQ(libraryNumber(queryValue(folder / kPriceDb, price + "'" + written + "'")), 2.6);
  EXPECT_NE(libraryNumber(queryValue(folder / kPriceDb, price + "'" + first + "'")), 2.6)
      << "the correction went to " << first;
  EXPECT_NE(libraryNumber(queryValue(folder / kPriceDb, price + "'" + first + "'")), 2.5);
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// A wall's depth is kept in centimetres to the millimetre, one decimal: a
// depth typed with one ("12,5", "40,5") is taken as typed, and so is one
// whose further decimals are zeros ("12,50" is 12,5), one with more
// ("12,55", "15,123") is refused whole and told as typed by each gesture
// that commits it (the field left with Tab, "Übernehmen", Enter), as an
// entry that is no number is: the window stays with the entry in the
// field, and nothing of it reaches the wall, never rounded ("12,6",
// "15,1"). The walls are read in the saved project file.
TEST_F(TypedNumbersFlow, AWallsDepthWithMoreDecimalsThanItKeepsIsRefusedNotRounded) {
  const struct {
    const char* typed;
    const char* saved;  // the depth the wall's text holds; nullptr: refused
  } depths[] = {{"12,5", "12,5"}, {"40,5", "40,5"}, {"12,50", "12,5"}, {"12,55", nullptr}, {"15,123", nullptr}};
  const char* const gestures[] = {"Tab", "Übernehmen", "Enter"};
  std::vector<std::string> expected;
  for (const auto& depth : depths) {
    for (const std::string gesture : gestures) {
      SCOPED_TRACE(std::string(depth.typed) + ", " + gesture);
      program->ui().clear();
      std::vector<std::string> messages;
      bool stayed = false;
      std::string kept;
      inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
        QWidget* field = w.fieldBeside("Wandtiefe (cm):");
        typeInto(w, field, depth.typed);
        if (gesture == "Tab") {
          w.press(Qt::Key_Tab);
        } else if (gesture == "Enter") {
          w.press(Qt::Key_Return);
        } else {
          w.click(gesture);
        }
        messages = program->messages();
        stayed = w.isOpen();
        kept = stayed ? Window::text(field) : "";
        if (!stayed) return;
        if (depth.saved && gesture == "Tab") {
          w.click("Übernehmen");
        } else {
          w.click("Abbrechen");
        }
      });
      if (depth.saved) {
        EXPECT_EQ(messages, std::vector<std::string>{});
        EXPECT_EQ(stayed, gesture == "Tab");
        expected.push_back(depth.saved);
      } else {
        EXPECT_EQ(messages, std::vector<std::string>{"„" + std::string(depth.typed) +
                                                     "“ hat mehr als eine Nachkommastelle."});
        EXPECT_TRUE(stayed) << "the window took the depth";
        EXPECT_EQ(kept, pointed(depth.typed)) << "the refused depth left its field";
      }
    }
  }
  const fs::path file = folder / "Projekt.qdl";
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern unter...");
  // Each wall's text: its number;type;planking;width;height;depth;...
  std::vector<std::string> saved;
  const std::string text = fileText(file);
  for (size_t at = text.find("\n"); at != std::string::npos; at = text.find('\n', at + 1)) {
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    std::vector<std::string> fields;
    for (size_t from = 0, semi; (semi = line.find(';', from)) != std::string::npos; from = semi + 1)
      fields.push_back(line.substr(from, semi - from));
    if (fields.size() >= 10 && fields[1] == "1" && fields[3] == "1200") saved.push_back(fields[5]);
  }
  EXPECT_EQ(saved, expected) << text;
}

// ---- the hourly rate and the other money and percent fields ----

// An entry typed into a field of the price settings and ended with Enter,
// which takes the window's settings into the dialog database. Enter tells
// the range of an entry beyond it, and the window stays: an entry typed
// above the upper bound, below the lower one or none is refused as it was
// typed (the window is then cancelled, and the database keeps what it
// held); no bound is put in for the user.
struct SettingEntry {
  const char* label;
  int element;
  const char* typed;
  const char* stored;  // what the field shows and the dialog database keeps
  // How Enter takes the entry: as typed, or refused.
  enum Taken { AsTyped, Refused } taken;
  const char* message;
};

const char* const kRateRange = "Der Stundensatz muss zwischen 10 und 150 liegen! 10 <= x <= 150";

const SettingEntry kSettingEntries[] = {
    {"Stundensatz (EUR):", 1017, "62,50", "62.50", SettingEntry::AsTyped, ""},
    {"Stundensatz (EUR):", 1017, "62.5", "62.5", SettingEntry::AsTyped, ""},
    {"Stundensatz (EUR):", 1017, "150,00", "150.00", SettingEntry::AsTyped, ""},
    {"Stundensatz (EUR):", 1017, "10", "10", SettingEntry::AsTyped, ""},
    {"Stundensatz (EUR):", 1017, "1500", "", SettingEntry::Refused, kRateRange},
    {"Stundensatz (EUR):", 1017, "150,01", "", SettingEntry::Refused, kRateRange},
    {"Stundensatz (EUR):", 1017, "9,99", "", SettingEntry::Refused, kRateRange},
    // Typed past the field's length, shown whole and quoted as typed.
    {"Stundensatz (EUR):", 1017, "1.299,00", "", SettingEntry::Refused,
     "„1.299,00“ ist keine gültige Zahl. Eine Zahl hat höchstens ein Dezimalzeichen, keine Tausenderpunkte und ein "
     "Minuszeichen nur am Anfang."},
    {"Stundensatz (EUR):", 1017, "", "", SettingEntry::Refused, kRateRange},
    {"Mehrwertsteuer (%):", 1018, "7,5", "7.5", SettingEntry::AsTyped, ""},
    {"Mehrwertsteuer (%):", 1018, "25,5", "", SettingEntry::Refused,
     "Die Mehrwertsteuer muss zwischen 0 und 25 % liegen! 0 <= x <= 25"},
    {"Rabatt (%):", 1019, "2,5", "2.5", SettingEntry::AsTyped, ""},
    {"Rabatt (%):", 1019, "62,5", "62.5", SettingEntry::AsTyped, ""},
    {"Rabatt (%):", 1019, "63", "", SettingEntry::Refused,
     "Der Rabatt muss zwischen 0 und 62,5 % liegen! 0 <= x <= 62.5"},
};

TEST_F(TypedNumbersFlow, ASettingKeepsWhatTheUserTypedWithinItsRange) {
  for (const SettingEntry& entry : kSettingEntries) {
    SCOPED_TRACE(std::string(entry.label) + " \"" + entry.typed + "\"");
    program->ui().clear();
    const std::vector<std::string> told{entry.message};
    const std::vector<std::string> none;
    const std::string before = tableCaption(folder, entry.element);
    const std::string stored = entry.taken == SettingEntry::Refused ? before : entry.stored;
    inPriceSettings([&](Window& w) {
      QWidget* field = w.fieldBeside(entry.label);
      typeInto(w, field, entry.typed);
      EXPECT_EQ(program->messages(), none);
      EXPECT_EQ(Window::text(field), pointed(entry.typed));
      w.press(Qt::Key_Return);
      if (entry.taken == SettingEntry::AsTyped) {
        EXPECT_FALSE(w.isOpen()) << "Enter did not take the entry";
        EXPECT_EQ(program->messages(), none);
        return;
      }
      EXPECT_EQ(program->messages(), told);
      program->ui().clear();
      EXPECT_TRUE(w.isOpen()) << "Enter took an entry beyond the range";
      EXPECT_EQ(Window::text(field), pointed(entry.typed));
      w.click("Abbrechen");
    });
    EXPECT_EQ(tableCaption(folder, entry.element), stored);
    program->ui().clear();
    inPriceSettings([&](Window& w) {
      EXPECT_EQ(Window::text(w.fieldBeside(entry.label)), stored);
      w.click("Abbrechen");
    });
    EXPECT_EQ(program->messages(), none);
  }
}

// ---- one project through every document ----

// The figures the user types for the project.
const char* const kHourlyRate = "62,50";
const char* const kVat = "7,5";
const char* const kDiscount = "2,5";
const char* const kAnglePrice = "12,50";  // OL-100.020, the wall angle
const char* const kDepth = "17,5";
// OL-600.100, a single article: counted in whole pieces.
const char* const kSupportQuantity = "3";
constexpr double kRate = 62.5, kVatPercent = 7.5, kDiscountPercent = 2.5, kAngle = 12.5, kQuantity = 3;

class TypedProjectFlow : public TypedNumbersFlow {
 protected:
  void planProject() {
    inPriceSettings([&](Window& settings) {
      inModal([&] { settings.click("Preiseditor..."); },
              [&](Window& editor) {
                editor.clickGridRow(3);
                typeInto(editor, editor.fieldBeside("neuer Einzelpreis ohne MwSt. und Rabatt:"), kAnglePrice);
                editor.click("Änderungen in die Datenbank übernehmen");
                editor.click("Beenden");
              });
      settings.typeOver("Stundensatz (EUR):", kHourlyRate);
      settings.typeOver("Mehrwertsteuer (%):", kVat);
      settings.typeOver("Rabatt (%):", kDiscount);
      settings.click("Übernehmen");
    });
    inModal([&] { main->click("Neue Wand"); },
            [&](Window& w) {
              w.typeOver("Wandbreite (mm):", "1200");
              w.typeOver("Wandhöhe (mm):", "1150");
              w.typeOver("Wandtiefe (cm):", kDepth);
              w.typeOver("Anzahl gleicher Wände:", "2");
              w.click("Übernehmen");
            });
    inModal([&] { main->clickTreeNode("Einzelartikel"); },
            [&](Window& w) {
              w.clickTreeNode("OL-600.100 Wannenträger");
              inModal([&] { w.click("Artikel hinzufügen"); },
                      [&](Window& choice) {
                        choice.typeOver("Menge:", kSupportQuantity);
                        choice.click("Übernehmen");
                      });
              w.click("Schließen");
            });
    inModal([&] { main->clickTreeNode("Projektdaten"); },
            [&](Window& w) {
              w.typeOver("Bauvorhaben:", "Sporthalle Ost");
              w.click("Übernehmen");
            });
  }
  // The list `command` of the menu "Listen" written into `file` by its
  // window's tool `tool` ("Speichern", "GAEB 90", "UGL").
  fs::path listFile(const std::string& command, const std::string& tool, const std::string& file) {
    main->chooseMenu("Listen", command);
    Window list = listWindow();
    const fs::path path = folder / file;
    program->ui().queueFile(path.string());
    list.clickTool(tool);
    return path;
  }
  fs::path saved(const std::string& command, const std::string& file) { return listFile(command, "Speichern", file); }
};

// The text of every cell of an RTF document's tables, row by row.
struct DocumentCells {
  std::vector<std::vector<std::string>> rows;

  explicit DocumentCells(const fs::path& rtf) {
    textdoc::Editor doc;
    EXPECT_TRUE(doc.loadRtfFile(rtf.string(), [](int number) { return number; }).isOk()) << rtf;
    for (const textdoc::Block& b : doc.document().parts.at(0).blocks) {
      const auto* t = std::get_if<textdoc::Table>(&b);
      if (!t) continue;
      for (int r = 1; r <= static_cast<int>(t->rows.size()); ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c <= static_cast<int>(t->rows[r - 1].cells.size()); ++c) {
          std::string text = doc.cellText(t->id, r, c);
          while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
          cells.push_back(text);
        }
        rows.push_back(cells);
      }
    }
  }
  // The first row with a cell that starts with `text` (nullptr: none).
  const std::vector<std::string>* rowWith(const std::string& text) const {
    for (const auto& row : rows)
      for (const std::string& cell : row)
        if (cell.rfind(text, 0) == 0) return &row;
    return nullptr;
  }
  // The figures of a row, left to right, that have two decimals (amounts).
  static std::vector<int64_t> amounts(const std::vector<std::string>& row) {
    std::vector<int64_t> found;
    for (const std::string& cell : row)
      if (auto cents = testfigures::centsOf(cell)) found.push_back(*cents);
    return found;
  }
};

// The GAEB and UGL files of the project exported once more with the process
// switched to the other locale (C library and regional settings), the
// program otherwise unchanged.
struct OtherLocale {
  std::string before;
  RegionalSettings settings = RegionalSettings::current();
  OtherLocale() {
    before = std::setlocale(LC_ALL, nullptr);
    const bool german = runsGerman();
    EXPECT_NE(std::setlocale(LC_ALL, german ? "C.UTF-8" : "de_DE.UTF-8"), nullptr);
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), german ? "." : ",");
    RegionalSettings other = german ? RegionalSettings::unitedStates() : RegionalSettings::germany();
    RegionalSettings::setCurrent(other);
  }
  ~OtherLocale() {
    std::setlocale(LC_ALL, before.c_str());
    RegionalSettings::setCurrent(settings);
  }
};

TEST_F(TypedProjectFlow, EveryDocumentReadsTheTypedFigures) {
  planProject();
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
  EXPECT_EQ(price("OL-100.020"), "12.5");
  EXPECT_EQ(tableCaption(folder, 1017), pointed(kHourlyRate));
  EXPECT_EQ(tableCaption(folder, 1018), pointed(kVat));
  EXPECT_EQ(tableCaption(folder, 1019), pointed(kDiscount));
  const int64_t angleCents = testfigures::discountedCents(kAngle, kDiscountPercent);

  // Material list: the wall angle at the typed price less the discount, the
  // bath support with its quantity, VAT at 7,5 %.
  const DocumentCells material(saved("Materialliste", "Material.rtf"));
  const auto* angle = material.rowWith("OL-100.020");
  ASSERT_NE(angle, nullptr) << "the material list has no wall angle";
  ASSERT_FALSE(DocumentCells::amounts(*angle).empty());
  EXPECT_EQ(DocumentCells::amounts(*angle).front(), angleCents);
  const auto* support = material.rowWith("OL-600.100");
  ASSERT_NE(support, nullptr);
  EXPECT_TRUE(std::any_of(support->begin(), support->end(), [](const std::string& c) { return figure(c) == kQuantity; }))
      << "the material list does not show the quantity " << kSupportQuantity;
  const auto* net = material.rowWith("Nettosumme ohne MwSt.");
  // The VAT line names the rate as the dialog holds it.
  const auto* vat = material.rowWith("MwSt. " + pointed(kVat) + " %");
  ASSERT_NE(net, nullptr);
  ASSERT_NE(vat, nullptr) << "no VAT line of " << pointed(kVat) << " %";
  EXPECT_EQ(DocumentCells::amounts(*vat).back(),
            testfigures::vatCents(DocumentCells::amounts(*net).back(), kVatPercent));

  // Calculation: every labour line is its hours at the typed hourly rate.
  const DocumentCells calculation(saved("Kalkulation", "Kalkulation.rtf"));
  int labourLines = 0;
  for (const auto& row : calculation.rows) {
    if (row.size() < 9 || row[3] != "Lohn:" || row[5].empty()) continue;
    const double hoursEach = figure(row[5]);
    ASSERT_FALSE(std::isnan(hoursEach)) << row[5];
    EXPECT_EQ(testfigures::centsOf(row[7]).value_or(-1), std::llround(hoursEach * kRate * 100)) << row[5];
    ++labourLines;
  }
  EXPECT_GT(labourLines, 5);
  EXPECT_NE(calculation.rowWith("MwSt. " + pointed(kVat) + " %"), nullptr);

  // Tender: the project's VAT line at 7,5 % of its net sum.
  const DocumentCells tender(saved("Ausschreibung", "Ausschreibung.rtf"));
  const auto* tenderNet = tender.rowWith("Nettosumme ohne MwSt.");
  const auto* tenderGross = tender.rowWith("Gesamtsumme inkl. " + pointed(kVat) + " % MwSt.");
  ASSERT_NE(tenderNet, nullptr);
  ASSERT_NE(tenderGross, nullptr) << "no gross line at " << pointed(kVat) << " %";
  const int64_t tenderNetCents = DocumentCells::amounts(*tenderNet).back();
  EXPECT_NEAR(static_cast<double>(DocumentCells::amounts(*tenderGross).back()),
              static_cast<double>(tenderNetCents + testfigures::vatCents(tenderNetCents, kVatPercent)), 2.0);

  // Detail list: the wall as planned.
  const std::string details = fileText(saved("Detailliste", "Details.rtf"));
  EXPECT_NE(details.find("1200 x 1150 mm"), std::string::npos);

  // GAEB 90: the bath support's quantity (thousandths); UGL: its quantity
  // and the wall angle's price in cents.
  const fs::path gaeb = listFile("Ausschreibung", "GAEB 90", "Ausschreibung.d81");
  const fs::path ugl = listFile("Materialliste", "UGL", "Material.ugl");
  bool supportBilled = false;
  std::string pendingQuantity;
  for (const std::string& r : testfiles::fileLines(gaeb)) {
    if (r.rfind("21", 0) == 0) pendingQuantity = r.substr(23, 11);
    if (r.rfind("25", 0) == 0 && r.find("OL-600.100") != std::string::npos && !pendingQuantity.empty()) {
      EXPECT_EQ(std::stoll(pendingQuantity), std::llround(kQuantity * 1000)) << r;
      supportBilled = true;
    }
  }
  EXPECT_TRUE(supportBilled) << "GAEB 90 bills no bath support";
  bool angleOrdered = false, supportOrdered = false;
  for (const std::string& l : testfiles::fileLines(ugl)) {
    if (l.rfind("POA", 0) != 0) continue;
    if (l.find("OL-100.020") != std::string::npos) {
      EXPECT_EQ(std::stoll(l.substr(129, 11)), angleCents) << l;
      angleOrdered = true;
    }
    if (l.find("OL-600.100") != std::string::npos) {
      EXPECT_EQ(std::stoll(l.substr(38, 11)), std::llround(kQuantity * 1000)) << l;
      supportOrdered = true;
    }
  }
  EXPECT_TRUE(angleOrdered);
  EXPECT_TRUE(supportOrdered);
  {
    OtherLocale other;
    const fs::path gaeb2 = listFile("Ausschreibung", "GAEB 90", "Ausschreibung-2.d81");
    const fs::path ugl2 = listFile("Materialliste", "UGL", "Material-2.ugl");
    EXPECT_EQ(fileText(gaeb2), fileText(gaeb)) << "GAEB 90 differs under the other locale";
    EXPECT_EQ(fileText(ugl2), fileText(ugl)) << "UGL differs under the other locale";
  }

  // The project preview names the project.
  fs::path preview = folder / "Vorschau.rtf";
  inModal([&] { main->clickTreeNode("Projektdaten"); },
          [&](Window& w) {
            inModal([&] { w.click("Projektvorschau"); },
                    [&](Window& shown) {
                      program->ui().queueFile(preview.string());
                      shown.click("Exportieren");
                      shown.widget()->close();
                    });
            w.click("Abbrechen");
          });
  EXPECT_NE(fileText(preview).find("Sporthalle Ost"), std::string::npos);
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

TEST_F(TypedProjectFlow, TheProjectFileKeepsTheTypedFiguresThroughARestart) {
  planProject();
  const fs::path file = folder / "Projekt.qdl";
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern unter...");
  program.reset();
  program = std::make_unique<RunningProgram>(folder);
  ASSERT_EQ(program->start(), program::StartupResult::Running);
  main = std::make_unique<Window>(program->mainWindow());
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Öffnen...");
  ASSERT_EQ(main->gridRows().size(), 1u);
  main->clickGridRow(1);
  inModal([&] { main->click("Wand bearbeiten"); },
          [&](Window& w) {
            EXPECT_EQ(libraryNumber(Window::text(w.fieldBeside("Wandtiefe (cm):"))), 17.5);
            // In the form the field's own key gives it, whatever the project file holds.
            EXPECT_EQ(Window::text(w.fieldBeside("Wandtiefe (cm):")), "17.5");
            EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")), "1200");
            w.click("Abbrechen");
          });
  inModal([&] { main->clickTreeNode("Einzelartikel"); },
          [&](Window& w) {
            bool listed = false;
            for (const auto& row : w.gridRows())
              if (std::find(row.begin(), row.end(), "OL-600.100") != row.end())
                listed = std::any_of(row.begin(), row.end(),
                                     [](const std::string& c) { return libraryNumber(c) == kQuantity; });
            EXPECT_TRUE(listed) << "the single article's quantity is not " << kSupportQuantity;
            w.click("Schließen");
          });
  inPriceSettings([&](Window& w) {
    EXPECT_EQ(Window::text(w.fieldBeside("Stundensatz (EUR):")), pointed(kHourlyRate));
    EXPECT_EQ(Window::text(w.fieldBeside("Mehrwertsteuer (%):")), pointed(kVat));
    EXPECT_EQ(Window::text(w.fieldBeside("Rabatt (%):")), pointed(kDiscount));
    w.click("Abbrechen");
  });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
