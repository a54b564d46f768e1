/*
 * Builds clipboard data that holds one selection as plain text and as RTF under two MIME types,
 * then puts an editor's selection on the system clipboard.
 */
#include "platform/textdoc/clipboard_rtf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/textdoc/editor.h"

namespace kav::textdoc {

std::unique_ptr<QMimeData> clipboardData(const std::string& text, const std::string& rtf) {
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromStdString(text));
  QByteArray bytes = QByteArray::fromStdString(rtf);
  data->setData(QStringLiteral("text/rtf"), bytes);
  data->setData(QStringLiteral("application/rtf"), bytes);
  return data;
}

void copySelection(const Editor& editor) {
  std::string text = editor.selectedText();
  // An empty selection gives an empty RTF without asking the editor for one.
  std::string rtf = editor.selectionLength() > 0 ? editor.selectedRtf() : std::string();
  // The clipboard takes ownership of the data, so the pointer is released.
  QGuiApplication::clipboard()->setMimeData(clipboardData(text, rtf).release());
}

}  // namespace kav::textdoc
