#pragma once
// A single-line field keeps no control characters: those that pasting or
// dropping brings in (the tab between two spreadsheet cells), or a text set
// from code, become spaces.

class QLineEdit;

namespace kav::forms {

void replaceControlCharactersIn(QLineEdit& edit);

}  // namespace kav::forms
