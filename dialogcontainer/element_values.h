#pragma once
// What the program writes into the container past its published members:
// the values of one element in one call, as SetDialogData would store them
// one by one. The container object hands this interface to the program by
// name (Dispatch::internalInterface); a client that calls the container by
// member name sees only the published members.

#include <cstdint>
#include <string_view>

#include "automation/dispatch.h"

namespace kav::container {

class ElementValues {
 public:
  static constexpr std::string_view kInterfaceName = "kavDialogContainer2.ElementValues";

  // Stores the names and values of `pairs`, each as its decimal length, ':'
  // and its bytes, in their order, as SetDialogData(product, dialog,
  // element, name, value, append) does for each; the product is not part of
  // the address. False where the pairs break off: those before are stored.
  virtual bool setPairs(int32_t dialog, int32_t element, std::string_view pairs, bool append) = 0;

 protected:
  ~ElementValues() = default;
};

// The container's interface; null for an object that is no container.
inline ElementValues* elementValuesOf(automation::Dispatch* object) {
  return object ? static_cast<ElementValues*>(object->internalInterface(ElementValues::kInterfaceName)) : nullptr;
}

}  // namespace kav::container
