#pragma once
// A dialog panel: its control pools and what its builds share (the frame
// table, the option count). The builders, the refresh and the input handlers
// work on it; the window around it says through `PanelHost` what differs
// per window level (showing the panel, refreshing its commands, the grid).

#include <cstdint>
#include <memory>
#include <vector>

#include "program/dialogengine/build_state.h"
#include "program/dialogengine/panel_pools.h"

namespace kav::program {

class PanelHost {
 public:
  virtual ~PanelHost() = default;
  virtual void showPanel(bool visible) = 0;
  // The window's own commands after the dialog's values may have changed.
  virtual void refreshCommands() = 0;
  // Lays out and fills the product grid; the file list's files.
  virtual void updateGrid(bool restoreSelection) = 0;
  virtual void updateList() = 0;
};

class DialogPanel {
 public:
  DialogPanel(forms::Form& owner, QWidget* panel, controls::FlexGrid* grid, PanelHost& host)
      : pools(owner, panel, grid), host(host) {}

  // Builds CurrentDialogID from table Dialog (the panel's visibility is the
  // caller's), and from the container's values of the dialog.
  void buildFromTable();
  void buildFromContainer();
  // Brings the shown controls up to date with the container.
  void refresh();
  // Every control back into its resting state.
  void restingState() { pools.restingState(); }

  PanelPools pools;
  PanelHost& host;
  std::vector<FrameRow> frameTable;
  int16_t UsedOptionCount = 0;
};

}  // namespace kav::program
