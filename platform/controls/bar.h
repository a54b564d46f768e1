#pragma once
// The window's bar: menu bar, tool bars and pop-up menus built at run time
// from bands and tools. Tools live in one collection of the bar; a band is an
// ordered list of references to them. recalcLayout() turns the bands into Qt
// menus and tool bars:
//  - a band of kind MenuBar fills the menu bar at the top of the bar;
//  - a band opened by a tool (its sub-band) drops down as a menu from that tool,
//    when that tool stands in another band;
//  - a band of kind ToolBar that no such tool opens is shown as a tool bar;
//  - a band of kind PopUp shows only when a tool opens it or popUpBand() is called.
// Lookups of unknown names give nullptr and change nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "platform/controls/bar_tool.h"

class QMenu;
class QMenuBar;
class QToolBar;
class QVBoxLayout;

namespace kav::controls {

enum class BandKind { ToolBar = 0, MenuBar = 1, PopUp = 2 };

class BarBand {
 public:
  BarBand(std::string name, BandKind kind) : name_(std::move(name)), kind_(kind) {}

  const std::string& name() const { return name_; }
  BandKind kind() const { return kind_; }
  void setKind(BandKind kind) { kind_ = kind; }

  int toolCount() const { return static_cast<int>(tools_.size()); }
  BarTool* toolAt(int position) const;  // nullptr when out of range
  // Inserts at 0..toolCount(); false (nothing changes) for a null tool or a
  // position outside that range.
  bool insertTool(int position, BarTool* tool);
  bool appendTool(BarTool* tool) { return insertTool(toolCount(), tool); }
  bool contains(const BarTool* tool) const;

 private:
  std::string name_;
  BandKind kind_;
  std::vector<BarTool*> tools_;
};

class Bar : public QWidget {
 public:
  explicit Bar(QWidget* parent = nullptr);
  ~Bar() override;

  // Tools. Names need not be unique; a lookup by name finds the first tool
  // created with that name.
  BarTool* addTool(int id, std::string_view name);
  BarTool* tool(std::string_view name) const;
  BarTool* toolAt(int position) const;  // in creation order from 0
  int toolCount() const { return static_cast<int>(tools_.size()); }

  // Bands. A lookup by name finds the first band added with that name.
  BarBand* addBand(std::string_view name, BandKind kind = BandKind::ToolBar);
  BarBand* band(std::string_view name) const;
  BarBand* bandAt(int position) const;
  int bandCount() const { return static_cast<int>(bands_.size()); }

  // Rebuilds the menus and tool bars from the bands and sizes the bar to its
  // content's height (its width stays as set).
  void recalcLayout();

  // Shows a band as a context menu at the mouse position (or at `globalPos`).
  // False, and nothing shown, for an unknown name or an empty band.
  bool popUpBand(std::string_view name);
  bool popUpBand(std::string_view name, const QPoint& globalPos);

  // The tool-click event: a command or a checked tool was clicked.
  void setOnCommand(std::function<void(BarTool&)> handler) { onCommand_ = std::move(handler); }
  // The tool whose command is under way, from the moment it was chosen
  // (the window settles the typed input first) until its command returns;
  // nullptr otherwise.
  const BarTool* commandingTool() const { return commanding_; }

  int barHeight() const;
  void setBarWidth(int pixels);

  // The tool bars' buttons in the Tab key's chain of their window (Space
  // clicks the one that has the focus); a click never takes the focus. Set
  // before recalcLayout().
  void setToolsInTabChain(bool on) { toolsInTabChain_ = on; }

  // What recalcLayout() built, for the window and for tests.
  QMenuBar* menuBar() const { return menuBar_; }
  std::vector<QToolBar*> toolBars() const { return toolBars_; }
  QMenu* menuOf(std::string_view bandName) const;  // nullptr when none

 private:
  QMenu* ensureMenu(BarBand* band);
  bool isOpenedByTool(const BarBand* band) const;

  std::vector<std::unique_ptr<BarTool>> tools_;
  std::vector<std::unique_ptr<BarBand>> bands_;
  std::vector<std::pair<BarBand*, QMenu*>> menus_;
  std::vector<QToolBar*> toolBars_;
  QVBoxLayout* layout_;
  QMenuBar* menuBar_;
  std::function<void(BarTool&)> onCommand_;
  const BarTool* commanding_ = nullptr;
  bool toolsInTabChain_ = false;
};

}  // namespace kav::controls
