#pragma once
// The project file: every value of the store as text lines, closed by a
// checksum line, so that a damaged or foreign file is refused before the
// store is touched.
//
//   OL-Projekt 1
//   <dialog>\t<element>\t<name>\t<number of values>
//   <value>                        (that many lines)
//   ...
//   Pruefsumme <checksum of every byte before this line, 16 hex digits>
//
// The checksum is FNV-1a 64 started from 1469598103934665603 instead of the
// standard offset basis 14695981039346656037 (one digit more): the files of
// every version carry it, and a file with the standard function's checksum
// is refused as damaged.
// Tabs, line breaks and backslashes inside keys and values are written as
// \t, \n, \r and \\. Window handles belong to the running program and are
// neither written nor read. A file whose lines end in CR LF (copied through a
// program that changed its line ends) reads as the same file with LF.

#include <cstddef>
#include <string>
#include <vector>

#include "store.h"

namespace ol {

std::string projectText(const std::vector<Store::Entry>& entries);
// The size of that text, in bytes.
size_t projectTextSize(const std::vector<Store::Entry>& entries);
// The body followed by its checksum line.
std::string withChecksum(const std::string& body);

// Parses a project text; false (entries untouched) for a damaged text.
bool parseProject(const std::string& text, std::vector<Store::Entry>* entries);

// The names of values that stay with the running program.
bool isVolatile(const std::string& name);

// Writes through a temporary file of its own beside `path`, flushed to the
// disk, and a rename; temporary files that earlier saves of `path` left
// (their program ended before the rename) are removed first. False on any
// failure, with its cause in words for the user when `cause` is given.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string* cause = nullptr);
// The same for a file the program can make again (a wall sketch): not
// waited for to reach the disk, and no look for leftovers, which the writer
// of many such files clears once for their folder with removeLeftoversIn.
bool writeFileReplacing(const std::string& path, const std::string& text, std::string* cause = nullptr);
// Removes the temporary files of ended saves of any file in `folder`.
void removeLeftoversIn(const std::string& folder);

// The largest project file the program opens: a larger one is refused
// before it is read, and a project whose file would be larger is not saved.
// A project of the most walls (10000) with a remark of a thousand
// characters each takes about 11 MB.
constexpr size_t kLargestProjectFile = 16 * 1024 * 1024;
enum class FileSize { Is, WouldBe };
// The limit a project file of `size` bytes breaks, as the user is told it:
// "Die Datei ist 17,6 MB groß; Projektdateien lassen sich bis 16 MB öffnen."
std::string sizeLimitText(size_t size, FileSize which);

enum class ReadResult { Read, Unreadable, TooLarge };
// Reads the file `path` whole, up to `largest` bytes; a larger file gives
// its size (when it tells it, else what was read of it) in `size`. A name
// that is no regular file (a folder, a pipe, a device) is unreadable at once.
ReadResult readFile(const std::string& path, size_t largest, std::string* text, size_t* size = nullptr);

}  // namespace ol
