#pragma once
// The price editor: the products of the current price database in a grid
// laid out by the grid definition of the current dialog; the user picks one
// row and enters a new unit price and assembly times, which are written
// back into table Preise.

#include <array>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace kav::controls {
class FlexGrid;
}
namespace kav::forms {
class CommandButton;
class Label;
class TextBox;
}

namespace kav::program {

class frmDatenbankEdit : public forms::Form {
 public:
  frmDatenbankEdit();

  // Lists the products and chooses the first row; after a write the row of
  // `written`, the article whose values were just written, stays the
  // chosen one where the user sees it (the next write goes to it again).
  void UpdateProductGrid(const std::string& written = {});
  // The price database the window edits (its full data path).
  std::string priceDatabasePath() const;

  controls::FlexGrid* PGrid() { return grid_; }
  forms::TextBox* Edit(int index) { return edits_[index]; }
  forms::CommandButton* Button(int index) { return buttons_[index]; }
  forms::Label* currencyLabel() { return currency_; }

  // The grid's click handling (also run after every listing).
  void PGrid_Click();
  void PGrid_LostFocus();
  void Button_Click(int index);

 protected:
  void onLoad() override;

 private:
  void writeBack();
  void showInfo(const std::string& text);

  controls::FlexGrid* grid_ = nullptr;
  std::array<forms::TextBox*, 3> edits_{};
  std::array<forms::CommandButton*, 2> buttons_{};
  forms::Label* currency_ = nullptr;
};

}  // namespace kav::program
