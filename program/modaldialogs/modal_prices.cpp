// The product grid of dialog 40 at the second level: the products of the
// current price database, and the write-back of the chosen article's
// assembly times and unit price from the dialog's first three text fields
// (the time for the planking, the time without it, the price).
#include <array>
#include <optional>

#include "platform/base/paths.h"
#include "platform/controls/flex_grid.h"
#include "platform/forms/application.h"
#include "platform/forms/text_box.h"
#include "platform/ui/host_ui.h"
#include "program/dialogengine/panel_input.h"
#include "program/dialogengine/value_text.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/entry_number.h"
#include "program/startup/price_database.h"

namespace kav::program {
void ModalDialog::UpdateProductGrid() {
  if (!grid_) return;
  const std::string path = currentPriceDatabasePath();
  setCaption(GetDialogItem(0, "ModalWindowCaption", 0) + " " + nativePath(path));
  forms::HourglassScope hourglass;
  ProductGridFill fill = fillProductGrid(*grid_, app().CurrentDialogID, path);
  if (fill.products == 0) return;
  // The row chosen before; one that is gone selects the first.
  int sel = intOf(GetDialogItem(longOf(grid_->tag()), "Value", 0));
  if (sel < 1 || sel > fill.products) sel = 1;
  grid_->setRow(sel);
  grid_->setCol(1);
  grid_->setRowSel(sel);
  grid_->setColSel(grid_->cols() - 1);
  grid_->setTopRow(sel);
  grid_->setLeftCol(0);
  // The boxes start empty for the row chosen: what was typed before, for
  // this row or another, is not written into it.
  if (!clearPriceEntries()) return;
  Grid_Click();
  grid_->setGridFocus();
}

std::array<forms::TextBox*, 3> ModalDialog::priceBoxes() const {
  if (!panel_) return {};
  return {panel_->pools.Edit[0], panel_->pools.Edit[1], panel_->pools.Edit[2]};
}

bool ModalDialog::clearPriceEntries() {
  priceEntriesTried_ = {};
  for (forms::TextBox* box : priceBoxes()) {
    if (!box || (box->textValue().empty() && GetDialogItem(longOf(box->tag()), "Caption", 0).empty())) continue;
    // Emptied as values of the dialog, and as a change of their text: the
    // window's change handling runs for each of them.
    SetDialogItem(longOf(box->tag()), "Caption", "", false);
    box->setTextValue("");
    // A change that the window ran may have closed it.
    if (!panel_) return false;
  }
  return true;
}

void ModalDialog::tellUnwrittenPriceEntries() {
  if (!showsProductGrid()) return;
  std::array<std::string, 3> entries;
  bool typed = false;
  const std::array<forms::TextBox*, 3> boxes = priceBoxes();
  for (size_t k = 0; k < boxes.size(); ++k) {
    if (boxes[k]) entries[k] = boxes[k]->textValue();
    typed = typed || !entries[k].empty();
  }
  // Entries that a write refused were told then.
  if (!typed || entries == priceEntriesTried_) return;
  ui::hostUi().message("Die eingegebenen Werte wurden nicht in die Preisdatenbank übernommen.",
                       app().MessageBoxTitle, ui::Icon::Information);
}

std::string ModalDialog::chosenArticle() const {
  if (!grid_ || !grid_->isVisible() || !grid_->isEnabled() || !showsProductGrid()) return "";
  const int row = grid_->row();
  if (row < 1 || row >= grid_->rows()) return "";
  return grid_->textMatrix(row, 1);
}

bool ModalDialog::UpdatePreisdatenbank() {
  AppState& a = app();
  if (!panel_) return false;
  const std::array<forms::TextBox*, 3> boxes = priceBoxes();
  // What a refusal below tells the user, closing need not tell again.
  for (size_t k = 0; k < boxes.size(); ++k) priceEntriesTried_[k] = boxes[k] ? boxes[k]->textValue() : "";
  // Each box's entry as the number it shows; an empty box leaves its column
  // alone. An entry that is no number ("12.5.0", "1-2", "1.299,00" that the
  // box shows as "1.299.00"; in a box for whole numbers also "90,7") is
  // told as the user typed it, and nothing is written: the box keeps it,
  // selected.
  std::optional<double> numbers[3];
  for (int k = 0; k < 3; ++k) {
    const std::string text = boxes[k] ? boxes[k]->textValue() : std::string();
    if (text.empty()) continue;
    const int decimals = decimalsKept(boxes[k]->tag());
    numbers[k] = entryNumber(text, decimals);
    if (numbers[k]) continue;
    boxes[k]->setFocus();
    boxes[k]->setSelection(0, static_cast<int>(text.size()));
    tellNotANumber(boxes[k]->typedText(), decimals);
    return false;
  }
  PriceEntry entry;
  entry.timeForPlanking = numbers[0];
  entry.timeWithout = numbers[1];
  entry.unitPrice = numbers[2];
  const std::string path = currentPriceDatabasePath();
  // The article is the one of the row the grid shows chosen; without such a
  // row nothing is written.
  const std::string article = chosenArticle();
  const PriceWriteResult written = writeProductPrice(path, article, entry);
  if (std::string message = priceWriteMessage(written, article, path); !message.empty()) {
    ui::hostUi().message(message, a.MessageBoxTitle, ui::Icon::Information);
    return false;
  }
  if (!clearPriceEntries()) return false;
  UpdateProductGrid();
  return written.result == PriceWrite::Written;
}

}  // namespace kav::program
