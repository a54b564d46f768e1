#include "program/startup/price_database.h"

#include <cstdint>
#include <limits>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "platform/controls/flex_grid.h"
#include "platform/dao/database_files.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/grid_layout.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"

namespace kav::program {

std::string currentPriceDatabasePath() {
  const AppState& a = app();
  std::string name = a.PriceDatabaseName;
  auto load = a.DialogContainer.tryCall("IsLoadAvailable", {0, kPriceDialog});
  if (load.ok() && load.value.toBool()) {
    std::string caption = GetContainerValue(0, kPriceDialog, 1167, "Caption");
    if (!caption.empty()) name = caption;
  }
  return a.PriceDatabaseFolder + name + ".mdb";
}

std::string unreadablePriceListMessage(const std::string& path) {
  const std::string file = resolvePath(nativePath(path));
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  if (name.size() >= 4) name.resize(name.size() - 4);  // ".mdb"
  const std::string named = "Die Preisliste \"" + name + "\" (" + file + ")";
  std::string sentence;
  if (const std::string problem = dao::databaseFilesProblem(file); !problem.empty())
    sentence = named + " kann nicht geöffnet werden. " + problem;
  else if (!fileExists(file))
    sentence = named + " ist nicht installiert.";
  else
    sentence = named + " kann nicht gelesen werden.";
  if (sentence.back() != '.') sentence += '.';
  return sentence +
         " Bitte wählen Sie eine andere Preisliste aus unter Menü: Extras ==> Menüpunkt: Kalkulationsgrundlagen.";
}

std::string priceListProblem(const std::string& path) {
  TableHandle h(app().DBServer);
  if (h.valid() && h.open(path, "SELECT * FROM Preise WHERE ID = 1", true)) return "";
  return unreadablePriceListMessage(path);
}

bool tellUnreadablePriceList() {
  const std::string problem = priceListProblem(currentPriceDatabasePath());
  if (problem.empty()) return false;
  ui::MessageRequest box;
  box.text = problem;
  box.title = app().MessageBoxTitle;
  box.icon = ui::Icon::Warning;
  ui::hostUi().messageBox(box);
  return true;
}

PriceListing readProducts(const std::string& path, const std::vector<std::string>& columns) {
  PriceListing listing;
  TableHandle h(app().DBServer);
  if (!h.valid() || !h.open(path, "SELECT * FROM Preise WHERE ProduktID <> 0 ORDER BY ID")) return listing;
  if (!h.moveFirst()) return listing;
  listing.currency = h.text("Waehrung");
  // Prices and other decimals read as the user writes them ("8,90"), not as
  // the server prints them ("8.90").
  std::vector<bool> decimals;
  for (const std::string& column : columns) decimals.push_back(!column.empty() && h.hasDecimals(column));
  const RegionalSettings& regional = RegionalSettings::current();
  do {
    std::vector<std::string> row;
    row.reserve(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].empty()) row.emplace_back();
      else if (decimals[c]) row.push_back(regional.format(h.real(columns[c]), "#,##0.00"));
      else row.push_back(h.text(columns[c]));
    }
    listing.rows.push_back(std::move(row));
  } while (h.moveNext());
  return listing;
}

ProductGridFill fillProductGrid(controls::FlexGrid& g, int32_t dialog, const std::string& path) {
  ProductGridFill fill;
  g.setEnabled(false);
  g.hide();
  // The product grids have their own definition table; the other grids
  // keep theirs.
  GridColumns columns;
  if (layOutGridColumns(g, "Grid", dialog, columns) != GridLayoutResult::Laid) return fill;
  fill.laid = true;
  PriceListing listing = readProducts(path, columns.sources);
  fill.currency = listing.currency;
  fill.products = static_cast<int>(listing.rows.size());
  if (fill.products == 0) {
    g.setTextMatrix(1, 2, "Keine Produkte gefunden...");
    g.show();
    return fill;
  }
  g.setRows(fill.products + 1);
  for (int r = 1; r <= fill.products; ++r) {
    const auto& fields = listing.rows[static_cast<size_t>(r - 1)];
    for (int c = 0; c < columns.definitions; ++c) {
      g.setTextMatrix(r, c, c == 0 ? numberText(r) : fields[static_cast<size_t>(c)]);
    }
  }
  g.setEnabled(true);
  g.show();
  return fill;
}

namespace {

// A time as the columns hold it: whole minutes (halves to the even
// neighbour), within 0 and the 32-bit maximum.
PriceWrite checkTime(const std::optional<double>& entered, int64_t* minutes) {
  if (!entered) return PriceWrite::Written;
  const double whole = roundHalfEven(*entered);
  if (whole < 0) return PriceWrite::TimeNegative;
  if (!(whole <= std::numeric_limits<int32_t>::max())) return PriceWrite::TimeTooLarge;
  *minutes = static_cast<int64_t>(whole);
  return PriceWrite::Written;
}

}  // namespace

PriceWrite writeProductPrice(const std::string& path, const std::string& article, const PriceEntry& entry,
                             TotalRecount recount) {
  if (entry.empty()) return PriceWrite::NothingEntered;
  TableHandle h(app().DBServer);
  if (!h.valid()) return PriceWrite::Failed;
  // The article number is data: it goes into the SQL as a quoted literal and
  // must match exactly.
  if (!h.open(path, "SELECT * FROM Preise WHERE Artikelnummer = " + sqlLiteral(article))) return PriceWrite::Failed;
  if (article.empty() || !h.moveFirst()) return PriceWrite::NotFound;
  // The times and their total are checked before anything is written.
  int64_t without = h.integer("ZeitoB"), forPlanking = h.integer("ZeitmB");
  if (PriceWrite checked = checkTime(entry.timeWithout, &without); checked != PriceWrite::Written) return checked;
  if (PriceWrite checked = checkTime(entry.timeForPlanking, &forPlanking); checked != PriceWrite::Written) return checked;
  const bool recounted = entry.timeWithout || entry.timeForPlanking || recount == TotalRecount::AfterAnyValue;
  if (recounted && without + forPlanking > std::numeric_limits<int32_t>::max()) return PriceWrite::TimeTooLarge;
  auto write = [&h](auto&& set) { return h.edit() && set() && h.update(); };
  bool ok = true;
  auto minutes = [](int64_t value) { return static_cast<int32_t>(value); };
  if (entry.timeForPlanking) ok = ok && write([&] { return h.setInteger("ZeitmB", minutes(forPlanking)); });
  if (entry.timeWithout) ok = ok && write([&] { return h.setInteger("ZeitoB", minutes(without)); });
  if (entry.unitPrice) ok = ok && write([&] { return h.setReal("EPreisinEuro", *entry.unitPrice); });
  if (ok && recounted) {
    const int64_t total = int64_t{h.integer("ZeitoB")} + h.integer("ZeitmB");
    ok = total <= std::numeric_limits<int32_t>::max() &&
         write([&] { return h.setInteger("ZeitGesamt", minutes(total)); });
  }
  return ok ? PriceWrite::Written : PriceWrite::Failed;
}

std::string priceWriteMessage(PriceWrite result, const std::string& article, const std::string& path) {
  switch (result) {
    case PriceWrite::NotFound:
      return article.empty() ? std::string("Bitte wählen Sie zuerst einen Artikel aus.")
                             : "Der Artikel \"" + article + "\" wurde in der Preisdatenbank nicht gefunden.";
    case PriceWrite::Failed:
    {
      const std::string file = resolvePath(nativePath(path));
      return "Die Preisdatenbank konnte nicht geschrieben werden:\n" + file + "\n" + dao::databaseWriteProblem(file) +
             "\nDie eingegebenen Werte wurden nicht übernommen.";
    }
    case PriceWrite::TimeTooLarge: return "Eine Montagezeit ist zu groß. Es wurde nichts übernommen.";
    case PriceWrite::TimeNegative: return "Eine Montagezeit kann nicht negativ sein. Es wurde nichts übernommen.";
    default:
      return "";
  }
}

}  // namespace kav::program
