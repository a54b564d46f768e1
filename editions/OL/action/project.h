#pragma once
// The walls of a project and the demo rules that turn them into the lists
// the program's wall lists and exports read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store.h"

namespace ol {

// What the equipment dialogs (50, 52, 53) give a wall.
struct Equipment {
  int32_t plate = 20;          // actuator plate of each WC element: 20, 22, 23, 24
  int32_t bend = 26;           // connection bend of each WC element: 26 DN 90, 27 DN 100, 28 DN 110
  bool soundproofing = false;  // a sound-insulation set (29) for each WC element
  bool wallFixing = true;      // the fixing set to the profiles (16) of each element
  bool floorFixing = true;     // the floor set (18) of each element
  int32_t shelves = 0;         // shelves (33), 0 to 5
};

struct Wall {
  int32_t number = 0;        // wall number: element of the wall's own lists
  int32_t type = 1;          // 1 WC, 2 washbasin, 3 urinal, 4 bidet, 5 WC and washbasin
  int32_t planking = 18;     // 0, 18 or 25 mm
  int32_t width = 1200;      // mm
  int32_t height = 1150;     // mm
  double depthCm = 15;       // cm
  int32_t elementHeight = 1120;  // mm
  int32_t count = 1;
  std::string name = "Wand";
  int32_t stop = 0;          // 0 left ... 5 special
  int32_t wetRoom = 2;       // check box: 0 no, 1 yes, 2 as the room says
  std::string remark;        // the user's own lines
  std::string date;          // "planned on", as entered
  Equipment equipment;
};

// The library's own lists of the main dialog (element 0): the walls, one
// text each, and the wall being edited in dialog 20.
constexpr const char* kWallsKey = "OLWand";
constexpr const char* kCurrentWallKey = "OLAktuelleWand";

// Dialog and elements of the wall configuration.
constexpr int32_t kWallDialog = 20;
constexpr int32_t kProjectDialog = 10;
constexpr int32_t kProjectGrid = 103;

std::vector<Wall> readWalls(const Store& store);
// The walls as checkedWalls gives them, read again only when the walls list
// changed since the library wrote it last; nullptr when they break a limit.
const std::vector<Wall>* projectWalls(const Store& store);
// One wall of the project's wall list, read as the library writes a wall:
// nullopt for a text of another number of fields than a version writes
// (10, 13 or 19) or with a number field in another form than the library
// writes it ("1,5" walls, a depth "1e15", a planking "nan"), which no
// version wrote, or a number the wall holds as another (a set "2", which
// a wall has or has not); what is wrong, naming the field, in `problem`
// ("Feld 8 (Anzahl der Wände): „1,5“ ist keine ganze Zahl").
std::optional<Wall> readWall(const std::string& text, std::string* problem);
std::optional<Wall> parseWall(const std::string& text);
// Whether every value lies within the limits of the wall dialog; the first
// field that does not, named ("Feld 4 (Wandbreite): „100“ liegt nicht
// zwischen 400 und 6000"), or "".
bool withinDialogLimits(const Wall& wall);
std::string outsideDialogLimits(const Wall& wall);

// Far more walls, and higher wall numbers, than any project holds: a wall
// beyond them is not made, and walls beyond them are not read, from a file
// or from the store.
constexpr size_t kMostWalls = 10000;
constexpr int32_t kLargestWallNumber = 1000000;
// How walls stand to those limits and to the wall dialog's.
enum class WallsCheck { Within, NotMadeByDialog, TooMany, NumberTooHigh };
// The limit a check names, as the user is told it ("" for the others).
std::string limitText(WallsCheck check);
// Whether the walls in their texts (as the walls list holds them) are walls
// the dialog could have made, each number once, within the project's
// limits; `walls` gets them when they are. For walls the dialog could not
// have made, `problem` names the first one's entry and field as the user
// is told it ("Wandliste, Eintrag 1, Feld 8 (Anzahl der Wände): „1,5“ ist
// keine ganze Zahl.").
WallsCheck checkWalls(const std::vector<std::string>& texts, std::vector<Wall>* walls = nullptr,
                      std::string* problem = nullptr);
// The same for the walls of a project read from a file.
WallsCheck checkProjectWalls(const std::vector<Store::Entry>& entries, std::string* problem = nullptr);
// The store's walls when checkWalls finds them within; nullopt else, with
// what it found in `check`.
std::optional<std::vector<Wall>> checkedWalls(const Store& store, WallsCheck* check = nullptr);
// Whether a further wall may join `walls`, which keep the limits.
WallsCheck roomForAnotherWall(const std::vector<Wall>& walls);
// Earlier versions kept what was pasted into a single-line field, tabs
// among it: in the entries read from a file, the control characters that a
// field does not keep become spaces (a multi-line field keeps its line
// breaks and tabs), in the fields as `current` (the dialogs' definitions)
// describes them and in the walls' texts.
void replaceControlCharacters(const Store& current, std::vector<Store::Entry>& entries);
// Whether the entries read from a file fit the fields they go to, as `current`
// describes them: no longer than a field's "MaxLength" (a text box without
// one took 32767 characters, a memo any number), no control characters but
// the line breaks and tabs of a multi-line field. The first that does not,
// named as the user is told it ("Dialog 90, Feld 991 (Caption): 61 Zeichen;
// das Feld nimmt höchstens 60."), or "".
std::string entryBeyondItsField(const Store& current, const std::vector<Store::Entry>& entries);
void writeWalls(Store& store, const std::vector<Wall>& walls);
// The walls list was put back by other means than writeWalls: it is read
// again when next needed.
void wallsReplaced();

// The wall being edited in dialog 20 (0: none). Its number may not be in
// the project yet: a new wall joins the project when the dialog is accepted.
int32_t currentWall(const Store& store);
void setCurrentWall(Store& store, int32_t number);
// The number the next new wall gets.
int32_t nextWallNumber(const std::vector<Wall>& walls);

// Dialog 20 <-> wall. The texts are taken as the dialog's fields take them:
// the name's 30 characters, the remark's 65535 (what its memo holds).
Wall wallFromDialog(const Store& store, int32_t number);
// The range message of the first number field of dialog 20 whose entry the
// dialog would not take ("" when every one is a number in its range), as
// the window's range check tells the user: "Die Wandbreite muss zwischen 400
// und 6000 mm liegen!".
std::string wallEntryOutOfRange(const Store& store);
void wallToDialog(Store& store, const Wall& wall);
// The dimensions and the count of a new wall as dialog 20 shows them (the
// defaults the program put there from its table), each where the dialog
// would take it; else as `fallback` has it.
Wall wallDefaultsFromDialog(const Store& store, const Wall& fallback);

// The stop ("Anschlag") belongs to the walls with a washbasin (W02, W05):
// their documents carry it, and the wall dialog offers it for them alone.
bool hasStop(int32_t type);
void offerStopForWallType(Store& store);

// Load data of dialog 20: the current wall's text for an element of the
// dialog ("" for every other element, which keeps the table's value).
std::string loadCaption(const Wall& wall, int32_t element);
std::string loadValue(const Wall& wall, int32_t element);

const char* wallTypeText(int32_t type);

// The row of the project grid that the program's next refresh that
// restores the chosen row chooses ("GridRowActive"; the last one when none).
void chooseGridRow(Store& store, int32_t row);
// The row the user chose in the project grid (the first of several), as the
// grid's action tells it, is the one the program's next refresh that restores
// the chosen row chooses: a step in the tree and a window closed keep the
// wall chosen.
void rememberChosenWall(Store& store);
// The same after a window, unless an action chose another row.
void keepChosenWall(Store& store);

// Every list of the project, the project grid, the product count and the
// enabled state of the commands that need a wall.
void writeProjectLists(Store& store, const std::vector<Wall>& walls);
// The material sums of the walls and the project's single articles.
void writeSums(Store& store, const std::vector<Wall>& walls);
// (Nothing when the store's walls break a limit.)
void writeSums(Store& store);
// A new wall (roomForAnotherWall allowed it) behind the project's others: the walls list and every list of
// the project as writeWalls and writeProjectLists write them with it, at the
// cost of that wall alone while the lists read as the library wrote them.
void addWall(Store& store, const Wall& wall);
// Removes what writeProjectLists wrote.
void clearProject(Store& store);

}  // namespace ol
