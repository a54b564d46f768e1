#pragma once
// The one rule for an article's price as a price list holds it, the same in
// every edition's lists: a price column holds numbers, so a cell that holds
// a text, no finite number or a number beyond the largest amount the lists
// print cannot be billed. The list that would bill it is not made, and the
// user is told which article of which price list it is. A list that prints
// no prices never refuses one.

#include <string>
#include <string_view>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// The largest unit price, either way, that the lists bill.
constexpr double kLargestPrice = 99999999.99;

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
// by GetFieldChar, trimmed (a number cell reads as its digits; a text cell
// reads as itself, by its leading number).
PriceReading readPriceCell(double number, std::string_view text);

// Notes why the list being built cannot be made, naming the article (its
// number, else its ID) and the current price list; the first refusal counts.
void refusePrice(const std::string& article, PriceCell cell);

// After a list was built: when a price was refused and `pricesPrinted`, the
// document is emptied and the user told; true then.
bool refuseListOnPrice(textdoc::Editor& doc, bool pricesPrinted);

}  // namespace kav::walllists
