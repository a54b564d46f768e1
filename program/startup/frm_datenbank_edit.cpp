#include "program/startup/frm_datenbank_edit.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "platform/controls/flex_grid.h"
#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/price_database.h"

namespace kav::program {
namespace {

const char* const kInfoTitle = "ORLOvendrix - Info";
const char* const kOneRowOnly = "Bitte immer nur einen Datensatz zum Editieren auswählen !";

// The decimal separator the user's regional settings show numbers with
// (one character).
char decimalKey() {
  const std::string& separator = RegionalSettings::current().decimalSeparator;
  return separator.size() == 1 ? separator[0] : ',';
}

// The edit fields' key filter: digits and Backspace pass; the comma and the
// point key enter the regional decimal separator, as the grid shows the
// prices; every other key is dropped.
void filterNumberKey(int& key) {
  if ((key >= '0' && key <= '9') || key == 8) return;
  key = key == ',' || key == '.' ? decimalKey() : 0;
}

// A number as the key filter lets it be typed: digits with at most one
// regional decimal separator. nullopt for any other text (a pasted one, a
// lone separator).
std::optional<double> typedNumber(const std::string& text) {
  int separators = 0, digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == decimalKey()) ++separators;
    else return std::nullopt;
  }
  if (digits == 0 || separators > 1) return std::nullopt;
  return RegionalSettings::current().parseNumber(text);
}

void storeEditValue(const char* name, const std::string& value) {
  SetContainerValue(0, kMainWindowDialog, 0, name, value, false);
}

forms::Label* addLabel(QWidget* parent, const char* text, int x, int y, int w, bool bold = false) {
  auto* label = new forms::Label(parent);
  label->setCaption(text);
  label->moveTo(x, y, w, 17);
  label->setBold(bold);
  label->show();
  return label;
}

}  // namespace

frmDatenbankEdit::frmDatenbankEdit() : forms::Form("frmDatenbankEdit") {}

void frmDatenbankEdit::onLoad() {
  forms::WindowStyle style;
  style.resizable = false;
  style.controlBox = style.minButton = style.maxButton = style.showInTaskbar = false;
  setStyle(style);
  setCaption("Datenbank editieren");
  QWidget* w = window();
  addLabel(w, "Bitte wählen Sie das zu editierende Produkt aus", 8, 8, 600, true);
  grid_ = new controls::FlexGrid(w);
  grid_->setGeometry(8, 30, 610, 250);
  grid_->setSelectionMode(controls::GridSelectionMode::RowRange);
  grid_->setOnClick([this] { PGrid_Click(); });
  grid_->setOnSelChange([this] { PGrid_Click(); });
  grid_->setOnLostFocus([this] { PGrid_LostFocus(); });

  const char* captions[3] = {"neuer Einzelpreis ohne MwSt. und Rabatt:", "Montagezeit ohne Beplankung:",
                             "zusätzliche Montagezeit für die Beplankung:"};
  for (int i = 0; i < 3; ++i) {
    int y = 292 + i * 28;
    addLabel(w, captions[i], 8, y + 3, 300);
    edits_[i] = new forms::TextBox(w);
    edits_[i]->moveTo(310, y, 120, 21);
    edits_[i]->show();
    edits_[i]->events().keyPress = filterNumberKey;
    if (i == 0) currency_ = addLabel(w, "", 440, y + 3, 100);
    // The price databases hold the assembly times in minutes, as the lists
    // count them.
    else addLabel(w, "Minuten", 440, y + 3, 100);
  }
  const char* buttonCaptions[2] = {"&Beenden", "Än&derungen in die Datenbank übernehmen"};
  const char* commands[2] = {"RETOK", "DBRETURN"};
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = new forms::CommandButton(w);
    buttons_[i]->setCaption(buttonCaptions[i]);
    buttons_[i]->setTag(commands[i]);
    buttons_[i]->setBold(i == 1);
    buttons_[i]->moveTo(i == 1 ? 8 : 480, 385, i == 1 ? 320 : 138, 28);
    buttons_[i]->events().click = [this, i] { Button_Click(i); };
    buttons_[i]->show();
  }
  // Escape closes the window as "Beenden" does.
  buttons_[0]->setCancel(true);
  move(left(), top(), 9495, 6825);
  if (Form* owner = loadedForms().empty() ? nullptr : loadedForms().front(); owner && owner != this) {
    move(owner->left() + (owner->width() - width()) / 2, owner->top() + (owner->height() - height()) / 2);
  }
  UpdateProductGrid();
}

std::string frmDatenbankEdit::priceDatabasePath() const { return currentPriceDatabasePath(); }

void frmDatenbankEdit::showInfo(const std::string& text) { ui::hostUi().message(text, kInfoTitle, ui::Icon::Information); }

void frmDatenbankEdit::UpdateProductGrid(const std::string& written) {
  AppState& a = app();
  std::string path = priceDatabasePath();
  setCaption(GetContainerValue(a.CurrentProductIndex, a.CurrentDialogID, 0, "ModalWindowCaption") + " " +
             nativePath(path));
  const int topBefore = grid_->topRow();
  forms::HourglassScope hourglass;
  ProductGridFill fill = fillProductGrid(*grid_, a.CurrentDialogID, path);
  if (!fill.laid) return;
  currency_->setCaption(fill.currency);
  if (fill.products == 0) return;
  // The row just written stays chosen, and the grid shows the rows it
  // showed: a correction typed next goes to the article the user sees
  // chosen, not to the first one.
  int row = 1;
  for (int r = 1; !written.empty() && r <= fill.products; ++r) {
    if (grid_->textMatrix(r, 1) == written) row = r;
  }
  grid_->setRow(row);
  grid_->setCol(1);
  grid_->setColSel(grid_->cols() - 1);
  grid_->setTopRow(row == 1 ? row : std::min(topBefore, row));
  PGrid_Click();
  grid_->setGridFocus();
}

void frmDatenbankEdit::PGrid_Click() {
  if (!grid_->isEnabled()) return;
  int r = grid_->row();
  // Another article chosen: the fields start empty for it, so that what was
  // typed for the article before is never written into this one.
  const std::string article = grid_->textMatrix(r, 1);
  if (article != GetContainerValue(0, kMainWindowDialog, 0, "DatenbankEdit_Artikelnummer")) {
    for (forms::TextBox* edit : edits_)
      if (edit) edit->setTextValue("");
  }
  storeEditValue("DatenbankEdit_Artikelnummer", article);
  storeEditValue("DatenbankEdit_ZeitoB", grid_->textMatrix(r, 4));
  storeEditValue("DatenbankEdit_ZeitmB", grid_->textMatrix(r, 5));
  // The selection shrinks to the one row before the message box takes the
  // focus, so that the grid's focus check finds nothing more to say.
  const bool several = grid_->rowSel() != r;
  grid_->setRowSel(r);
  if (several) showInfo(kOneRowOnly);
}

void frmDatenbankEdit::PGrid_LostFocus() {
  if (!grid_->isEnabled() || grid_->rowSel() == grid_->row()) return;
  grid_->setRowSel(grid_->row());
  showInfo(kOneRowOnly);
  grid_->setGridFocus();
}

void frmDatenbankEdit::Button_Click(int index) {
  if (index == 0) {
    buttons_[0]->setFocus();
    if (!forms::doEventsWithin(*this)) return;
  }
  std::string command = buttons_[index]->tag().substr(0, 5);
  if (command == "RETOK" || command == "RETCA") {
    app().CurrentDialogID = app().ReturnDialogID2;
    unload();
  } else if (command == "DBRET") {
    writeBack();
  }
}

// Writes the entered values into the row of the chosen article. An entry
// that is not a number is refused; when nothing could be written the user
// is told and the fields keep what was entered.
void frmDatenbankEdit::writeBack() {
  // What each field holds, for the message that refuses it.
  const char* const entries[3] = {"Der Einzelpreis", "Die Montagezeit ohne Beplankung",
                                  "Die Montagezeit für die Beplankung"};
  std::optional<double> numbers[3];
  for (int k = 0; k < 3; ++k) {
    const std::string text = edits_[k]->textValue();
    if (text.empty()) continue;
    numbers[k] = typedNumber(text);
    if (!numbers[k]) {
      showInfo(std::string(entries[k]) + " \"" + text + "\" ist keine gültige Zahl.");
      return;
    }
    // The price database holds whole minutes: a time with a fraction
    // ("90,7") is refused, never rounded or cut to another number.
    if (k > 0 && *numbers[k] != std::trunc(*numbers[k])) {
      showInfo(std::string(entries[k]) + " \"" + text + "\" ist keine ganze Zahl von Minuten.");
      return;
    }
  }
  PriceEntry entry;
  entry.unitPrice = numbers[0];
  entry.timeWithout = numbers[1];
  entry.timeForPlanking = numbers[2];
  // The article of the row the grid shows chosen; a grid without products
  // shows none, and nothing is written.
  const int row = grid_->row();
  const std::string article =
      grid_->isEnabled() && row >= 1 && row < grid_->rows() ? grid_->textMatrix(row, 1) : std::string();
  std::string path = priceDatabasePath();
  const PriceWriteResult written = writeProductPrice(path, article, entry, TotalRecount::AfterATime);
  if (std::string message = priceWriteMessage(written, article, path); !message.empty()) {
    showInfo(message);
    return;
  }
  for (auto* edit : edits_) edit->setTextValue("");
  UpdateProductGrid(article);
}

}  // namespace kav::program
