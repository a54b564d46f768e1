#pragma once
// The program's start: layout factors, edition, the four servers, the
// manufacturer's folders and databases, the messages, the main window, the
// price-database checks and the clerk data, in this order, then the main
// window is shown.

#include <string>

namespace kav::program {

class MainWindowHost;

struct StartupOptions {
  // The fixed edition switch that replaces the command line ("/OL").
  std::string editionSwitch = "/OL";
  // The program folder; empty means the folder of the running program.
  std::string programFolder;
};

enum class StartupResult {
  NoWindow,      // start-up ended before the main window (a message said why, or nothing could be read)
  ProgramEnded,  // a server could not be created or the price databases are missing: the program ends
  Running,       // the main window is shown modelessly; the event loop runs the program
  Closed,        // the main window was modal and has been closed
};

StartupResult Main(MainWindowHost& window, const StartupOptions& options);

// Parts of the sequence, for the windows that repeat them.
void InitScaleFactors();
bool InitDBServer();
bool InitPropertyServer();
bool InitWriters();

}  // namespace kav::program
