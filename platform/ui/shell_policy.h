#pragma once
// What the host may open for a shell request, decided without any widget
// toolkit: a document or help file below the manufacturer folder, an
// http(s) or mail address, or one of the manufacturer's own helper programs
// from that folder (a request for "Name.exe" runs the native program "Name"
// there, without a shell). Everything else is refused with a reason the
// user can read.

#include <string>

#include "platform/base/exports.h"
#include "platform/ui/host_ui.h"

KAV_EXPORTS_BEGIN
namespace kav::ui {

enum class ShellKind { Document, Address, Program, Refused };

struct ShellDecision {
  ShellKind kind = ShellKind::Refused;
  std::string target;  // native path (document, program) or address
  std::string folder;  // working folder of a program
  std::string reason;  // why it was refused, for the user
};

ShellDecision classifyShellRequest(const ShellRequest& request);

}  // namespace kav::ui
KAV_EXPORTS_END
