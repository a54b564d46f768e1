#pragma once
// The wall pictures of one VELT document ("3ds" & "\" & file name): each is
// taken from the user's folder, where the action library draws, or else from
// the manufacturer folder, which ships them. A file that is in neither or
// cannot be read is left out, and the document names all such files in one
// message at its end.

#include <string>
#include <vector>

namespace kav::walllists {

struct TenderTable;

class WallPictures {
 public:
  // Inserts picture `file` at text position `position` of the document.
  void insert(TenderTable& t, const std::string& file, int position, int id);
  // Tells the user which pictures the document `document` lacks, if any.
  void tellMissing(const std::string& document) const;

 private:
  std::vector<std::string> missing_;
};

}  // namespace kav::walllists
