#pragma once
// A single-line field keeps no control characters: those that pasting or
// dropping brings in (the tab between two spreadsheet cells), or a text set
// from code, become spaces.

class QLineEdit;
class QString;

namespace kav::forms {

void replaceControlCharactersIn(QLineEdit& edit);
// The same for a text: every control character becomes a space.
void replaceControlCharacters(QString& text);

// What an edit changed of `before` to make `after`: the part between their
// common start and their common end, `removed` characters of `before` that
// `added` characters of `after` took the place of, from `start`.
struct Edited {
  int start = 0;
  int removed = 0;
  int added = 0;
};
Edited editedPart(const QString& before, const QString& after);

}  // namespace kav::forms
