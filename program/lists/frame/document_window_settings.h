#pragma once
// What the document windows (heat exchangers, KELVARO, project preview) have
// in common on the print window frame: the frame's own tools, every page of
// the document offered for printing, template tables numbered without keeping their count, and
// no "frmListenOpen" mark. Each window then sets what is its own.

#include "program/lists/frame/print_window_settings.h"

namespace kav::documents {

inline walllists::PrintWindowSettings documentWindow(const char* formName, int width, int height,
                                                     walllists::Placement placement) {
  walllists::PrintWindowSettings s;
  s.formName = formName;
  s.designWidth = width;
  s.designHeight = height;
  s.tools = walllists::ToolSource::Frame;
  s.printRange = walllists::PrintRange::AllPages;
  s.marksOpen = false;
  s.keepsTableCount = false;
  s.placement = placement;
  return s;
}

}  // namespace kav::documents
