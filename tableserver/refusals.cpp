/*
 * Turns a back end's refusal cause into the sentence end the user reads, and sorts causes into
 * locks, unwritable files and full disks, all by the cause's exact text or its leading words.
 */
#include "tableserver/refusals.h"

#include "platform/dao/recordset.h"
#include "platform/odbc/recordset.h"

namespace kav::tableserver {

namespace {

// rfind from position 0 matches only at the start, so the prefix found later in the text does not
// count.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string refusalText(const std::string& cause) {
  // The name after the prefix, cut after its last dot: "UNIQUE constraint failed: kunden.nr" gives
  // "nr".
  auto column = [&](const char* prefix) {
    const std::string text = cause.substr(std::string(prefix).size());
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
  };
  // The server's own causes are compared whole, before any prefix is tried.
  if (cause == dao::kPassedOver || cause == odbc::kRowPassedOver)
    return "die Datenbank hat ihn übergangen (eine Regel der Tabelle oder ein Trigger).";
  if (cause == odbc::kRowNotPlaced) return "er ist von den anderen Datensätzen der Tabelle nicht zu unterscheiden.";
  if (cause == odbc::kValueNotWhole)
    return "die Datenquelle gibt einen seiner Werte anders aus, als die Tabelle ihn hält (etwa einen Text mit einem "
           "Nullzeichen), so dass er nicht sicher wiederzufinden ist.";
  if (startsWith(cause, "UNIQUE constraint failed: "))
    return "ein anderer Datensatz hat schon denselben Wert im Feld " + column("UNIQUE constraint failed: ") + ".";
  if (startsWith(cause, "NOT NULL constraint failed: "))
    return "das Feld " + column("NOT NULL constraint failed: ") + " muss einen Wert haben.";
  if (startsWith(cause, "CHECK constraint failed")) return "ein Wert verletzt eine Regel der Tabelle.";
  if (startsWith(cause, "attempt to write a readonly database")) return "die Datenbank ist schreibgeschützt.";
  if (startsWith(cause, "unable to open database file")) return "die Datenbank kann nicht geschrieben werden.";
  if (startsWith(cause, "database or disk is full")) return "der Datenträger ist voll.";
  if (startsWith(cause, "disk I/O error")) return "der Datenträger meldet einen Fehler.";
  // Any other cause is shown as it came, in parentheses.
  return "die Datenbank hat ihn abgelehnt (" + cause + ").";
}

std::string valueRefusalText(const std::string& field, const std::string& given, int32_t longestText) {
  // A positive longestText picks the length message; 0 or less falls to the one that quotes the
  // given value.
  if (longestText > 0) return "das Feld " + field + " nimmt höchstens " + std::to_string(longestText) + " Zeichen auf.";
  return "das Feld " + field + " nimmt den Wert „" + given + "“ nicht auf.";
}

bool isLockedOut(const std::string& cause) {
  return startsWith(cause, "database is locked") || startsWith(cause, "database table is locked");
}

bool isDiskFull(const std::string& cause) { return startsWith(cause, "database or disk is full"); }

// The same four prefixes refusalText words as trouble of the file, so a cause told that way is one
// this accepts; a full disk counts both here and for isDiskFull.
bool isUnwritable(const std::string& cause) {
  return startsWith(cause, "attempt to write a readonly database") || startsWith(cause, "unable to open database file") ||
         startsWith(cause, "database or disk is full") || startsWith(cause, "disk I/O error");
}

}  // namespace kav::tableserver
