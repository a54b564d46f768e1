#pragma once
// The main window `Framework`: configured from tables Framework,
// FrameworkButton and Version; the dialog tree from table Tree; the menu and
// tool bar from table MenuBar; the frame's commands and the project commands.
// The procedures are split by concern over framework_*.cpp.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/pool.h"
#include "program/mainwindow/frame_commands.h"
#include "program/mainwindow/neighbours.h"
#include "program/startup/main_window_host.h"

namespace kav::forms {
class CheckBox;
class CommandButton;
class ImageBox;
class Label;
class Line;
class ScrollCanvas;
}  // namespace kav::forms

namespace kav::controls {
class Bar;
class BarTool;
class FlexGrid;
class ImageList;
class Panel;
class ProgressBar;
class StatusBar;
class Tree;
class TreeNode;
}  // namespace kav::controls

namespace kav::program {

class Framework : public forms::Form, public MainWindowHost {
 public:
  explicit Framework(Neighbours neighbours = {});
  ~Framework() override;

  // MainWindowHost.
  void load() override;
  void setDialog() override { SetDialog(); }
  void show(bool modal) override;
  void keepServersUntilTerminate() override { releaseServers_ = false; }
  void terminate() override;
  void showDialogPanel() override;
  void focusTreeIfEnabled() override;
  std::string gridText(int row, int col) override;
  int gridRows() override;
  int64_t windowHandle() override;
  void hideDialogPanel() override;
  int64_t pictureHandle(int poolIndex) override;

  // Whether unloading releases the servers (the window's terminate step).
  void setReleaseServersOnTerminate(bool on) { releaseServers_ = on; }

  // Configuration (framework_config.cpp, frame_elements.cpp).
  void SetFramework();
  // Geometry (framework_geometry.cpp).
  void SetDialogView();
  // Fits the panel's moving buttons and grid to the panel's present height
  // after a dialog has been built into it.
  void fitPanelToWindow();
  void SetModalFramework();
  void SetModalDialogView();
  // The caption of the first-level modal window while it is loaded (it is
  // not loaded for this: its load would build a dialog).
  void setModalWindowCaption(const std::string& caption);
  // Tree (framework_tree.cpp) and its documents (framework_documents.cpp).
  void SetTreeItems();
  void SetDialog();
  void SetEditDialog();
  void SetTreeDialog();
  void SetNavigationButtons(bool enableBoth);
  void DisableNavigationButtons();
  void UpdateTree();
  void ShowTreeInfo();
  // The navigation buttons and the info line speak of the tree node `key`
  // (the node chosen last, again after a window over the main window that
  // took the tree keys for its own dialogs has closed).
  void speakOfNode(const std::string& key);
  void trvDialogSS_NodeSelect(controls::TreeNode& node);
  void trvDialogSS_DblClick();
  void ShowFile();
  void ShowBitmap();
  enum class ImageArray { Bitmap, BitmapCorpID };
  void image_MouseUp(ImageArray array, int index, int button);
  // Bar and command state (framework_bar.cpp).
  void SetMenuBar();
  void UpdateMenuBar();
  void UpdateButtonBar();
  // Commands (framework_commands.cpp, framework_buttons.cpp).
  void ActiveBar21_Command(controls::BarTool& tool);
  void cmdButtonBar_Click(int index);
  void cmdButton_Click(int index);
  void cmdButtonCheck_Click(int index);
  // Project (framework_project.cpp). ExitProgram and closing give false when
  // the window and the project stay (the user said No, or saving failed).
  bool ExitProgram(const std::string& question);
  void LoadProject();
  void NewProject();
  bool QueryUnload();

  // Controls, for the dialog engine and tests (nullptr before loading).
  controls::Tree* trvDialogSS() const { return tree_; }
  controls::ImageList* ilsTree() const { return images_.get(); }
  controls::Panel* wndChild() const { return wndChild_; }
  controls::FlexGrid* Grid() const { return grid_; }
  controls::Bar* ActiveBar21() const { return bar_; }
  controls::StatusBar* sbStatus() const { return status_; }
  controls::ProgressBar* ProgressBar1() const { return progress_; }
  forms::Line* Line1() const { return line_; }
  // Where the status bar starts on the screen (twips): a window docked over
  // this one ends there, so that the status bar stays in sight.
  int statusBarTop();
  // The scroll area whose canvas holds every control but the status bar.
  forms::ScrollCanvas* canvasView() const { return view_; }
  forms::ImageBox* imgSeparator() const { return separator_; }
  forms::Label* lblVersion() const { return version_; }
  QWidget* rtfText() const;
  forms::Pool<forms::CommandButton>& cmdButtonBar() { return cmdButtonBar_; }
  forms::Pool<forms::CheckBox>& cmdButtonCheck() { return cmdButtonCheck_; }
  forms::Pool<forms::CommandButton>& cmdButton() { return cmdButton_; }
  forms::Pool<forms::ImageBox>& frmBitmapCorpID() { return frmBitmapCorpID_; }
  forms::Pool<forms::ImageBox>& frmBitmap() { return frmBitmap_; }
  forms::Pool<forms::Label>& pnlText() { return pnlText_; }
  DialogEngine& engine() { return *n_.engine; }
  // Before a click in the window acts, the panel's entry that is not stored
  // yet is committed as the forward button commits it.
  bool commitTypedInput(QWidget* actor) override { return !n_.engine || n_.engine->commitTypedInput(actor); }
  bool cancels(QWidget* actor) const override { return n_.engine && n_.engine->cancels(actor); }
  // Alignment value (`TextAusrichtung`) of text panel i, as configured.
  int textPanelAlignment(int index) const;

 protected:
  void onLoad() override;
  void onUnload() override;
  void onResize() override;
  bool onQueryClose() override;
  void onKeyUp(int& keyCode, int shift) override;

 private:
  void design();
  void releaseServers();
  void LoadDialogElementsFramework();
  void readFrameworkTable();
  bool readFrameElements();  // false: no table handle
  void readVersion();
  void resizeFrame();
  void setNavigationFor(const controls::TreeNode& node);
  // The main tree's keys in the program state (the chosen node and its
  // first and last sibling), which the windows over the main window take
  // for their own trees and dialogs while they are open.
  struct TreeKeys {
    std::string node, firstSibling, lastSibling;
  };
  static TreeKeys treeKeys();
  void returnToChosenNode(const TreeKeys& before);
  void returnFromRefusedNode(int32_t dialogShown);
  void layoutBitmapsAndPanel(int16_t dx, int16_t dy, bool maximized);
  void dockListWindow();
  void keepTextPanelsClearOfButtons();
  void fitPanelControls(int16_t dy);
  void setSmallestSize();
  // The canvas over the window above the status bar.
  void placeCanvas();
  void placeBar();
  // The window's outer size in twips as its layout has it: where the canvas
  // scrolls, the size that would show it whole.
  int layoutWidth();
  int layoutHeight();
  // Documents in the panel, and shell targets.
  void showRtfInPanel(const std::string& path);
  void shellOpen(const std::string& target, const std::string& folder, bool reportFailure = false);
  void openFile(FileCommand kind, const std::string& key);
  // Building blocks of the commands.
  void windowSweep();
  bool saveQuery(const std::string& question);
  bool saveProject();
  void setStatusText(const std::string& text);
  // The status text of a project command that failed.
  void setFailureStatus(const std::string& text);
  void storeWindowHandle();
  bool saveAs();
  void setCaptionFromFileName(const std::string& name);
  void runToolAction(const std::string& key);
  void newProjectCommand(const ProjectCommand& c);
  void loadProjectCommand(const ProjectCommand& c);
  void loadKeepingWindows();
  void saveCommand();
  void saveAsCommand();
  void subDialogCommand(int32_t dialog, bool refreshGrid);
  // Gone: the main window closed while the dialog's window was open.
  enum class CommandDialog { Closed, InPanel, Refused, Gone };
  CommandDialog showCommandDialog(int32_t dialog);
  void showListWindow(ListWindow window, const ListCommand& c);
  void unloadAllWindows();
  bool isUsable();
  void showCurrentDialog(const std::string& modalCaption, bool pendingEventsFirst);
  void startWithFirstNode(const std::string& statusText);
  void focusGridIfVisible();
  void showInfoText(const std::string& text);
  bool refuseWhileInSubDialog();

  Neighbours n_;
  bool releaseServers_ = true;
  // Set once the user has chosen to end the program (or close the window)
  // and the windows are going; cleared when the window loads again.
  bool ending_ = false;
  // Whether the window has been shown since it was loaded.
  bool shown_ = false;
  // Whether the status line tells of a project command that failed.
  bool statusTellsFailure_ = false;

  forms::ScrollCanvas* view_ = nullptr;
  controls::Tree* tree_ = nullptr;
  std::unique_ptr<controls::ImageList> images_;
  controls::Panel* wndChild_ = nullptr;
  controls::FlexGrid* grid_ = nullptr;
  std::unique_ptr<RtfView> rtf_;
  controls::Bar* bar_ = nullptr;
  controls::StatusBar* status_ = nullptr;
  controls::ProgressBar* progress_ = nullptr;
  forms::Line* line_ = nullptr;
  forms::ImageBox* separator_ = nullptr;
  forms::Label* version_ = nullptr;
  forms::Pool<forms::CommandButton> cmdButtonBar_;
  forms::Pool<forms::CheckBox> cmdButtonCheck_;
  forms::Pool<forms::CommandButton> cmdButton_;
  forms::Pool<forms::ImageBox> frmBitmapCorpID_;
  forms::Pool<forms::ImageBox> frmBitmap_;
  forms::Pool<forms::Label> pnlText_;
  std::vector<int> textAlignment_;
  // The text panels' widths as configured (pixels), by index.
  std::vector<int> textPanelWidths_;
  // DialogArea.Height as configured: the height the panel's dialogs are
  // laid out for.
  int16_t configuredAreaHeight_ = 0;
  bool loadingDone_ = false;
  // The menu bar's width as the dialog area lays it out (pixels).
  int barWidth_ = 0;
  // The key of the tree node chosen last: the one the tree shows chosen,
  // and where its keys and the navigation buttons go on from.
  std::string chosenNodeKey_;
};

}  // namespace kav::program
