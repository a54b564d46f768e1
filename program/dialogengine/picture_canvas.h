#pragma once
// The canvases the action library draws on: the picture boxes of the
// program's windows, found by the handle the library was given.

#include <memory>
#include <string>

#include "dialogcontainer/canvas.h"

namespace kav::program {

class PictureBoxCanvasProvider : public container::CanvasProvider {
 public:
  std::unique_ptr<container::Canvas> open(const std::string& windowHandle) override;
};

}  // namespace kav::program
