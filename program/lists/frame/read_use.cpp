/*
 * Holds one global read listener; noteRead passes each note to it and does nothing while none is
 * set.
 */
#include "program/lists/frame/read_use.h"

#include <utility>

namespace kav::walllists {

namespace {
ReadListener* heard = nullptr;
}  // namespace

ReadListener* listenToReads(ReadListener* listener) { return std::exchange(heard, listener); }

bool readsHeard() { return heard != nullptr; }

void noteRead(const ReadNote& note) {
  if (heard) heard->read(note);
}

}  // namespace kav::walllists
