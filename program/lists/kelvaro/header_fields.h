#pragma once
// What the headers of the KELVARO documents read: the address block chosen
// by the print options and the clerk.

#include <cstdint>
#include <string>

namespace kav::documents::kelvaro {

// An address line by its element of dialog 104 (the customer): that dialog
// when the print options hold nothing or choose it (1463); else, when 1462
// is set, the dialog `chosenBy1462`, else the other of dialogs 102 and 103.
// Their elements lie 25 lower for each dialog number below 104.
std::string addressLine(int32_t element104, int32_t chosenBy1462);

// Dialog 104's contact, or the clerk's name when that is empty.
std::string clerkLine();

}  // namespace kav::documents::kelvaro
