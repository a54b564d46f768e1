#include "program/lists/frame/list_edition.h"

namespace kav::walllists {

ListBody withSums(void (*list)(TenderTable&, int16_t&), void (*sums)(TenderTable&, int16_t&)) {
  return [list, sums](TenderTable& t, int16_t& row) {
    list(t, row);
    sums(t, row);
  };
}

}  // namespace kav::walllists
