/*
 * Picks where file dialogs open: the project file's folder when it exists, else the documents
 * folder when it exists, else the home folder.
 */
#include "program/mainwindow/start_folder.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

#include "platform/base/paths.h"

namespace kav::program {

std::string fileDialogStartFolder(const std::string& projectFile) {
  namespace fs = std::filesystem;
  if (!projectFile.empty()) {
    // The error_code overloads never throw, so any failure falls through to the documents folder.
    std::error_code error;
    const fs::path folder = fs::absolute(fs::path(nativePath(projectFile)), error).parent_path();
    if (!error && fs::is_directory(folder, error)) return folder.string();
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return documents.toStdString();
  return QDir::homePath().toStdString();
}

}  // namespace kav::program
