#pragma once
// The program's numbered general messages: texts from table Messageboxen
// (held in the container), else the program's own German texts.

#include <cstdint>
#include <string>

namespace kav::program {

// Shows general message n with an OK button under MessageBoxTitle.
void ShowMessage(int16_t n);
// Message 2 for a database that could not be opened: the program's own text
// names that database rather than the dialog database.
void ShowDatabaseMessage(const std::string& database);
// Copies table Messageboxen (row order by ID: the first row is message 1)
// into the container.
void LoadMessageTexts();
// Every "~" becomes a line break; texts past 32767 characters are cut.
std::string FormatMessageText(const std::string& text);
// The program's own text for n (the default text for numbers without one).
std::string BuiltInMessageText(int16_t n);

}  // namespace kav::program
