/*
 * Recognises the two verbs that act on chosen rows and supplies the built-in delete question.
 */
#include "program/mainwindow/delete_question.h"

namespace kav::program {

bool actsOnChosenRow(const std::string& verb) {
  return verb == "RETED" || verb == "RETDE";
}

std::string deleteQuestion(const std::string& text) {
  return text.empty() ? "Wollen Sie wirklich löschen ?" : text;
}

}  // namespace kav::program
