/*
 * Installs itself as host UI for its lifetime, forwarding every request to the previous host
 * except OK-only message boxes, whose texts it keeps for text().
 */
#include "program/startup/collected_messages.h"

namespace kav::program {

CollectedMessages::CollectedMessages() : host_(ui::hostUi()), scope_(*this) {}

CollectedMessages::~CollectedMessages() = default;

std::string CollectedMessages::text() const {
  std::string joined;
  for (const std::string& t : texts_) joined += (joined.empty() ? "" : "\n") + t;
  return joined;
}

// A held-back OK box is answered Ok at once, as if confirmed.
ui::Answer CollectedMessages::messageBox(const ui::MessageRequest& request) {
  if (request.buttons != ui::Buttons::Ok) return host_.messageBox(request);
  texts_.push_back(request.text);
  return ui::Answer::Ok;
}

}  // namespace kav::program
