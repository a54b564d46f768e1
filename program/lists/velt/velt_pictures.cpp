/*
 * Inserts the wall pictures into a document and collects the names of any that could not be
 * placed, so they can be reported in one warning at the end.
 */
#include "program/lists/velt/velt_pictures.h"

#include <algorithm>

#include "platform/textdoc/editor.h"
#include "program/startup/wall_sketches.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

void WallPictures::insert(TenderTable& t, const std::string& file, int position, int id) {
  const std::string path = program::PictureFile(file);
  // An empty path or a failed insert records the file, and each file is recorded only once.
  if (!path.empty() && t.doc.insertPicture(path, position, 100, 100, id)) return;
  if (std::find(missing_.begin(), missing_.end(), file) == missing_.end()) missing_.push_back(file);
}

void WallPictures::tellMissing(const std::string& document) const {
  if (missing_.empty()) return;
  std::string names;
  // Names are joined with commas, e.g. "3.bmp, 5.bmp".
  for (const std::string& file : missing_) names += (names.empty() ? "" : ", ") + file;
  warn("Die folgenden Wandbilder wurden nicht gefunden oder sind nicht lesbar; die " + document +
       " zeigt sie nicht: " + names + ".");
}

}  // namespace kav::walllists
