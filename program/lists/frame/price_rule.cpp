#include "program/lists/frame/price_rule.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {

constexpr double kWholePrice = 100;  // percent

const char* reasonOf(PriceCell cell) {
  return cell == PriceCell::TooLarge ? " ist zu groß." : cell == PriceCell::Empty ? " ist leer." : " ist keine Zahl.";
}

// A setting as typed, read by its leading number as every list reads it:
// blanks, tabs and line feeds count for nothing, "," is the decimal point as
// "." is, and an optional sign and digits with at most one point make the
// number; what follows them ("19 %", "52 EUR") is no part of it. A setting
// whose text does not begin with a number is no number.
PriceReading readSetting(std::string_view text) {
  if (text.find_first_not_of(" \t\n") == std::string_view::npos) return {PriceCell::Empty, 0};
  std::string pointed(text);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  const std::string number = leadingNumberText(pointed);
  if (number.find_first_of("0123456789") == std::string::npos) return {PriceCell::NotANumber, 0};
  // Digits past a double's range read as an infinity.
  const double value = kav::leadingNumber(number).value;
  if (!std::isfinite(value) || std::fabs(value) > kLargestPrice) return {PriceCell::TooLarge, 0};
  return {PriceCell::Number, value};
}

// A setting no bill can have is refused as one that is no number: a negative
// one, or a share of the price (the discount) above 100 %.
double billedSetting(const std::string& text, const char* name, bool shareOfThePrice = false) {
  const PriceReading reading = readSetting(text);
  if (reading.cell == PriceCell::NotANumber || reading.cell == PriceCell::TooLarge)
    noteRefusal(name + std::string(reasonOf(reading.cell)));
  else if (reading.value < 0)
    noteRefusal(name + std::string(" ist negativ."));
  else if (shareOfThePrice && reading.value > kWholePrice)
    noteRefusal(name + std::string(" ist größer als 100 %."));
  return reading.value;
}

}  // namespace

PriceReading readPriceCell(double number, std::string_view text) {
  if (!std::isfinite(number)) return {PriceCell::NotANumber, 0};
  if (std::fabs(number) > kLargestPrice) return {PriceCell::TooLarge, 0};
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {PriceCell::Empty, 0};
  // A text the database keeps as text in a price column is none of the
  // numbers it would have stored as a number ("12,50", "NaN"). A currency
  // column's amount reads as the regional settings print it ("12,5").
  if (!wholeNumber(text) && text != RegionalSettings::current().toText(number)) return {PriceCell::NotANumber, 0};
  return {PriceCell::Number, number};
}

void refusePrice(const std::string& article, PriceCell cell) {
  if (cell == PriceCell::Number) return;
  noteRefusal("Der Preis des Artikels " + article + " in der Preisliste " + kav::nativePath(priceDatabaseFile()) +
              reasonOf(cell));
}

double billedVatPercent() { return billedSetting(listState().VatPercent, "Die Mehrwertsteuer"); }
double billedDiscountPercent() {
  const double discount = billedSetting(listState().DiscountPercent, "Der Rabatt", true);
  return discount == kWholePrice ? 0 : discount;
}
double billedHourlyRate() { return billedSetting(listState().HourlyRate, "Der Stundensatz"); }

bool refuseListOnPrice(textdoc::Editor& doc, bool pricesPrinted) {
  if (notedRefusal().empty() || !pricesPrinted) return false;
  refuseList(doc, notedRefusal());
  return true;
}

}  // namespace kav::walllists
