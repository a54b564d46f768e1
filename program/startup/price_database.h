#pragma once
// The current price database (table Preise): its path, its products as the
// product grids list them, and the write-back of one article's unit price
// and assembly times. The price editor and the product grid of dialog 40
// share these.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kav::controls {
class FlexGrid;
}

namespace kav::program {

// PriceDatabaseFolder + the name + ".mdb": the name is the caption of
// element 1167 of dialog 92 when the container holds that dialog and the
// caption is not empty, else PriceDatabaseName.
std::string currentPriceDatabasePath();

// Why the price list `path` cannot be read, for the user: one sentence naming
// the price list, and its journal where that stands in the way, followed by
// where the user chooses another price list. Nothing is opened.
std::string unreadablePriceListMessage(const std::string& path);
// That message when the table Preise of `path` cannot be opened; "" when it
// can.
std::string priceListProblem(const std::string& path);
// After a project was opened: tells the user at once when the price list it
// names (currentPriceDatabasePath) cannot be read; true then.
bool tellUnreadablePriceList();

// The products (ProduktID not 0, in ID order): per product the text of each
// named column ("" for an empty name). Empty when the database cannot be read.
struct PriceListing {
  std::vector<std::vector<std::string>> rows;
  std::string currency;  // Waehrung of the first product
};
PriceListing readProducts(const std::string& path, const std::vector<std::string>& columns);

// Fills a product grid for `dialog` from the grid definition in table Grid
// and the products of `path`: column
// 0 numbers the rows, the others show the columns their RefCol names.
// Without products the grid stays disabled and says so. False when the grid
// definition could not be laid out (the grid stays hidden).
struct ProductGridFill {
  bool laid = false;
  int products = 0;
  std::string currency;
};
ProductGridFill fillProductGrid(controls::FlexGrid& g, int32_t dialog, const std::string& path);

// New values for one article; an empty value leaves its column alone. The
// times are the numbers as entered; they are stored rounded to whole minutes.
struct PriceEntry {
  std::optional<double> unitPrice;        // EPreisinEuro
  std::optional<double> timeWithout;      // ZeitoB, minutes
  std::optional<double> timeForPlanking;  // ZeitmB, minutes
  bool empty() const { return !unitPrice && !timeWithout && !timeForPlanking; }
};

enum class PriceWrite { Written, NothingEntered, NotFound, TimeTooLarge, TimeNegative, Failed };

// When ZeitGesamt is set to ZeitoB + ZeitmB of the row: after any value
// written (the product grid), or only after a time (the price editor, where a
// manufacturer's total that is not the sum of the two survives a new price).
enum class TotalRecount { AfterAnyValue, AfterATime };

// What a write of one article's values came to: the result, and where the
// table server refused the record (or could not read it), its words for
// why, which it then does not show itself.
struct PriceWriteResult {
  PriceWrite result = PriceWrite::Written;
  std::string refusal;
};

// Writes the entry into the row whose Artikelnummer is exactly `article`,
// then sets ZeitGesamt as `recount` says: one record written, all of its
// values or none. Nothing is written when a time, or the total of the row's
// two times, would not fit the columns' 32 bits, or when a time is negative.
PriceWriteResult writeProductPrice(const std::string& path, const std::string& article, const PriceEntry& entry,
                                   TotalRecount recount = TotalRecount::AfterAnyValue);

// The one message that tells the user why nothing was written ("" for
// Written and NothingEntered).
std::string priceWriteMessage(const PriceWriteResult& written, const std::string& article, const std::string& path);

}  // namespace kav::program
