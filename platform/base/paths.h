#pragma once
// Paths as the manufacturer's data writes them ("rtf\Vorlage.rtf", with "\")
// turned into native paths, and files found without regard to letter case,
// since that data was made on a file system that ignores case.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

// "\" becomes "/"; nothing else changes.
std::string nativePath(std::string_view dataPath);

// Joins a folder and a data path ("a/b" + "rtf\x.rtf" -> "a/b/rtf/x.rtf").
std::string joinPath(std::string_view folder, std::string_view dataPath);

// The existing file or folder whose path equals `path` but for letter case
// (each component matched exactly first, then ignoring ASCII and Latin-1 case).
// nullopt when there is none.
std::optional<std::string> findPathIgnoringCase(std::string_view path);

// Like findPathIgnoringCase, but gives `path` itself (native) when nothing matches.
std::string resolvePath(std::string_view path);

bool fileExists(std::string_view path);
bool directoryExists(std::string_view path);

// The folder of the running executable, with a trailing "/".
std::string executableFolder();

}  // namespace kav
KAV_EXPORTS_END
