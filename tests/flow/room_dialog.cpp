/*
 * Adds dialog 95 to the demo's dialog database in one batch: the caller's control rows run first,
 * then a tree node "Raum" and an "Extras" menu entry that both open it.
 */
#include "tests/flow/room_dialog.h"

namespace kav::flow {

void addRoomDialog(const ProgramFolder& folder, const std::string& controls) {
  // `controls` is joined to the inserts as raw SQL text, so it must end with its own semicolon.
  execute(folder / "OL/OL.mdb",
          controls +
              "INSERT INTO Tree (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, BMPFilename, BMPFilenameEx,"
              " Info, Dateiname, RTF, PDF, DoLoad) VALUES (19, 0, 'Raum', 0, 0, 0, 95, '', '', '', '', 0, 0, -1);"
              "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Checked,"
              " Action, DialogID, TreeNode) VALUES (145, 130, 0, 'Raum', 'toolRaum', 'Extras', -1, -1, 0, 'Dialog',"
              " 95, 0);");
}

}  // namespace kav::flow
