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

}  // namespace kav::forms
