#pragma once
// Shared helpers of the text component tests.

#include <string>
#include <vector>

#include "platform/textdoc/editor.h"

namespace kav::textdoc::test {

std::string dataPath(const std::string& name);
std::string readFile(const std::string& path);
std::string tempPath(const std::string& name);

// Loads an RTF text or file the way the list windows do: every created table
// gets reported number + 32779 (16-bit), and the reported numbers are kept.
struct Loaded {
  Status status;
  std::vector<int> numbers;
};
Loaded loadLikeListWindow(Editor& editor, const std::string& path);

// The table scan of the list windows: tables 11..highest whose first cell
// holds their own identifier are recorded and their first cell is cleared.
std::vector<int> scanMarkedTables(Editor& editor, int highest);

// The part's visible text as selectedText gives it.
std::string partText(Editor& editor, int part);

// A document's dump with its bitmaps as the PNGs of the same pixels that
// RTF holds them as: format and bytes of each picture left out.
std::string withPicturesAsWritten(const std::string& dump);

}  // namespace kav::textdoc::test
