#pragma once
// The name a file dialog gives, as the program takes it. A name with "*" or
// "?" is a pattern (a filter such as "*.d81"), never the name of a file. The
// name of a save ends in its format's extension: the dialog's default
// extension, else that of the first pattern of its chosen filter entry
// ("Textdateien (*.rtf)|*.rtf" saves "Ausschreibung" as "Ausschreibung.rtf").
// An open takes a name by the same rule: "Ausschreibung" opens the
// "Ausschreibung.rtf" that a save of that name wrote.

#include <string>

#include "platform/base/exports.h"
#include "platform/ui/host_ui.h"

KAV_EXPORTS_BEGIN
namespace kav::ui {

// Whether the last part of `path` is a pattern.
bool isNamePattern(const std::string& path);

// The format's extension of a save through `request`, without "." ("" when
// the filter names none, as "*.*" does).
std::string formatExtension(const FileDialogRequest& request);

// `path` as the save through `request` writes it: with the format's
// extension added when it does not end in it (or in another of the chosen
// filter entry's extensions), letter case aside.
std::string withFormatExtension(const FileDialogRequest& request, const std::string& path);

// The file an open through `request` reads for the name `path`: the file a
// save of that name writes (withFormatExtension) when there is one, else
// `path` as it is.
std::string openedFileName(const FileDialogRequest& request, const std::string& path);

}  // namespace kav::ui
KAV_EXPORTS_END
