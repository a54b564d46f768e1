#include "program/lists/heat/heat_selection.h"

#include "platform/controls/flex_grid.h"
#include "platform/ui/host_ui.h"
#include "platform/base/numbers.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_text.h"

namespace kav::documents {

namespace {

using program::app;
using program::TableHandle;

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

void GetProduktID(const GridChoice& choice, ConnectionColumns columns) {
  HeatSelection& s = heatSelection();
  const program::AppState& a = app();
  s.SelectedProductType = choice.type;
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) return;
    const std::string sql =
        "SELECT * FROM NOVRADATA WHERE Typ = " + program::sqlLiteral(s.SelectedProductType) + " ORDER BY ID";
    if (!h.open(a.DialogDatabasePath, sql, true)) program::ShowDatabaseMessage(a.DialogDatabasePath);
    s.SelectedProductID = h.longValue("ID");
    s.SelectedArticleNumber = h.text("ArtNr", true);
    s.SelectedProductDimensions = h.text("Durchmesser", true) + "~" + h.text("Hoehe", true) + "~" +
                                  h.text("Gew", true) + "~" + h.text("Gew2", true);
    const bool sheet = columns == ConnectionColumns::DataSheet;
    const std::string size1 = h.text(sheet ? "DN1" : "DN1Text", true);
    const std::string suffix1 = pressureSuffix(h.text("PN1", true));
    const std::string size2 = h.text(sheet ? "DN2" : "DN2Text", true);
    const std::string suffix2 = pressureSuffix(h.text("PN2", true));

    const std::string entry = program::GetDialogItem(choice.element, "Caption", choice.row - 1);
    if (walllists::closedFields(entry).size() < kTemperatureField) {
      ui::hostUi().message("Die gewählte Zeile der Produktliste enthält keine Anschlussdaten (" +
                               std::to_string(kTemperatureField) + " Felder erwartet): " + entry,
                           a.MessageBoxTitle, ui::Icon::Information);
    }
    const std::string temperature = entryField(entry, kTemperatureField);
    s.Connection1Text = entryField(entry, kPressure1Field) + "~" + temperature + "~" + size1 + suffix1;
    s.Connection2Text = entryField(entry, kPressure2Field) + "~" + temperature + "~" + size2 + suffix2;
  }
  if (s.SelectedProductID == 0) {
    // No type row: there is no price to look for.
    s.ProductPrice = 0;
    s.ProductPriceCell = walllists::PriceCell::Empty;
    s.SelectedProductArt = 0;
    return;
  }
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  const std::string prices = walllists::priceDatabaseFile();
  if (!h.open(prices, "SELECT * FROM Preise WHERE ID = " + std::to_string(s.SelectedProductID) + " ORDER BY ID", true)) {
    walllists::notePriceListUnread(prices);
  }
  const walllists::PriceReading price = walllists::readPriceCell(h.real("PreisInEuro"), h.text("PreisInEuro", true));
  s.ProductPrice = price.value;
  s.ProductPriceCell = price.cell;
  s.SelectedProductArt = h.longValue("Art");
}

}  // namespace kav::documents
