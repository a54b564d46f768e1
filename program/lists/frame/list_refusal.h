#pragma once
// A list whose manufacturer's data lack what it must print is not made: a
// builder notes why (the first reason counts), and once the list is built
// the document is emptied and the user told, so that no list that leaves
// something out looks complete.

#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// Notes why the list being built cannot be made, in a sentence naming what
// is missing.
void refuseList(const std::string& reason);
// Whether the list being built was refused.
bool listRefused();
// Forgets an earlier list's refusal before a list is built.
void clearListRefusal();

// After a list was built: when it was refused, the document is emptied and
// the user told why, followed by "Die Liste wird nicht erstellt."; true then.
bool refuseListOnData(textdoc::Editor& doc);

}  // namespace kav::walllists
