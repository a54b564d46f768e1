#include "program/lists/frame/list_refusal.h"

#include "platform/textdoc/editor.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_state.h"

namespace kav::walllists {

void refuseList(const std::string& reason) {
  std::string& refused = listState().RefusedData;
  if (refused.empty()) refused = reason;
}

bool listRefused() { return !listState().RefusedData.empty(); }

void clearListRefusal() { listState().RefusedData.clear(); }

bool refuseListOnData(textdoc::Editor& doc) {
  if (!listRefused()) return false;
  doc = textdoc::Editor();
  warn(listState().RefusedData + " Die Liste wird nicht erstellt.");
  return true;
}

}  // namespace kav::walllists
