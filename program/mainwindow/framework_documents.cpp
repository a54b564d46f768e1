// Documents and pictures of tree nodes: the node's RTF document in the
// panel and its PDF document through the shell; the images that belong to
// the selected node; the mouse on the images.

#include "platform/base/paths.h"
#include "platform/controls/panel.h"
#include "platform/forms/picture_box.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"

namespace kav::program {

namespace {

// "N" followed by a node number.
bool isNodeKey(const std::string& tag) {
  return tag.size() > 1 && tag[0] == 'N' && tag.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace

void Framework::ShowFile() {
  const AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  std::string name;
  bool rtf = false, pdf = false;
  if (auto query = treeRowQuery(a.TreeNodeKey); query && h.open(a.DialogDatabasePath, *query, true)) {
    name = h.text("Dateiname");
    rtf = static_cast<int16_t>(h.integer("RTF")) != 0;
    pdf = static_cast<int16_t>(h.integer("PDF")) != 0;
  }
  h.close();
  if (rtf) showRtfInPanel(joinPath(nativePath(a.ManufacturerFolder), "rtf\\" + name + ".rtf"));
  if (pdf) {
    if (!wndChild_->isHidden()) wndChild_->hide();
    shellOpen(name + ".pdf", joinPath(nativePath(a.ManufacturerFolder), "pdf"));
  }
}

void Framework::ShowBitmap() {
  const AppState& a = app();
  for (int i = 1; i <= a.counts.BitmapCount; ++i) {
    forms::ImageBox* e = frmBitmap_[i];
    if (!e) continue;
    const std::string& tag = e->tag();
    if (tag == a.TreeNodeKey) {
      e->show();
      std::string picture = mainValue("frmBitmapName", i);
      if (picture.empty()) continue;
      e->loadPicture(resolvePath(joinPath(nativePath(a.ManufacturerFolder), picture)));
      setMainValue("frmBitmapVisible", "-1", i);
    } else if (tag.empty()) {
      setMainValue("frmBitmapVisible", "-1", i);
    } else {
      if (tag[0] == 'N') e->hide();
      setMainValue("frmBitmapVisible", "0", i);
    }
  }
  wndChild_->hide();
}

void Framework::image_MouseUp(ImageArray array, int index, int button) {
  bool corp = array == ImageArray::BitmapCorpID;
  forms::ImageBox* e = corp ? frmBitmapCorpID_[index] : frmBitmap_[index];
  if (!e) return;
  if (button == 1) {
    // A picture of a tree node carries the node's key, which is no link.
    if (!e->tag().empty() && !isNodeKey(e->tag())) shellOpen(e->tag(), app().ManufacturerFolder);
  } else if (button == 2) {
    std::string document = mainValue(corp ? "frmBitmapCorpIDAction" : "frmBitmapAction", index);
    if (document.size() > 4 && document.ends_with("rtf")) {
      showRtfInPanel(joinPath(nativePath(app().ManufacturerFolder), "rtf\\" + document));
    }
  }
}

}  // namespace kav::program
