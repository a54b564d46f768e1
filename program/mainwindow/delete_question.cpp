#include "program/mainwindow/delete_question.h"

namespace kav::program {

std::string deleteQuestion(const std::string& text) {
  return text.empty() ? "Wollen Sie wirklich löschen ?" : text;
}

}  // namespace kav::program
