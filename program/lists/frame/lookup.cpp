#include "program/lists/frame/lookup.h"

namespace kav::walllists {

namespace {

std::string quoted(const std::string& value) { return "\xe2\x80\x9e" + value + "\xe2\x80\x9c"; }

// "3.000": the number before the point, and the digits around it read as
// one (thousands).
std::string twoReadings(const std::string& value) {
  const std::size_t b = value.find_first_not_of(" \t"), e = value.find_last_not_of(" \t");
  const std::string written = b == std::string::npos ? value : value.substr(b, e - b + 1);
  const std::size_t point = written.find('.');
  if (point == std::string::npos) return "";
  std::string thousands = written;
  thousands.erase(point, 1);
  return " (" + written.substr(0, point) + " oder " + thousands + "?)";
}

// The sentence's first half: what is wrong.
std::string whyText(const Missing& m) {
  switch (m.why) {
    case MissingWhy::Database: return "Die Datenbank kann nicht gelesen werden";
    case MissingWhy::Table: return "Die Tabelle fehlt oder kann nicht gelesen werden";
    case MissingWhy::Row: return "Die Zeile fehlt";
    case MissingWhy::Column: return "Die Spalte fehlt";
    case MissingWhy::Empty: return "Der Wert fehlt";
    case MissingWhy::EmptyEntry: return "Der Eintrag ist leer";
    case MissingWhy::NotANumber: return quoted(m.value) + " ist keine Zahl";
    case MissingWhy::Negative: return quoted(m.value) + " ist negativ";
    case MissingWhy::NotWhole: return quoted(m.value) + " ist keine ganze Zahl";
    case MissingWhy::NotACount: return quoted(m.value) + " ist keine ganze Zahl ab 1";
    case MissingWhy::TwoReadings: return quoted(m.value) + " ist nicht eindeutig" + twoReadings(m.value);
    case MissingWhy::TooLarge: return quoted(m.value) + " ist zu gro\xc3\x9f";
    case MissingWhy::NotAColumn: return quoted(m.value) + " ist keine Spalte der Liste";
    case MissingWhy::NoCell: return "Die Liste hat keine Spalte f\xc3\xbcr " + quoted(m.value);
  }
  return "";
}

}  // namespace

std::string missingMessage(const Missing& m) {
  if (m.why == MissingWhy::Database && !m.databaseMessage.empty()) return m.databaseMessage;
  std::string text = whyText(m) + ": " + m.place.table;
  if (!m.place.key.empty()) text += ", " + m.place.key;
  if (!m.place.column.empty()) text += ", " + m.place.column;
  return text + ".";
}

}  // namespace kav::walllists
