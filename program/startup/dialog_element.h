#pragma once
// One row of table Dialog as the dialog builders read it, and the text
// forms in which its values go into the container.

#include <cstdint>
#include <functional>
#include <string>

#include "program/startup/dialog_items.h"

namespace kav::program {

class TableHandle;

struct DialogElement {
  int32_t DialogID = 0, ContainerID = 0, Value = 0, BackColor = 0, MaxLength = 0, ID = 0;
  std::string WindowCaption, ButtonBmp, ButtonToolTip, ControlType, Caption, Action, SpaltenName, TooltipText;
  std::string ErrorMsg;      // a working text beside the record
  std::string ComboCaption;  // a combo's "|"-separated entries as first stored (container builds)
  int16_t TabCardAnzahl = 0, Active = 0, Left = 0, Top = 0, Width = 0, Height = 0, FrameVisible = 0, ZOrder = 0,
          TabIndex = 0;
  bool FontBold = false, ButtonDefault = false, ButtonCancel = false, ButtonMove = false, bChange = false,
       IsVisible = false, IsEdit = false, IsNegative = false, IsNumeric = false, IsDouble = false, Limit = false,
       CaptionEdit = false, ShareData = false, bList = false, GotFocus = false;
  double LimitOben = 0, LimitUnten = 0;
  // The decimals a decimal field keeps; 0 (a table without the column too):
  // as many as typed.
  int16_t Nachkommastellen = 0;
};

// Reads the columns every type has (not Caption, Active, Value, FrameVisible,
// TabIndex, which the builders read at their own moment). Action,
// SpaltenName and ButtonBmp start empty.
void readElementColumns(TableHandle& h, DialogElement& e);
// The input columns of Combo and Edit rows: Action, IsNegative … LimitUnten,
// Nachkommastellen, ErrorMsg (when `withErrorMsg`), SpaltenName.
void readInputColumns(TableHandle& h, DialogElement& e, bool withErrorMsg = true);

// Writes an element key of the current dialog and product, appending when
// the element's bList is set.
using ElementWriter = std::function<void(const char* key, const std::string& value)>;
ElementWriter elementWriter(const DialogElement& e);
// "IsNegative", "IsDouble", "IsNumeric", "Limit", "LimitOben", "LimitUnten", "ErrorMsg";
// "Nachkommastellen" where the row gives a count above 0.
void writeInputKeys(const DialogElement& e);

// The keys every element gets, in their order; the element's position in
// the dialog goes to key "n" of element 0 between "Caption" and
// "FrameVisible". A definition load also writes "WindowCaption" and
// "ModalWindowCaption"; the defaults of a new project write "IsVisible" and
// the program-wide "TooltipText" instead.
// A build in a dialog panel writes "WindowCaption", "IsVisible" and the
// program-wide "TooltipText".
enum class CommonKeys { Definition, Defaults, Build };
// `captionWritten`: the type's step has written the element's "Caption"
// list already (a drop-down list's entries from its lookup table).
void writeCommonKeys(const DialogElement& e, int32_t position, CommonKeys which, bool captionWritten = false);

// The type keys both dialog passes write alike: "Action" (read from the
// row), a picture's "Action" and "hWnd", a grid's "Action", "hWnd" (the
// dialog panel), "DiaName" and "ZeichnungsName", and a combo box's
// "ComboCaption", "Action" and input keys.
void writeActionKey(TableHandle& h, DialogElement& e);
void writePictureKeys(TableHandle& h, DialogElement& e, int64_t pictureHandle);
void writeGridKeys(TableHandle& h, DialogElement& e);
void writeComboKeys(TableHandle& h, DialogElement& e);
// The dialog builders' "Edit" row: its input columns, the presets of its
// caption (the program's room number for the column "RaumID", today's date
// for the actions "DATE" and "TIME") and its input keys.
void writeEditKeys(TableHandle& h, DialogElement& e);
// The dialog builders' "ComboList" row: "Action" and "ComboCaption" (its
// entries follow from the caller).
void writeComboListKeys(TableHandle& h, DialogElement& e);

// Caption, Active and Value of a row: from the action library's load data
// where it answers (for the types of `set`, once the container holds values
// of the dialog), then also written to the container; else from the row.
void readStartingValues(TableHandle& h, DialogElement& e, LoadTypes set = LoadTypes::MainPanel);

// Today's date in the regional short date form (the "DATE"/"TIME" preset).
// The value a combo box starts with: the first entry of a caption that
// lists its entries ("1120|980|820"), else the caption itself.
std::string comboDefault(const std::string& caption);
std::string todayText();

}  // namespace kav::program
