#pragma once
// File-dialog filters as the program writes them ("Description|pattern|
// Description|pattern", several patterns of one entry joined by ";") in
// the form Qt's file dialogs take ("Description (*.a *.b)").

#include <QStringList>

#include <string>

namespace kav::ui {

QStringList qtFileFilters(const std::string& filter);

}  // namespace kav::ui
