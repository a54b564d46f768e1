/*
 * Sets the app's X and Y scales to 1 for a modal level while bResizeDialog is -1, putting the
 * saved scales back once afterwards.
 */
#include "program/dialogengine/dialog_panel.h"
#include "program/startup/app_state.h"

namespace kav::program {

UnscaledLayout::UnscaledLayout(PanelLevel level) {
  AppState& a = app();
  if (level != PanelLevel::Modal || a.bResizeDialog != -1) return;
  active_ = true;
  x_ = a.ScaleX;
  y_ = a.ScaleY;
  a.ScaleX = a.ScaleY = 1.0f;
}

UnscaledLayout::~UnscaledLayout() { restore(); }

void UnscaledLayout::restore() {
  if (!active_) return;
  // Cleared first, so later restores and the destructor change nothing.
  active_ = false;
  app().ScaleX = x_;
  app().ScaleY = y_;
}

}  // namespace kav::program
