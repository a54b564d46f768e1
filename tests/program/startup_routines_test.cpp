#include <gtest/gtest.h>

#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/command_part.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"

namespace kav::program {
namespace {

TEST(GetCommandPart, SplitsAtTheLastSlash) {
  struct Case { const char* text; const char* part; const char* rest; } cases[] = {
      {"/X/OL", "OL", "/X"}, {"OL", "OL", ""}, {"/  OL  ", "OL", ""}, {"/OL", "OL", ""}, {"", "", ""}, {"a/", "", "a"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(GetCommandPart(text), c.part) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(Messages, FormatTurnsEveryTildeIntoALineBreak) {
  EXPECT_EQ(FormatMessageText("~a ~ b~"), "\r\na \r\n b\r\n");
  EXPECT_EQ(FormatMessageText("~~"), "\r\n\r\n");
  EXPECT_EQ(FormatMessageText(std::string(40000, 'x')).size(), 32767u);
}

TEST(Messages, BuiltInTextsWithoutAContainer) {
  resetApp();
  app().PriceDatabaseFolder = "C:\\Planora\\OL\\Preise\\";
  app().MessageBoxTitle = "Planer";
  ui::RecordingUi ui;
  ui::ScopedHostUi scope(ui);
  ShowMessage(1);
  ShowMessage(9);
  ShowMessage(150);
  ASSERT_EQ(ui.events().size(), 3u);
  EXPECT_EQ(ui.events()[0].text, "Keine Programmparameter zum Starten der Herstellerapplikation vorhanden!");
  EXPECT_EQ(ui.events()[0].icon, ui::Icon::Information);
  EXPECT_EQ(ui.events()[0].title, "Planer");
  EXPECT_EQ(ui.events()[1].icon, ui::Icon::Error);
  EXPECT_TRUE(ui.events()[1].text.ends_with("existiert:  \r\nC:\\Planora\\OL\\Preise\\"));
  EXPECT_EQ(ui.events()[2].text, "Keine Daten zum Ausführen der Funktion vorhanden!");
  EXPECT_NE(BuiltInMessageText(10).find("(Dateierweiterung: mdb) .   "), std::string::npos);
}

TEST(SqlText, LiteralsAndNumbers) {
  EXPECT_EQ(sqlLiteral("O'Neil"), "'O''Neil'");
  EXPECT_EQ(sqlInteger(" 12 "), 12);
  EXPECT_FALSE(sqlInteger("12; DROP TABLE x").has_value());
  EXPECT_FALSE(sqlInteger("").has_value());
  EXPECT_TRUE(isSqlIdentifier("Preise"));
  EXPECT_FALSE(isSqlIdentifier("Preise; DELETE"));
}

}  // namespace
}  // namespace kav::program
