#pragma once
// What one build of a dialog keeps while it places the elements: the frame
// table (shared by all builds: rows describe Frame(k) of the last build that
// placed k+1 frames), the tab-order table, and the per-pool counters that
// give the k-th element of a type pool member k.

#include <cstdint>
#include <string>
#include <vector>

namespace kav::forms {
class Control;
}

namespace kav::program {

class PanelHost;
class PanelPools;

// Which builder places an element: from table Dialog or from the container.
enum class Builder { Table, Container };

struct FrameRow {
  int32_t ElementID = 0;
  int32_t FrameHandle = 0;
  int16_t PoolIndex = 0;
};

struct TabOrderRow {
  std::string ControlType;
  int16_t PoolIndex = 0;
};

struct PoolCounters {
  int16_t labels = 0, edits = 0, memos = 0, pictures = 0, frames = 0, buttons = 0, checks = 0, combos = 0,
          comboLists = 0;
};

struct BuildState {
  BuildState(PanelPools& p, std::vector<FrameRow>& f, int16_t& options, Builder b, PanelHost* h = nullptr)
      : pools(p), frameTable(f), UsedOptionCount(options), builder(b), host(h) {}

  PanelPools& pools;
  std::vector<FrameRow>& frameTable;
  int16_t& UsedOptionCount;
  Builder builder;
  // The window around the panel: its tab strip, tree, Info panel, background.
  PanelHost* host;
  // A modal window's build: its builds from the container colour frames,
  // check boxes and option buttons and read the lookup tables of drop-down
  // lists; its drop-down lists can list the price databases.
  bool modal = false;
  std::vector<TabOrderRow> tabOrder;  // rows 0..N
  PoolCounters count;
  bool gridPlaced = false, listPlaced = false, treePlaced = false;
  // The tabs made so far by this build's tab-strip elements.
  int16_t tabNumber = 0;

  // A new tab-order table with rows 0..lastRow.
  void startTabOrder(int32_t lastRow);
  // Row `tabIndex` names the control, when it lies within the table.
  void enterTabOrder(int tabIndex, const std::string& type, int16_t poolIndex);
  // Gives the named controls tab positions 0..N-1 in increasing order.
  void applyTabOrder();

  // Puts `child` into the frame of element `containerId` (0: stays on the
  // panel). Windowed children are re-parented, labels change container.
  void putIntoFrame(forms::Control& child, int32_t containerId, bool windowed);
};

}  // namespace kav::program
