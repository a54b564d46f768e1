#pragma once
// The one rule for what a list bills, the same in every edition's lists: an
// article's price as a price list holds it, and the price settings (VAT,
// discount, hourly rate) as the user typed them. A price column holds
// numbers, so a cell that holds a text, no finite number or a number beyond
// the largest amount the lists print cannot be billed; nor can a setting
// that does not begin with a number, lies beyond that amount, is negative or
// is a discount above 100 %. The list that would bill it is not made, and
// the user is told which price or setting it is. A list that prints no
// prices never refuses one.

#include <string>
#include <string_view>

#include "program/lists/frame/limits.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

enum class PriceCell {
  Number,      // a finite number within kLargestPrice either way
  Empty,       // no value, or an empty text
  NotANumber,  // a text that is not wholly a number, or an infinity
  TooLarge,    // beyond kLargestPrice
};

struct PriceReading {
  PriceCell cell = PriceCell::Empty;
  double value = 0;  // 0 unless cell is Number
};

// The cell as the table server reads it: `number` by GetFieldDouble, `text`
// by GetFieldChar, trimmed (a number cell reads as its digits, a currency
// cell as the regional settings print its amount; a text cell reads as
// itself, by its leading number).
PriceReading readPriceCell(double number, std::string_view text);

// Notes why the list being built cannot be made, naming the article (its
// number, else its ID) and the current price list; the first refusal counts.
void refusePrice(const std::string& article, PriceCell cell);

// The price settings of the list being built (ListState), as the list bills
// them: the number the setting begins with, "," or "." its decimal point,
// blanks wherever they stand ("19", "19,5", "7.5", "19 %" is 19, "52 EUR"
// is 52); an empty setting reads 0. A setting that does not begin with a
// number ("neunzehn") or lies beyond kLargestPrice is refused like a price,
// naming the setting, and reads 0. So is one no bill can have: a negative
// setting, or a discount above 100 %; it reads as written. Each is read only
// where the list bills it: the hourly rate where labour is priced.
//
// The discount is the one the list applies, in every edition: a discount of
// exactly 100 % leaves every price as the price list holds it and reads 0,
// so that no document names a discount it did not apply.
double billedVatPercent();
double billedDiscountPercent();
double billedHourlyRate();

// After a list was built: when a price or setting was refused and
// `pricesPrinted`, the list is refused (list_refusal.h); true then.
bool refuseListOnPrice(textdoc::Editor& doc, bool pricesPrinted);

}  // namespace kav::walllists
