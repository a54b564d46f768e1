/*
 * Builds header texts from the customer, address and clerk dialogs, as the print options choose.
 */
#include "program/lists/kelvaro/header_fields.h"

#include "program/startup/app_state.h"
#include "program/lists/frame/list_state.h"

namespace kav::documents::kelvaro {

namespace {
using walllists::dialogCaption;
using walllists::kPrintOptions;
using walllists::printOptionSet;
constexpr int32_t kCustomer = 104;
constexpr int32_t kElementsPerDialog = 25;
}  // namespace

std::string addressLine(int32_t element104, int32_t chosenBy1462) {
  int32_t dialog = kCustomer;
  if (walllists::dialogLoaded(kPrintOptions) && !printOptionSet(1463)) {
    dialog = printOptionSet(1462) ? chosenBy1462 : (chosenBy1462 == 102 ? 103 : 102);
  }
  // Example: element 1711 of dialog 104 becomes 1661 in dialog 102 (1711 - 2 × 25) and 1686 in
  // dialog 103.
  return dialogCaption(dialog, element104 - (kCustomer - dialog) * kElementsPerDialog);
}

std::string clerkLine() {
  const std::string contact = dialogCaption(kCustomer, 1712);
  return contact.empty() ? dialogCaption(program::kClerkDialog, 1770) : contact;
}

}  // namespace kav::documents::kelvaro
