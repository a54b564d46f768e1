#pragma once
// The list window's tool bar from the rows of table MenuBar with Zuordnung 4:
// tool bands and a context menu, each tool tagged with its command key.

namespace kav::controls {
class Bar;
}

namespace kav::walllists {

// Builds the bar; the GAEB 90 tool is enabled only for the tender, the UGL
// tool only for the material list.
void ToolbarAufbauen(controls::Bar& bar);
// The tools of a window that brings its own: "Drucken", "Export" and
// "Kopieren" on one tool band.
void ownTools(controls::Bar& bar);

}  // namespace kav::walllists
