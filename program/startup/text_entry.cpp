/*
 * Checks a dialog text field's entry before it is kept. dateFormOf gives only the two GAEB header
 * date elements a date form. textFault tests the date first and the length second, and
 * tellTextFault shows the matching German message under the program's title.
 */
#include "program/startup/text_entry.h"

#include <QString>

#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {

namespace {

// The GAEB header dialog and the elements of its date: the wall lists' and
// the article lists'.
constexpr int32_t kGaebHeaderDialog = 80;
constexpr int32_t kGaebDateElements[] = {1818, 1038};

// This placeholder, like an empty text, is accepted as no date.
constexpr std::string_view kNoDate = "TT.MM.JJ";

// The two digits at `at`, or -1.
int twoDigits(std::string_view text, size_t at) {
  // The caller keeps at + 1 inside the text: isDate calls this only after checking that there are
  // exactly eight characters.
  const char tens = text[at], ones = text[at + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  return (tens - '0') * 10 + (ones - '0');
}

int daysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year by the rule of 400; the two-digit years map to 2000–2099.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Characters as the field counts them.
int lengthOf(const std::string& text) { return static_cast<int>(QString::fromStdString(text).size()); }

}  // namespace

DateForm dateFormOf(int32_t dialog, int32_t element) {
  if (dialog != kGaebHeaderDialog) return DateForm::None;
  for (int32_t date : kGaebDateElements) {
    if (element == date) return DateForm::DayMonthYear2;
  }
  return DateForm::None;
}

bool isDate(std::string_view text, DateForm form) {
  if (form != DateForm::DayMonthYear2 || text.size() != 8 || text[2] != '.' || text[5] != '.') return false;
  const int day = twoDigits(text, 0), month = twoDigits(text, 3), year = twoDigits(text, 6);
  // A -1 from twoDigits fails one of these tests, and this also rules out month 13 before kDays is
  // indexed.
  if (day < 1 || month < 1 || month > 12 || year < 0) return false;
  // "29.02.25" is refused because 2025 has 28 days in February; "29.02.24" passes.
  return day <= daysIn(month, 2000 + year);
}

TextFault textFault(const std::string& text, int maxLength, DateForm form) {
  // The date comes first, so "16.12.2026" gets the message about the date form even though it is
  // too long.
  if (form != DateForm::None && !text.empty() && text != kNoDate && !isDate(text, form)) return TextFault::NotADate;
  if (maxLength > 0 && lengthOf(text) > maxLength) return TextFault::TooLong;
  return TextFault::None;
}

void tellTextFault(TextFault fault, const std::string& text, int maxLength) {
  std::string message;
  switch (fault) {
    case TextFault::None: return;
    case TextFault::NotADate:
      message = "„" + text + "“ ist kein gültiges Datum. Bitte geben Sie das Datum in der Form TT.MM.JJ ein "
                "(zum Beispiel 16.12.26).";
      break;
    case TextFault::TooLong:
      message = "„" + text + "“ ist zu lang: Dieses Feld nimmt höchstens " + numberText(int64_t{maxLength}) +
                " Zeichen auf.";
      break;
  }
  ui::hostUi().message(message, app().MessageBoxTitle, ui::Icon::Information);
}

}  // namespace kav::program
