/*
 * Wraps the dialog-data container for the main window. Values are read and written under product 0
 * and the main-window dialog. Actions and project calls go through tryCall, and they give false or
 * do nothing when no container is loaded or the call fails. Tree node keys become row queries.
 */
#include "program/mainwindow/frame_values.h"

#include <cmath>

#include "platform/base/numbers.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/sql_text.h"

namespace kav::program {

std::string mainValue(const std::string& name, int32_t element) {
  return GetContainerValue(0, kMainWindowDialog, element, name, 0);
}

void setMainValue(const std::string& name, const std::string& value, int32_t element) {
  SetContainerValue(0, kMainWindowDialog, element, name, value, false);
}

bool runAction(int32_t product, int32_t dialog, const std::string& name) {
  const auto& c = app().DialogContainer;
  if (c.isNothing()) return false;
  auto r = c.tryCall("Action", {product, dialog, name});
  return r.ok() && r.value.toBool();
}

bool runMainAction(const std::string& key) { return runAction(0, kMainWindowDialog, "Action" + key); }

bool runProjectFileAction(const std::string& key) {
  // The action's own answer is ignored; only the cancel flag it sets decides the result.
  runMainAction(key);
  return valInt(mainValue("bActionCancelled")) == 0;
}

bool isLoadAvailable(int32_t product, int32_t dialog) {
  const auto& c = app().DialogContainer;
  if (c.isNothing()) return false;
  auto r = c.tryCall("IsLoadAvailable", {product, dialog});
  return r.ok() && r.value.toBool();
}

void copyProductID(int32_t from, int32_t to) {
  const auto& c = app().DialogContainer;
  if (!c.isNothing()) c.tryCall("CopyProductID", {from, to});
}

void containerSave() {
  const auto& c = app().DialogContainer;
  if (!c.isNothing()) c.tryCall("Save", {std::string()});
}

void containerLoad() {
  const auto& c = app().DialogContainer;
  if (!c.isNothing()) c.tryCall("Load", {std::string()});
}

std::optional<std::string> treeRowQuery(const std::string& nodeKey, const std::string& table) {
  // The first character of a key such as "N12" is dropped, and the rest must parse as an integer.
  // The query is therefore built only from a plain table name and a number.
  if (nodeKey.size() < 2 || !isSqlIdentifier(table)) return std::nullopt;
  auto id = sqlInteger(nodeKey.substr(1));
  if (!id) return std::nullopt;
  return "SELECT * FROM " + table + " WHERE ID = " + std::to_string(*id);
}

int32_t valInt(const std::string& text) {
  double v = Val(text);
  auto i = toInt32(v);
  // When toInt32 yields no value, 0 is returned.
  return i ? *i : 0;
}

}  // namespace kav::program
