#pragma once
// The project-data summary of every edition: the edition's window icon and
// template, and the template's numbered text fields filled from the
// project, address and clerk dialogs by the edition's field map. The
// preview window shows it; the first-level modal window prints it.

#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::documents {

enum class PreviewOutcome {
  Built,
  OtherEdition,  // no preview for this edition (message 11)
  NoHandle,      // no database handle: nothing built
  NoDatabase,    // table Framework unreadable (message 2)
  NoTemplate,    // the template could not be read (reported)
};

struct PreviewBuild {
  PreviewOutcome outcome = PreviewOutcome::OtherEdition;
  std::string icon;          // the window icon's file, "" when none
  std::string templatePath;  // the template read
};

// Builds the summary into `doc` and sets the page count.
PreviewBuild PrintProjektdaten(textdoc::Editor& doc);

}  // namespace kav::documents
