/*
 * Keeps the process-wide canvas provider in a function-local static; ScopedCanvasProvider saves
 * the earlier pointer and restores it on destruction, so nested scopes unwind in reverse order.
 */
#include "dialogcontainer/canvas.h"

namespace kav::container {
namespace {
CanvasProvider*& slot() {
  static CanvasProvider* provider = nullptr;
  return provider;
}
}  // namespace

CanvasProvider* canvasProvider() { return slot(); }
void setCanvasProvider(CanvasProvider* provider) { slot() = provider; }

ScopedCanvasProvider::ScopedCanvasProvider(CanvasProvider& provider) : previous_(slot()) { slot() = &provider; }
ScopedCanvasProvider::~ScopedCanvasProvider() { slot() = previous_; }

}  // namespace kav::container
