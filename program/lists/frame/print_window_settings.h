#pragma once
// What tells the print windows apart: every list and document window shows
// one generated document with a tool bar to print, save and copy it, and the
// windows differ only in the settings below.

#include <string>

namespace kav::walllists {

// Where the window's tools come from.
enum class ToolSource {
  MenuBar,  // the rows of table MenuBar with Zuordnung 4, each tool tagged with its Action
  Frame,    // the frame's own band: "Drucken", "Export", "Kopieren"
};

// Where the window is put when it loads.
enum class Placement {
  Design,         // its design rectangle (or where the system puts new windows)
  LowerPart,      // over the lower part of the main window, below its tree (the OL list window)
  CoverOwner,     // the main window's rectangle; maximised: its dialog panel
  OwnerRectangle,  // the main window's rectangle, maximised as well (the VELT list window)
  CentredOwnerSize,  // the main window's size, centred on the screen
};

// Which pages the print command offers.
enum class PrintRange {
  AllPages,   // 1 to the page count
  FirstPage,  // page 1 only, once per copy
};

struct PrintWindowSettings {
  std::string formName;
  std::string designCaption = "Ausgabe- Liste";
  // The design rectangle in twips; a negative left lets the system place it.
  int designLeft = 60, designTop = 345, designWidth = 6135, designHeight = 5295;
  ToolSource tools = ToolSource::MenuBar;
  // Set on every activation; empty leaves the caption alone.
  std::string activationCaption;
  // The printer dialog's orientation is kept in PrinterOrientation and the
  // sheets are turned to it; otherwise the orientation is left alone.
  bool storesOrientation = false;
  PrintRange printRange = PrintRange::AllPages;
  // Closing writes "frmListenOpen" = "0"; loading a template keeps
  // "Tabellenanzahl" (the highest table identifier handed out).
  bool marksOpen = true;
  bool keepsTableCount = true;
  Placement placement = Placement::Design;
  // Hides the main window's document view when the window loads.
  bool hidesOwnerView = true;
};

}  // namespace kav::walllists
