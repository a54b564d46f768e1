#pragma once
// A window's controls on one canvas, shown through a frameless scroll area.
// The canvas takes the size the area shows, but never less than its
// smallest size: a window smaller than its controls need (a small or scaled
// screen) scrolls its canvas, with scroll bars only then, instead of
// putting its controls past the screen's edge or on each other. The control
// that takes the keyboard focus is scrolled into view; every key goes on to
// the window as if the area were not there.

#include <QScrollArea>

namespace kav::forms {

class ScrollCanvas : public QScrollArea {
 public:
  explicit ScrollCanvas(QWidget* parent);

  // The controls' parent.
  QWidget* canvas() const { return canvas_; }
  void setSmallestSize(QSize size);
  // Places the area at `rect` of its parent and sizes the canvas for it;
  // the control that has the focus stays in view.
  void place(const QRect& rect);
  // What the area shows of the canvas (without its scroll bars).
  QSize shownSize() const { return shown_; }
  // Whether the canvas is larger than the area shows.
  bool scrolls() const { return canvas_->width() > shown_.width() || canvas_->height() > shown_.height(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showFocused(QWidget* focused);
  QWidget* canvas_;
  QSize smallest_{0, 0};
  QSize shown_{0, 0};
};

}  // namespace kav::forms
