#pragma once
// What start-up asks of the main window `Framework`. The main window
// implements it; start-up drives it in the order the start-up sequence needs.

#include <cstdint>
#include <string>

namespace kav::program {

class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;

  // Loads the window without showing it: frame-element controls, the
  // configuration from tables Framework, FrameworkButton and Version (sets
  // MessageBoxTitle, MainDialogID, bSachbearbeiterDaten, bUpdateInstallation
  // …), the tree, the bars, the dialog-element pools and the panel dialog.
  virtual void load() = 0;
  // Shows CurrentDialogID in the panel or in the first-level modal window.
  virtual void setDialog() = 0;
  // Shows the window; a modal show returns when the window has closed.
  virtual void show(bool modal) = 0;
  // The window's terminate step releases the servers when it is unloaded;
  // from this call on it waits for `terminate`: a modal start goes on once
  // the window has closed and still needs them.
  virtual void keepServersUntilTerminate() = 0;
  // Unloads the window (when it is loaded) and runs its terminate step.
  virtual void terminate() = 0;
  // Makes the dialog panel `wndChild` visible.
  virtual void showDialogPanel() = 0;
  // Gives the dialog tree the focus when it is enabled.
  virtual void focusTreeIfEnabled() = 0;
  // Text of the panel grid `Grid` at (row, col), and its row count.
  virtual std::string gridText(int row, int col) = 0;
  virtual int gridRows() = 0;
  // The window's handle (the number stored as "WindowHandle").
  virtual int64_t windowHandle() = 0;

  // The dialog engine's services start-up uses: hide the panel and put the
  // control pools into their resting state, and the handle of the picture
  // box of pool `Pict` at a position.
  virtual void hideDialogPanel() = 0;
  virtual int64_t pictureHandle(int poolIndex) = 0;
};

}  // namespace kav::program
