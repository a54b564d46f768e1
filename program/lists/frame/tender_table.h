#pragma once
// What the tender's block renderers share: the document, the number of the
// template's list table, and the window's services during a build.

#include <cstdint>
#include <functional>
#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// The window's services that a build uses; each may be left empty.
struct BuildHost {
  // Lets the window's pending events run (it repaints); false when one of
  // them closed the window.
  std::function<bool()> processEvents;
  std::function<void(bool visible)> showProgress;
  std::function<void(int value)> setProgress;
};

struct TenderTable {
  textdoc::Editor& doc;
  const BuildHost& host;
  int table = 0;  // the first marked table of the template

  TenderTable(textdoc::Editor& editor, const BuildHost& buildHost);
  void caretTo(int row, int column);
  void setCell(int row, int column, const std::string& text);
  void setWidth(int row, int column, int twips);
  // Gives rows `first` + 1 to `last` the cell widths of row `first`.
  void copyWidths(int first, int last);
  // Inserts rows below the caret's row when the component allows it.
  bool insertRows(int count);
  // Finds `written` from the caret (options 17: backwards) and sets it in
  // bold; the selection is left on it.
  void emphasise(const std::string& written, int options = 16);
  // Writes the cell and sets its text in bold, found from the cell's start.
  void setBoldCell(int row, int column, const std::string& text);
  void refreshPageCount();
  // Lets the window's pending events run. False when one of them closed the
  // window: the builder stops at once (and `windowClosed` tells its caller).
  bool processEvents();
  bool windowClosed = false;
};

}  // namespace kav::walllists
