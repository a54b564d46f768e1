// The tree and the Info panel of a modal window: placed by a dialog's "Tree"
// and "Info" elements, the tree filled from the tree table the element names.
// Selecting a node tells the action library which node was chosen and shows
// the node's info; double-clicking one (levels 1 and 2) inserts its item and
// opens its dialog one level deeper. The background picture is placed here
// too.
#include <QCursor>

#include "platform/base/paths.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/image_list.h"
#include "platform/controls/panel.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/colors.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/units.h"
#include "platform/ui/host_ui.h"
#include "program/dialogengine/build_state.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/tree_items.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

void placeOnPanel(QWidget* w, const DialogElement& e) {
  w->setGeometry(forms::twipsToPixels(e.Left), forms::twipsToPixels(e.Top), forms::twipsToPixels(e.Width),
                 forms::twipsToPixels(e.Height));
}

// The tree table the tree's element names.
std::string treeTable(const controls::Tree& tree) { return GetDialogItem(longOf(tree.tag()), "Spaltenname", 0); }

}  // namespace

void ModalDialog::placeTree(BuildState& b, const DialogElement& e) {
  if (!tree_) return;
  placeOnPanel(tree_, e);
  tree_->setTag(numberText(e.ID));
  tree_->setEnabled(e.Active != 0);
  tree_->setBorderStyle(e.FrameVisible);
  if (b.builder == Builder::Container) tree_->setToolTip(QString::fromStdString(e.TooltipText));
  tree_->show();
  b.enterTabOrder(e.TabIndex, "Tree", 0);
}

void ModalDialog::placeInfo(BuildState& b, const DialogElement& e) {
  if (!info_) return;
  placeOnPanel(info_, e);
  info_->setTag(numberText(e.ID));
  info_->setEnabled(e.Active != 0);
  info_->setBevelOuter(e.FrameVisible);
  if (b.builder == Builder::Table) info_->setCaption(e.Caption);
  // A colour of 0 leaves the panel's own: a black panel would hide its text.
  if (b.builder == Builder::Container && e.BackColor != 0) info_->setBackColor(forms::colorFromLong(e.BackColor));
  if (b.builder == Builder::Container) info_->setToolTip(QString::fromStdString(e.TooltipText));
  info_->show();
  b.enterTabOrder(e.TabIndex, "Info", 0);
}

bool ModalDialog::placeBackground(BuildState& /*b*/, const DialogElement& e) {
  if (!background_) return false;
  placeOnPanel(background_, e);
  background_->loadPicture(resolvePath(nativePath(app().ManufacturerFolder + "pic\\" + e.Caption + ".bmp")));
  background_->lower();
  background_->show();
  return true;
}

QWidget* ModalDialog::singleControl(const std::string& type) {
  if (type == "Grid") return grid_;
  if (type == "Tree") return tree_;
  if (type == "Info") return info_;
  return nullptr;
}

void ModalDialog::SetTreeItems() {
  if (!tree_ || !images_) return;
  // A rebuild fills the tree anew.
  tree_->clear();
  images_->clear();
  FillTreeItems(*tree_, *images_, treeTable(*tree_), true);
  updateTreeNodeTools();
}

void ModalDialog::trvModalDialogSS_NodeSelect(controls::TreeNode& node) {
  AppState& a = app();
  if (!tree_) return;
  const std::string treeTag = tree_->tag();
  const int32_t element = longOf(treeTag);
  const std::string number = node.key().substr(1);
  a.TreeNodeKey = node.key();
  updateTreeNodeTools();
  if (depth_ < kDeepestLevel) SetContainerValue(0, kMainWindowDialog, 0, "TreeDialogID", node.tag(), false);
  auto run = [&](const std::string& suffix) {
    a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + treeTag + suffix});
  };
  auto nodeValue = [&](const char* name) { return GetContainerValue(0, a.CurrentDialogID, longOf(number), name, 0); };
  if (node.childCount() > 0) {
    if (depth_ == 1) {
      SetDialogItem(element, "Caption", node.text(), false);
      run("");
      UpdateModalDialog();
    } else if (depth_ == 2) {
      std::string bold = nodeValue("TreeCaptionBold");
      if (!bold.empty()) SetDialogItem(element, "Caption", bold, false);
      run(bold.empty() ? "" : "_Blatt");
      SetDialogItem(element, "TreeEinbaugruppe", nodeValue("TreeEinbaugruppe"), false);
      run("_Einbaugruppe");
      UpdateModalDialog();
    }
    SetModalDialogInfo();
    return;
  }
  a.FirstSiblingKey = node.firstSibling() ? node.firstSibling()->key() : node.key();
  a.LastSiblingKey = node.lastSibling() ? node.lastSibling()->key() : node.key();
  if (a.CurrentDialogID < 0) {
    ui::hostUi().message("Funktion wird noch nicht unterstützt", a.MessageBoxTitle);
    SetModalDialogInfo();
    return;
  }
  SetDialogItem(element, "Caption", node.text(), false);
  if (depth_ > 1) SetDialogItem(element, "TreeEinbaugruppe", nodeValue("TreeEinbaugruppe"), false);
  run("_Blatt");
  // The deepest level shows the action's results at its next refresh.
  if (depth_ < kDeepestLevel) UpdateModalDialog();
  SetModalDialogInfo();
}

// The second level tells the action library the settings row's node each
// time its tree takes the focus.
void ModalDialog::trvModalDialogSS_GotFocus() {
  AppState& a = app();
  if (!tree_ || a.bDialogLoading != 0) return;
  const std::string treeTag = tree_->tag();
  const int32_t element = longOf(treeTag);
  auto run = [&](const std::string& suffix) {
    a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + treeTag + suffix});
  };
  SetDialogItem(element, "Caption", GetContainerValue(0, a.CurrentDialogID, 1, "TreeCaptionBold", 0), false);
  run("_Blatt");
  SetDialogItem(element, "TreeEinbaugruppe", GetContainerValue(0, a.CurrentDialogID, 1, "TreeEinbaugruppe", 0),
                false);
  run("_Einbaugruppe");
}

void ModalDialog::trvModalDialogSS_DblClick() {
  AppState& a = app();
  if (depth_ >= kDeepestLevel) return;
  const int32_t own = a.CurrentDialogID;
  const int32_t chosen = longOf(mainValue("TreeDialogID"));
  nextLevelReturnDialogID() = own;
  // A node that names no dialog opens nothing.
  if (chosen == 0) return;
  a.CurrentDialogID = chosen;
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, own, std::string("ActionInsertModul")});
  SetTreeDialog();
  // A dialog without a window of its own is shown in place at the second
  // level; the first level keeps showing its own dialog and takes its input.
  if (depth_ == 1 && isLoaded() && a.bDialogIsModal == 0) a.CurrentDialogID = own;
}

// The Info panel shows the info text of the node selected last.
void ModalDialog::SetModalDialogInfo() {
  const AppState& a = app();
  if (!tree_ || !info_) return;
  const auto query = treeRowQuery(a.TreeNodeKey, treeTable(*tree_));
  if (!query) return;
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  if (h.open(a.DialogDatabasePath, *query)) {
    h.moveFirst();
    info_->setCaption(h.text("Info"));
  }
}

void ModalDialog::SetTreeDialogID() {
  AppState& a = app();
  if (!tree_) return;
  const auto query = treeRowQuery(a.TreeNodeKey, treeTable(*tree_));
  if (!query) return;
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  if (h.open(a.DialogDatabasePath, *query) && h.moveFirst()) {
    a.CurrentDialogID = h.integer("DialogID");
  }
}

// Opens CurrentDialogID one level deeper when it has a window of its own;
// the second level shows it in place otherwise.
void ModalDialog::SetTreeDialog() {
  AppState& a = app();
  if (a.CurrentDialogID == 0 || depth_ >= kDeepestLevel) return;
  const bool ownWindow = !GetContainerValue(0, a.CurrentDialogID, 0, "ModalWindowCaption", 0).empty();
  a.bDialogIsModal = ownWindow ? -1 : 0;
  if (!ownWindow) {
    if (depth_ == 2) ReloadDialog();
    return;
  }
  a.bInSubDialog = -1;
  if (!forms::doEventsWithin(*this)) return;
  {
    forms::HourglassScope hourglass;
    if (!forms::doEventsWithin(*this)) return;
  }
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + numberText(a.CurrentDialogID)});
  if (depth_ == 2) {
    SetContainerValue(a.CurrentProductIndex, kMainWindowDialog, 0, "SaveDialogID", numberText(a.CurrentDialogID),
                      false);
  }
  openNextLevel();
  if (!isLoaded()) return;
  refillGrid();
  UpdateModalDialog();
}

}  // namespace kav::program
