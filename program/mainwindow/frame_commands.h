#pragma once
// What the frame's command handlers share: a command key's file kind by its
// last three characters, and the parameters of the project and list
// commands that the bar and the button bar run with small differences.

#include <optional>
#include <string>

namespace kav::program {

enum class FileCommand { None, Pdf, Help, HtmlHelp, Program, Rtf };

// The last three characters of a key longer than two characters, else "".
std::string commandSuffix(const std::string& key);
// The file kind of a suffix (exact: "PDF" or "pdf", not "Pdf").
FileCommand fileCommandOf(const std::string& suffix);

struct ProjectCommand {
  std::string key;         // the action sent: "Action" & key
  std::string question;    // the save question ("" = the program's own)
  std::string statusText;  // shown afterwards when not empty
  bool productFirst;       // product 1 before the action
  bool fromButtonBar;
};

struct ListCommand {
  std::string action;               // "" = no action, else "Action" & action
  std::optional<std::string> kind;  // "frmListenDatei"
  bool hourglass;
};

}  // namespace kav::program
