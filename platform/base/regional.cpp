/*
 * Holds the user's number and date conventions, converts numbers and dates to and from text by
 * them, and converts between civil dates and OLE automation day numbers. One settings object lives
 * in a process-wide slot. current() fills the slot on first use, from KAV_REGIONAL or the system
 * locale; setCurrent replaces it. Formatting rounds through roundHalfAwayFromZero, writes with
 * fixedNumberText and then swaps in the separators. Parsing strips the user's separators into
 * C-locale text for wholeNumber. Dates convert through day counts from 1970, shifted by the day
 * count of the epoch 30.12.1899.
 */
#include "platform/base/regional.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <memory>

#include "platform/base/numbers.h"
#include "platform/base/system_locale.h"

namespace kav {
namespace {

// A function-local static, created on first use; it holds null until current() or setCurrent fills
// it.
std::unique_ptr<RegionalSettings>& currentSlot() {
  static std::unique_ptr<RegionalSettings> slot;
  return slot;
}

// Puts the separator before each block of three digits counted from the right: "1234567" with "."
// gives "1.234.567". Expects digits only, with no sign.
std::string group(const std::string& digits, const std::string& separator) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[i];
    int left = n - i - 1;
    if (left > 0 && left % 3 == 0) out += separator;
  }
  return out;
}

// Converts a strftime date format ("%d.%m.%Y") to our picture ("dd.MM.yyyy").
std::string pictureFromStrftime(const std::string& f) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] == '%' && i + 1 < f.size()) {
      char c = f[++i];
      // %e, the day padded with a blank, maps to dd as well; conversions not listed, such as %b,
      // are dropped together with their percent sign, and a lone trailing % is copied.
      if (c == 'd' || c == 'e') out += "dd";
      else if (c == 'm') out += "MM";
      else if (c == 'Y') out += "yyyy";
      else if (c == 'y') out += "yy";
      else if (c == 'D') out += "MM/dd/yy";
      else if (c == 'F') out += "yyyy-MM-dd";
    } else {
      out += f[i];
    }
  }
  return out;
}

// Days from 1.1.1970 for a proleptic Gregorian date.
long daysFromCivil(int y, int m, int d) {
  // The year is counted from 1 March, so the leap day falls at its end; January and February
  // belong to the year before, which is why y is lowered for them.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// The inverse of daysFromCivil, on the same March-based years and 400-year eras.
void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long yy = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// The epoch's day count from 1970 (-25569); adding it turns an OLE day number into a day count for
// civilFromDays, and subtracting it does the reverse.
const long kOleEpochDays = daysFromCivil(1899, 12, 30);
constexpr double kFirstOleDate = -657434.0;  // 1.1.100
constexpr double kLastOleDay = 2958465.0;    // 31.12.9999

}  // namespace

RegionalSettings RegionalSettings::germany() {
  RegionalSettings r;
  r.decimalSeparator = ",";
  r.thousandsSeparator = ".";
  r.shortDate = "dd.MM.yyyy";
  r.currencySymbol = "€";
  return r;
}

RegionalSettings RegionalSettings::unitedStates() {
  RegionalSettings r;
  r.decimalSeparator = ".";
  r.thousandsSeparator = ",";
  r.shortDate = "M/d/yyyy";
  r.currencySymbol = "$";
  return r;
}

RegionalSettings RegionalSettings::fromSystem() {
  RegionalSettings r;
  // An empty name takes the locale from the environment; the locale is owned here and freed below,
  // and the failure branch has nothing to free.
  locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) {
    // A locale the C library has not been given (not generated): the
    // program still writes numbers as the user's language does.
    const std::string name = environmentLocaleName();
    if (name.starts_with("de_DE")) return germany();
    if (name.starts_with("en_US")) return unitedStates();
    return r;
  }
  const char* radix = nl_langinfo_l(RADIXCHAR, loc);
  const char* thousands = nl_langinfo_l(THOUSEP, loc);
  const char* dateFormat = nl_langinfo_l(D_FMT, loc);
  const char* currency = nl_langinfo_l(CRNCYSTR, loc);
  // Empty answers leave the default members unchanged.
  if (radix && *radix) r.decimalSeparator = radix;
  if (thousands && *thousands) r.thousandsSeparator = thousands;
  else r.thousandsSeparator = r.decimalSeparator == "," ? "." : ",";
  if (dateFormat && *dateFormat) r.shortDate = pictureFromStrftime(dateFormat);
  // CRNCYSTR's first character tells where the symbol stands ("-" before, "+" after, "." in place
  // of the radix); only the symbol after it is kept.
  if (currency && *currency) r.currencySymbol = (*currency == '-' || *currency == '+' || *currency == '.') ? currency + 1 : currency;
  freelocale(loc);
  return r;
}

// The first call decides and caches the settings. Later calls return the same object until
// setCurrent replaces it, which destroys the object that earlier references point to.
const RegionalSettings& RegionalSettings::current() {
  auto& slot = currentSlot();
  if (!slot) {
    // KAV_REGIONAL pins the settings (tests and scripts use "de_DE").
    const char* pinned = std::getenv("KAV_REGIONAL");
    std::string name = pinned ? pinned : "";
    if (name == "de_DE") slot = std::make_unique<RegionalSettings>(germany());
    else if (name == "en_US") slot = std::make_unique<RegionalSettings>(unitedStates());
    else slot = std::make_unique<RegionalSettings>(fromSystem());
  }
  return *slot;
}

void RegionalSettings::setCurrent(const RegionalSettings& settings) {
  currentSlot() = std::make_unique<RegionalSettings>(settings);
}

std::string RegionalSettings::formatFixed(double value, int decimals, bool grouping) const {
  if (decimals < 0) decimals = 0;
  // Rounding comes first, so fixedNumberText writes digits that are already rounded: 2.675 at 2
  // places becomes 2.68 here, where the nearest double alone would give 2.67.
  double rounded = roundHalfAwayFromZero(value, decimals);
  const std::string text = fixedNumberText(std::fabs(rounded), decimals);
  std::string intPart = text, fracPart;
  size_t dot = text.find('.');
  if (dot != std::string::npos) {
    intPart = text.substr(0, dot);
    fracPart = text.substr(dot + 1);
  }
  bool negative = rounded < 0 && (rounded != 0.0);
  // A minus sign is written only when a nonzero digit shows: -0.001 at 2 places writes "0,00"
  // under the German settings.
  bool allZero = text.find_first_not_of("0.") == std::string::npos;
  std::string out = (negative && !allZero) ? "-" : "";
  out += grouping ? group(intPart, thousandsSeparator) : intPart;
  if (!fracPart.empty()) out += decimalSeparator + fracPart;
  return out;
}

// The picture is read loosely. Each 0 or # after the first "." is one decimal place; a "," before
// it turns grouping on; each 0 before it is a minimum integer digit; other characters are ignored.
// "#,##0.00" with 1234.5 under the German settings gives "1.234,50".
std::string RegionalSettings::format(double value, std::string_view picture) const {
  size_t dot = picture.find('.');
  std::string_view intPic = picture.substr(0, dot);
  int decimals = 0;
  if (dot != std::string_view::npos) {
    for (char c : picture.substr(dot + 1))
      if (c == '0' || c == '#') ++decimals;
  }
  bool grouping = intPic.find(',') != std::string_view::npos;
  int minDigits = 0;
  for (char c : intPic)
    if (c == '0') ++minDigits;
  std::string text = formatFixed(value, decimals, false);
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  // formatFixed wrote this object's decimalSeparator with grouping off, so the first match is the
  // decimal point.
  size_t sep = text.find(decimalSeparator);
  std::string intPart = sep == std::string::npos ? text : text.substr(0, sep);
  std::string rest = sep == std::string::npos ? "" : text.substr(sep);
  // With no 0 in the integer picture, a zero integer part disappears: "#.##" turns 0.5 into ",50"
  // under the German settings.
  if (intPart == "0" && minDigits == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < minDigits) intPart.insert(0, "0");
  if (grouping) intPart = group(intPart, thousandsSeparator);
  return (negative ? "-" : "") + intPart + rest;
}

// Uses numberText's default of 15 significant digits; zero, -0.0 included, is written "0"
// directly.
std::string RegionalSettings::toText(double value) const {
  if (value == 0.0) return "0";
  std::string text = numberText(value);
  // A large or small number has an exponent; written as the automation layer does ("1E+20").
  size_t e = text.find('e');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
    // The exponent is rewritten with an upper-case E, an explicit sign and at least two digits:
    // "1e+20" becomes "1E+20".
    int ex = std::atoi(exponent.c_str());
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", ex < 0 ? '-' : '+', std::abs(ex));
    text = mantissa + eb;
  }
  size_t dot = text.find('.');
  // Only the first "." is replaced, since the mantissa holds at most one.
  if (dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
  return text;
}

// Blanks around the text are ignored. The decimal separator is tried before the thousands
// separator, so if both are the same text the first one counts as the decimal point.
std::optional<double> RegionalSettings::parseNumber(std::string_view text) const {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::string_view t = text.substr(b, e - b);
  if (t.empty()) return std::nullopt;
  std::string plain;
  bool seenDecimal = false, seenDigit = false, seenExponent = false;
  size_t i = 0;
  if (t[0] == '+' || t[0] == '-') plain += t[i++];
  while (i < t.size()) {
    char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      plain += c;
      seenDigit = true;
      ++i;
    } else if (!seenDecimal && !seenExponent && t.substr(i, decimalSeparator.size()) == decimalSeparator) {
      plain += '.';
      seenDecimal = true;
      i += decimalSeparator.size();
    } else if (!seenDecimal && !seenExponent && !thousandsSeparator.empty() &&
               t.substr(i, thousandsSeparator.size()) == thousandsSeparator && seenDigit) {
      // A thousands separator is skipped only after a digit and before any decimal point or
      // exponent, and its spacing is not checked: "1.2.34" reads 1234 under the German settings.
      i += thousandsSeparator.size();
    } else if ((c == 'e' || c == 'E') && seenDigit && !seenExponent) {
      plain += 'e';
      seenExponent = true;
      ++i;
      if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
      // An exponent needs a digit right after the e and its sign, so "1e" and "1e+" are refused.
      if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!seenDigit) return std::nullopt;
  // wholeNumber reads the rebuilt C-locale text and refuses numbers beyond a double's range.
  return wholeNumber(plain);
}

// Each run of one picture letter is one field: d and M write two digits when doubled and one
// otherwise, y written three or more times gives four digits and otherwise the last two, and other
// characters are copied as they stand. "M/d/yyyy" writes day 5 of month 3 as "3/5/" and then the
// four-digit year.
std::string RegionalSettings::formatDate(const CivilDate& date) const {
  std::string out;
  const std::string& p = shortDate;
  for (size_t i = 0; i < p.size();) {
    char c = p[i];
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    char b[16];
    if (c == 'd') {
      std::snprintf(b, sizeof b, n >= 2 ? "%02d" : "%d", date.day);
      out += b;
    } else if (c == 'M') {
      std::snprintf(b, sizeof b, n >= 2 ? "%02d" : "%d", date.month);
      out += b;
    } else if (c == 'y') {
      if (n >= 3) std::snprintf(b, sizeof b, "%04d", date.year);
      else std::snprintf(b, sizeof b, "%02d", date.year % 100);
      out += b;
    } else {
      out.append(n, c);
    }
    i += n;
  }
  return out;
}

// Reads up to three runs of digits, each at most four long, skips any other non-blank characters
// between them and stops at a blank. The runs fill d, M and y in the order they first appear in
// the picture.
std::optional<CivilDate> RegionalSettings::parseDate(std::string_view text) const {
  // Numbers in the order of the picture's d, M and y fields, any separators.
  std::string order;
  for (char c : shortDate)
    if ((c == 'd' || c == 'M' || c == 'y') && (order.empty() || order.back() != c)) order += c;
  int values[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int field = 0;
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (i < text.size() && field < 3) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      values[field] = values[field] * 10 + (text[i] - '0');
      ++digits[field];
      if (digits[field] > 4) return std::nullopt;
      ++i;
      if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) ++field;
    } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
      break;
    } else {
      ++i;
    }
  }
  // Fewer than three runs fails, as does a picture that lacks one of the three letters; text after
  // the third run is not looked at.
  if (field < 3 || order.size() != 3) return std::nullopt;
  CivilDate d;
  for (int k = 0; k < 3; ++k) {
    if (order[k] == 'd') d.day = values[k];
    if (order[k] == 'M') d.month = values[k];
    if (order[k] == 'y') {
      d.year = values[k];
      // Years of one or two digits below 30 land in the 2000s, the others in the 1900s: "29" reads
      // 2029 and "30" reads 1930.
      if (digits[k] <= 2) d.year += d.year < 30 ? 2000 : 1900;
    }
  }
  // Checks the year range 100 to 9999 and each month's day count, so day 31 in month 2 fails.
  if (!isOleDate(d)) return std::nullopt;
  return d;
}

std::optional<CivilDate> RegionalSettings::parseDateTime(std::string_view text) const {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return std::nullopt;
  text = text.substr(begin);
  // The date ends at the first blank after the leading ones; everything after it must be a time
  // that parseTimeOfDay accepts, or blanks.
  const size_t space = std::min(text.find(' '), text.size());
  std::optional<CivilDate> d = parseDate(text.substr(0, space));
  if (!d || !parseTimeOfDay(text.substr(space), &*d)) return std::nullopt;
  return d;
}

// Blank text sets midnight. Otherwise the text needs two or three colon-separated fields of one or
// two digits: "9:05" and "09:05:30" pass, "9" and "9:5:3:1" fail, as do hours above 23 and minutes
// or seconds above 59. The date is changed only on success.
bool parseTimeOfDay(std::string_view text, CivilDate* date) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) {
    date->hour = date->minute = date->second = 0;
    return true;
  }
  text = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
  int parts[3] = {0, 0, 0};
  size_t count = 0, i = 0;
  while (count < 3) {
    const size_t start = i;
    // Up to three digits are read, so that a three-digit field is noticed and refused.
    while (i < text.size() && i - start < 3 && std::isdigit(static_cast<unsigned char>(text[i])))
      parts[count] = parts[count] * 10 + (text[i++] - '0');
    if (i == start || i - start > 2) return false;
    ++count;
    if (i == text.size()) break;
    if (text[i++] != ':') return false;
  }
  if (count < 2 || i != text.size()) return false;
  CivilDate timed = *date;
  timed.hour = parts[0];
  timed.minute = parts[1];
  timed.second = parts[2];
  if (timed.hour > 23 || timed.minute > 59 || timed.second > 59) return false;
  *date = timed;
  return true;
}

double toOleDate(const CivilDate& date) {
  double days = static_cast<double>(daysFromCivil(date.year, date.month, date.day) - kOleEpochDays);
  // The time of day as a share of 86400 seconds: 12:00 gives 0.5, so noon on the day before the
  // epoch is -1.5.
  double fraction = (date.hour * 3600 + date.minute * 60 + date.second) / 86400.0;
  // Before the epoch the fraction counts away from zero, as automation dates do.
  return days < 0 ? days - fraction : days + fraction;
}

bool isOleDate(double oleDate) {
  // Before the first day, the fraction counts the time of that day itself.
  return oleDate > kFirstOleDate - 1 && oleDate < kLastOleDay + 1;
}

bool isOleDate(const CivilDate& d) {
  // February is allowed 29 days here; the leap rule below refuses day 29 in common years.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.year < 100 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1])
    return false;
  const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  if (d.month == 2 && d.day == 29 && !leap) return false;
  return d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 && d.second >= 0 && d.second < 60;
}

// Values outside the range give a default CivilDate. The fraction's sign is dropped because
// toOleDate counts time away from zero before the epoch.
CivilDate fromOleDate(double oleDate) {
  if (!isOleDate(oleDate)) return CivilDate{};
  double whole = std::trunc(oleDate);
  double fraction = std::fabs(oleDate - whole);
  long seconds = std::lround(fraction * 86400.0);
  // Rounding to whole seconds can reach 86400, as with a fraction of 0.999999999; that becomes
  // midnight of the next day away from zero.
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += oleDate < 0 ? -1 : 1;
  }
  CivilDate d;
  civilFromDays(static_cast<long>(whole) + kOleEpochDays, d.year, d.month, d.day);
  d.hour = static_cast<int>(seconds / 3600);
  d.minute = static_cast<int>((seconds / 60) % 60);
  d.second = static_cast<int>(seconds % 60);
  return d;
}

}  // namespace kav
