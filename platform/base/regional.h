#pragma once
// The user's regional settings: decimal and thousands separators, the short
// date picture and the currency symbol. One process-wide current object that
// the program takes from the system locale and tests pin (usually to de_DE).

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

struct CivilDate;

class RegionalSettings {
 public:
  std::string decimalSeparator = ".";
  std::string thousandsSeparator = ",";
  std::string shortDate = "dd.MM.yyyy";  // d, dd, M, MM, yy, yyyy and literal separators
  std::string currencySymbol = "EUR";

  static RegionalSettings germany();    // de_DE: "," "." "dd.MM.yyyy" "€"
  static RegionalSettings unitedStates();  // en_US: "." "," "M/d/yyyy" "$"
  // From the process's locale environment (LC_ALL, LC_NUMERIC, LANG).
  static RegionalSettings fromSystem();

  // The process's settings: from the system locale, unless the environment
  // variable KAV_REGIONAL names "de_DE" or "en_US", or setCurrent was called.
  static const RegionalSettings& current();
  static void setCurrent(const RegionalSettings& settings);

  // `decimals` places, halves rounded away from zero; grouped with the
  // thousands separator when `grouping` is set.
  std::string formatFixed(double value, int decimals, bool grouping = false) const;
  // A numeric picture such as "#,###,##0.00", "0.00", "0", "#,##0.000":
  // decimals = digits after ".", grouping when "," appears before it,
  // at least as many integer digits as "0"s before it.
  std::string format(double value, std::string_view picture) const;
  // The shortest text for a number, with the regional decimal separator
  // (what a conversion of a number to text gives).
  std::string toText(double value) const;
  // A number written with the regional separators; blanks around it allowed.
  // nullopt when the text is not a number.
  std::optional<double> parseNumber(std::string_view text) const;

  std::string formatDate(const CivilDate& date) const;
  // A date in the order of the short date picture, any separators; nullopt
  // when no automation date stands for it (a day its month lacks, a year
  // before 100).
  std::optional<CivilDate> parseDate(std::string_view text) const;
  // The same, followed by a time of day ("31.12.2026 14:30", "31.12.2026
  // 14:30:05"); blanks around both allowed.
  std::optional<CivilDate> parseDateTime(std::string_view text) const;
};

// A calendar date and time of day.
struct CivilDate {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const CivilDate&) const = default;
};

// "14:30" or "14:30:05" (one or two digits each, blanks around it allowed)
// into the time of `date`; a blank text is midnight. False when it is no time
// of day.
bool parseTimeOfDay(std::string_view text, CivilDate* date);

// Automation dates are days since 30.12.1899 with the time as the fraction.
double toOleDate(const CivilDate& date);
// Whether a calendar date stands for the number: 1.1.100 to 31.12.9999, and a
// number at all. Any other number gives the epoch's date.
bool isOleDate(double oleDate);
// Whether a number stands for the date: 1.1.100 to 31.12.9999, a day its
// month has, a time of day.
bool isOleDate(const CivilDate& date);
CivilDate fromOleDate(double oleDate);

}  // namespace kav
KAV_EXPORTS_END
