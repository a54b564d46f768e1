#pragma once
// The selection of a document on the system clipboard: plain text and RTF
// (MIME "text/rtf", and "application/rtf" for programs that look for that).
// For the widget layer; code without widgets uses the host UI service's
// setClipboard.

#include <memory>
#include <string>

class QMimeData;

namespace kav::textdoc {

class Editor;

std::unique_ptr<QMimeData> clipboardData(const std::string& text, const std::string& rtf);

// Replaces the clipboard's content by the editor's selection in its current
// part; an empty selection puts empty texts there.
void copySelection(const Editor& editor);

}  // namespace kav::textdoc
