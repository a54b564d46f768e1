// A stand-in action library that keeps to the interface to the letter, in
// front of the demo library: it loads the demo library (OLAction.so beside
// itself) and hands every call on to it, so that the demo's windows work as
// they do, and it records every call with its arguments, in order
// (RecordedCalls, one line each; ClearRecordedCalls).
//
// Besides, it sets the modal dialogs up as a library may: told that a
// dialog has been built (DialogInit), it writes the dialog's starting
// values into the container. It follows the windows from the calls alone:
//   - a dialog with a window caption that no open window shows opens a
//     window over the others (after a click on a tab card, "bTabActive"
//     set, it is a card of the top window); the library keeps the entries
//     the dialog holds then (once the demo library has set it up) as its
//     starting values;
//   - a dialog of a window below the top one built again is that window
//     shown again, built anew: the windows over it have closed, and the
//     dialog is set up with its starting values;
//   - an action for an element of a window below the top one, or for a
//     dialog without a window (the main window's), tells that the windows
//     over it have closed; a dialog's tree action ("Action" and its number)
//     opens it anew; a closing button's action closes its window.
// A build of the top window's dialog (a tab card, a dialog shown in place)
// keeps what the user entered.
//
// Told so (AnswerFalse), it answers FALSE to every action whatever the demo
// library did, as a library may: the program does not read an action's
// answer where the interface gives it no meaning.
//
// Told so (KeepOnlyWhatIsAsked), it keeps no more than a library is asked
// to: the action of a grid's element (a row chosen) leaves the main
// window's "GridRowActive" as it was, where the demo library remembers the
// row chosen there.

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dialogcontainer/action_library.h"
#include "kav_action.h"

namespace {

// An element's entries: "Caption" and "Value" as lists.
struct Entries {
  std::vector<std::string> caption, value;
};

struct Window {
  std::vector<int32_t> dialogs;                             // its dialog and its cards
  std::map<int32_t, std::map<int32_t, Entries>> starting;  // per dialog, per element
};

struct Standin {
  // Unloaded with this one (ActionLibrary's destructor): a container that
  // loads this one anew finds the demo library as a first load does.
  kav::container::ActionLibrary demo;
  kav_map* dialogs = nullptr;
  std::string log;
  std::vector<Window> windows;  // the first level first
  bool answerFalse = false;
  bool onlyWhatIsAsked = false;
};

Standin& lib() {
  static Standin instance;
  return instance;
}

// The entries of the demo library of the folder this library was loaded from.
const kav::container::ActionEntries& demo() {
  kav::container::ActionLibrary& d = lib().demo;
  if (!d.loaded()) {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&demo), &self) && self.dli_fname) {
      const std::string path = self.dli_fname;
      d.load(path.substr(0, path.rfind('/') + 1) + "OLAction.so");
    }
  }
  return d.entries();
}

void record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void record(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  lib().log.append(line).append(1, '\n');
}

// ---- the store ----

const kav_host* host() { return kav_host_of(lib().dialogs); }

kav_list* valueList(int32_t dialog, int32_t element, const std::string& name, bool create) {
  if (!lib().dialogs) return nullptr;
  const kav_map_api* m = host()->map;
  const int32_t how = create ? KAV_CREATE : KAV_FIND;
  kav_map* d = m->map(lib().dialogs, std::to_string(dialog).c_str(), how);
  kav_map* e = d ? m->map(d, std::to_string(element).c_str(), how) : nullptr;
  return e ? m->list(e, name.c_str(), how) : nullptr;
}

std::vector<std::string> values(int32_t dialog, int32_t element, const std::string& name) {
  std::vector<std::string> all;
  kav_list* list = valueList(dialog, element, name, false);
  for (int32_t i = 0, n = list ? host()->list->count(list) : 0; i < n; ++i) all.emplace_back(host()->list->at(list, i));
  return all;
}

std::string value(int32_t dialog, int32_t element, const std::string& name) {
  const std::vector<std::string> all = values(dialog, element, name);
  return all.empty() ? "" : all.front();
}

void setValues(int32_t dialog, int32_t element, const std::string& name, const std::vector<std::string>& all) {
  kav_list* list = valueList(dialog, element, name, true);
  if (!list) return;
  host()->list->clear(list);
  for (const std::string& v : all) host()->list->append(list, v.c_str());
}

int32_t number(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

bool hasWindow(int32_t dialog) { return !value(dialog, 0, "ModalWindowCaption").empty(); }

// The elements of a dialog in build order.
std::vector<int32_t> elementsOf(int32_t dialog) {
  std::vector<int32_t> elements;
  const int32_t items = number(value(dialog, 0, "ItemAnzahl"));
  for (int32_t k = 1; k < items; ++k) elements.push_back(number(value(dialog, 0, std::to_string(k))));
  return elements;
}

bool takesEntries(const std::string& type) {
  return type == "Edit" || type == "Memo" || type == "Combo" || type == "ComboList" || type == "CheckBox" ||
         type == "Option";
}

std::map<int32_t, Entries> entriesOf(int32_t dialog) {
  std::map<int32_t, Entries> entries;
  for (int32_t e : elementsOf(dialog)) {
    if (takesEntries(value(dialog, e, "ControlType"))) entries[e] = {values(dialog, e, "Caption"), values(dialog, e, "Value")};
  }
  return entries;
}

// ---- the windows ----

// The window that shows `dialog`; -1 when none does.
int windowOf(int32_t dialog) {
  const std::vector<Window>& w = lib().windows;
  for (size_t i = 0; i < w.size(); ++i)
    for (int32_t d : w[i].dialogs)
      if (d == dialog) return static_cast<int>(i);
  return -1;
}

// The window one of whose dialogs holds `element`; -1 when none does.
int windowOfElement(int32_t element) {
  const std::vector<Window>& w = lib().windows;
  for (size_t i = w.size(); i-- > 0;)
    for (int32_t d : w[i].dialogs)
      if (!value(d, element, "ControlType").empty()) return static_cast<int>(i);
  return -1;
}

void closeFrom(int first) {
  if (first >= 0 && static_cast<size_t>(first) < lib().windows.size()) lib().windows.resize(static_cast<size_t>(first));
}

// The element of "Action<n>", "ActionChange<n>", "ActionEdit<n>" and the
// tree's "Action<n>_Blatt"; -1 for any other name.
int32_t elementOfAction(const std::string& name) {
  for (const char* prefix : {"ActionChange", "ActionEdit", "Action"}) {
    const std::string p = prefix;
    if (name.compare(0, p.size(), p) != 0) continue;
    size_t end = p.size();
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    if (end == p.size() || (end < name.size() && name[end] != '_')) return -1;
    return number(name.substr(p.size(), end - p.size()));
  }
  return -1;
}

// What an action tells of the windows, before it runs.
void beforeAction(int32_t dialog, const std::string& name) {
  if (dialog != -2 && !hasWindow(dialog)) {
    closeFrom(0);
    return;
  }
  if (name == "Action" + std::to_string(dialog)) closeFrom(windowOf(dialog));
  const int32_t element = elementOfAction(name);
  if (element >= 0) {
    const int at = windowOfElement(element);
    if (at >= 0) closeFrom(at + 1);
  }
}

// A closing button's action closes its window.
void afterAction(const std::string& name) {
  const int32_t element = elementOfAction(name);
  const int at = element >= 0 ? windowOfElement(element) : -1;
  if (at < 0) return;
  for (int32_t d : lib().windows[static_cast<size_t>(at)].dialogs) {
    if (value(d, element, "ControlType") != "Button") continue;
    const std::string verb = value(d, element, "Action").substr(0, 5);
    if (verb == "RETOK" || verb == "RETCA" || verb == "RETDB") closeFrom(at);
  }
}

// Told that `dialog` has been built, once the demo library has set it up.
void built(int32_t dialog) {
  std::vector<Window>& windows = lib().windows;
  if (!hasWindow(dialog)) {
    closeFrom(0);
    return;
  }
  const int at = windowOf(dialog);
  if (at < 0) {
    if (!windows.empty() && number(value(-2, 0, "bTabActive")) != 0) {
      windows.back().dialogs.push_back(dialog);
      windows.back().starting[dialog] = entriesOf(dialog);
      return;
    }
    Window w;
    w.dialogs.push_back(dialog);
    w.starting[dialog] = entriesOf(dialog);
    windows.push_back(std::move(w));
    return;
  }
  if (static_cast<size_t>(at) + 1 == windows.size()) return;
  closeFrom(at + 1);
  for (const auto& [element, entries] : windows[static_cast<size_t>(at)].starting[dialog]) {
    setValues(dialog, element, "Caption", entries.caption);
    setValues(dialog, element, "Value", entries.value);
  }
}

}  // namespace

KAV_ACTION_EXPORT const char* RecordedCalls(void) { return lib().log.c_str(); }
KAV_ACTION_EXPORT void ClearRecordedCalls(void) { lib().log.clear(); }
KAV_ACTION_EXPORT void AnswerFalse(int32_t on) { lib().answerFalse = on != 0; }
KAV_ACTION_EXPORT void KeepOnlyWhatIsAsked(int32_t on) { lib().onlyWhatIsAsked = on != 0; }

KAV_ACTION_EXPORT void SetDataBase(kav_string* database_path) {
  record("SetDataBase");
  if (demo().setDataBase) demo().setDataBase(database_path);
}

KAV_ACTION_EXPORT void SetDataX(kav_map* tables) {
  record("SetDataX");
  if (demo().setDataX) demo().setDataX(tables);
}

KAV_ACTION_EXPORT void SetDialogData(kav_map* dialogs) {
  record("SetDialogData");
  lib().dialogs = dialogs;
  if (demo().setDialogData) demo().setDialogData(dialogs);
}

KAV_ACTION_EXPORT void SetDefaultData(kav_map* defaults) {
  record("SetDefaultData");
  if (demo().setDefaultData) demo().setDefaultData(defaults);
}

KAV_ACTION_EXPORT int32_t Action(int32_t product, int32_t dialog, kav_string* name) {
  const std::string text = name ? kav_host_of(name)->string->get(name) : "";
  record("Action %d %d %s", static_cast<int>(product), static_cast<int>(dialog), text.c_str());
  beforeAction(dialog, text);
  const bool gridAction = lib().onlyWhatIsAsked && text == "Action" + std::to_string(elementOfAction(text)) &&
                          value(dialog, elementOfAction(text), "ControlType") == "Grid";
  const std::vector<std::string> rowActive = values(-2, 0, "GridRowActive");
  const int32_t result = demo().action ? demo().action(product, dialog, name) : 0;
  if (gridAction) setValues(-2, 0, "GridRowActive", rowActive);
  afterAction(text);
  return lib().answerFalse ? 0 : result;
}

KAV_ACTION_EXPORT void DialogInit(int32_t dialog) {
  record("DialogInit %d", static_cast<int>(dialog));
  if (demo().dialogInit) demo().dialogInit(dialog);
  built(dialog);
}

KAV_ACTION_EXPORT void DrawPictures(kav_string* first, int32_t second, int32_t third, int32_t fourth) {
  record("DrawPictures %s %d %d %d", first ? kav_host_of(first)->string->get(first) : "", static_cast<int>(second),
         static_cast<int>(third), static_cast<int>(fourth));
  if (demo().drawPictures) demo().drawPictures(first, second, third, fourth);
}

KAV_ACTION_EXPORT int32_t IsLoadAvailable(int32_t product, int32_t dialog) {
  record("IsLoadAvailable %d %d", static_cast<int>(product), static_cast<int>(dialog));
  return demo().isLoadAvailable ? demo().isLoadAvailable(product, dialog) : 0;
}

KAV_ACTION_EXPORT void GetLoadActive(int32_t element, kav_string* answer) {
  record("GetLoadActive %d", static_cast<int>(element));
  if (demo().getLoadActive) demo().getLoadActive(element, answer);
}

KAV_ACTION_EXPORT void GetLoadCaption(int32_t element, kav_string* answer) {
  record("GetLoadCaption %d", static_cast<int>(element));
  if (demo().getLoadCaption) demo().getLoadCaption(element, answer);
}

KAV_ACTION_EXPORT void GetLoadValue(int32_t element, kav_string* answer) {
  record("GetLoadValue %d", static_cast<int>(element));
  if (demo().getLoadValue) demo().getLoadValue(element, answer);
}

KAV_ACTION_EXPORT int32_t DeleteLoadItem(int32_t item) {
  record("DeleteLoadItem %d", static_cast<int>(item));
  return demo().deleteLoadItem ? demo().deleteLoadItem(item) : 0;
}
