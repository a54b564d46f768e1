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

void replaceControlCharactersIn(QLineEdit& edit) { edit.setValidator(new ControlCharactersToSpaces(&edit)); }

}  // namespace kav::forms
