#include "program/startup/app_state.h"

#include <memory>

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
  forgetWriteBackMessages();
}

}  // namespace kav::program
