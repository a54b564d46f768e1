#include "platform/ui/shell_policy.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/base/paths.h"

namespace kav::ui {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string text) {
  // The cast to unsigned char matters because std::tolower is undefined for negative values, which
  // bytes of 0x80 and above would be as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  // Empty or all-whitespace input gives an empty string, which the caller refuses as "nothing to
  // open".
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

ShellDecision refuse(std::string reason) {
  ShellDecision d;
  d.reason = std::move(reason);
  return d;
}

bool hasControlCharacters(const std::string& text) {
  // Compared as unsigned, so UTF-8 bytes (0x80 and above) pass and only C0 controls and DEL count.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

// An address: http(s) and mailto as they are, "www." as http, a bare mail
// address as mailto. nullopt when the text is no address of these kinds.
std::optional<std::string> asAddress(const std::string& target) {
  std::string low = lower(target);
  if (startsWith(low, "http://") || startsWith(low, "https://") || startsWith(low, "mailto:")) return target;
  if (startsWith(low, "www.")) return "http://" + target;
  size_t at = target.find('@');
  if (at != std::string::npos && at > 0 && target.find_first_of(" /\\:") == std::string::npos &&
      target.find('.', at) != std::string::npos) {
    return "mailto:" + target;
  }
  return std::nullopt;
}

bool looksLikeOtherScheme(const std::string& target) {
  size_t colon = target.find(':');
  // At least two characters before the colon are needed, so "C:\x" falls through to the file path.
  if (colon == std::string::npos || colon < 2) return false;  // "C:" is a drive, not a scheme
  return std::all_of(target.begin(), target.begin() + static_cast<long>(colon),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

bool isProgramName(const std::string& extension) {
  static const std::array<const char*, 5> kPrograms = {".exe", ".com", ".bat", ".cmd", ".pif"};
  // The extension is compared with its dot and already lowered, so ".EXE" matches only after
  // lower().
  return std::find(kPrograms.begin(), kPrograms.end(), extension) != kPrograms.end();
}

// Files that a desktop would run rather than show.
bool isRunnableDocument(const std::string& extension) {
  static const std::array<const char*, 16> kRunnable = {
      ".desktop", ".sh", ".bash", ".py", ".pl", ".jar", ".appimage", ".run",
      ".bin", ".lnk", ".vbs", ".js", ".msi", ".scr", ".url", ".ps1"};
  return std::find(kRunnable.begin(), kRunnable.end(), extension) != kRunnable.end();
}

bool isExecutableFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  // stat follows symbolic links; a regular file with any of the three execute bits counts, and a
  // failing stat counts as not executable.
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

// The canonical form of `path` when it lies inside `folder`.
std::optional<fs::path> insideFolder(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  // canonical fails on paths that do not exist and resolves links and "..", so "docs/../../x" is
  // judged by where it really ends up.
  fs::path canonicalFolder = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  fs::path canonicalPath = fs::canonical(path, ec);
  if (ec) return std::nullopt;
  // The comparison goes component by component: "/a/bc" is not inside "/a/b". A path equal to the
  // folder itself also counts as inside.
  auto [f, p] = std::mismatch(canonicalFolder.begin(), canonicalFolder.end(), canonicalPath.begin(),
                              canonicalPath.end());
  if (f != canonicalFolder.end()) return std::nullopt;
  return canonicalPath;
}

}  // namespace

ShellDecision classifyShellRequest(const ShellRequest& request) {
  // The trimmed target is used for everything below, including the refusal messages.
  std::string target = trim(request.target);
  if (target.empty()) return refuse("Es ist nichts zum Öffnen angegeben.");
  if (hasControlCharacters(target)) return refuse("Der Eintrag \"" + target + "\" ist keine gültige Adresse.");

  if (auto address = asAddress(target)) {
    if (address->find(' ') != std::string::npos && !startsWith(lower(*address), "mailto:")) {
      return refuse("Die Adresse \"" + target + "\" enthält Leerzeichen.");
    }
    ShellDecision d;
    d.kind = ShellKind::Address;
    d.target = *address;
    return d;
  }
  // Reached only when asAddress declined, so http, https and mailto never get here.
  if (looksLikeOtherScheme(target)) {
    return refuse("Die Adresse \"" + target + "\" wird nicht geöffnet: nur http-, https- und mailto-Adressen sind erlaubt.");
  }

  // Without a trusted folder, no file or program is ever allowed.
  if (request.trustedFolder.empty()) {
    return refuse("\"" + target + "\" wird nicht geöffnet: Dateien werden nur aus dem Herstellerordner geöffnet.");
  }
  std::string folder = kav::nativePath(request.trustedFolder);
  std::string native = kav::nativePath(target);
  // A relative target is joined onto the folder. An absolute one is taken as it is, but must still
  // lie inside the folder further down.
  fs::path candidate = fs::path(native).is_absolute() ? fs::path(native) : fs::path(kav::joinPath(folder, target));
  std::string extension = lower(candidate.extension().string());

  if (isProgramName(extension)) {
    // The helper program's native build carries its name without the extension.
    fs::path wanted = candidate;
    // "Tool.EXE" becomes "<folder>/Tool", looked up ignoring case, because the native helper
    // carries no extension.
    wanted.replace_extension();
    auto found = kav::findPathIgnoringCase(wanted.string());
    auto inside = found ? insideFolder(*found, folder) : std::nullopt;
    // A program found outside the folder gets its own message; one that is missing, or present but
    // not executable, gets the "does not exist" message naming "Tool".
    if (found && !inside) {
      return refuse("Das Programm \"" + target + "\" wird nicht gestartet: es liegt nicht im Herstellerordner.");
    }
    if (!inside || !isExecutableFile(*inside)) {
      return refuse("Das Programm \"" + wanted.filename().string() +
                    "\" gibt es auf diesem System nicht im Herstellerordner (" + folder + ").");
    }
    ShellDecision d;
    d.kind = ShellKind::Program;
    // The canonical path is used, so the program runs from where links really lead, with its own
    // folder as the working folder.
    d.target = inside->string();
    d.folder = inside->parent_path().string();
    return d;
  }

  auto found = kav::findPathIgnoringCase(candidate.string());
  if (!found) return refuse("Die Datei \"" + target + "\" wurde nicht gefunden.");
  auto inside = insideFolder(*found, folder);
  if (!inside) return refuse("\"" + target + "\" wird nicht geöffnet: die Datei liegt nicht im Herstellerordner.");
  std::error_code ec;
  if (!fs::is_regular_file(*inside, ec)) return refuse("\"" + target + "\" ist keine Datei.");
  // The runnable check uses the extension of the resolved path, so a link named "a.txt" that
  // points at "a.sh" is refused.
  if (isRunnableDocument(lower(inside->extension().string())) || isExecutableFile(*inside)) {
    return refuse("\"" + target + "\" wird nicht geöffnet: die Datei ist ein Programm.");
  }
  ShellDecision d;
  d.kind = ShellKind::Document;
  d.target = inside->string();
  return d;
}

}  // namespace kav::ui
