/*
 * Builds the German messages for values a setter or Update did not write; numbers in them are
 * printed through the current regional settings.
 */
#include "tableserver/refused_value.h"

#include "platform/base/regional.h"

namespace kav::tableserver {

namespace {

// Wraps the text, unchanged, in straight double quotes.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string numberTooWide(std::string_view field, int width, int decimals, double value) {
  std::string places = std::to_string(width) + " Stellen";
  // Width 8 with 2 decimals gives "8 Stellen, davon 2 nach dem Komma"; with 0 decimals only "8
  // Stellen" is shown.
  if (decimals > 0) places += ", davon " + std::to_string(decimals) + " nach dem Komma";
  return "Der Wert " + RegionalSettings::current().toText(value) + " passt nicht in das Feld " + std::string(field) +
         " (" + places + ").";
}

std::string noNumber(std::string_view field, double value) {
  return "Der Wert " + RegionalSettings::current().toText(value) + " ist keine Zahl für das Feld " +
         std::string(field) + ".";
}

std::string notADate(std::string_view field, std::string_view text) {
  // The message names the form JJJJMMTT with its example whatever text was given.
  return quoted(text) + " ist kein Datum für das Feld " + std::string(field) +
         " (es nimmt ein Datum der Form JJJJMMTT, etwa 20261231).";
}

std::string noDateValue(std::string_view field) {
  return "Der Wert für das Feld " + std::string(field) + " ist kein Datum.";
}

std::string refusedByColumn(std::string_view field, std::string_view text) {
  return "Das Feld " + std::string(field) + " nimmt den Wert " + quoted(text) + " nicht auf.";
}

std::string noSuchField(std::string_view field) {
  return "Die geöffnete Quelle hat kein Feld " + quoted(field) + " für diesen Wert.";
}

}  // namespace kav::tableserver
