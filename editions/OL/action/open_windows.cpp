#include "open_windows.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "action_name.h"
#include "project.h"
#include "project_file.h"

namespace ol {
namespace {

bool contains(const std::vector<int32_t>& dialogs, int32_t dialog) {
  return std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
}

bool isElementOf(const Store& store, int32_t dialog, int32_t element) {
  return element >= 0 && !store.get(dialog, element, "ControlType").empty();
}

// The deepest nesting of the modal windows: a window pushed beyond it means
// that the lowest one closed without the library's knowing.
constexpr size_t kDeepestLevel = 3;

// What the running program publishes for the library: the window handles
// and the like, and the main window's help file, data version, euro rate of
// its price list and field names.
bool isProgramsOwn(const Store::Entry& e) {
  if (isVolatile(e.name)) return true;
  if (e.dialog != std::to_string(kMain)) return false;
  for (const char* name : {"HelpFileName", "Version", "EuroKurs", "FieldName", "FieldNameText", "FieldCount"})
    if (e.name == name) return true;
  return false;
}

// Values that belong to the running program and to the windows' tab strips,
// not to the project: a cancel leaves them as they are.
bool staysAsItIs(const Store::Entry& e) {
  return isProgramsOwn(e) || e.name == "bTabActive" || e.name == "TabCardDialogID";
}

bool keyLess(const Store::Entry& a, const Store::Entry& b) {
  return std::tie(a.dialog, a.element, a.name) < std::tie(b.dialog, b.element, b.name);
}

}  // namespace

void OpenWindows::building(const Store& store, int32_t dialog) {
  opens_ = false;
  if (dialog == kProjectDialog) {
    dropFrom(0);
    return;
  }
  // A card of the top window's tab strip, built after a click on it: card 1
  // is the window's dialog, card k its dialog + k.
  if (!windows_.empty() && wholeNumberOf(store.get(kMain, 0, "bTabActive")) != 0) {
    Window& top = windows_.back();
    const int32_t first = top.dialogs.front();
    if (wholeNumberOf(store.get(kMain, 0, "TabCardDialogID")) == first &&
        (dialog == first || (dialog - first >= 2 && dialog - first <= 9))) {
      if (!contains(top.dialogs, dialog)) top.dialogs.push_back(dialog);
      return;
    }
  }
  // The dialog of a window below the top one: that window is shown again.
  for (size_t i = 0; i + 1 < windows_.size(); ++i) {
    if (!contains(windows_[i].dialogs, dialog)) continue;
    dropFrom(i + 1);
    return;
  }
  // Else it opens a window; one that showed the dialog has closed.
  dropWindowOf(dialog);
  opens_ = !windows_.empty() || !store.get(dialog, 0, "ModalWindowCaption").empty();
}

void OpenWindows::built(const Store& store, int32_t dialog) {
  if (!std::exchange(opens_, false)) return;
  if (windows_.size() == kDeepestLevel) {
    closedWithoutAction_.push_back(std::move(windows_.front()));
    windows_.erase(windows_.begin());
  }
  windows_.push_back({{dialog}, store.dump()});
}

void OpenWindows::dropWindowOf(int32_t dialog) {
  for (size_t i = 0; i < windows_.size(); ++i) {
    if (!contains(windows_[i].dialogs, dialog)) continue;
    dropFrom(i);
    return;
  }
}

void OpenWindows::dropFrom(size_t first) {
  for (size_t i = first; i < windows_.size(); ++i) closedWithoutAction_.push_back(std::move(windows_[i]));
  if (first < windows_.size()) windows_.resize(first);
}

std::vector<OpenWindows::Window> OpenWindows::closedWithoutAction() { return std::exchange(closedWithoutAction_, {}); }

int32_t OpenWindows::windowOf(const Store& store, int32_t element) const {
  for (size_t i = windows_.size(); i-- > 0;)
    for (int32_t d : windows_[i].dialogs)
      if (isElementOf(store, d, element)) return static_cast<int32_t>(i);
  return -1;
}

OpenWindows::Closing OpenWindows::closing(const Store& store, int32_t dialog, const std::string& name) {
  // The project overview acts: no modal window is open.
  if (dialog == kProjectDialog) dropFrom(0);
  // A tree opens the dialog: a window that showed it has closed.
  if (name == "Action" + integerText(dialog)) dropWindowOf(dialog);
  const int32_t element = elementOfAction(name);
  if (element < 0) {
    bool sentForAWindow = false;
    for (const Window& w : windows_) sentForAWindow = sentForAWindow || contains(w.dialogs, dialog);
    if (!sentForAWindow) return Closing::None;
    // A closing tool names its window's level: the windows over that one
    // have closed (by "RETDB", which runs no action).
    const bool accept = name == kAcceptToolAction || name == kSecondLevelAcceptToolAction;
    const bool cancel = name == kCancelToolAction || name == kSecondLevelCancelToolAction;
    if (!accept && !cancel) return Closing::None;
    const size_t level = name == kAcceptToolAction || name == kCancelToolAction ? 1 : 2;
    if (windows_.size() < level) return Closing::None;
    dropFrom(level);
    return accept ? Closing::Accept : Closing::Cancel;
  }
  const int32_t at = windowOf(store, element);
  if (at < 0) return Closing::None;
  // The element's window is the top one: those over it have closed.
  dropFrom(static_cast<size_t>(at) + 1);
  for (int32_t d : windows_.back().dialogs) {
    if (!isElementOf(store, d, element)) continue;
    const std::string verb = store.get(d, element, "Action").substr(0, 5);
    if (verb == "RETOK" || verb == "RETDB") return Closing::Accept;
    if (verb == "RETCA") return Closing::Cancel;
  }
  return Closing::None;
}

int32_t OpenWindows::buttonFor(const Store& store, int32_t dialog, Closing closing) const {
  if (windows_.empty() || closing == Closing::None) return -1;
  const char* verb = closing == Closing::Accept ? "RETOK" : "RETCA";
  std::vector<int32_t> dialogs = windows_.back().dialogs;
  if (contains(dialogs, dialog)) dialogs.insert(dialogs.begin(), dialog);
  for (int32_t d : dialogs) {
    const int32_t items = wholeNumberOf(store.get(d, 0, "ItemAnzahl"));
    for (int32_t k = 1; k < items && store.count(d, 0, integerText(k)) > 0; ++k) {
      const int32_t element = wholeNumberOf(store.get(d, 0, integerText(k)));
      if (store.get(d, element, "ControlType") == "Button" && store.get(d, element, "Action").substr(0, 5) == verb)
        return element;
    }
  }
  return -1;
}

void OpenWindows::rollBack(Store& store) const {
  if (windows_.empty()) return;
  std::vector<Store::Entry> now = store.dump();
  std::vector<Store::Entry> found = windows_.back().found;
  if (!std::is_sorted(now.begin(), now.end(), keyLess)) std::sort(now.begin(), now.end(), keyLess);
  if (!std::is_sorted(found.begin(), found.end(), keyLess)) std::sort(found.begin(), found.end(), keyLess);
  size_t i = 0, j = 0;
  while (i < found.size() || j < now.size()) {
    const bool onlyFound = j == now.size() || (i < found.size() && keyLess(found[i], now[j]));
    const bool onlyNow = i == found.size() || (j < now.size() && keyLess(now[j], found[i]));
    if (onlyFound) {
      if (!staysAsItIs(found[i])) store.put(found[i]);
      ++i;
    } else if (onlyNow) {
      if (!staysAsItIs(now[j])) store.remove(now[j]);
      ++j;
    } else {
      if (found[i].values != now[j].values && !staysAsItIs(found[i])) store.put(found[i]);
      ++i;
      ++j;
    }
  }
  // The walls list may read as before in its first and last wall alone.
  wallsReplaced();
}

void OpenWindows::closed() {
  if (!windows_.empty()) windows_.pop_back();
}

}  // namespace ol
