#include "dialogcontainer/messages.h"

#include "platform/ui/host_ui.h"

namespace kav::container {

void showMessage(const std::string& text) { ui::hostUi().message(text, "", ui::Icon::Warning); }  // under the program's title

}  // namespace kav::container
