#pragma once
// Runs automation scripts: one statement a line, the way a scripting host
// drives automation objects. See kScriptHelp for the syntax.

#include <iosfwd>
#include <map>
#include <string>

#include "automation/client.h"

namespace kav::tools {

extern const char* const kScriptHelp;

class ScriptRunner {
 public:
  // Output (results, message boxes, errors) goes to `out`.
  explicit ScriptRunner(std::ostream& out);
  ~ScriptRunner();

  // 0 when every statement ran; 1 after an automation error outside `try`;
  // 2 for a statement that cannot be read.
  int run(std::istream& script);
  int runLine(const std::string& line, int lineNumber);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace kav::tools
