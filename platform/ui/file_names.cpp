/*
 * Derives file names for a file dialog from its request. The chosen entry of the filter string
 * gives the extensions it accepts, and the default extension, or else the first of these, is the
 * format's extension. A typed name gets that extension appended unless it already ends in one of
 * them. Helpers split the filter, trim blanks and take the part of a path after its last slash.
 */
#include "platform/ui/file_names.h"

#include <vector>

#include "platform/base/paths.h"
#include "platform/base/textcase.h"

namespace kav::ui {
namespace {

std::string trimmed(const std::string& text) {
  // Only blanks are trimmed; a text of blanks alone gives an empty string.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator) {
  // There is always at least one part: an empty text gives one empty part, and a trailing
  // separator gives an empty last one.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string lastPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extensions of the patterns of the chosen filter entry ("*.qdl;*.QDL"
// gives "qdl" and "QDL"); none for "*.*", "*" or a pattern with more than
// an extension after its star.
std::vector<std::string> filterExtensions(const FileDialogRequest& request) {
  // The filter alternates descriptions and patterns, and filterIndex counts entries from 1, with 0
  // or less picking the first: entry 2 reads the pattern at index 3.
  const std::vector<std::string> parts = split(request.filter, '|');
  const size_t entry = static_cast<size_t>(request.filterIndex > 0 ? request.filterIndex - 1 : 0);
  if (2 * entry + 1 >= parts.size()) return {};
  std::vector<std::string> extensions;
  for (const std::string& part : split(parts[2 * entry + 1], ';')) {
    const std::string pattern = trimmed(part);
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) continue;
    const std::string extension = pattern.substr(2);
    if (extension.find_first_of("*?.") == std::string::npos) extensions.push_back(extension);
  }
  return extensions;
}

bool endsInExtension(const std::string& name, const std::string& extension) {
  // Something must stand before the dot, so ".qdl" has no extension; case is ignored, so
  // "plan.QDL" ends in "qdl".
  return name.size() > extension.size() + 1 && name[name.size() - extension.size() - 1] == '.' &&
         equalsIgnoringCase(std::string_view(name).substr(name.size() - extension.size()), extension);
}

}  // namespace

// Only the last part of the path counts, so a wildcard in a folder's name does not.
bool isNamePattern(const std::string& path) { return lastPart(path).find_first_of("*?") != std::string::npos; }

std::string formatExtension(const FileDialogRequest& request) {
  if (!request.defaultExtension.empty()) return request.defaultExtension;
  const std::vector<std::string> extensions = filterExtensions(request);
  return extensions.empty() ? "" : extensions.front();
}

std::string withFormatExtension(const FileDialogRequest& request, const std::string& path) {
  const std::string extension = formatExtension(request);
  const std::string name = lastPart(path);
  // A path ending in a slash is left alone. With "qdl" as the format extension, "plan.QDL" stays
  // as it is while "plan.txt" becomes "plan.txt.qdl".
  if (extension.empty() || name.empty() || endsInExtension(name, extension)) return path;
  for (const std::string& other : filterExtensions(request))
    if (endsInExtension(name, other)) return path;
  return path + "." + extension;
}

std::string openedFileName(const FileDialogRequest& request, const std::string& path) {
  const std::string saved = withFormatExtension(request, path);
  // The name with the extension is used only when such a file exists; otherwise the path stays as
  // typed.
  return saved != path && fileExists(saved) ? saved : path;
}

}  // namespace kav::ui
