// kavscript: drives automation servers from a script file (or standard input).

#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/base/system_locale.h"
#include "tools/script/script_runner.h"

int main(int argc, char** argv) {
  if (argc > 1 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
    std::cout << "usage: kavscript [SCRIPT]   (reads standard input without SCRIPT)\n\n" << kav::tools::kScriptHelp;
    return 0;
  }
  // The servers see the C library's locale as they do in the program, which
  // takes it from the environment on start.
  if (kav::Status adopted = kav::adoptEnvironmentLocale(); !adopted) {
    std::cerr << "kavscript: " << adopted.message() << "\n";
    return 2;
  }
  kav::tools::ScriptRunner runner(std::cout);
  if (argc > 1) {
    std::ifstream in(argv[1]);
    if (!in) {
      std::cerr << "kavscript: cannot open " << argv[1] << "\n";
      return 2;
    }
    return runner.run(in);
  }
  return runner.run(std::cin);
}
