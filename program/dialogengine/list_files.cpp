// The list files "*.pdt" of the manufacturer folder that the panel's file
// list shows: written from the list element's "Caption" list, one file per
// entry ("name;line;line;..."), and the file list's click.
#include <filesystem>

#include "platform/base/atomic_file.h"
#include "platform/base/paths.h"
#include "platform/base/textcase.h"
#include "platform/controls/flex_grid.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

namespace fs = std::filesystem;

bool isListFile(const fs::path& p) {
  return toLower(p.extension().string()) == ".pdt";
}

// A list file's name from the data: a plain name in the manufacturer
// folder, never a path.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

// The file's lines: the fields after the name that are not empty.
std::string fileText(const std::string& rest) {
  std::string text;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t semi = rest.find(';', start);
    std::string field = rest.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    if (!field.empty()) text += field + "\r\n";
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return text;
}

}  // namespace

void MainPanelEngine::updateList() {
  forms::FileListBox* list = panel_ ? panel_->pools.List : nullptr;
  if (!list) return;
  fs::path folder = resolvePath(nativePath(app().ManufacturerFolder));
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && isListFile(entry.path())) fs::remove(entry.path(), ec);
  }
  int32_t element = longOf(list->tag());
  int32_t n = GetDialogItemCount(element, "Caption");
  for (int32_t k = 0; k < n; ++k) {
    std::string entry = GetDialogItem(element, "Caption", k);
    if (entry.empty()) break;
    // An entry without ";" names no file.
    size_t semi = entry.find(';');
    if (semi == std::string::npos) continue;
    std::string name = entry.substr(0, semi);
    if (!isPlainFileName(name)) continue;
    writeFileAtomically((folder / name).string(), fileText(entry.substr(semi + 1)));
  }
  list->setPath(folder.string());
  list->refresh();
  list->setPattern("*.pdt");
}

void MainPanelEngine::List_Click() {
  AppState& a = app();
  forms::FileListBox* list = panel_ ? panel_->pools.List : nullptr;
  if (!list) return;
  std::string tag = list->tag();
  int32_t element = longOf(tag);
  if (GetDialogItem(element, "Action", 0).rfind("DIASH", 0) != 0) return;
  for (int i = 0; i < a.counts.MaxPictureCount; ++i) {
    if (forms::PictureBox* p = panel_->pools.Pict[i]) p->cls();
  }
  SetDialogItem(element, "Value", numberText(list->listIndex()), false);
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + tag});
  controls::FlexGrid* grid = frame_ ? frame_->Grid() : nullptr;
  int32_t gridElement = grid ? longOf(grid->tag()) : 0;
  a.DialogContainer.tryCall("DrawPictures", {a.CurrentProductIndex, gridElement, 0, 0});
}

}  // namespace kav::program
