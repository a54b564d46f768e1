#pragma once
// The memory a document model takes: every block, row, cell, paragraph and
// inline with the room their lists and texts hold, each picture once. Reading
// RTF must never make it more than a small multiple of the text read.

#include <cstddef>

#include "platform/textdoc/document.h"

namespace kav::textdoc::test {

size_t modelBytes(const Document& doc);

// Model bytes a byte of RTF may take at most: two bytes (a backslash and a
// line end) end a paragraph, which takes over 100 bytes in a list that may
// hold twice the room it uses.
constexpr size_t kModelBytesPerRtfByte = 128;
// What an empty document takes, with full font and colour tables.
constexpr size_t kModelBytesOfAnyDocument = 1 << 20;

}  // namespace kav::textdoc::test
