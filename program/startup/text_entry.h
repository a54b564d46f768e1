#pragma once
// A text the user entered into a text field of a dialog, checked as the
// field keeps it: no longer than the field's length, and in a date field a
// date that exists, in the field's form. What a field cannot keep is
// refused whole and told, never cut to what fits.

#include <cstdint>
#include <string>
#include <string_view>

namespace kav::program {

// The form a date field takes its date in.
enum class DateForm {
  None,  // no date field
  // "TT.MM.JJ": day, month and year with two digits each (20JJ), eight
  // characters, the width of a GAEB bill's date. The text "TT.MM.JJ"
  // itself and an empty text stand for no date (the bill takes the day of
  // its export).
  DayMonthYear2,
};

// The date form of element `element` of dialog `dialog`: the GAEB header's
// date, which the exports write into the bill as it is, takes "TT.MM.JJ".
DateForm dateFormOf(int32_t dialog, int32_t element);

// Whether `text` is a date that exists in form `form` ("31.02.26" is none).
bool isDate(std::string_view text, DateForm form);

enum class TextFault { None, TooLong, NotADate };

// What refuses `text` in a field of `maxLength` characters (0: any length)
// and date form `form`. A date field tells a date in the wrong form as no
// date, also when it is too long: its message names the form.
TextFault textFault(const std::string& text, int maxLength, DateForm form);

// Tells the user why `text`, as the user typed it, is refused (a message
// box under MessageBoxTitle): „16.12.2026“ is no date in the form TT.MM.JJ,
// „…“ is longer than the field's `maxLength` characters.
void tellTextFault(TextFault fault, const std::string& text, int maxLength);

}  // namespace kav::program
