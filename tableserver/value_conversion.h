#pragma once
// How the typed getters turn an Access field value into a 16-bit or 32-bit
// integer, a real or a text, and how the setters read printed numbers back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kav::dao {
struct ValueView;
}

namespace kav::tableserver {

// Integers keep their value; reals and currency amounts are cut toward
// zero; texts are read as a leading decimal integer; a number beyond 32 bits
// has no 32-bit reading and gives 0, as do dates and other kinds.
int32_t valueAsLong(const dao::ValueView& v);
// A real cut toward zero; a number beyond 32 bits has no 32-bit reading (0).
int32_t cutTowardZero(double v);
// The low 16 bits of the integer reading.
int16_t valueAsShort(const dao::ValueView& v);
// Integers (64-bit ones too), reals and currency amounts as they are; texts
// read as a leading real; dates and others 0.
double valueAsDouble(const dao::ValueView& v);
// A real rounded to single precision; beyond the largest single an infinity.
float singlePrecision(double v);
// A real column's value as text: the whole text as a number (an infinity
// too: "inf", "-Inf"), else its leading real.
double columnReal(std::string_view text);
// What a field of whole numbers holds, as the full build prints the number
// it reads: `text` itself where it is a whole number of 64 bits, else
// `number` in full where it is whole, with six decimals where it is not
// ("12.500000"; 4.9e-324 as "0.000000").
std::string wholeFieldText(std::string_view text, double number);
// The text form: "%d" for integers, "%10.2f" for reals, "1"/"0" for yes/no,
// currency and dates in the user's regional format, texts as they are.
std::string valueAsText(const dao::ValueView& v);

// The leading decimal integer of a text (blanks skipped, a sign allowed;
// 0 when there is none), as the C library's atol reads it; nullopt when the
// number is beyond 32 bits.
std::optional<int32_t> leadingLong(std::string_view text);
// The same in 64 bits: nullopt when the number is beyond them.
std::optional<int64_t> leadingWholeNumber(std::string_view text);
// Whether a text for a logical field says "true" by its first letter: "T",
// "Y" or "J", in either case.
bool saysTrue(std::string_view text);
// The leading real of a text with "." as decimal point, as atof reads it.
double leadingReal(std::string_view text);

// A date number as date and time in the user's regional format (the time
// left out at midnight, the date left out on day 0).
std::string dateTimeText(double oleDate);
// A text read whole as a date and time in the user's regional format, or as
// "YYYY-MM-DD HH:MM:SS" (see dao::dateFromText); nullopt when it is no date
// an automation date stands for.
std::optional<double> parseDateTime(std::string_view text);

}  // namespace kav::tableserver
