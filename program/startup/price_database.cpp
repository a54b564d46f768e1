/*
 * Locates, probes, lists and writes the current price database. currentPriceDatabasePath builds
 * the file path, and priceListProblem and tellUnreadablePriceList test whether table Preise can be
 * opened. fillProductGrid lays out a grid from definition table "Grid", then fills it through
 * readProducts with the Preise columns that RefCol names. writeProductPrice changes one article's
 * record; priceWriteMessage turns its result into the text the user sees, "" when nothing needs
 * saying.
 */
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
#include "program/startup/collected_messages.h"
#include "program/startup/dialog_items.h"
#include "program/startup/grid_layout.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"

namespace kav::program {

// The name is PriceDatabaseName, unless the price dialog can be loaded and its element 1167 has a
// non-empty caption, which then wins. PriceDatabaseFolder is joined as it stands, with no
// separator added.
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
  // Without a separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
  // the name.
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  // The last four characters are dropped whatever they are; a name shorter than four stays whole.
  if (name.size() >= 4) name.resize(name.size() - 4);  // ".mdb"
  const std::string named = "Die Preisliste \"" + name + "\" (" + file + ")";
  std::string sentence;
  // A problem with the database files is named first; otherwise a missing file; otherwise the file
  // is there but unreadable.
  if (const std::string problem = dao::databaseFilesProblem(file); !problem.empty())
    sentence = named + " kann nicht geöffnet werden. " + problem;
  else if (!fileExists(file))
    sentence = named + " ist nicht installiert.";
  else
    sentence = named + " kann nicht gelesen werden.";
  // A problem text may end without a period, and the next sentence needs one before it.
  if (sentence.back() != '.') sentence += '.';
  return sentence +
         " Bitte wählen Sie eine andere Preisliste aus unter Menü: Extras ==> Menüpunkt: Kalkulationsgrundlagen.";
}

std::string priceListProblem(const std::string& path) {
  TableHandle h(app().DBServer);
  // Opening the query for ID 1 is the whole test: the list counts as readable when the open
  // succeeds, whether or not such a record exists.
  if (h.valid() && h.open(path, "SELECT * FROM Preise WHERE ID = 1", true)) return "";
  return unreadablePriceListMessage(path);
}

// True when the warning was shown, so the caller can stop; false when the list is readable.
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

// columns[c] is the Preise column that grid column c shows ("" for none), and each product row
// gets one field per entry. A table that does not open, or has no products, gives an empty listing
// with no currency. The currency comes from the first record.
PriceListing readProducts(const std::string& path, const std::vector<std::string>& columns) {
  PriceListing listing;
  TableHandle h(app().DBServer);
  if (!h.valid() || !h.open(path, "SELECT * FROM Preise WHERE ProduktID <> 0 ORDER BY ID")) return listing;
  if (!h.moveFirst()) return listing;
  listing.currency = h.text("Waehrung");
  // Prices and other decimals read as the user writes them ("8,90"), not as
  // the server prints them ("8.90").
  std::vector<bool> decimals;
  // Whether a column holds decimals is checked once, with the table on its first record, and holds
  // for every row.
  for (const std::string& column : columns) decimals.push_back(!column.empty() && h.hasDecimals(column));
  const RegionalSettings& regional = RegionalSettings::current();
  do {
    std::vector<std::string> row;
    row.reserve(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
      // An empty field keeps each row's fields at the same index as their grid columns.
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
  // When the layout fails, fill.laid stays false and the grid is left disabled and hidden.
  if (layOutGridColumns(g, "Grid", dialog, columns) != GridLayoutResult::Laid) return fill;
  fill.laid = true;
  PriceListing listing = readProducts(path, columns.sources);
  fill.currency = listing.currency;
  fill.products = static_cast<int>(listing.rows.size());
  if (fill.products == 0) {
    // Row 1 of the two rows the layout made carries the note. The grid stays disabled, which the
    // editor's grid handlers check before acting.
    g.setTextMatrix(1, 2, "Keine Produkte gefunden...");
    g.show();
    return fill;
  }
  g.setRows(fill.products + 1);
  for (int r = 1; r <= fill.products; ++r) {
    const auto& fields = listing.rows[static_cast<size_t>(r - 1)];
    // Column 0 always shows the row number in place of its field. The extra column at index
    // definitions is not filled.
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
  // With no entry, *minutes keeps the stored value and the check passes.
  if (!entered) return PriceWrite::Written;
  // For example, 90.5 gives 90 and 91.5 gives 92.
  const double whole = roundHalfEven(*entered);
  if (whole < 0) return PriceWrite::TimeNegative;
  // The negated test also refuses a NaN entry.
  if (!(whole <= std::numeric_limits<int32_t>::max())) return PriceWrite::TimeTooLarge;
  *minutes = static_cast<int64_t>(whole);
  return PriceWrite::Written;
}

}  // namespace

PriceWriteResult writeProductPrice(const std::string& path, const std::string& article, const PriceEntry& entry,
                                   TotalRecount recount) {
  if (entry.empty()) return {PriceWrite::NothingEntered};
  // What the server would tell of a refused record goes into the one
  // message the caller shows.
  CollectedMessages told;
  // A failure carries what the server said, for priceWriteMessage.
  auto failed = [&told] { return PriceWriteResult{PriceWrite::Failed, told.text()}; };
  TableHandle h(app().DBServer);
  if (!h.valid()) return failed();
  // The article number is data: it goes into the SQL as a quoted literal and
  // must match exactly.
  if (!h.open(path, "SELECT * FROM Preise WHERE Artikelnummer = " + sqlLiteral(article))) return failed();
  // An empty article still runs the query but is answered as NotFound, like an unknown one. Only
  // the first matching record is changed.
  if (article.empty() || !h.moveFirst()) return {PriceWrite::NotFound, told.text()};
  // The times and their total are checked before anything is written.
  int64_t without = h.integer("ZeitoB"), forPlanking = h.integer("ZeitmB");
  if (PriceWrite checked = checkTime(entry.timeWithout, &without); checked != PriceWrite::Written) return {checked};
  if (PriceWrite checked = checkTime(entry.timeForPlanking, &forPlanking); checked != PriceWrite::Written)
    return {checked};
  // With AfterATime, a price-only entry leaves ZeitGesamt as it was; AfterAnyValue recounts it for
  // a price alone too.
  const bool recounted = entry.timeWithout || entry.timeForPlanking || recount == TotalRecount::AfterAnyValue;
  // Each time is at most the 32-bit maximum, so the 64-bit sum cannot overflow; 2,000,000,000 +
  // 2,000,000,000 is then refused.
  const int64_t total = without + forPlanking;
  if (recounted && total > std::numeric_limits<int32_t>::max()) return {PriceWrite::TimeTooLarge};
  // One record written: the times, the price and their total go in
  // together, or none of them.
  auto minutes = [](int64_t value) { return static_cast<int32_t>(value); };
  // Each step runs only when the one before it succeeded, and the update runs only when all did;
  // any failure returns Failed.
  bool set = h.edit();
  if (set && entry.timeForPlanking) set = h.setInteger("ZeitmB", minutes(forPlanking));
  if (set && entry.timeWithout) set = h.setInteger("ZeitoB", minutes(without));
  if (set && entry.unitPrice) set = h.setReal("EPreisinEuro", *entry.unitPrice);
  if (set && recounted) set = h.setInteger("ZeitGesamt", minutes(total));
  if (!set || !h.update()) return failed();
  return {PriceWrite::Written};
}

// Gives "" for Written and NothingEntered, a fixed text for the time checks, and a "could not be
// written" text for Failed and for a NotFound that carries server words.
std::string priceWriteMessage(const PriceWriteResult& written, const std::string& article, const std::string& path) {
  switch (written.result) {
    case PriceWrite::NotFound:
      // A NotFound with server words is reported as a failed write.
      if (!written.refusal.empty()) break;
      return article.empty() ? std::string("Bitte wählen Sie zuerst einen Artikel aus.")
                             : "Der Artikel \"" + article + "\" wurde in der Preisdatenbank nicht gefunden.";
    case PriceWrite::Failed: break;
    case PriceWrite::TimeTooLarge: return "Eine Montagezeit ist zu groß. Es wurde nichts übernommen.";
    case PriceWrite::TimeNegative: return "Eine Montagezeit kann nicht negativ sein. Es wurde nichts übernommen.";
    default: return "";
  }
  // The server's own words where it refused the record, else what keeps
  // the file from being written.
  const std::string file = resolvePath(nativePath(path));
  // The server's words name the file too: it is named once, above them.
  std::string cause;
  // Splits the server's words at each "\n" and drops empty lines and any line that is just the
  // resolved or given path, so that only the cause remains.
  for (size_t at = 0; at < written.refusal.size();) {
    size_t end = written.refusal.find('\n', at);
    if (end == std::string::npos) end = written.refusal.size();
    const std::string line = written.refusal.substr(at, end - at);
    if (!line.empty() && line != file && line != path) cause += (cause.empty() ? "" : "\n") + line;
    at = end + 1;
  }
  // Without server words, the message gives what the dao library reports about writing the file.
  if (cause.empty()) cause = dao::databaseWriteProblem(file);
  return "Die Preisdatenbank konnte nicht geschrieben werden:\n" + file + "\n" + cause +
         "\nDie eingegebenen Werte wurden nicht übernommen.";
}

}  // namespace kav::program
