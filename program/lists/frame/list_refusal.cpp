#include "program/lists/frame/list_refusal.h"

#include "platform/base/paths.h"
#include "platform/textdoc/editor.h"
#include "program/startup/price_database.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/lookup.h"
#include "program/lists/frame/list_state.h"

namespace kav::walllists {

void clearRefusal() {
  ListState& s = listState();
  s.Refusal.clear();
  s.MissingData.clear();
  s.Refused = false;
}

void noteRefusal(const std::string& reason) {
  std::string& noted = listState().Refusal;
  if (noted.empty()) noted = reason;
}

const std::string& notedRefusal() { return listState().Refusal; }

void noteMissingData(const std::string& reason) {
  std::string& noted = listState().MissingData;
  if (noted.empty()) noted = reason;
}

void notePriceListUnread(const std::string& file) { noteMissingData(program::unreadablePriceListMessage(file)); }

void noteMissing(const Missing& missing) { noteMissingData(missingMessage(missing)); }

void noteNoCellInListTable(int row, int column) {
  const std::string& file = listState().TemplateFile;
  noteMissing({MissingWhy::Column,
               {"Tabelle der Liste in der Vorlage " + (file.empty() ? std::string() : kav::nativePath(file)),
                "Zeile " + std::to_string(row), "Spalte " + std::to_string(column)}});
}

bool listLacksData() { return !listState().MissingData.empty(); }

bool refuseExportOnData(const std::string& notWritten) {
  if (listState().MissingData.empty()) return false;
  warn(listState().MissingData + " " + notWritten);
  return true;
}

const std::string& notedPricedRefusal() {
  const ListState& s = listState();
  return s.MissingData.empty() ? s.Refusal : s.MissingData;
}

bool refuseListOnData(textdoc::Editor& doc) {
  if (listState().MissingData.empty()) return false;
  refuseList(doc, listState().MissingData);
  return true;
}

void refuseList(textdoc::Editor& doc, const std::string& reason) {
  doc = textdoc::Editor();
  listState().Refused = true;
  warn(reason + " Die Liste wird nicht erstellt.");
}

void refuseUnreadTemplate(textdoc::Editor& doc, const std::string& file, const std::string& why) {
  doc = textdoc::Editor();
  listState().Refused = true;
  const bool closed = !why.empty() && why.back() == '.';
  warn("Die Vorlage " + kav::nativePath(file) + " kann nicht gelesen werden: " + why + (closed ? "" : ".") +
       " Die Liste wird nicht erstellt.");
}

bool listRefused() { return listState().Refused; }

}  // namespace kav::walllists
