#include "project.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "project_entries.h"

namespace ol {
namespace {

// Element numbers of dialog 20.
constexpr int32_t kType = 201, kWidth = 206, kHeight = 208, kDepth = 210, kElementHeight = 212, kCount = 214;
// Buttons of the project overview (dialog 10).
constexpr int32_t kEditButton = 107, kCopyButton = 106, kDeleteButton = 105;
constexpr int32_t kNone = 216, kBoard18 = 217, kBoard25 = 218, kWetRoom = 219, kStop = 220, kRemark = 222,
                  kName = 223, kDate = 224;

// The fields of a list entry, each followed by ";" (the last one may lack it).
std::vector<std::string> split(std::string_view text) {
  std::vector<std::string> fields;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(';', start), text.size());
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}



int32_t clampInt(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// Article groups of the sum lists.
const char* groupOf(int32_t article) {
  if (article >= 10 && article <= 15) return "SummenModule";
  if (article >= 16 && article <= 18) return "SummenModulbefestigungen";
  // The mounting rails (21) go with the connections, where the material list
  // counts an entry as the pair it is.
  if (article >= 20 && article <= 25 && article != 21) return "SummenBetätigungsplatten";
  if ((article >= 26 && article <= 30) || article == 21) return "SummenAnschlusseinheiten";
  if (article >= 31 && article <= 32) return "SummenWannenaufbau";
  // Accessories and the planking (boards, filler, joint tape), which the
  // material list shows with their decimal quantities.
  if ((article >= 33 && article <= 38) || article == 40 || article == 138) return "SummenZubehör";
  return "SummenGrundbauteile";  // frame components
}
const char* const kSumLists[] = {"SummenGrundbauteile",      "SummenModule",
                                 "SummenModulbefestigungen", "SummenBetätigungsplatten",
                                 "SummenAnschlusseinheiten", "SummenWannenaufbau",
                                 "SummenZubehör"};
// Articles measured with decimals (m², kg, m).
bool isDecimal(int32_t article) { return article == 37 || article == 138; }

struct Line {
  int32_t article;
  double quantity;
};

// Pieces are whole but for a single article's quantity of an earlier
// version ("2,5"), which is kept as it was written.
std::string entry(const Line& line) {
  const std::string q = isDecimal(line.article) ? decimalText(line.quantity, 2) : shortDecimalText(line.quantity, 2);
  return integerText(line.article) + ";" + q + ";";
}

std::vector<int32_t> elementsOf(const Wall& wall) {
  switch (wall.type) {
    case 1: return {wall.elementHeight <= 820 ? 12 : wall.elementHeight <= 980 ? 11 : 10};
    case 2: return {13};
    case 3: return {14};
    case 4: return {15};
    default: return {10, 13};
  }
}

struct WallLists {
  std::vector<Line> material, modules, moduleExtras, articles;
  std::vector<std::string> details;
};

WallLists listsOf(const Wall& wall) {
  WallLists l;
  const int32_t uprights = static_cast<int32_t>(std::ceil(wall.width / 600.0)) + 1;
  // The profile, the filler and the joint tape are ordered in whole metres
  // and kilograms, so that a wall's amounts, its count and the project's
  // sums come to the same cents in every list.
  auto wholeUnits = [](double quantity) { return std::ceil(quantity - 1e-9); };
  l.material = {{1, 1000 * wholeUnits((2.0 * wall.width + uprights * wall.height) / 1000)},
                {2, 2.0 * uprights},
                {3, 2.0 + uprights},
                {4, 1.0 * uprights},
                {6, 1}};
  // Boards are whole boards: gypsum fibre 1000 x 1500 mm in one layer,
  // plasterboard 1250 x 2000 mm in two.
  const double area = wall.width * static_cast<double>(wall.height) / 1e6;
  if (wall.planking == 18) {
    l.material.push_back({36, std::ceil(area / 1.5)});
    l.material.push_back({37, wholeUnits(0.5 * area)});
  } else if (wall.planking == 25) {
    l.material.push_back({38, 2 * std::ceil(area / 2.5)});
    l.material.push_back({37, wholeUnits(0.5 * 2 * area)});
  }
  if (wall.planking > 0) l.material.push_back({138, wholeUnits(2.0 * (wall.width + wall.height) / 1000)});
  const auto elements = elementsOf(wall);
  const Equipment& equipment = wall.equipment;
  for (int32_t element : elements) {
    l.modules.push_back({element, 1});
    if (equipment.wallFixing) l.moduleExtras.push_back({16, 1});
    if (equipment.floorFixing) l.moduleExtras.push_back({18, 1});
  }
  for (int32_t element : elements) {
    if (element >= 10 && element <= 12) {  // WC: actuator plate, a pair of rails, connection bend
      l.articles.push_back({equipment.plate, 1});
      l.articles.push_back({21, 1});
      l.articles.push_back({equipment.bend, 1});
      if (equipment.soundproofing) l.articles.push_back({29, 1});
    } else if (element == 14) {
      l.articles.push_back({25, 1});
      l.articles.push_back({21, 1});
    }
  }
  if (equipment.shelves > 0) l.articles.push_back({33, 1.0 * equipment.shelves});
  // A planked wall in a wet room is sealed: joints, connections and
  // penetrations (the check box's third state, "not decided", is no).
  if (wall.wetRoom == 1 && wall.planking > 0) l.articles.push_back({40, 1});
  // Detail list: rails and uprights (profile kind 1), then the elements.
  const std::string w = integerText(wall.width), h = integerText(wall.height);
  l.details.push_back("1;1;1;1;" + w + ";");
  l.details.push_back("1;1;1;1;" + w + ";");
  for (int32_t i = 0; i < uprights; ++i) l.details.push_back("1;1;1;1;" + h + ";");
  for (int32_t element : elements) l.details.push_back("2;" + integerText(element) + ";0;1;1;");
  return l;
}

std::vector<std::string> entries(const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& line : lines) out.push_back(entry(line));
  return out;
}

// The "Material" entry of a wall: type, planking, number, two header texts,
// count, then the dimensions in the order of the wall type's captions.
std::string materialEntry(const Wall& wall) {
  std::string e = integerText(wall.type) + ";" + integerText(wall.planking) + ";" + integerText(wall.number) + ";" +
                  wall.name + ";" + integerText(wall.width) + " x " + integerText(wall.height) + " mm;" +
                  integerText(wall.count) + ";";
  const int32_t depthMm = static_cast<int32_t>(std::lround(wall.depthCm * 10));
  for (int32_t value : {wall.width, wall.width, wall.height, depthMm, wall.elementHeight})
    e += integerText(value) + ";";
  if (hasStop(wall.type)) e += integerText(wall.stop) + ";";
  return e;
}

std::string plankingText(int32_t planking) { return planking == 0 ? "ohne" : integerText(planking) + " mm"; }

}  // namespace

bool hasStop(int32_t type) { return type == 2 || type == 5; }

const char* wallTypeText(int32_t type) {
  switch (type) {
    case 1: return "W01 WC-Vorwand";
    case 2: return "W02 Waschtisch-Vorwand";
    case 3: return "W03 Urinal-Vorwand";
    case 4: return "W04 Bidet-Vorwand";
    default: return "W05 WC- und Waschtisch-Vorwand";
  }
}

namespace {

// The fields of a wall's text, as the library writes them and the wall
// dialog makes them: whole numbers in digits, the depth with a decimal
// comma and one place; the name, the remark and the date texts. Walls of
// earlier versions have ten fields (to the stop) or thirteen (to the date);
// a field that is not there keeps the wall's default.
enum class FieldForm { Whole, Decimal, Text };
struct WallField {
  const char* name;
  FieldForm form;
  double lowest, highest;
  // The values the dialog makes between them (nullptr: every one), as the
  // user is told where another stands there.
  bool (*makes)(double);
  const char* outside;
};
bool plankingOfTheDialog(double v) { return v == 0 || v == 18 || v == 25; }
bool plateOfTheDialog(double v) { return v == 20 || v >= 22; }
constexpr WallField kWallFields[] = {
    {"Wandnummer", FieldForm::Whole, 1, kLargestWallNumber, nullptr, "liegt nicht zwischen 1 und 1000000"},
    {"Wandtyp", FieldForm::Whole, 1, 5, nullptr, "liegt nicht zwischen 1 und 5"},
    {"Beplankung", FieldForm::Whole, 0, 25, plankingOfTheDialog, "ist nicht 0, 18 oder 25"},
    {"Wandbreite", FieldForm::Whole, 400, 6000, nullptr, "liegt nicht zwischen 400 und 6000"},
    {"Wandhöhe", FieldForm::Whole, 820, 3000, nullptr, "liegt nicht zwischen 820 und 3000"},
    {"Wandtiefe", FieldForm::Decimal, 12.5, 40.5, nullptr, "liegt nicht zwischen 12,5 und 40,5"},
    {"Bauhöhe", FieldForm::Whole, 820, 1300, nullptr, "liegt nicht zwischen 820 und 1300"},
    {"Anzahl der Wände", FieldForm::Whole, 1, 99, nullptr, "liegt nicht zwischen 1 und 99"},
    {"Name", FieldForm::Text, 0, 0, nullptr, ""},
    {"Anschlag", FieldForm::Whole, 0, 5, nullptr, "liegt nicht zwischen 0 und 5"},
    {"Feuchtraum", FieldForm::Whole, 0, 2, nullptr, "liegt nicht zwischen 0 und 2"},
    {"Bemerkung", FieldForm::Text, 0, 0, nullptr, ""},
    {"Datum", FieldForm::Text, 0, 0, nullptr, ""},
    {"Betätigungsplatte", FieldForm::Whole, 20, 24, plateOfTheDialog, "ist nicht 20, 22, 23 oder 24"},
    {"Anschlussbogen", FieldForm::Whole, 26, 28, nullptr, "liegt nicht zwischen 26 und 28"},
    {"Schallschutz", FieldForm::Whole, 0, 1, nullptr, "ist nicht 0 oder 1"},
    {"Wandbefestigung", FieldForm::Whole, 0, 1, nullptr, "ist nicht 0 oder 1"},
    {"Bodenbefestigung", FieldForm::Whole, 0, 1, nullptr, "ist nicht 0 oder 1"},
    {"Ablagen", FieldForm::Whole, 0, 5, nullptr, "liegt nicht zwischen 0 und 5"},
};
constexpr size_t kWallFieldCount = sizeof kWallFields / sizeof kWallFields[0];
// The field counts of the walls of every version.
bool isWrittenFieldCount(size_t n) { return n == 10 || n == 13 || n == kWallFieldCount; }

std::string quotedText(const std::string& text) { return "„" + text + "“"; }

std::string fieldName(size_t position) {
  return "Feld " + integerText(static_cast<long long>(position)) + " (" + kWallFields[position - 1].name + ")";
}

// The number field `position` (from 1) of a wall as it is written; why not
// in `problem`.
std::optional<double> wallNumber(const std::vector<std::string>& f, size_t position, std::string* problem) {
  const WallField& field = kWallFields[position - 1];
  const std::string& text = f[position - 1];
  if (field.form == FieldForm::Decimal) {
    if (const std::optional<double> value = writtenDecimalOf(text, 1)) return value;
    if (problem) *problem = fieldName(position) + ": " + quotedText(text) + " ist keine Zahl wie „15,0“";
    return std::nullopt;
  }
  if (const std::optional<int32_t> value = writtenWholeOf(text)) return *value;
  if (problem) *problem = fieldName(position) + ": " + quotedText(text) + " ist keine ganze Zahl";
  return std::nullopt;
}

// The value of field `position` (from 1) of a wall, as its text holds it.
double wallValue(const Wall& w, size_t position) {
  switch (position) {
    case 1: return w.number;
    case 2: return w.type;
    case 3: return w.planking;
    case 4: return w.width;
    case 5: return w.height;
    case 6: return w.depthCm;
    case 7: return w.elementHeight;
    case 8: return w.count;
    case 10: return w.stop;
    case 11: return w.wetRoom;
    case 14: return w.equipment.plate;
    case 15: return w.equipment.bend;
    case 16: return w.equipment.soundproofing;
    case 17: return w.equipment.wallFixing;
    case 18: return w.equipment.floorFixing;
    case 19: return w.equipment.shelves;
    default: return 0;
  }
}

}  // namespace

std::optional<Wall> readWall(const std::string& text, std::string* problem) {
  const auto f = split(text);
  if (!isWrittenFieldCount(f.size())) {
    if (problem)
      *problem = integerText(static_cast<long long>(f.size())) + " Felder; eine Wand hat 10, 13 oder " +
                 integerText(kWallFieldCount) + " Felder";
    return std::nullopt;
  }
  // Every number field first: a text of a field is taken as it stands.
  double numbers[kWallFieldCount] = {};
  for (size_t position = 1; position <= f.size(); ++position) {
    if (kWallFields[position - 1].form == FieldForm::Text) continue;
    const std::optional<double> value = wallNumber(f, position, problem);
    if (!value) return std::nullopt;
    numbers[position - 1] = *value;
  }
  const auto whole = [&](size_t position) { return static_cast<int32_t>(numbers[position - 1]); };
  Wall w;
  w.number = whole(1);
  w.type = whole(2);
  w.planking = whole(3);
  w.width = whole(4);
  w.height = whole(5);
  w.depthCm = numbers[5];
  w.elementHeight = whole(7);
  w.count = whole(8);
  w.name = f[8];
  w.stop = whole(10);
  if (f.size() >= 13) {
    w.wetRoom = whole(11);
    w.remark = f[11];
    w.date = f[12];
  }
  if (f.size() >= kWallFieldCount) {
    Equipment& e = w.equipment;
    e.plate = whole(14);
    e.bend = whole(15);
    e.soundproofing = whole(16) != 0;
    e.wallFixing = whole(17) != 0;
    e.floorFixing = whole(18) != 0;
    e.shelves = whole(19);
  }
  // A number the wall cannot hold as written (a set "2" where the wall
  // holds yes or no) is outside its field: the next save would write
  // another.
  for (size_t position = 1; position <= f.size(); ++position) {
    const WallField& field = kWallFields[position - 1];
    if (field.form == FieldForm::Text || wallValue(w, position) == numbers[position - 1]) continue;
    if (problem) *problem = fieldName(position) + ": " + quotedText(f[position - 1]) + " " + field.outside;
    return std::nullopt;
  }
  return w;
}

std::optional<Wall> parseWall(const std::string& text) { return readWall(text, nullptr); }

namespace {

// The wall dialog's text fields: the name takes 30 characters (its
// "MaxLength"); the date has no limit of its own, and a text box without one
// took 32767 characters, fewer than a memo column holds (the limit of the
// other values of the dialogs); the remark's memo takes what a memo column
// holds. Projects of earlier versions kept remarks of any length: a wall
// read from a file or the store may have one.
constexpr size_t kLongestName = 30, kLongestValue = 65535, kLongestRemark = 65535, kAnyLength = 0;

size_t characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

bool isControl(unsigned char c, bool multiLine) {
  if (c >= 0x20 && c != 0x7F) return false;
  return !(multiLine && (c == '\n' || c == '\r' || c == '\t'));
}

// A text a field could have taken: at most `longest` characters (any number
// for 0), and no control characters but the line breaks and tabs of a
// multi-line field.
bool fitsField(const std::string& text, size_t longest, bool multiLine) {
  if (longest > 0 && characters(text) > longest) return false;
  for (unsigned char c : text)
    if (isControl(c, multiLine)) return false;
  return true;
}

// Control characters that a field does not keep become spaces.
void replaceControls(std::string& text, bool multiLine) {
  for (char& c : text)
    if (isControl(static_cast<unsigned char>(c), multiLine)) c = ' ';
}

// Fields 8 (name) and 12 (date) of a wall's text are single-line, field 11
// (the remark) is multi-line.
void replaceControlsInWall(std::string& text) {
  size_t field = 0;
  for (char& c : text) {
    if (c == ';') ++field;
    else if (isControl(static_cast<unsigned char>(c), field == 11)) c = ' ';
  }
}

// A text as a field of the wall dialog takes it: its control characters
// spaces, at most `longest` characters (any number for 0).
std::string fieldText(std::string text, size_t longest, bool multiLine) {
  replaceControls(text, multiLine);
  if (longest == 0) return text;
  size_t n = 0, at = 0;
  for (; at < text.size(); ++at)
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && n++ == longest) break;
  return text.substr(0, at);
}

struct FieldShape {
  bool entry = false;      // a text the user enters: "Caption" or "OLEingabe"
  bool multiLine = false;
  size_t longest = 0;
};

FieldShape shapeOf(const Store& current, const Store::Entry& e) {
  const int32_t dialog = wholeNumberOf(e.dialog), element = wholeNumberOf(e.element);
  const std::string type = current.get(dialog, element, "ControlType");
  FieldShape shape;
  shape.entry = e.name == "Caption" || e.name == "OLEingabe";
  shape.multiLine = !shape.entry || (type != "Edit" && type != "Combo");
  const int32_t maxLength = wholeNumberOf(current.get(dialog, element, "MaxLength"));
  if (!shape.entry) shape.longest = kLongestValue;
  else if (maxLength > 0) shape.longest = static_cast<size_t>(maxLength);
  else shape.longest = shape.multiLine ? kAnyLength : kLongestValue;
  return shape;
}

}  // namespace

std::string outsideDialogLimits(const Wall& w) {
  for (size_t position = 1; position <= kWallFieldCount; ++position) {
    const WallField& field = kWallFields[position - 1];
    if (field.form == FieldForm::Text) continue;
    const double value = wallValue(w, position);
    if (value >= field.lowest && value <= field.highest && (!field.makes || field.makes(value))) continue;
    const std::string text = field.form == FieldForm::Decimal ? decimalText(value, 1) : integerText(std::llround(value));
    return fieldName(position) + ": " + quotedText(text) + " " + field.outside;
  }
  if (!fitsField(w.name, kLongestName, false)) return fieldName(9) + ": länger als 30 Zeichen oder mit Steuerzeichen";
  if (!fitsField(w.remark, kAnyLength, true)) return fieldName(12) + ": mit Steuerzeichen";
  if (!fitsField(w.date, kLongestValue, false)) return fieldName(13) + ": länger als 65535 Zeichen oder mit Steuerzeichen";
  return "";
}

bool withinDialogLimits(const Wall& w) { return outsideDialogLimits(w).empty(); }

namespace {

std::string wallText(const Wall& w) {
  return integerText(w.number) + ";" + integerText(w.type) + ";" + integerText(w.planking) + ";" +
         integerText(w.width) + ";" + integerText(w.height) + ";" + decimalText(w.depthCm, 1) + ";" +
         integerText(w.elementHeight) + ";" + integerText(w.count) + ";" + w.name + ";" + integerText(w.stop) + ";" +
         integerText(w.wetRoom) + ";" + w.remark + ";" + w.date + ";" + integerText(w.equipment.plate) + ";" +
         integerText(w.equipment.bend) + ";" + (w.equipment.soundproofing ? "1;" : "0;") +
         (w.equipment.wallFixing ? "1;" : "0;") + (w.equipment.floorFixing ? "1;" : "0;") +
         integerText(w.equipment.shelves) + ";";
}

// checkWalls for walls the library holds.
bool keepLimits(const std::vector<Wall>& walls) {
  if (walls.size() > kMostWalls) return false;
  std::set<int32_t> numbers;
  for (const Wall& w : walls)
    if (!withinDialogLimits(w) || !numbers.insert(w.number).second) return false;
  return true;
}

// What the walls list was last written with, so that a wall added behind
// the others costs that wall alone: the walls, their texts and the sums of
// their articles (added up wall by wall, in the project's order).
struct Written {
  const void* store = nullptr;
  std::vector<Wall> walls;
  std::vector<std::string> texts;
  std::map<int32_t, double> sums;
  bool sumsKnown = false;
  bool within = true;  // the walls keep the limits (checkWalls)
};

Written& written() {
  static Written instance;
  return instance;
}

// Whether the store's walls list still reads as written last.
bool stillWritten(const Store& store) {
  const Written& last = written();
  if (last.store == nullptr || last.store != store.identity()) return false;
  const int32_t count = store.count(kMain, 0, kWallsKey);
  if (count != static_cast<int32_t>(last.texts.size())) return false;
  return count == 0 || (store.holds(kMain, 0, kWallsKey, 0, last.texts.front()) &&
                        store.holds(kMain, 0, kWallsKey, count - 1, last.texts.back()));
}

void addSums(std::map<int32_t, double>& sums, const Wall& wall, const WallLists& l) {
  for (const auto* list : {&l.material, &l.modules, &l.moduleExtras, &l.articles})
    for (const Line& line : *list) sums[line.article] += line.quantity * wall.count;
}

std::string gridRow(const Wall& wall) {
  return integerText(wall.number) + ";" + wallTypeText(wall.type) + ";" + wall.name + ";" + integerText(wall.count) +
         ";" + integerText(wall.width) + ";" + integerText(wall.height) + ";" + plankingText(wall.planking) + ";";
}

void writeWallLists(Store& store, const Wall& wall, const WallLists& l) {
  store.setAll(kMain, wall.number, "MaterialWand", entries(l.material));
  store.setAll(kMain, wall.number, "ModuleWand", entries(l.modules));
  store.setAll(kMain, wall.number, "ZusatzModuleWand", entries(l.moduleExtras));
  store.setAll(kMain, wall.number, "ArtikelWand", entries(l.articles));
  store.setAll(kMain, wall.number, "ZusatzArtikelWand", {});
  store.setAll(kMain, wall.number, "DetailWand", l.details);
  store.set(kMain, wall.number, "WandCode", std::string(wallTypeText(wall.type)).substr(0, 3) + "-" +
                                                integerText(wall.number));
}

// The sum lists from the walls' sums and the project's single articles.
void writeSumLists(Store& store, std::map<int32_t, double> sums) {
  for (const std::string& single : store.all(kMain, 0, "MaterialArtikel")) {
    const std::vector<std::string> fields = split(single);
    if (fields.size() >= 2 && !fields[0].empty()) sums[wholeNumberOf(fields[0])] += numberOf(fields[1]);
  }
  std::map<std::string, std::vector<std::string>> groups;
  for (const char* name : kSumLists) groups[name];
  for (const auto& [article, quantity] : sums) groups[groupOf(article)].push_back(entry({article, quantity}));
  for (const auto& [name, list] : groups) store.setAll(kMain, 0, name, list);
}

void writeEnabledCommands(Store& store, size_t walls) {
  store.set(kMain, 0, "AnzahlProdukte", integerText(static_cast<long long>(walls)));
  // Commands that need a wall: the list tools of the "Listen" menu (tool
  // positions 16 to 19 in the order the main window creates its tools), the
  // edit, copy and delete tools (13 to 15), and the list and picture buttons.
  const std::string enabled = walls == 0 ? "0" : "-1";
  for (int32_t tool : {13, 14, 15, 16, 17, 18, 19}) store.set(kMain, tool, "MenubarToolEnabled", enabled);
  for (int32_t button : {4, 5, 6, 7, 10}) store.set(kMain, button, "cmdButtonBarButtonEnabled", enabled);
  // And the project overview's buttons that work on the chosen wall.
  for (int32_t button : {kEditButton, kCopyButton, kDeleteButton}) store.set(kProjectDialog, button, "Active", enabled);
}

}  // namespace

std::vector<Wall> readWalls(const Store& store) {
  std::vector<Wall> walls;
  for (const std::string& text : store.all(kMain, 0, kWallsKey))
    if (auto wall = parseWall(text)) walls.push_back(*wall);
  return walls;
}

std::string limitText(WallsCheck check) {
  switch (check) {
    case WallsCheck::TooMany: return "Ein Projekt kann höchstens " + integerText(kMostWalls) + " Wände enthalten.";
    case WallsCheck::NumberTooHigh:
      return "Die Wandnummern eines Projekts reichen höchstens bis " + integerText(kLargestWallNumber) + ".";
    default: return "";
  }
}

WallsCheck checkWalls(const std::vector<std::string>& texts, std::vector<Wall>* walls, std::string* problem) {
  if (texts.size() > kMostWalls) return WallsCheck::TooMany;
  std::vector<Wall> read;
  read.reserve(texts.size());
  std::map<int32_t, size_t> numbers;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string why;
    auto wall = readWall(texts[i], &why);
    if (wall && wall->number > kLargestWallNumber) return WallsCheck::NumberTooHigh;
    if (wall) why = outsideDialogLimits(*wall);
    if (wall && why.empty()) {
      const auto [at, added] = numbers.emplace(wall->number, i);
      if (added) {
        read.push_back(std::move(*wall));
        continue;
      }
      why = fieldName(1) + ": " + quotedText(integerText(wall->number)) + " steht schon in Eintrag " +
            integerText(static_cast<long long>(at->second + 1));
    }
    if (problem) *problem = "Wandliste, Eintrag " + integerText(static_cast<long long>(i + 1)) + ", " + why + ".";
    return WallsCheck::NotMadeByDialog;
  }
  if (walls) *walls = std::move(read);
  return WallsCheck::Within;
}

WallsCheck checkProjectWalls(const std::vector<Store::Entry>& entries, std::string* problem) {
  const std::string main = integerText(kMain);
  for (const Store::Entry& e : entries) {
    if (e.dialog != main || e.element != "0" || e.name != kWallsKey) continue;
    if (const WallsCheck check = checkWalls(e.values, nullptr, problem); check != WallsCheck::Within) return check;
  }
  return WallsCheck::Within;
}

std::optional<std::vector<Wall>> checkedWalls(const Store& store, WallsCheck* check) {
  std::vector<Wall> walls;
  const WallsCheck found = checkWalls(store.all(kMain, 0, kWallsKey), &walls);
  if (check) *check = found;
  if (found != WallsCheck::Within) return std::nullopt;
  return walls;
}

WallsCheck roomForAnotherWall(const std::vector<Wall>& walls) {
  if (walls.size() >= kMostWalls) return WallsCheck::TooMany;
  if (nextWallNumber(walls) > kLargestWallNumber) return WallsCheck::NumberTooHigh;
  return WallsCheck::Within;
}

void replaceControlCharacters(const Store& current, std::vector<Store::Entry>& entries) {
  const std::string main = integerText(kMain);
  for (Store::Entry& e : entries) {
    if (e.dialog == main && e.element == "0" && e.name == kWallsKey) {
      for (std::string& text : e.values) replaceControlsInWall(text);
    } else if (e.element != "0") {
      const bool multiLine = shapeOf(current, e).multiLine;
      for (std::string& v : e.values) replaceControls(v, multiLine);
    }
  }
}

std::string entryBeyondItsField(const Store& current, const std::vector<Store::Entry>& entries) {
  for (const Store::Entry& e : entries) {
    if (e.element == "0") continue;
    const FieldShape shape = shapeOf(current, e);
    for (size_t at = 0; at < e.values.size(); ++at) {
      const std::string& value = e.values[at];
      if (fitsField(value, shape.longest, shape.multiLine)) continue;
      std::string name = entryName(e);
      if (e.values.size() > 1) name += ", Eintrag " + integerText(static_cast<long long>(at + 1));
      const size_t length = characters(value);
      if (shape.longest > 0 && length > shape.longest)
        return name + ": " + integerText(static_cast<long long>(length)) + " Zeichen; das Feld nimmt höchstens " +
               integerText(static_cast<long long>(shape.longest)) + ".";
      return name + ": Steuerzeichen, die das Feld nicht nimmt.";
    }
  }
  return "";
}

void writeWalls(Store& store, const std::vector<Wall>& walls) {
  std::vector<std::string> texts;
  for (const Wall& w : walls) texts.push_back(wallText(w));
  store.setAll(kMain, 0, kWallsKey, texts);
  Written& last = written();
  last.store = store.identity();
  last.walls = walls;
  last.texts = std::move(texts);
  last.sumsKnown = false;
  last.within = keepLimits(walls);
}

void wallsReplaced() { written().store = nullptr; }

int32_t currentWall(const Store& store) { return wholeNumberOf(store.get(kMain, 0, kCurrentWallKey)); }
// No wall being edited is no entry at all, however the project came to it.
void setCurrentWall(Store& store, int32_t number) {
  if (number == 0) {
    if (store.count(kMain, 0, kCurrentWallKey) != 0) store.remove({integerText(kMain), "0", kCurrentWallKey, {}});
  } else if (currentWall(store) != number) {
    store.set(kMain, 0, kCurrentWallKey, integerText(number));
  }
}

int32_t nextWallNumber(const std::vector<Wall>& walls) {
  int64_t number = 1;
  for (const Wall& w : walls) number = std::max<int64_t>(number, int64_t{w.number} + 1);
  return static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
}

Wall wallFromDialog(const Store& store, int32_t number) {
  Wall w;
  w.number = number;
  w.type = clampInt(wholeNumberOf(store.get(kWallDialog, kType, "Value")), 0, 4) + 1;
  w.width = clampInt(wholeNumberOf(store.get(kWallDialog, kWidth, "Caption")), 400, 6000);
  w.height = clampInt(wholeNumberOf(store.get(kWallDialog, kHeight, "Caption")), 820, 3000);
  const double depth = numberOf(store.get(kWallDialog, kDepth, "Caption"));
  w.depthCm = depth < 12.5 ? 12.5 : depth > 40.5 ? 40.5 : depth;
  w.elementHeight = clampInt(wholeNumberOf(store.get(kWallDialog, kElementHeight, "Caption")), 820, 1300);
  w.count = clampInt(wholeNumberOf(store.get(kWallDialog, kCount, "Caption")), 1, 99);
  w.planking = wholeNumberOf(store.get(kWallDialog, kBoard25, "Value")) != 0   ? 25
               : wholeNumberOf(store.get(kWallDialog, kNone, "Value")) != 0    ? 0
                                                                        : 18;
  w.stop = clampInt(wholeNumberOf(store.get(kWallDialog, kStop, "Value")), 0, 5);
  w.wetRoom = clampInt(wholeNumberOf(store.get(kWallDialog, kWetRoom, "Value")), 0, 2);
  // The lists separate their fields by ";".
  const auto field = [&store](int32_t element) {
    std::string text = store.get(kWallDialog, element, "Caption");
    for (char& c : text)
      if (c == ';') c = ',';
    return text;
  };
  w.name = fieldText(field(kName), kLongestName, false);
  if (w.name.empty()) w.name = "Wand " + integerText(number);
  w.remark = fieldText(field(kRemark), kLongestRemark, true);
  w.date = fieldText(field(kDate), kLongestValue, false);
  return w;
}

namespace {

// A number field of dialog 20, its range, the decimals a wall keeps of it
// and the message of its range check.
struct NumberField {
  int32_t element;
  double lowest, highest;
  int decimals;
  const char* message;
};
const NumberField kNumberFields[] = {
    {kWidth, 400, 6000, 0, "Die Wandbreite muss zwischen 400 und 6000 mm liegen!"},
    {kHeight, 820, 3000, 0, "Die Wandhöhe muss zwischen 820 und 3000 mm liegen!"},
    // Centimetres to the millimetre, as a wall's text writes them.
    {kDepth, 12.5, 40.5, 1, "Die Wandtiefe muss zwischen 12,5 und 40,5 cm liegen!"},
    {kElementHeight, 820, 1300, 0, "Die Bauhöhe muss zwischen 820 und 1300 mm liegen!"},
    {kCount, 1, 99, 0, "Die Anzahl der Wände muss zwischen 1 und 99 liegen!"},
};

// Whether `text` is an entry the field's keys let the user type and its
// window takes: digits, and in a decimal field one decimal separator (a
// point, or the comma of earlier versions) followed by no more decimals
// than the wall keeps (zeros at the end are none: "12.50" is 12.5).
bool isTypedNumber(const std::string& text, int decimals) {
  size_t digits = 0, separators = 0, after = 0, kept = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
      if (separators > 0 && ++after && c != '0') kept = after;
    } else if (decimals > 0 && (c == '.' || c == ',') && separators++ == 0) {
      continue;
    } else {
      return false;
    }
  }
  return digits > 0 && kept <= static_cast<size_t>(decimals);
}

// Whether the field's entry `text` is one its window takes: typed as its
// keys let it be, with no more decimals than the wall keeps (never rounded
// to them), and within its range.
bool takes(const NumberField& f, const std::string& text) {
  const double value = numberOf(text);
  return isTypedNumber(text, f.decimals) && value >= f.lowest && value <= f.highest;
}

}  // namespace

std::string wallEntryOutOfRange(const Store& store) {
  for (const NumberField& f : kNumberFields) {
    if (!takes(f, store.get(kWallDialog, f.element, "Caption"))) return f.message;
  }
  return "";
}

Wall wallDefaultsFromDialog(const Store& store, const Wall& fallback) {
  Wall w = fallback;
  for (const NumberField& f : kNumberFields) {
    const std::string text = store.get(kWallDialog, f.element, "Caption");
    if (!takes(f, text)) continue;
    if (f.element == kWidth) w.width = wholeNumberOf(text);
    if (f.element == kHeight) w.height = wholeNumberOf(text);
    if (f.element == kDepth) w.depthCm = numberOf(text);
    if (f.element == kCount) w.count = wholeNumberOf(text);
  }
  return w;
}

void wallToDialog(Store& store, const Wall& w) {
  store.set(kWallDialog, kType, "Value", integerText(w.type - 1));
  store.set(kWallDialog, kWidth, "Caption", integerText(w.width));
  store.set(kWallDialog, kHeight, "Caption", integerText(w.height));
  store.set(kWallDialog, kDepth, "Caption", fieldNumberText(w.depthCm, 1));
  store.set(kWallDialog, kElementHeight, "Caption", integerText(w.elementHeight));
  store.set(kWallDialog, kCount, "Caption", integerText(w.count));
  store.set(kWallDialog, kNone, "Value", w.planking == 0 ? "-1" : "0");
  store.set(kWallDialog, kBoard18, "Value", w.planking == 18 ? "-1" : "0");
  store.set(kWallDialog, kBoard25, "Value", w.planking == 25 ? "-1" : "0");
  store.set(kWallDialog, kStop, "Value", integerText(w.stop));
  store.set(kWallDialog, kName, "Caption", w.name);
  store.set(kWallDialog, kWetRoom, "Value", integerText(w.wetRoom));
  store.set(kWallDialog, kRemark, "Caption", w.remark);
  store.set(kWallDialog, kDate, "Caption", w.date);
  offerStopForWallType(store);
}

void chooseGridRow(Store& store, int32_t row) { store.set(kMain, 0, "GridRowActive", integerText(row)); }

void rememberChosenWall(Store& store) {
  const std::vector<Wall>* walls = projectWalls(store);
  const int32_t row = wholeNumberOf(store.get(kProjectDialog, kProjectGrid, "Value"));
  if (walls && row >= 1 && row <= static_cast<int32_t>(walls->size())) chooseGridRow(store, row);
}

void keepChosenWall(Store& store) {
  if (wholeNumberOf(store.get(kMain, 0, "GridRowActive")) == 0) rememberChosenWall(store);
}

void offerStopForWallType(Store& store) {
  const int32_t type = clampInt(wholeNumberOf(store.get(kWallDialog, kType, "Value")), 0, 4) + 1;
  store.set(kWallDialog, kStop, "Active", hasStop(type) ? "-1" : "0");
}

std::string loadCaption(const Wall& w, int32_t element) {
  switch (element) {
    case kWidth: return integerText(w.width);
    case kHeight: return integerText(w.height);
    case kDepth: return fieldNumberText(w.depthCm, 1);
    case kElementHeight: return integerText(w.elementHeight);
    case kCount: return integerText(w.count);
    case kName: return w.name;
    case kRemark: return w.remark;
    case kDate: return w.date;
    default: return "";
  }
}

std::string loadValue(const Wall& w, int32_t element) {
  switch (element) {
    case kType: return integerText(w.type - 1);
    case kNone: return w.planking == 0 ? "-1" : "0";
    case kBoard18: return w.planking == 18 ? "-1" : "0";
    case kBoard25: return w.planking == 25 ? "-1" : "0";
    case kStop: return integerText(w.stop);
    case kWetRoom: return integerText(w.wetRoom);
    default: return "";
  }
}

// The sum lists that the material list and the UGL order read: every
// wall's articles times the number of such walls, and the project's single
// articles ("MaterialArtikel", "product;quantity;").
void writeSums(Store& store, const std::vector<Wall>& walls) {
  std::map<int32_t, double> sums;
  for (const Wall& wall : walls) addSums(sums, wall, listsOf(wall));
  writeSumLists(store, std::move(sums));
}

void writeSums(Store& store) {
  if (const auto walls = checkedWalls(store)) writeSums(store, *walls);
}

void clearProject(Store& store) {
  store.setAll(kMain, 0, kWallsKey, {});
  writeProjectLists(store, {});
  setCurrentWall(store, 0);
}

void writeProjectLists(Store& store, const std::vector<Wall>& walls) {
  for (const char* name : {"MaterialWand", "ModuleWand", "ZusatzModuleWand", "ArtikelWand", "ZusatzArtikelWand",
                           "DetailWand", "WandCode"})
    store.removeNameEverywhere(kMain, name);

  std::vector<std::string> material, gridRows;
  std::map<int32_t, double> sums;
  for (const Wall& wall : walls) {
    const WallLists l = listsOf(wall);
    writeWallLists(store, wall, l);
    addSums(sums, wall, l);
    material.push_back(materialEntry(wall));
    gridRows.push_back(gridRow(wall));
  }
  store.setAll(kMain, 0, "Material", material);
  if (!store.count(kMain, 0, "MaterialArtikel")) store.setAll(kMain, 0, "MaterialArtikel", {});
  Written& last = written();
  bool same = stillWritten(store) && last.texts.size() == walls.size();
  for (size_t i = 0; same && i < walls.size(); ++i) same = last.texts[i] == wallText(walls[i]);
  if (same) {
    last.sums = sums;
    last.sumsKnown = true;
  }
  writeSumLists(store, std::move(sums));

  store.setAll(kProjectDialog, kProjectGrid, "Caption", gridRows);
  writeEnabledCommands(store, walls.size());
}

const std::vector<Wall>* projectWalls(const Store& store) {
  if (!stillWritten(store)) {
    Written& last = written();
    last.texts = store.all(kMain, 0, kWallsKey);
    last.walls.clear();
    last.within = checkWalls(last.texts, &last.walls) == WallsCheck::Within;
    last.store = store.identity();
    last.sumsKnown = false;
  }
  return written().within ? &written().walls : nullptr;
}

void addWall(Store& store, const Wall& wall) {
  Written& last = written();
  // The lists must read as the walls would write them, each wall once;
  // else they are all written anew.
  bool inPlace = stillWritten(store) && last.sumsKnown && last.walls.size() == last.texts.size() &&
                 store.count(kMain, 0, "Material") == static_cast<int32_t>(last.walls.size()) &&
                 store.count(kProjectDialog, kProjectGrid, "Caption") == static_cast<int32_t>(last.walls.size());
  for (size_t i = 0; inPlace && i < last.walls.size(); ++i)
    inPlace = last.walls[i].number != wall.number;
  if (inPlace && !last.walls.empty()) inPlace = wallText(last.walls.back()) == last.texts.back();
  if (!inPlace) {
    const std::vector<Wall>* known = projectWalls(store);
    std::vector<Wall> walls = known ? *known : readWalls(store);
    walls.push_back(wall);
    writeWalls(store, walls);
    writeProjectLists(store, walls);
    return;
  }
  last.walls.push_back(wall);
  last.texts.push_back(wallText(wall));
  last.within = last.within && withinDialogLimits(wall) && last.walls.size() <= kMostWalls;
  store.appendValue(kMain, 0, kWallsKey, last.texts.back());

  const WallLists l = listsOf(wall);
  writeWallLists(store, wall, l);
  addSums(last.sums, wall, l);
  store.appendValue(kMain, 0, "Material", materialEntry(wall));
  if (!store.count(kMain, 0, "MaterialArtikel")) store.setAll(kMain, 0, "MaterialArtikel", {});
  writeSumLists(store, last.sums);
  store.appendValue(kProjectDialog, kProjectGrid, "Caption", gridRow(wall));
  writeEnabledCommands(store, last.walls.size());
}

}  // namespace ol
