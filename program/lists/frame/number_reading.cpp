/*
 * Reads numbers typed as text for the lists and turns each failure into a MissingWhy instead of a
 * value. Each reader first trims blanks and tabs with trimmedNumber and tests the written text
 * with readsAsThousands. readPieces builds on readQuantity, and readWholeFrom1 first strips zero
 * decimals. storedNumberText stands apart: it only chooses how a refusal quotes a served database
 * cell.
 */
#include "program/lists/frame/number_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"

namespace kav::walllists {

namespace {

// A whole number's digits where it is written with zero decimals ("2,0",
// "2.00"); any other text as it stands.
std::string_view withoutZeroDecimals(std::string_view text) {
  // Returns the text unchanged in four cases: there is no mark, the mark leads (",5"), the mark
  // ends it ("2,"), or anything but zeros follows it, a second mark included. So "2,05" and
  // "2.0.0" stay as they are.
  const std::size_t mark = text.find_first_of(",.");
  if (mark == std::string_view::npos || mark == 0 || mark + 1 == text.size() ||
      text.find_first_not_of('0', mark + 1) != std::string_view::npos)
    return text;
  return text.substr(0, mark);
}

}  // namespace

std::string_view trimmedNumber(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  // An all-blank text gives an empty view, which the readers report as Empty.
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool readsAsThousands(std::string_view written) {
  // Only the first point counts. "1.000" and "12.000" read as thousands; "0.000" and ".000" do
  // not, because nothing before the point differs from 0.
  const std::size_t point = written.find('.');
  return point != std::string_view::npos && written.size() - point == 4 &&
         written.find_first_not_of('0', point + 1) == std::string_view::npos &&
         written.substr(0, point).find_first_not_of('0') != std::string_view::npos;
}

std::variant<int64_t, MissingWhy> readWholeFrom1(std::string_view text, int64_t largest) {
  const std::string_view written = trimmedNumber(text);
  if (written.empty()) return MissingWhy::Empty;
  const std::string_view digits = withoutZeroDecimals(written);
  int64_t value = 0;
  // from_chars accepts a leading minus, so the checks below reject a minus and any unread tail:
  // "-5" and "5x" give NotACount.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  const bool whole = error == std::errc() && end == digits.data() + digits.size() && digits.front() != '-' &&
                     digits.front() != '+';
  // Digits beyond int64 give result_out_of_range and fall through to TooLarge rather than
  // NotACount.
  if (!whole && error != std::errc::result_out_of_range) return MissingWhy::NotACount;
  if (!whole || value > largest) return MissingWhy::TooLarge;
  // Zero ("0", "0,00") is no count.
  if (value < 1) return MissingWhy::NotACount;
  // This is checked on the written text after the value: "3.000" strips to 3 and is refused here.
  if (readsAsThousands(written)) return MissingWhy::TwoReadings;
  return value;
}

std::variant<double, MissingWhy> readQuantity(std::string_view text, double largest) {
  const std::string_view written = trimmedNumber(text);
  std::string pointed(written);
  if (pointed.empty()) return MissingWhy::Empty;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  // Digits with at most one decimal point: no sign, no exponent.
  const bool plain = std::all_of(pointed.begin(), pointed.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }) &&
                     std::count(pointed.begin(), pointed.end(), '.') <= 1 && pointed != ".";
  // A minus makes the text not plain. wholeNumber then sets a negative number ("-2,5") apart from
  // any other text.
  if (!plain) {
    const std::optional<double> number = wholeNumber(pointed);
    return number && *number < 0 ? MissingWhy::Negative : MissingWhy::NotANumber;
  }
  // The written text still has its comma, so "3,000" reads as 3 and only "3.000" is refused.
  if (readsAsThousands(written)) return MissingWhy::TwoReadings;
  const double value = kav::leadingNumber(pointed).value;
  // An infinite value is TooLarge, like one above largest.
  if (!std::isfinite(value) || value > largest) return MissingWhy::TooLarge;
  return value;
}

std::variant<int64_t, MissingWhy> readPieces(std::string_view text, double largest) {
  const std::variant<double, MissingWhy> read = readQuantity(text, largest);
  if (const MissingWhy* why = std::get_if<MissingWhy>(&read)) return *why;
  const double value = std::get<double>(read);
  // "2,5" pieces is NotWhole and "2,0" is 2. Because largest bounds the value, the cast stays
  // within int64.
  if (value != std::floor(value)) return MissingWhy::NotWhole;
  return static_cast<int64_t>(value);
}

std::string storedNumberText(const std::string& served, double real) {
  const std::size_t point = served.find('.');
  // Only a text with a point that wholeNumber reads is requoted; "12" or "abc" is quoted as
  // served.
  if (point == std::string::npos || !wholeNumber(served) || !std::isfinite(real)) return served;
  const int decimals = static_cast<int>(served.size() - point - 1);
  // The served text stands unless printing real with as many decimals as it has reproduces it
  // exactly. For example, "2.50" is 2.5 at two decimals, and then the regional settings print real
  // instead.
  if (fixedNumberText(real, decimals) != served) return served;
  return RegionalSettings::current().toText(real);
}

}  // namespace kav::walllists
