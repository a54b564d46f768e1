// The heat exchanger chosen in the product grid: its type row, connection
// texts from the grid entry, price and product kind; types that break SQL,
// a second lookup, missing rows and databases, short grid entries.

#include <gtest/gtest.h>

#include "platform/controls/flex_grid.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/heat/heat_selection.h"
#include "tests/documents/heat_fixture.h"

namespace kav::documents {
namespace {

using testing::HeatEdition;

class Selection : public HeatEdition {
 protected:
  const HeatSelection& lookUp(const std::string& type, ConnectionColumns columns = ConnectionColumns::DataSheet) {
    GetProduktID(GridChoice{1, type, 103}, columns);
    return heatSelection();
  }
};

TEST_F(Selection, TheTypeRowWithTheLowestIdGivesNumberDimensionsAndPrice) {
  gridEntry("1;QX 120;x;x;x;f;g;h;");
  const HeatSelection& s = lookUp("QX 120");
  EXPECT_EQ(s.SelectedProductType, "QX 120");
  EXPECT_EQ(s.SelectedProductID, 7);
  EXPECT_EQ(s.SelectedArticleNumber, "123-45");
  EXPECT_EQ(s.SelectedProductDimensions, "500.00~1200~85 kg~95 kg");
  EXPECT_EQ(s.Connection1Text, "h~f~DN 50/16");
  EXPECT_EQ(s.Connection2Text, "g~f~DN 40  ");
  EXPECT_EQ(s.SelectedProductArt, 3);
  // The data sheet shows no price and reads none.
  EXPECT_EQ(s.ProductPrice, 0);
  // The offer reads the connection sizes from their text columns, and the price.
  lookUp("QX 120", ConnectionColumns::Offer);
  EXPECT_EQ(s.Connection1Text, "h~f~G 2\"/16");
  EXPECT_EQ(s.Connection2Text, "g~f~G 1 1/2\"  ");
  EXPECT_EQ(s.ProductPrice, 1000);
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(Selection, AQuoteInTheTypeIsATextNotSql) {
  gridEntry("1;2;3;4;5;6;7;8;");
  const HeatSelection& s = lookUp("QX 1'20");
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(s.SelectedProductID, 8);
  EXPECT_EQ(s.Connection1Text, "8~6~DN 25/");
  EXPECT_EQ(s.Connection2Text, "7~6~DN 25/10");
  EXPECT_EQ(lookUp("QX 1'20", ConnectionColumns::Offer).ProductPrice, 250.5);
}

TEST_F(Selection, ASecondLookupRepeatsNothing) {
  gridEntry("1;2;3;4;5;6;7;8;");
  lookUp("QX 120");
  const HeatSelection& s = lookUp("QX 120");
  EXPECT_EQ(s.SelectedProductDimensions, "500.00~1200~85 kg~95 kg");
}

TEST_F(Selection, ATypeWithoutRowLooksForNoPrice) {
  gridEntry("1;2;3;4;5;6;7;8;");
  lookUp("QX 120");
  const HeatSelection& s = lookUp("QX 000");
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(s.SelectedProductID, 0);
  EXPECT_EQ(s.SelectedArticleNumber, "");
  EXPECT_EQ(s.SelectedProductDimensions, "~~~");
  EXPECT_EQ(s.Connection1Text, "8~6~/");
  // Row ID 0 of Preise is not this product's.
  EXPECT_EQ(s.ProductPrice, 0);
  EXPECT_EQ(s.SelectedProductArt, 0);
  // A type without price row: no message either.
  lookUp("QX 999");
  EXPECT_EQ(s.SelectedProductID, 11);
  EXPECT_EQ(s.ProductPrice, 0);
  EXPECT_TRUE(ui.events().empty());
}

// The connection texts print fields 6 to 8 of the grid row as they stand,
// empty or blank too: a row that lacks one (a last piece without its ";" is
// no field) is noted for the document, which is refused naming the row and
// the field; the lookup itself goes on and tells the user nothing.
TEST_F(Selection, GridEntriesShortOfFields) {
  const int32_t free = nextHandle();
  struct Case {
    std::string entry, connection1, connection2, missing;
  } cases[] = {
      {"a;b;c;d;e;f;g;h;", "h~f~DN 50/16", "g~f~DN 40  ", ""},
      {"a;b;c;d;e;f;g;h", "~f~DN 50/16", "g~f~DN 40  ", "Der Wert fehlt: Produktliste, Eintrag 1, Feld 8."},
      {"a;b;c;d;e;f;", "~f~DN 50/16", "~f~DN 40  ", "Der Wert fehlt: Produktliste, Eintrag 1, Feld 8."},
      {"a;b;c;d;e;f; ;h;", "h~f~DN 50/16", " ~f~DN 40  ", ""},
      {"a;b;c;d;e;;g;;", "~~DN 50/16", "g~~DN 40  ", ""},
      {"a;b;c;", "~~DN 50/16", "~~DN 40  ", "Der Wert fehlt: Produktliste, Eintrag 1, Feld 6."},
      {"", "~~DN 50/16", "~~DN 40  ", "Der Eintrag ist leer: Produktliste, Eintrag 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ui.clear();
    walllists::clearRefusal();
    gridEntry(c.entry);
    const HeatSelection& s = lookUp("QX 120");
    EXPECT_EQ(s.Connection1Text, c.connection1);
    EXPECT_EQ(s.Connection2Text, c.connection2);
    EXPECT_EQ(walllists::listState().MissingData, c.missing);
    EXPECT_EQ(ui.messageTexts().size(), 0u);
    // The offer's price is looked up all the same, and no handle stays open.
    EXPECT_EQ(lookUp("QX 120", ConnectionColumns::Offer).ProductPrice, 1000);
    EXPECT_EQ(nextHandle(), free);
  }
}

// A price list or a dialog database that cannot be read is noted for the
// document, which is refused with it (one message naming it).
TEST_F(Selection, AMissingDatabaseIsNamed) {
  gridEntry("1;2;3;4;5;6;7;8;");
  const int32_t free = nextHandle();
  program::app().PriceDatabaseName = "fehlt";
  walllists::clearRefusal();
  const HeatSelection& s = lookUp("QX 120");
  EXPECT_EQ(ui.messageTexts().size(), 0u);
  EXPECT_EQ(walllists::listState().MissingData.rfind("Die Preisliste \"fehlt\" (", 0), 0u);
  EXPECT_EQ(s.SelectedProductID, 7);
  EXPECT_EQ(s.ProductPrice, 0);

  ui.clear();
  walllists::clearRefusal();
  program::app().DialogDatabasePath = program::app().ManufacturerFolder + "weg.mdb";
  lookUp("QX 120");
  EXPECT_EQ(ui.messageTexts().size(), 0u);
  EXPECT_NE(walllists::listState().MissingData.find("weg.mdb"), std::string::npos)
      << walllists::listState().MissingData;
  EXPECT_EQ(s.SelectedProductID, 0);
  EXPECT_EQ(nextHandle(), free);
}

TEST_F(Selection, TheGridGivesItsSelectedRowTypeAndElement) {
  controls::FlexGrid grid;
  grid.setRows(3);
  grid.setCols(3);
  grid.setTag("103");
  grid.setTextMatrix(2, 1, "QX 1'20");
  grid.setRow(2);
  const GridChoice choice = selectedGridRow(&grid);
  EXPECT_EQ(choice.row, 2);
  EXPECT_EQ(choice.type, "QX 1'20");
  EXPECT_EQ(choice.element, 103);
  EXPECT_EQ(selectedGridRow(nullptr).row, 0);
}

TEST(EntryFields, OnlyTextsClosedBySemicolonsCount) {
  EXPECT_EQ(entryField("a;b;c;", 1), "a");
  EXPECT_EQ(entryField("a;b;c;", 3), "c");
  EXPECT_EQ(entryField("a;b;c", 3), "");
  EXPECT_EQ(entryField(";;x;", 3), "x");
  EXPECT_EQ(entryField("", 1), "");
}

}  // namespace
}  // namespace kav::documents
