#pragma once
// The program's shared state: the values that start-up forms and every
// window reads (edition, folders, the four server objects, the current
// dialog and product, pool sizes, flags). Flags hold -1 / 0 as the data does.

#include <cstdint>
#include <string>

#include "automation/client.h"

namespace kav::program {

// Dialog numbers with a fixed role.
constexpr int32_t kMainWindowDialog = -2;  // values of the main window and the program
constexpr int32_t kProductGridDialog = 40;
constexpr int32_t kPriceDialog = 92;
constexpr int32_t kClerkDialog = 93;

struct ControlCounts {
  int16_t MaxLabelCount = 0, MaxEditCount = 0, MaxPictureCount = 0, MaxFrameCount = 0, MaxOptionCount = 0,
          MaxButtonCount = 0, MaxCheckBoxCount = 0, MaxMemoCount = 0, MaxComboCount = 0, MaxComboListCount = 0;
  int16_t ButtonBarCount = 0, ButtonCheckCount = 0, ButtonCount = 0, BitmapCorpIDCount = 0, BitmapCount = 0,
          TextboxCount = 0, StatusbarTextCount = 0;
};

struct AppState {
  // Layout factors and the screen's twips per pixel.
  float ScaleX = 1.0f, ScaleY = 1.0f;
  float TwipsPerPixelX = 15.0f, TwipsPerPixelY = 15.0f;

  // Edition and paths ("\" separated, as the data writes them; folders end in "\").
  std::string ManufacturerID, ManufacturerCode;
  std::string AppPath;  // the program folder, no trailing separator
  std::string ManufacturerFolder, DialogDatabasePath, PriceDatabaseFolder, PriceDatabaseName;

  automation::AutoRef DBServer, DialogContainer, GaebWriter, UglWriter;

  int32_t CurrentDialogID = 0, CurrentProductIndex = 0, MainDialogID = 0, SubDialogReturnID = 0;
  int32_t ReturnDialogID2 = 0, ReturnDialogID3 = 0;
  int32_t PrinterOrientation = 1;
  int32_t RaumID = 0;  // the program-wide room number of text fields named "RaumID"
  std::string TreeNodeKey;
  std::string MessageBoxTitle;
  std::string GridTableName;

  int16_t bResizeComponents = 0, bProjectModified = 0, bDialogLoading = 0, bInSubDialog = 0;
  int16_t bSachbearbeiterDaten = 0, bUpdateInstallation = 0, bInfoText = 0;
  int16_t bActiveBarVisible = 0, bWndChildVisible = 0, bWndChildStartDialog = 0, bNavigationButtons = 0,
          bDoubleKlickDialog = 0, bCheckLimits = 0, bDialogIsModal = 0;

  ControlCounts counts;

  // The main window's layout (Framework): its accepted size in twips, and
  // the rectangle of tree and panel in pixels with the tree's share in percent.
  struct Size16 { int16_t Width = 0, Height = 0; };
  struct Area16 { int16_t Left = 0, Top = 0, Width = 0, Height = 0; float PartOfTree = 0; };
  Size16 WindowSize, ModalWindowSize;
  Area16 DialogArea, ModalDialogArea;
  int16_t bResizeDialog = 0, bWasMaximized = 0;

  // Tree selection and the frame's command state.
  std::string FirstSiblingKey, LastSiblingKey;
  int16_t MenuToolCount = 0;
  int16_t bButtonCheckBusy = 0, bClosing = 0;
  // Input of the panel that is not yet stored (-1: none).
  int32_t PendingEditIndex = -1, PendingComboIndex = -1;
  // The lower bound ("," turned into ".") of the field whose range was
  // checked last; the forward button puts it into a pending field below it.
  std::string PendingLowerLimit;

  // What the program wrote last into the tab strip's entries
  // "TabCardDialogID" and "bTabActive" (tab_strip_entries.h).
  std::string tabCardDialogIDWritten, tabActiveWritten;

  // Window handles (decimal numbers) that dialog definitions hand to the
  // action library: the main window's first picture box and its dialog panel.
  int64_t FirstPictureHandle = 0;
  int64_t DialogPanelHandle = 0;
};

// The one state of the running program (tests reset it with resetApp()).
AppState& app();
void resetApp();

}  // namespace kav::program
