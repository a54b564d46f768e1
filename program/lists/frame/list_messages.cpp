#include "program/lists/frame/list_messages.h"

#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"

namespace kav::walllists {

namespace {
void show(const std::string& text, ui::Icon icon) {
  ui::MessageRequest m;
  m.text = text;
  m.title = program::app().MessageBoxTitle;
  m.icon = icon;
  ui::hostUi().messageBox(m);
}
}  // namespace

void warn(const std::string& text) { show(text, ui::Icon::Warning); }
void inform(const std::string& text) { show(text, ui::Icon::Information); }

}  // namespace kav::walllists
