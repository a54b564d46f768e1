#include "program/lists/frame/price_rule.h"

#include <cmath>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_state.h"

namespace kav::walllists {

PriceReading readPriceCell(double number, std::string_view text) {
  if (!std::isfinite(number)) return {PriceCell::NotANumber, 0};
  if (std::fabs(number) > kLargestPrice) return {PriceCell::TooLarge, 0};
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {PriceCell::Empty, 0};
  // A text the database keeps as text in a price column is none of the
  // numbers it would have stored as a number ("12,50", "NaN").
  if (!wholeNumber(text)) return {PriceCell::NotANumber, 0};
  return {PriceCell::Number, number};
}

void refusePrice(const std::string& article, PriceCell cell) {
  std::string& refused = listState().RefusedPrice;
  if (!refused.empty() || cell == PriceCell::Number) return;
  const char* reason = cell == PriceCell::TooLarge ? " ist zu groß." : cell == PriceCell::Empty ? " ist leer." : " ist keine Zahl.";
  refused = "Der Preis des Artikels " + article + " in der Preisliste " + kav::nativePath(priceDatabaseFile()) + reason;
}

bool refuseListOnPrice(textdoc::Editor& doc, bool pricesPrinted) {
  ListState& s = listState();
  if (s.RefusedPrice.empty() || !pricesPrinted) return false;
  doc = textdoc::Editor();
  warn(s.RefusedPrice + " Die Liste wird nicht erstellt.");
  return true;
}

}  // namespace kav::walllists
