#pragma once
// The command verbs of a modal window: the first five characters of a
// button's or tool's command text, compared exactly (with regard to case).

#include <cstdint>
#include <string>

namespace kav::program {

enum class Verb {
  None,  // not a verb: the action runs
  SubDialog,         // "GOSUB"
  TreeSubDialog,     // "DIALO"
  Tree,              // "TREE "
  ReturnWriteBack,   // "RETDB"
  WriteBackPrices,   // "DBRET"
  ReturnOk,          // "RETOK"
  ReturnCancel,      // "RETCA"
  RefreshGrid,       // "RETIN"
  DeleteAndRefresh,  // "RETDE"
  Internet,          // "Inter"
  Email,             // "Email"
  UpdateGrid,        // "UPDAT"
  Print,             // "DRUCK"
  Preview,           // "VORSC"
  PriceEditor,       // "DBEDI"
};

// The verb of `text` for a button or a tool of a window of `depth`. The
// first level's tools know neither "TREE " nor "DBEDI"; the second level
// knows "DBRET" from its buttons only and neither "UPDAT", "DRUCK", "VORSC"
// nor "DBEDI"; the third level's texts never open or print.
Verb verbOf(const std::string& text, bool fromButton, int depth = 1);

// The number after the verb and one separator character, whatever that is
// ("GOSUB 12" and "GOSUB_12" name 12, "GOSUB12" names 2), rounded; 0 when
// no number follows.
int32_t verbArgument(const std::string& text);

}  // namespace kav::program
