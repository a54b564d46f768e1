#include "program/lists/heat/heat_selection.h"

#include "platform/controls/flex_grid.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/sql_text.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/row_lookup.h"

namespace kav::documents {

namespace {

using program::app;

// The entry fields the connection texts take: the maximum operating
// temperature and the two sides' maximum operating pressures.
constexpr int kTemperatureField = 6, kPressure2Field = 7, kPressure1Field = 8;

std::string pressureSuffix(const std::string& rating) { return rating == "0" ? "  " : "/" + rating; }


}  // namespace

HeatSelection& heatSelection() {
  static HeatSelection selection;
  return selection;
}

void resetHeatSelection() { heatSelection() = HeatSelection(); }

std::string entryField(const std::string& entry, int number) {
  const std::vector<std::string> fields = walllists::closedFields(entry);
  return number >= 1 && number <= static_cast<int>(fields.size()) ? fields[number - 1] : "";
}

namespace {

// Field `number` of the entry of grid row `row` (from 1), which a connection
// text prints as it stands (an empty or blank field prints so): missing,
// noted with the document being built, only when the entry holds no such
// field closed by ";".
std::string connectionField(const std::string& entry, int32_t element, int32_t row, int number) {
  // A last piece without its ";" is no field.
  const std::string closed = entry.substr(0, entry.rfind(';') + 1);
  const walllists::EntryPlace at{app().CurrentDialogID, element, "Caption", row - 1};
  const walllists::Lookup<std::string> field =
      walllists::EntryLookup("Produktliste", at, closed.empty() ? entry : closed).text(number);
  return field ? *field : std::string();
}

}  // namespace

void GetProduktID(const GridChoice& choice, ConnectionColumns columns) {
  HeatSelection& s = heatSelection();
  const program::AppState& a = app();
  s.SelectedProductType = choice.type;
  // The type's row (its lowest ID): every column the documents print is
  // looked up, and one that gives nothing refuses the document, naming it.
  walllists::RowKey typeKey{a.DialogDatabasePath, "NOVRADATA", "Typ", "Typ", s.SelectedProductType};
  typeKey.query =
      "SELECT * FROM NOVRADATA WHERE Typ = " + program::sqlLiteral(s.SelectedProductType) + " ORDER BY ID";
  walllists::RowLookup type(typeKey);
  const walllists::Lookup<int32_t> id = type.whole("ID", walllists::ReadUse::Key);
  const auto text = [&type](const char* column) {
    const walllists::Lookup<std::string> t = type.text(column);
    return t ? *t : std::string();
  };
  // A measure is a number as the column holds it, printed as the server
  // gives its text; an empty cell prints nothing.
  const auto measure = [&](const char* column) {
    const walllists::Lookup<std::string> t = type.measureText(column);
    return t ? *t : std::string();
  };
  s.SelectedProductID = id ? *id : 0;
  s.SelectedArticleNumber = text("ArtNr");
  s.SelectedProductDimensions =
      measure("Durchmesser") + "~" + measure("Hoehe") + "~" + text("Gew") + "~" + text("Gew2");
  const bool sheet = columns == ConnectionColumns::DataSheet;
  const std::string size1 = text(sheet ? "DN1" : "DN1Text");
  const std::string suffix1 = pressureSuffix(text("PN1"));
  const std::string size2 = text(sheet ? "DN2" : "DN2Text");
  const std::string suffix2 = pressureSuffix(text("PN2"));

  // The connection texts print the grid row's temperature and pressures:
  // one the row lacks refuses the document, naming it.
  const std::string entry = program::GetDialogItem(choice.element, "Caption", choice.row - 1);
  const std::string temperature = connectionField(entry, choice.element, choice.row, kTemperatureField);
  s.Connection1Text =
      connectionField(entry, choice.element, choice.row, kPressure1Field) + "~" + temperature + "~" + size1 + suffix1;
  s.Connection2Text =
      connectionField(entry, choice.element, choice.row, kPressure2Field) + "~" + temperature + "~" + size2 + suffix2;

  s.ProductPrice = 0;
  s.ProductPriceCell = walllists::PriceCell::Empty;
  s.SelectedProductArt = 0;
  if (!id) return;
  // The type's row of the price list gives its product kind, which chooses
  // its texts, and its price: an empty price cell is a price on request.
  walllists::RowKey priceKey = walllists::priceListRow("ID", "ID", *id);
  priceKey.query = "SELECT * FROM Preise WHERE ID = " + std::to_string(*id) + " ORDER BY ID";
  walllists::RowLookup price(priceKey);
  const walllists::Lookup<int32_t> art = price.whole("Art", walllists::ReadUse::Key);
  if (art) s.SelectedProductArt = *art;
  // The data sheet shows no price: it reads none.
  if (sheet) return;
  const walllists::Lookup<std::string> cell = price.priceText("PreisInEuro", true);
  if (!cell) return;
  const walllists::PriceReading reading = walllists::readPriceCell(price.serverReal("PreisInEuro"), *cell);
  s.ProductPrice = reading.value;
  s.ProductPriceCell = reading.cell;
}

}  // namespace kav::documents
