#include "dialogcontainer/messages.h"

#include "platform/ui/host_ui.h"

namespace kav::container {

void showMessage(const std::string& text) { ui::hostUi().message(text, "kavOrloServer2", ui::Icon::Warning); }

}  // namespace kav::container
