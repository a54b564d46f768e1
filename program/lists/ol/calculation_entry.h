#pragma once
// The three rows of one article in the calculation (quantity and unit; text,
// unit price and material; article number, hours and labour), shared by the
// wall blocks and the project's single articles, and the money texts of the
// calculation (amount, blank, currency).

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;

struct CalculationArticle {
  int32_t id = 0;
  double quantity = 0;  // the quantity that is priced
  std::string shownQuantity, unit, name, number;  // name and number as found (the list is refused otherwise)
  int32_t packing = 1;          // hours are counted for quantity x packing
  bool dashForNoPrice = false;  // a price of 0 shows "-,--" rather than 0,00
};

struct CalculationAmounts {
  double material = 0;
  double hours = 0;   // total hours, 0 without an assembly time
  double labour = 0;  // labour cost when it is printed, else 0
  bool labourPrinted = false;
};

struct CalculationFlags {
  bool prices = false;       // prices are printed
  bool noLabourPrice = false;  // print option 1180
  std::string currency;      // the main window's "Waehrung", behind every amount of the block
  static CalculationFlags read();
};

// Writes the article from `row` (three rows inserted below its first) and
// leaves `row` behind them.
CalculationAmounts calculationEntry(TenderTable& t, int32_t& row, const CalculationArticle& a,
                                    const CalculationFlags& flags);

std::string moneyText(double value);  // "#,###,##0.00", blank, currency
std::string dashPrice();              // "-,--", blank, currency
// As above, with the currency read before.
std::string moneyText(double value, const std::string& currency);
std::string dashPrice(const std::string& currency);

}  // namespace kav::walllists
