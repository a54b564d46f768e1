// The twelve exports of the demo action library and the actions it knows.
// The library keeps the handles the container gives it and works on the
// container's store in place.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "equipment.h"
#include "action_name.h"
#include "kav_action.h"
#include "open_windows.h"
#include "price_settings.h"
#include "project.h"
#include "project_data.h"
#include "project_file.h"
#include "project_load.h"
#include "single_articles.h"
#include "sketch.h"
#include "store.h"

namespace ol {
namespace {

constexpr const char* kTitle = "Orlando Vorwandplaner";
constexpr int32_t kElementHeightElement = 212;  // dialog 20: "Bauhöhe Element (mm):"
// The wall the equipment cards show (its number, 0 none), and the cards
// that have not shown their part since the window opened.
constexpr const char* kEquipmentWallKey = "OLAusstattungWand";
constexpr const char* kEquipmentCardsKey = "OLAusstattungKarten";
constexpr const char* kFilter = "Vorwandprojekte (*.qdl)|*.qdl;*.QDL|Alle Dateien (*.*)|*.*";

struct Library {
  Store store;
  kav_string* databasePath = nullptr;
  kav_map* tables = nullptr;
  kav_map* defaults = nullptr;
  ProjectData projectData;
  PriceSettings priceSettings;
  OfferedQuantity offeredQuantity;  // of the article choice
  ChoiceStart choiceStart;
  // The dimensions and count a new wall starts with: the defaults of dialog
  // 20 as its table holds them.
  Wall wallDefaults;
  OpenWindows windows;  // the modal windows open, and the project as each found it
  // The picture box stored for dialog 20 is the one its window shows: from
  // the dialog's build until it closes. Before, it may be another dialog's
  // box (the panel's picture that the overview shows).
  bool wallDialogShown = false;
  // The last action was a new wall of dialog 20 that the project had no
  // room for, and the user has been told: the dialog opened for it next
  // does not tell again.
  bool newWallRefused = false;
};

Library& lib() {
  static Library instance;
  return instance;
}

const kav_host* host() { return lib().store.host(); }

void tell(const std::string& text, int32_t icon) {
  if (host()) host()->ui->message_box(text.c_str(), kTitle, KAV_MB_OK | icon);
}

// The manufacturer folder: the folder of the dialog database.
std::string manufacturerFolder() {
  if (!lib().databasePath) return "";
  std::string path = kav_host_of(lib().databasePath)->string->get(lib().databasePath);
  for (char& c : path)
    if (c == '\\') c = '/';
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The store holds walls that the dialog could not have made, or more than a
// project takes (a client wrote them): the user is told, and the action that
// would work on them does not run.
int32_t refuseUnusableWalls() {
  WallsCheck check = WallsCheck::NotMadeByDialog;
  checkedWalls(lib().store, &check);
  const std::string limit = limitText(check);
  tell("Die Wände des Projekts können nicht bearbeitet werden:\n" +
           (limit.empty() ? "Eine Wand hat Werte, die der Wanddialog nicht zulässt." : limit),
       KAV_MB_ICONERROR);
  return 0;
}

// The project's walls for an action to work on; nullopt when they cannot be
// (the user is told).
std::optional<std::vector<Wall>> wallsToWorkOn() {
  auto walls = checkedWalls(lib().store);
  if (!walls) refuseUnusableWalls();
  return walls;
}

// Whether `number`, a wall that is not in the project yet, may join it:
// the user is told the limit it would break.
bool mayJoin(const std::vector<Wall>& walls, int32_t number, bool tellUser = true) {
  WallsCheck check = roomForAnotherWall(walls);
  if (check == WallsCheck::Within && number > kLargestWallNumber) check = WallsCheck::NumberTooHigh;
  if (check == WallsCheck::Within) return true;
  if (tellUser) tell("Die Wand kann nicht in das Projekt aufgenommen werden:\n" + limitText(check), KAV_MB_ICONINFORMATION);
  return false;
}

int32_t selectedWallIndex(const std::vector<Wall>& walls) {
  const int32_t row = wholeNumberOf(lib().store.get(kProjectDialog, kProjectGrid, "Value"));
  return row >= 1 && row <= static_cast<int32_t>(walls.size()) ? row - 1 : -1;
}

void refresh(const std::vector<Wall>& walls) {
  writeWalls(lib().store, walls);
  writeProjectLists(lib().store, walls);
}

// A default the program set for dialog 20 ("" when none).
std::string wallDefault(const char* name) {
  kav_map* defaults = lib().defaults;
  const kav_host* h = kav_host_of(defaults);
  kav_map* entry = h ? h->map->map(defaults, "20", KAV_FIND) : nullptr;
  kav_string* text = entry ? h->map->string(entry, name, KAV_FIND) : nullptr;
  return text ? h->string->get(text) : "";
}

// Starts a new wall in dialog 20 with the dialog's defaults, or those the
// program set through the container ("Breite", "Hoehe"); it joins the
// project when the dialog is accepted. A project at its limits starts none
// (the user is told unless `tellUser` is false).
int32_t startWall(bool tellUser = true) {
  Store& s = lib().store;
  const std::vector<Wall>* known = projectWalls(s);
  if (!known) return tellUser ? refuseUnusableWalls() : 0;
  if (!mayJoin(*known, nextWallNumber(*known), tellUser)) return 0;
  Wall wall;
  const Wall& defaults = lib().wallDefaults;
  wall.width = defaults.width;
  wall.height = defaults.height;
  wall.depthCm = defaults.depthCm;
  wall.count = defaults.count;
  if (const double width = numberOf(wallDefault("Breite")); width >= 400 && width <= 6000)
    wall.width = static_cast<int32_t>(width);
  if (const double height = numberOf(wallDefault("Hoehe")); height >= 820 && height <= 3000)
    wall.height = static_cast<int32_t>(height);
  wall.number = nextWallNumber(*known);
  wall.name = "Wand " + integerText(wall.number);
  // The planning date is the one the program presets in the dialog.
  wall.date = wallFromDialog(s, wall.number).date;
  setCurrentWall(s, wall.number);
  wallToDialog(s, wall);
  return 1;
}

// The element of a WC wall stands inside the wall: when the dialog's element
// is taller than its wall, the element height comes down to the tallest
// element that fits, and the user is told, as the dialog's range checks tell.
void fitElementIntoWall() {
  Store& s = lib().store;
  const Wall w = wallFromDialog(s, currentWall(s));
  if ((w.type != 1 && w.type != 5) || w.elementHeight <= w.height) return;
  const int32_t fitting = w.height >= 1120 ? 1120 : w.height >= 980 ? 980 : 820;
  s.set(kWallDialog, kElementHeightElement, "Caption", integerText(fitting));
  tell("Die Bauhöhe des Elements (" + integerText(w.elementHeight) + " mm) darf nicht größer als die Wandhöhe (" +
           integerText(w.height) + " mm) sein! Die Bauhöhe wurde auf " + integerText(fitting) + " mm gesetzt.",
       KAV_MB_ICONINFORMATION);
}

// An entry of dialog 20: the wall follows the dialog and joins the project
// when the dialog is accepted. An entry without a wall being edited starts one.
int32_t wallEntry() {
  Store& s = lib().store;
  if (currentWall(s) == 0) {
    const std::vector<Wall>* known = projectWalls(s);
    if (known && mayJoin(*known, nextWallNumber(*known), false)) setCurrentWall(s, nextWallNumber(*known));
  }
  fitElementIntoWall();
  return 1;
}

// "Übernehmen" of dialog 20: the wall as the dialog shows it takes its place
// in the project, a new one at the end while the project has room for it.
int32_t acceptWall() {
  Store& s = lib().store;
  const std::vector<Wall>* project = projectWalls(s);
  if (!project) return refuseUnusableWalls();
  const std::vector<Wall>& known = *project;
  int32_t number = currentWall(s);
  if (number < 1) number = nextWallNumber(known);
  auto it = std::find_if(known.begin(), known.end(), [number](const Wall& w) { return w.number == number; });
  if (it == known.end() && !mayJoin(known, number)) return 0;
  // A value the window's range check would not let a user leave in a field
  // (a client wrote it): the wall is not taken.
  if (const std::string outOfRange = wallEntryOutOfRange(s); !outOfRange.empty()) {
    tell(outOfRange, KAV_MB_ICONINFORMATION);
    return 0;
  }
  fitElementIntoWall();
  Wall wall = wallFromDialog(s, number);
  if (it == known.end()) {
    setCurrentWall(s, 0);
    addWall(s, wall);
    // The project grid chooses the wall just planned.
    chooseGridRow(s, static_cast<int32_t>(known.size()) + 1);
    return 1;
  }
  // The dialog shows the wall's dimensions, not its equipment: the wall
  // keeps what the equipment cards gave it.
  wall.equipment = it->equipment;
  std::vector<Wall> walls = known;
  walls[static_cast<size_t>(it - known.begin())] = wall;
  setCurrentWall(s, 0);
  refresh(walls);
  return 1;
}

// "Abbrechen" of dialog 20: the project keeps its walls as they were.
int32_t cancelWall() {
  setCurrentWall(lib().store, 0);
  return 1;
}

// "Übernehmen" (when the wall joined) and "Abbrechen" of dialog 20 close
// the dialog (the action bar's tools act as these buttons); the tree's and
// the dialog's own action come before the dialog is built.
bool closesWallDialog(const std::string& name) { return name == "Action225" || name == "Action226"; }
bool opensWallDialog(const std::string& name) { return name == "Action20" || name == "ActionTree"; }

// "Standardwand": a new wall with the standard values joins the project at once.
int32_t addStandardWall() { return startWall() ? acceptWall() : 0; }

// "Standardwerte": the dialog shows the standard dimensions of its wall type.
int32_t defaultsOfWallType() {
  Store& s = lib().store;
  wallEntry();
  Wall wall = wallFromDialog(s, currentWall(s));
  const Wall standard;
  wall.width = wall.type == 5 ? 2400 : wall.type == 2 ? 800 : standard.width;
  wall.height = wall.type == 5 ? 2600 : standard.height;
  wall.depthCm = standard.depthCm;
  wall.elementHeight = standard.elementHeight;
  wall.planking = standard.planking;
  wallToDialog(s, wall);
  return 1;
}

int32_t editRow() {
  Store& s = lib().store;
  const auto project = wallsToWorkOn();
  if (!project) return 0;
  const std::vector<Wall>& walls = *project;
  const int32_t index = selectedWallIndex(walls);
  if (index < 0) return 0;
  setCurrentWall(s, walls[static_cast<size_t>(index)].number);
  wallToDialog(s, walls[static_cast<size_t>(index)]);
  s.set(kMain, 0, "SaveDialogID", integerText(kWallDialog));
  return 1;
}

// Deletes every wall whose row the user selected (one, or a range of rows).
int32_t deleteRow() {
  Store& s = lib().store;
  auto project = wallsToWorkOn();
  if (!project) return 0;
  std::vector<Wall>& walls = *project;
  std::vector<int32_t> rows;
  for (const std::string& value : s.all(kProjectDialog, kProjectGrid, "Value")) {
    const int32_t row = wholeNumberOf(value);
    if (row >= 1 && row <= static_cast<int32_t>(walls.size())) rows.push_back(row - 1);
  }
  if (rows.empty()) return 0;
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int32_t index : rows) {
    if (walls[static_cast<size_t>(index)].number == currentWall(s)) setCurrentWall(s, 0);
    walls.erase(walls.begin() + index);
  }
  refresh(walls);
  // The grid then chooses its last row.
  chooseGridRow(s, 0);
  return 1;
}

// Copies the wall chosen in the project grid (the first of several); the
// user is told when there is none to copy.
int32_t copyRow() {
  auto project = wallsToWorkOn();
  if (!project) return 0;
  std::vector<Wall>& walls = *project;
  const int32_t index = selectedWallIndex(walls);
  if (index < 0) {
    tell(walls.empty() ? "Das Projekt enthält noch keine Wand, die kopiert werden könnte."
                       : "Bitte markieren Sie zuerst die Wand, die kopiert werden soll.",
         KAV_MB_ICONINFORMATION);
    return 0;
  }
  Wall copy = walls[static_cast<size_t>(index)];
  copy.number = nextWallNumber(walls);
  if (!mayJoin(walls, copy.number)) return 0;
  walls.push_back(copy);
  refresh(walls);
  // The grid chooses the copy.
  chooseGridRow(lib().store, static_cast<int32_t>(walls.size()));
  return 1;
}

// The wall whose equipment the cards show; nullptr when there is none.
Wall* equipmentWall(std::vector<Wall>& walls) {
  const int32_t number = wholeNumberOf(lib().store.get(kMain, 0, kEquipmentWallKey));
  auto it = std::find_if(walls.begin(), walls.end(), [number](const Wall& w) { return w.number == number; });
  return it == walls.end() ? nullptr : &*it;
}

// The equipment cards open for the wall chosen in the project grid (the last
// one when none is chosen). Card 1 shows its part at once; the other cards
// show theirs when they are first built in this window.
int32_t openEquipment() {
  Store& s = lib().store;
  auto project = wallsToWorkOn();
  if (!project) return 0;
  std::vector<Wall>& walls = *project;
  int32_t index = selectedWallIndex(walls);
  if (index < 0) index = static_cast<int32_t>(walls.size()) - 1;
  const Wall* wall = index < 0 ? nullptr : &walls[static_cast<size_t>(index)];
  s.set(kMain, 0, kEquipmentWallKey, integerText(wall ? wall->number : 0));
  equipmentToCard(s, kEquipmentCards[0], wall ? wall->equipment : Equipment{});
  s.set(kEquipmentCards[0], 0, "ModalWindowCaption", equipmentCaption(wall ? wall->name : ""));
  std::vector<std::string> later;
  for (int32_t card : kEquipmentCards)
    if (card != kEquipmentCards[0]) later.push_back(integerText(card));
  s.setAll(kMain, 0, kEquipmentCardsKey, later);
  return 1;
}

// The card shows its part of the wall's equipment.
void showWallsEquipment(Store& s, int32_t card) {
  auto walls = checkedWalls(s);
  const Wall* wall = walls ? equipmentWall(*walls) : nullptr;
  equipmentToCard(s, card, wall ? wall->equipment : Equipment{});
}

// A card built for the first time since the window opened shows its part.
void equipmentCardBuilt(int32_t dialog) {
  Store& s = lib().store;
  auto later = s.all(kMain, 0, kEquipmentCardsKey);
  auto it = std::find(later.begin(), later.end(), integerText(dialog));
  if (it == later.end()) return;
  later.erase(it);
  s.setAll(kMain, 0, kEquipmentCardsKey, later);
  showWallsEquipment(s, dialog);
}

// "Übernehmen" on any card: the wall gets what the cards show; a card the
// user has not opened keeps the wall's part.
int32_t acceptEquipment() {
  Store& s = lib().store;
  auto project = wallsToWorkOn();
  if (!project) return 0;
  std::vector<Wall>& walls = *project;
  Wall* wall = equipmentWall(walls);
  if (!wall) {
    tell("Die Ausstattung gehört zu einer Wand. Bitte planen Sie zuerst eine Wand.", KAV_MB_ICONINFORMATION);
    return 0;
  }
  const auto later = s.all(kMain, 0, kEquipmentCardsKey);
  for (int32_t card : kEquipmentCards)
    if (std::find(later.begin(), later.end(), integerText(card)) == later.end())
      equipmentFromCard(s, card, &wall->equipment);
  refresh(walls);
  return 1;
}

// The user's folder that the program names; "" when it names none.
std::string userFolder() {
  std::string user = lib().store.get(kMain, 0, "Benutzerordner");
  while (!user.empty() && (user.back() == '/' || user.back() == '\\')) user.pop_back();
  return user;
}

// The folder of the wall sketches: "3ds" in the user's folder, else in the
// manufacturer folder.
std::string sketchFolder() {
  const std::string user = userFolder();
  return (user.empty() ? manufacturerFolder() : user) + "/3ds";
}

// Draws the sketch of every wall; one message when any could not be drawn
// (the documents leave it out). The user's folder keeps the sketches of the
// project's walls only, so that it does not grow project by project.
int32_t pictures() {
  const std::string folder = sketchFolder();
  const auto project = wallsToWorkOn();
  if (!project) return 0;
  const std::vector<Wall>& walls = *project;
  // Hosts built before the progress service lack it.
  const kav_host* h = host();
  const kav_progress_api* progress =
      h->size >= offsetof(kav_host, progress) + sizeof(h->progress) ? h->progress : nullptr;
  if (progress) progress->begin("Bilder werden gezeichnet \u2026", static_cast<int32_t>(walls.size()));
  std::string cause;
  const bool drawn = writeSketches(folder, walls, !userFolder().empty(), &cause, [progress](size_t done) {
    return !progress || progress->step(static_cast<int32_t>(done)) != 0;
  });
  if (progress) progress->end();
  if (drawn) return 1;
  tell("Die Wandansichten konnten nicht erzeugt werden.\n" + folder + "\n" + cause, KAV_MB_ICONWARNING);
  return 0;
}

// A save or an opening of the project that did not happen (the file dialog
// cancelled, the file not written or not read; the user has been told why)
// is told to the program in this main-window value, "-1", until the next
// action: the program then keeps the project as it is. The action's answer
// alone does not tell it, as a library may answer FALSE whatever it did.
constexpr const char* kActionCancelled = "bActionCancelled";

bool isProjectFileAction(const std::string& name) {
  return name == "ActionSpeichern" || name == "ActionQDLDateiSpeichern" || name == "ActionSpeichernUnter" ||
         name == "ActionLaden";
}

// Asks for a file name; "" when the user cancels.
std::string askFile(bool save, const std::string& proposal) {
  const kav_host* h = host();
  kav_string* path = h->string->create(proposal.c_str());
  const bool chosen = save ? h->ui->save_file("Projekt speichern", kFilter, "", "qdl", path)
                           : h->ui->open_file("Projekt laden", kFilter, "", "qdl", path);
  std::string result = chosen ? h->string->get(path) : "";
  h->string->destroy(path);
  return result;
}

// A project with a name is saved under it, unless another file is asked
// for; one without a name asks for its file.
int32_t saveProject(bool askForFile) {
  Store& s = lib().store;
  std::string name = s.get(kMain, 0, "DateiName");
  if (name.empty() || askForFile) {
    name = askFile(true, name.empty() ? "Projekt.qdl" : name);
    if (name.empty()) return 0;
  }
  // A file the program saved opens again: a project beyond what the loader
  // takes (a client's walls) is not saved.
  if (std::string limit; !storeLoadsAgain(s, &limit)) {
    tell("Das Projekt kann nicht gespeichert werden, es ließe sich nicht wieder öffnen:\n" +
             (limit.empty() ? "Eine Wand oder ein Eintrag hat Werte, die die Dialoge nicht zulassen." : limit),
         KAV_MB_ICONERROR);
    return 0;
  }
  const std::string previous = s.get(kMain, 0, "DateiName");
  s.set(kMain, 0, "DateiName", name);
  std::string cause;
  if (!writeFileAtomically(name, projectFileText(s), &cause)) {
    s.set(kMain, 0, "DateiName", previous);
    tell("Die Projektdatei konnte nicht geschrieben werden:\n" + name + "\n" + cause, KAV_MB_ICONERROR);
    return 0;
  }
  return 1;
}

void newProject(Store& s);

int32_t loadProject() {
  Store& s = lib().store;
  const std::string name = askFile(false, "");
  if (name.empty()) return 0;
  std::string text;
  size_t size = 0;
  const ReadResult read = readFile(name, kLargestProjectFile, &text, &size);
  if (read == ReadResult::Unreadable) {
    tell("Die Projektdatei konnte nicht gelesen werden:\n" + name, KAV_MB_ICONERROR);
    return 0;
  }
  // A file larger than a project file can be, one that does not read as a
  // project, or one whose walls or entries the dialogs could not have made.
  std::string limit;
  if (read == ReadResult::TooLarge) limit = sizeLimitText(size, FileSize::Is);
  if (read == ReadResult::TooLarge || !loadProjectText(s, lib().projectData, text, newProject, &limit)) {
    tell((limit.empty() ? "Die Datei ist beschädigt oder kein Projekt des Vorwandplaners:\n" + name
                        : "Das Projekt kann nicht geöffnet werden:\n" + name + "\n" + limit) +
             "\nDas geöffnete Projekt bleibt unverändert.",
         KAV_MB_ICONERROR);
    return 0;
  }
  s.set(kMain, 0, "DateiName", name);
  lib().priceSettings.opened(s);
  return 1;
}

// The wall that dialog 20 shows, sketched on its picture (element 232);
// nothing without a picture to draw on.
void drawWallSketch() {
  Store& s = lib().store;
  const std::string handle = s.get(kWallDialog, 232, "hWnd");
  if (handle.empty()) return;
  kav_canvas* canvas = s.host()->canvas->open(handle.c_str());
  if (!canvas) return;
  drawSketch(s.host(), canvas, wallFromDialog(s, currentWall(s)));
  s.host()->canvas->close(canvas);
}

// The main window's "Einfügen" inserts into the dialog chosen last in the
// tree; until the user chooses one, and while the project overview is shown
// (what it lists are walls), it plans a new wall.
void insertWallsFirst(Store& s) { s.set(kMain, 0, "TreeDialogID", integerText(kWallDialog)); }

// Datei, Neu: an empty project, the project dialogs with their defaults.
void newProject(Store& s) {
  clearProject(s);
  clearSingleArticles(s);
  clearEquipmentCards(s);
  lib().projectData.reset(s);
  lib().priceSettings.newProject(s);
  s.set(kMain, 0, "DateiName", "");
  insertWallsFirst(s);
}

// The entries of `dialog` go back to what its window found.
void showAsFound(Store& s, int32_t dialog, const std::vector<Store::Entry>& found) {
  const std::string key = integerText(dialog);
  for (const Store::Entry& e : found) {
    if (e.dialog != key) continue;
    const int32_t element = wholeNumberOf(e.element);
    const char* entry = entryNameOf(s, dialog, element);
    if (entry && e.name == entry && s.all(dialog, element, e.name) != e.values) s.put(e);
  }
}

// Windows that closed without their closing action ("RETDB": "Als Vorgabe
// speichern", "Als Vorgabe") leave what they edited as it stands: the wall
// the configuration showed is no longer being edited (the next "Neue Wand"
// starts a new one, from the dimensions it showed, which the program made
// the dialog's defaults) and stays as the project has it, the dialog showing
// what its window found again; the equipment cards show the wall's equipment
// again, which they did not change; the quantity the article choice showed
// is the one it offers from now on.
void endEditsOf(const std::vector<OpenWindows::Window>& windows) {
  Store& s = lib().store;
  for (const OpenWindows::Window& window : windows) {
    for (int32_t dialog : window.dialogs) {
      if (dialog == kWallDialog) {
        lib().wallDefaults = wallDefaultsFromDialog(s, lib().wallDefaults);
        setCurrentWall(s, 0);
        lib().wallDialogShown = false;
        showAsFound(s, kWallDialog, window.found);
      }
      if (isEquipmentCard(dialog)) showWallsEquipment(s, dialog);
      if (dialog == kArticleChoiceDialog) lib().offeredQuantity.take(s);
      if (dialog == kPriceDialog) lib().priceSettings.accepted(s, true);
    }
  }
}

int32_t runAction(int32_t dialog, const std::string& name) {
  Store& s = lib().store;
  if (name == "ActionStart") {
    lib().projectData.start(s);
    lib().priceSettings.start(s);
    lib().offeredQuantity.take(s);
    lib().wallDefaults = wallDefaultsFromDialog(s, Wall{});
    const auto walls = checkedWalls(s);
    if (walls) refresh(*walls);
    insertWallsFirst(s);
    return walls ? 1 : refuseUnusableWalls();
  }
  // What replaces the project, or works without it, runs whatever walls
  // the store holds; every other action needs walls it can work on.
  const bool replacesProject = name == "ActionNeu" || name == "ActionSchliessen" || name == "ActionLaden" ||
                               name == "ActionQDLDateiOffen" || name == "ActionInfo";
  if (!replacesProject && !projectWalls(s)) return refuseUnusableWalls();
  const auto tellUser = [](const std::string& text) { tell(text, KAV_MB_ICONINFORMATION); };
  if (int32_t result = 0; singleArticleAction(s, lib().offeredQuantity, lib().choiceStart, dialog, name, &result, tellUser))
    return result;
  if (lib().projectData.action(s, dialog, name)) return 1;
  if (name == "ActionNeu" || name == "ActionSchliessen") {
    newProject(s);
    return 1;
  }
  if (name == "ActionInfo") {
    tell("Orlando Vorwandplaner\nVersion " + s.get(kMain, 0, "Version") +
             "\n\nEin Demoprogramm: Preise und Montagezeiten sind frei erfunden.",
         KAV_MB_ICONINFORMATION);
    return 1;
  }
  // Extras, Exporteinstellungen, Formate: the demo writes one format of each.
  if (name == "ActionFormatGAEB90") {
    tell("GAEB-Dateien schreibt die Demo im Format GAEB 90; andere Formate unterstützt sie nicht.",
         KAV_MB_ICONINFORMATION);
    return 1;
  }
  if (name == "ActionFormatUGL") {
    tell("UGL-Dateien schreibt die Demo im Format UGL 2.0; andere Formate unterstützt sie nicht.",
         KAV_MB_ICONINFORMATION);
    return 1;
  }
  // The check buttons of the button bar: the demo draws its sketches one way.
  if (name == "ActionCAD" || name == "ActionRaster") {
    tell(name == "ActionCAD" ? "Wandansichten im CAD-Format unterstützt die Demo nicht."
                             : "Ein Raster in der Wandskizze unterstützt die Demo nicht.",
         KAV_MB_ICONINFORMATION);
    return 0;
  }
  // "ActionQDLDateiSpeichern" is the save before a project is left, and the
  // program's own "Speichern unter"; the demo's menu entry "Speichern
  // unter..." is a tool of its own.
  if (name == "ActionSpeichern" || name == "ActionQDLDateiSpeichern") return saveProject(false);
  if (name == "ActionSpeichernUnter") return saveProject(true);
  if (name == "ActionLaden") return loadProject();
  if (name == "ActionQDLDateiOffen") return 1;  // the project was read by "ActionLaden"
  if (name == "ActionBilder" || name == "ActionBilderDetails" || name == "Action228") return pictures();
  // Dialog 20, the wall configuration: a new wall from the tree, its
  // entries, "Übernehmen" and "Abbrechen".
  if (name == "Action20") return startWall();
  if (name == "Action225") return acceptWall();
  if (name == "Action226") return cancelWall();
  if (name == "Action108") return addStandardWall();
  if (name == "Action50") return openEquipment();
  if (isEquipmentAccept(dialog, name)) return acceptEquipment();
  if (isEquipmentCancel(dialog, name)) return 1;
  if (name == "Action105" || name == "ActionWandLoeschen") return deleteRow();
  if (name == "Action106" || name == "ActionWandKopieren") return copyRow();
  if (name == "ActionEdit103") return editRow();
  // The project grid's rows chosen.
  if (name == "Action103") {
    rememberChosenWall(s);
    return 1;
  }
  if (name == "Action1168") return choosePriceList(s) ? 1 : 0;
  if (dialog == kPriceDialog && name == "Action" + integerText(kPriceDialog)) {
    lib().priceSettings.showProject(s);
    return 1;
  }
  if (name == "Action227") return defaultsOfWallType();
  // Entries of the wall configuration: "Action" or "ActionChange" and an
  // element number of dialog 20.
  for (const char* prefix : {"ActionChange", "Action"}) {
    const std::string p = prefix;
    if (name.compare(0, p.size(), p) != 0) continue;
    const std::string rest = name.substr(p.size());
    if (dialog == kWallDialog && rest.size() == 3 && rest.find_first_not_of("0123456789") == std::string::npos) {
      const int element = (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
      if (element >= 200 && element < 300) return wallEntry();
    }
    break;
  }
  return 0;
}

}  // namespace
}  // namespace ol

KAV_ACTION_EXPORT void SetDataBase(kav_string* database_path) { ol::lib().databasePath = database_path; }
KAV_ACTION_EXPORT void SetDataX(kav_map* tables) { ol::lib().tables = tables; }
KAV_ACTION_EXPORT void SetDialogData(kav_map* dialogs) { ol::lib().store.attach(dialogs); }
KAV_ACTION_EXPORT void SetDefaultData(kav_map* defaults) { ol::lib().defaults = defaults; }

KAV_ACTION_EXPORT int32_t Action(int32_t product, int32_t dialog, kav_string* name) {
  if (!ol::lib().store.attached() || !name) return 0;
  ol::Store& store = ol::lib().store;
  std::string actionName = kav_host_of(name)->string->get(name);
  ol::OpenWindows& windows = ol::lib().windows;
  const ol::OpenWindows::Closing closing = windows.closing(store, dialog, actionName);
  ol::endEditsOf(windows.closedWithoutAction());
  const bool acceptsFirstLevel = closing == ol::OpenWindows::Closing::Accept && windows.depth() == 1;
  // A tool closes its window as the window's button of the same verb does.
  if (closing != ol::OpenWindows::Closing::None && ol::elementOfAction(actionName) < 0) {
    if (const int32_t button = windows.buttonFor(store, dialog, closing); button >= 0)
      actionName = "Action" + ol::integerText(button);
  }
  // A cancelled window leaves the project as it found it; the window's own
  // cancel action runs after that.
  if (closing == ol::OpenWindows::Closing::Cancel) windows.rollBack(store);
  store.remove({ol::integerText(ol::kMain), "0", ol::kActionCancelled, {}});
  const int32_t result = ol::runAction(dialog, actionName);
  if (result == 0 && ol::isProjectFileAction(actionName)) store.set(ol::kMain, 0, ol::kActionCancelled, "-1");
  // The price settings accepted are the project's.
  if (acceptsFirstLevel && dialog == ol::kPriceDialog)
    ol::lib().priceSettings.accepted(store, ol::PriceSettings::savesAsDefault(store, dialog, actionName));
  ol::lib().newWallRefused = actionName == "Action20" && result == 0;
  if (acceptsFirstLevel) ol::keepChosenWall(store);
  if (closing != ol::OpenWindows::Closing::None) windows.closed();
  // The stop offered and the sketch follow every entry of the wall
  // configuration.
  if (dialog == ol::kWallDialog) {
    ol::offerStopForWallType(store);
    if (ol::opensWallDialog(actionName) || (ol::closesWallDialog(actionName) && result != 0))
      ol::lib().wallDialogShown = false;
    if (ol::lib().wallDialogShown) ol::drawWallSketch();
  }
  return result;
}

// Dialog 20 opened without a wall to edit (the project's "Neue Wand"):
// a new wall; a project without room for one tells the user so before the
// dialog shows, not only once the wall has been entered. The project
// overview makes "Einfügen" plan a wall. An equipment card shows its part
// of the wall's equipment; dialog 32 the project's single articles.
KAV_ACTION_EXPORT void DialogInit(int32_t dialog) {
  if (!ol::lib().store.attached()) return;
  ol::Store& store = ol::lib().store;
  ol::OpenWindows& windows = ol::lib().windows;
  windows.building(store, dialog);
  const size_t open = windows.depth();
  const std::vector<ol::OpenWindows::Window> closed = windows.closedWithoutAction();
  ol::endEditsOf(closed);
  // A window closed by "Als Vorgabe speichern" returns to the project
  // overview, whose grid then chooses its row again.
  if (dialog == ol::kProjectDialog && !closed.empty()) ol::keepChosenWall(store);
  ol::singleArticlesOpened(store, dialog);
  if (ol::isEquipmentCard(dialog)) {
    ol::equipmentCardBuilt(dialog);
    // Without a wall there is nothing to equip: no card offers "Übernehmen".
    auto walls = ol::checkedWalls(store);
    ol::offerEquipmentAccept(store, dialog, walls && ol::equipmentWall(*walls));
  }
  if (dialog == ol::kProjectDialog) ol::insertWallsFirst(store);
  const bool told = std::exchange(ol::lib().newWallRefused, false);
  if (dialog == ol::kWallDialog && ol::currentWall(store) == 0) ol::startWall(!told);
  if (dialog == ol::kWallDialog) {
    ol::offerStopForWallType(store);
    ol::lib().wallDialogShown = true;
    ol::drawWallSketch();
  }
  windows.built(store, dialog);
  if (dialog == ol::kArticleChoiceDialog && windows.depth() > open)
    ol::lib().choiceStart.opened(store, ol::lib().offeredQuantity);
  // After the window noted the project as it found it: a cancel leaves the
  // project naming its own price list.
  if (dialog == ol::kPriceDialog) ol::showChosenPriceList(store);
}

KAV_ACTION_EXPORT void DrawPictures(kav_string* first, int32_t second, int32_t third, int32_t fourth) {
  if (ol::lib().store.attached()) ol::drawWallSketch();
}

// Load data: when the program builds a dialog again, the current wall's
// values take the place of the table's in dialog 20, and the project's kept
// entries in the project dialogs. Element numbers are unique over all
// dialogs, so the element names the dialog.
namespace {
enum class Load { Caption, Value };

void answerLoad(int32_t element, kav_string* answer, Load what) {
  ol::Store& s = ol::lib().store;
  if (!s.attached() || !answer) return;
  const ol::ProjectData& project = ol::lib().projectData;
  std::string text = what == Load::Caption ? project.loadCaption(s, element) : project.loadValue(s, element);
  if (text.empty() && ol::currentWall(s) != 0) {
    for (const ol::Wall& wall : ol::readWalls(s))
      if (wall.number == ol::currentWall(s))
        text = what == Load::Caption ? ol::loadCaption(wall, element) : ol::loadValue(wall, element);
  }
  if (!text.empty()) kav_host_of(answer)->string->set(answer, text.c_str());
}
}  // namespace

KAV_ACTION_EXPORT int32_t IsLoadAvailable(int32_t product, int32_t dialog) { return 0; }
KAV_ACTION_EXPORT void GetLoadActive(int32_t element, kav_string* answer) {}
KAV_ACTION_EXPORT void GetLoadCaption(int32_t element, kav_string* answer) { answerLoad(element, answer, Load::Caption); }
KAV_ACTION_EXPORT void GetLoadValue(int32_t element, kav_string* answer) { answerLoad(element, answer, Load::Value); }
KAV_ACTION_EXPORT int32_t DeleteLoadItem(int32_t item) { return 0; }
