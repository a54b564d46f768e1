// The text catalogue, the page texts, the wall-type lookups and the article
// lookups against the demo edition's databases.

#include <gtest/gtest.h>

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/page_furniture.h"
#include "program/lists/ol/wall_type_texts.h"
#include "tests/program/program_fixture.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;
using Catalogue = DemoProject;

TEST_F(Catalogue, TenderLoaderCopiesRowOneAndTheDimensionCaptions) {
  Zusatztext_Ausschreibung();
  Zusatztext_Ausschreibung_Abmessungen();
  EXPECT_EQ(mainText("Dialogtitel_Ausschreibung"), "Ausschreibung");
  EXPECT_EQ(mainText("Zusatztext_Ausschreibung1"), "Tragkonstruktion:");
  EXPECT_EQ(mainText("Zusatztext_Preise7"), "Gesamtsumme inkl.");
  EXPECT_EQ(mainText("Mengeneinheit"), "Stück");
  // A caption that a value follows ends in a no-break space.
  EXPECT_EQ(mainText("Wandabmessungen_Zusatz1"), "Wandlänge gesamt:\u00a0");
  EXPECT_EQ(mainText("Wandabmessungen_1"), "Wandbreite:\u00a0");
  EXPECT_EQ(mainText("Wandabmessungen_6"), "Anschlag rechts");
  // The discount's text of the gross labels comes with the tender's texts;
  // keys of the other loaders are not touched.
  EXPECT_EQ(mainText("Zusatztext_Preise14"), "Rabatt");
  EXPECT_EQ(mainText("Waehrung"), "");
}

TEST_F(Catalogue, CalculationLoaderAddsItsKeysAndTheCurrency) {
  Zusatztext_Ausschreibung();
  const std::string preise4 = mainText("Zusatztext_Preise4");
  Zusatztext_Kalkulation();
  EXPECT_EQ(mainText("Zusatztext_Preise4"), preise4);
  EXPECT_EQ(mainText("Dialogtitel_Kalkulation"), "Kalkulation");
  EXPECT_EQ(mainText("Zusatztext_Preise14"), "Rabatt");
  EXPECT_EQ(mainText("Waehrung"), "EUR");
  EXPECT_EQ(mainText("Dialogtitel_Ausschreibung"), "Ausschreibung");
}

TEST_F(Catalogue, AnUnreadableDatabaseStoresNothing) {
  setMainText("Dialogtitel_Material", "vorher");
  program::app().DialogDatabasePath = program::app().ManufacturerFolder + "fehlt.mdb";
  Zusatztext_Material();
  EXPECT_EQ(mainText("Dialogtitel_Material"), "vorher");
  EXPECT_EQ(DruckSeitenText1(), "");
}

TEST_F(Catalogue, PageTexts) {
  EXPECT_EQ(DruckSeitenText1(), "Seite");
  EXPECT_EQ(DruckSeitenText2(), "von");
  EXPECT_EQ(DruckSeitenText3(), "in");
}

TEST_F(Catalogue, DimensionCaptionsByWallTypeGroup) {
  for (int k = 1; k <= 17; ++k) setMainText("Wandabmessungen_" + std::to_string(k), "W" + std::to_string(k));
  setMainText("Wandabmessungen_Zusatz1", "Z1");
  struct Case {
    int32_t type;
    const char* text;
  } cases[] = {
      {1, "W1;Z1;W2;W3;W4;"},
      {102, "W1;Z1;W2;W3;W4;Anschlag;"},
      {7, "W1;Z1;W2;W3;W4;W7;W8;Anschlag;"},
      {10, "W1;Z1;W2;W3;W4;W11;W12;W13;W16;"},
      {12, "W1;Z1;W2;W3;W4;Anschlag;W11;W12;W13;Anschlag;"},
      {14, "W11;W12;W13;Anschlag;"},
      {24, "W1;Z1;W2;W3;W17;"},
      {13, "unchanged"},
      {0, "unchanged"},
      {115, "unchanged"},
  };
  for (const Case& c : cases) EXPECT_EQ(WandabmessungenText(c.type, "unchanged"), c.text) << c.type;
}

TEST_F(Catalogue, WallTypeLookups) {
  EXPECT_EQ(WandTypText(2)->code, "W02");
  EXPECT_EQ(WandTypText(2)->text.rfind("Vorwandinstallation für einen Waschtisch -~", 0), 0u);
  EXPECT_EQ(WandTypZeilenanzahl(2), 6);
  EXPECT_EQ(*WandTypDialog(2), 20);
  EXPECT_EQ(*WandTypText_Kurz(2),
            "Vorwandinstallation für einen Waschtisch -\r\nbestehend aus Tragprofilen, Waschtisch-Montageelement und "
            "Befestigung.");
  // A wall type or profile kind the tables lack has no texts.
  EXPECT_FALSE(WandTypText(99));
  // Its row count is the tender's default.
  EXPECT_EQ(WandTypZeilenanzahl(99), 0);
  EXPECT_EQ(*BezeichnungProProfilart(1), "Tragprofil 40 x 40 mm");
  EXPECT_FALSE(BezeichnungProProfilart(999));
}

// The code is the first three characters of Wandtyp, the text the rest of it
// and the tender text: a shorter Wandtyp, an empty one too, takes no
// character of the tender text, where the text once lost its first three.
TEST_F(Catalogue, AWallTypesCodeIsTakenFromItsWandtypAlone) {
  const struct {
    const char* wandtyp;
    const char* code;
    const char* text;
  } cases[] = {{"", "", "Vorwand"}, {"W3", "W3", "Vorwand"}, {"W03", "W03", "Vorwand"}, {"Wä03", "Wä0", "3Vorwand"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wandtyp);
    program::testing::executeSql(root / "OL" / "OL.mdb",
                                 std::string("UPDATE DruckATexte SET Wandtyp = '") + c.wandtyp + "' WHERE WandID = 3");
    const Lookup<WallTypeText> t = WandTypText(3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->code, c.code);
    EXPECT_EQ(t->text.rfind(std::string(c.text) + "installation für ein Urinal", 0), 0u) << t->text;
  }
}

TEST_F(Catalogue, PriceSettingsFromThePriceDialog) {
  listState().VatPercent = "16";
  Preisangaben();  // the dialog was never visited
  EXPECT_EQ(listState().VatPercent, "16");
  EXPECT_EQ(priceListName(), "Preisliste2026");

  prices("19,5", "3", "52");
  set(92, 1167, "Caption", "");
  Preisangaben();
  EXPECT_EQ(listState().VatPercent, "19,5");
  EXPECT_EQ(listState().DiscountPercent, "3");
  EXPECT_EQ(listState().HourlyRate, "52");
  EXPECT_EQ(priceListName(), "Preisliste2026");  // an empty caption names the program's
  set(92, 1167, "Caption", "Preisliste2025");
  Preisangaben();
  EXPECT_EQ(priceListName(), "Preisliste2025");
  // The project's choice is no choice of the program: a project that names
  // none lists with the program's again.
  EXPECT_EQ(program::app().PriceDatabaseName, "Preisliste2026");
  set(92, 1167, "Caption", "");
  EXPECT_EQ(priceListName(), "Preisliste2026");
}

TEST_F(Catalogue, PricesLessTheDiscount) {
  set(92, 1019, "Caption", "");
  const double list = *PreisProArtikel(10);
  ASSERT_GT(list, 0);
  struct Case {
    const char* discount;
    double factor;
  } cases[] = {{"0", 1}, {"2,5", 0.975}, {"2.5", 0.975}, {"100", 1}, {"110", -0.1}};
  for (const Case& c : cases) {
    set(92, 1019, "Caption", c.discount);
    EXPECT_DOUBLE_EQ(*PreisProArtikel(10), list * c.factor) << c.discount;
    EXPECT_EQ(listState().DiscountPercent, c.discount);
  }
  // An article the price list lacks, or a price list that cannot be read,
  // gives no price.
  EXPECT_FALSE(PreisProArtikel(9999));
  program::app().PriceDatabaseName = "fehlt";
  EXPECT_FALSE(PreisProArtikel(10));
}

TEST_F(Catalogue, AssemblyTimeFollowsThePlanking) {
  setMainText("Beplankung", "0");
  const double without = *MontagezeitProArtikel(1);
  setMainText("Beplankung", "-1");
  const double with = *MontagezeitProArtikel(1);
  EXPECT_LT(without, with);
  setMainText("Beplankung", "");
  EXPECT_EQ(*MontagezeitProArtikel(1), with);
}

TEST_F(Catalogue, PricesArePrintedUnlessOption1183IsSet) {
  EXPECT_TRUE(AusgabeOhnePreise());
  set(94, 1183, "Value", "1");
  EXPECT_FALSE(AusgabeOhnePreise());
  set(94, 1183, "Value", "0");
  EXPECT_TRUE(AusgabeOhnePreise());
}

}  // namespace
}  // namespace kav::walllists
