#pragma once
// A read-only view of a document: its pages one below the other on a grey
// ground, scrolled with the scroll bars or the wheel. The user selects main
// text with the mouse (Ctrl+A: all) and copies it with Ctrl+C or copy(), as
// plain text and RTF. Every mouse press on the view is reported with the
// button's number (1 left, 2 right, 4 middle), so that a right click can pop
// up a menu.

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/status.h"
#include "platform/textdoc/document.h"

namespace kav::textdoc {

class DocumentLayout;
class Editor;

class DocumentView : public QAbstractScrollArea {
 public:
  explicit DocumentView(QWidget* parent = nullptr);
  ~DocumentView() override;

  // Shows a document from its first page, nothing selected.
  void setDocument(const Document& doc);
  // Shows the editor's document as it is, from its first page, on the pages
  // its page count keeps (page_counter.h): nothing is copied or laid out
  // again. The selection is the editor's. The editor must outlive the view,
  // or another document be shown before it goes.
  void showEditor(Editor& editor);
  // Loads and shows an RTF file; on an error the view keeps what it showed.
  Status loadRtfFile(const std::string& path);
  const Document& document() const;
  int pageCount() const;

  // Selection in the main text, by character positions (see document.h).
  void setSelection(int start, int length);
  void selectAll();
  int selectionStart() const;
  int selectionLength() const;
  std::string selectedText() const;
  std::string selectedRtf() const;
  void copy() const;

  using MouseDown = std::function<void(int button, int x, int y)>;
  void onMouseDown(MouseDown handler) { mouseDown_ = std::move(handler); }

  // Top left corner of page `number` (from 1) in viewport pixels.
  QPoint pageOrigin(int number) const;
  double pixelsPerTwip() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void relayout();
  void updateScrollBars();
  int positionAt(QPoint point) const;  // -1 outside any text
  QSize pagePixels() const;
  Editor& editor() const { return shown_ ? *shown_ : *editor_; }
  const DocumentLayout& layout() const;

  std::unique_ptr<Editor> editor_;
  mutable std::unique_ptr<DocumentLayout> layout_;  // of editor_'s document, once needed
  Editor* shown_ = nullptr;                 // another editor's document shown instead
  int anchor_ = -1;
  MouseDown mouseDown_;
};

}  // namespace kav::textdoc
