/*
 * Keeps the one AppState in a function-local slot created on first use; resetApp replaces it and
 * clears the title and write-back messages.
 */
#include "program/startup/app_state.h"

#include <memory>

#include "platform/ui/host_ui.h"
#include "program/startup/user_copies.h"

namespace kav::program {
namespace {
std::unique_ptr<AppState>& slot() {
  static std::unique_ptr<AppState> state = std::make_unique<AppState>();
  return state;
}
}  // namespace

AppState& app() { return *slot(); }
void resetApp() {
  slot() = std::make_unique<AppState>();
  ui::setProgramTitle("");
  forgetWriteBackMessages();
}

}  // namespace kav::program
