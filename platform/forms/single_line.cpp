/*
 * Turns control characters into spaces, either in a text or in a line edit through a validator
 * that accepts every text once it has changed it, and finds the span an edit replaced.
 */
#include "platform/forms/single_line.h"

#include <QLineEdit>
#include <QValidator>

namespace kav::forms {
namespace {

class ControlCharactersToSpaces : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int& /*position*/) const override {
    replaceControlCharacters(text);
    return Acceptable;
  }
};

}  // namespace

void replaceControlCharacters(QString& text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
}

Edited editedPart(const QString& before, const QString& after) {
  qsizetype start = 0;
  while (start < after.size() && start < before.size() && after[start] == before[start]) ++start;
  qsizetype end = 0;
  // Subtracting start keeps the common end from overlapping the common start: "aa" to "aaa" gives
  // start 2, end 0, removed 0, added 1.
  while (end < after.size() - start && end < before.size() - start &&
         after[after.size() - 1 - end] == before[before.size() - 1 - end])
    ++end;
  return {static_cast<int>(start), static_cast<int>(before.size() - start - end),
          static_cast<int>(after.size() - start - end)};
}

// The edit is the validator's parent, so the validator is deleted with it.
void replaceControlCharactersIn(QLineEdit& edit) { edit.setValidator(new ControlCharactersToSpaces(&edit)); }

}  // namespace kav::forms
