#pragma once
// Pictures read from files. The windows show one bitmap in several places
// (a tool, a tree item, a button), so each file is decoded once and kept
// while it stays as it was: the program writes some pictures itself, and a
// file whose size, time of change or identity differs is read again, and so
// is one changed in the last few seconds.
// For the GUI thread.

#include <string>

class QImage;

namespace kav::forms {

// The picture in the file at `path` as the image reader gives it; a null
// image when the file is missing or unreadable.
QImage readPictureFile(const std::string& path);

// Forgets every kept picture.
void forgetPictureFiles();

}  // namespace kav::forms
