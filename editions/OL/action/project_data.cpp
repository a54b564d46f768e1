#include "project_data.h"

#include <set>
#include <vector>

#include "action_name.h"

namespace ol {
namespace {

constexpr int32_t kProjectDialogs[] = {80, 81, 90, 91, 94};
constexpr const char* kKept = "OLEingabe";

// A flag as the program stores it: "True" / "False" or a number.
bool isSet(const std::string& flag) { return flag == "True" || wholeNumberOf(flag) != 0; }

bool isKept(const Store& s, int32_t dialog, int32_t element) { return s.count(dialog, element, kKept) > 0; }

// The dialog's entries as the program holds them become the kept ones.
void keep(Store& s, int32_t dialog) {
  for (int32_t e : inputElements(s, dialog)) s.set(dialog, e, kKept, s.get(dialog, e, entryNameOf(s, dialog, e)));
}

// The kept entries go back into the dialog.
void showKept(Store& s, int32_t dialog) {
  for (int32_t e : inputElements(s, dialog))
    if (isKept(s, dialog, e)) s.set(dialog, e, entryNameOf(s, dialog, e), s.get(dialog, e, kKept));
}

// Looks for the project dialog that holds a kept entry of `element` under
// the value name `name` ("Caption" or "Value").
std::string keptEntry(const Store& s, int32_t element, const char* name) {
  for (int32_t dialog : kProjectDialogs) {
    if (!isKept(s, dialog, element)) continue;
    const char* held = entryNameOf(s, dialog, element);
    return held && std::string(held) == name ? s.get(dialog, element, kKept) : "";
  }
  return "";
}

// The GAEB and UGL header fields that follow the project and client data
// until the user changes them in their own dialog.
constexpr const char* kDerived = "OLAbgeleitet";  // the value last taken over
struct Follower {
  int32_t dialog, element;
  std::string (*derive)(const Store&);
};

std::string entry(const Store& s, int32_t dialog, int32_t element) {
  return isKept(s, dialog, element) ? s.get(dialog, element, kKept) : s.get(dialog, element, "Caption");
}
std::string building(const Store& s) { return entry(s, 90, 991); }
std::string client(const Store& s) { return entry(s, 91, 1005); }
// The client's address "street, postcode town" in its parts.
std::string address(const Store& s) { return entry(s, 91, 1004); }
std::string street(const Store& s) {
  const std::string a = address(s);
  const std::size_t comma = a.rfind(',');
  return comma == std::string::npos ? a : a.substr(0, comma);
}
std::string townPart(const Store& s) {
  const std::string a = address(s);
  const std::size_t comma = a.rfind(',');
  if (comma == std::string::npos) return "";
  const std::size_t start = a.find_first_not_of(' ', comma + 1);
  return start == std::string::npos ? "" : a.substr(start);
}
bool isPostcode(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}
std::string postcode(const Store& s) {
  const std::string t = townPart(s);
  const std::string first = t.substr(0, t.find(' '));
  return isPostcode(first) ? first : "";
}
std::string town(const Store& s) {
  const std::string t = townPart(s);
  const std::size_t blank = t.find(' ');
  if (!isPostcode(t.substr(0, blank))) return t;
  return blank == std::string::npos ? "" : t.substr(t.find_first_not_of(' ', blank));
}
std::string orderText(const Store& s) { return "Vorwandinstallation " + building(s); }

const Follower kFollowers[] = {
    {80, 1816, building}, {80, 1826, client}, {80, 1828, street},
    {80, 1830, postcode}, {80, 1832, town},   {81, 1856, orderText},
};

// Each follower takes the value its sources give it, unless the user has
// entered something else there: its entry is neither the table's default
// (before it ever followed) nor the value it last took over. Those that
// `keeps` names keep their entry.
void follow(Store& s, const std::map<std::pair<int32_t, int32_t>, std::string>& defaults,
            const std::set<std::pair<int32_t, int32_t>>& keeps = {}) {
  for (const Follower& f : kFollowers) {
    if (s.get(f.dialog, f.element, "ControlType").empty() || keeps.count({f.dialog, f.element})) continue;
    const std::string now = entry(s, f.dialog, f.element);
    const bool followed = s.count(f.dialog, f.element, kDerived) > 0;
    const auto def = defaults.find({f.dialog, f.element});
    const bool untouched = followed ? now == s.get(f.dialog, f.element, kDerived)
                                    : def == defaults.end() || now == def->second;
    if (!untouched) continue;
    std::string value = f.derive(s);
    const int32_t longest = wholeNumberOf(s.get(f.dialog, f.element, "MaxLength"));
    if (longest > 0 && static_cast<int32_t>(value.size()) > longest) {
      // Cut at a character boundary of the UTF-8 text.
      std::size_t cut = static_cast<std::size_t>(longest);
      while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
      value.resize(cut);
    }
    s.set(f.dialog, f.element, "Caption", value);
    s.set(f.dialog, f.element, kKept, value);
    s.set(f.dialog, f.element, kDerived, value);
  }
}

}  // namespace

std::vector<int32_t> inputElements(const Store& s, int32_t dialog) {
  std::vector<int32_t> elements;
  const int32_t items = wholeNumberOf(s.get(dialog, 0, "ItemAnzahl"));
  for (int32_t k = 1; k < items && s.count(dialog, 0, integerText(k)) > 0; ++k) {
    const int32_t element = wholeNumberOf(s.get(dialog, 0, integerText(k)));
    if (entryNameOf(s, dialog, element)) elements.push_back(element);
  }
  return elements;
}

const char* entryNameOf(const Store& s, int32_t dialog, int32_t element) {
  const std::string type = s.get(dialog, element, "ControlType");
  if (type == "Edit" || type == "Combo" || type == "Memo") return "Caption";
  if (type == "CheckBox" || type == "Option" || type == "ComboList") return "Value";
  return nullptr;
}

bool isProjectDialog(int32_t dialog) {
  for (int32_t d : kProjectDialogs)
    if (d == dialog) return true;
  return false;
}

void ProjectData::loading(Store& store) {
  for (int32_t dialog : kProjectDialogs) {
    store.removeNameEverywhere(dialog, kKept);
    store.removeNameEverywhere(dialog, kDerived);
  }
}

void ProjectData::start(Store& store) {
  defaults_.clear();
  for (int32_t dialog : kProjectDialogs) {
    keep(store, dialog);
    for (int32_t e : inputElements(store, dialog)) defaults_[{dialog, e}] = store.get(dialog, e, kKept);
  }
  follow(store, defaults_);
}

void ProjectData::reset(Store& store) {
  loading(store);
  for (const auto& [key, value] : defaults_) {
    const auto [dialog, element] = key;
    if (const char* name = entryNameOf(store, dialog, element)) {
      store.set(dialog, element, name, value);
      store.set(dialog, element, kKept, value);
    }
  }
  follow(store, defaults_);
}

void ProjectData::takeKeptEntries(const Store& definitions, std::vector<Store::Entry>& entries) {
  // What the library keeps of an entry is one value: without one, none.
  std::erase_if(entries, [](const Store::Entry& e) { return isProjectEntry(e.name) && e.values.empty(); });
  std::map<std::pair<std::string, std::string>, std::string> kept;
  for (const Store::Entry& e : entries)
    if (e.name == kKept) kept[{e.dialog, e.element}] = e.values[0];
  for (Store::Entry& e : entries) {
    const int32_t dialog = wholeNumberOf(e.dialog);
    if (!isProjectDialog(dialog)) continue;
    const char* entry = entryNameOf(definitions, dialog, wholeNumberOf(e.element));
    const auto k = kept.find({e.dialog, e.element});
    if (entry && e.name == entry && k != kept.end()) e.values = {k->second};
  }
}

void ProjectData::loaded(Store& store, const std::vector<Store::Entry>& file) {
  for (int32_t dialog : kProjectDialogs) {
    for (int32_t e : inputElements(store, dialog)) {
      const char* name = entryNameOf(store, dialog, e);
      if (isKept(store, dialog, e)) {
        store.set(dialog, e, name, store.get(dialog, e, kKept));
      } else {
        store.set(dialog, e, kKept, store.get(dialog, e, name));
      }
    }
  }
  // A follower the file gives an entry keeps it: the project opens with the
  // values it was saved with, and follows its sources again from the next
  // entry the user makes.
  std::set<std::pair<int32_t, int32_t>> given;
  for (const Store::Entry& e : file) given.emplace(wholeNumberOf(e.dialog), wholeNumberOf(e.element));
  follow(store, defaults_, given);
}

bool ProjectData::isProjectEntry(const std::string& name) { return name == kKept || name == kDerived; }

bool ProjectData::action(Store& store, int32_t dialog, const std::string& name) {
  if (!isProjectDialog(dialog)) return false;
  // The dialog is opened from the tree, which has just put its text fields
  // back to the table's defaults.
  if (name == "Action" + integerText(dialog)) {
    showKept(store, dialog);
    return true;
  }
  bool cancel = name == kCancelToolAction;
  bool makeDefault = name == kDefaultToolAction;
  if (!cancel && !makeDefault && name != kAcceptToolAction) {
    const int32_t element = elementOfAction(name);
    if (element < 0 || store.get(dialog, element, "ControlType").empty()) return false;
    const std::string verb = store.get(dialog, element, "Action").substr(0, 5);
    cancel = verb == "RETCA";
    makeDefault = verb == "RETDB";
  }
  // A cancelled window's entries went with the rest of what it changed
  // (OpenWindows): nothing is kept.
  if (cancel) return true;
  keep(store, dialog);
  follow(store, defaults_);
  // Written into the table as well: the defaults of the next new project.
  if (makeDefault) {
    for (int32_t e : inputElements(store, dialog))
      if (isSet(store.get(dialog, e, "CaptionEdit"))) defaults_[{dialog, e}] = store.get(dialog, e, kKept);
  }
  return true;
}

std::string ProjectData::loadCaption(const Store& store, int32_t element) const {
  return keptEntry(store, element, "Caption");
}

std::string ProjectData::loadValue(const Store& store, int32_t element) const {
  return keptEntry(store, element, "Value");
}

}  // namespace ol
