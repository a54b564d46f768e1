#pragma once
// A window's controls on one canvas, shown through a frameless scroll area.
// The canvas takes the size the area shows, but never less than its
// smallest size: a window smaller than its controls need (a small or scaled
// screen) scrolls its canvas, with scroll bars only then, instead of
// putting its controls past the screen's edge or on each other. The control
// that takes the keyboard focus is scrolled into view; every key goes on to
// the window as if the area were not there.
//
// The canvas' top rows (a window's menu bar and tools) may lie on a strip
// of their own at the top of the area, which never scrolls up or down: its
// fixed part (the menu bar) never moves, its sideways part follows the
// canvas when that scrolls sideways. Only the rows below scroll.
//
// A window's action buttons may be kept in sight: while the canvas
// scrolls they leave it for a row along the area's foot (in their order,
// to the right, on more rows where one is too narrow), and they go back to
// their places when it no longer scrolls.

#include <QPointer>
#include <QScrollArea>

#include <memory>
#include <vector>

namespace kav::forms {

class ScrollCanvas : public QScrollArea {
 public:
  explicit ScrollCanvas(QWidget* parent);
  ~ScrollCanvas() override;

  // The controls' parent.
  QWidget* canvas() const { return canvas_; }
  // The canvas size below which the area scrolls (top rows included).
  void setSmallestSize(QSize size);
  // Places the area at `rect` of its parent and sizes the canvas for it;
  // the control that has the focus stays in view.
  void place(const QRect& rect);
  // What the area shows of the canvas (without its scroll bars and top rows).
  QSize shownSize() const { return shown_; }
  // Whether the canvas is larger than the area shows.
  bool scrolls() const;

  // The canvas' rows above `rows` are shown on the top strip instead.
  void setTopRows(int rows);
  int topRows() const { return topRows_; }
  // The top strip's part that never moves, placed in the area's coordinates.
  QWidget* fixedTop() const { return top_; }
  // The top strip's part that moves sideways with the canvas; its controls
  // keep the coordinates they have on the canvas.
  QWidget* sidewaysTop() const { return sideways_; }
  // Moves the canvas' controls lying wholly within the top rows to the
  // sideways part of the strip.
  void liftTopControls();
  // Whether `container` is a canvas of such an area (its content shows
  // when scrolled into view).
  static bool isScrolledContainer(const QWidget* container);
  // Gives `control` the focus as a command's step, not the user's: as after
  // a click on it, its canvas stays where the user sees it unless the
  // control is out of sight altogether.
  static void focusInPlace(QWidget* control);
  // Gives `control` the focus as its window comes to the front again (the
  // field a window marks for it, after a dialog or a message box): the
  // canvas stays where the user scrolled it, whether the control is in
  // sight or not, as when the focus comes back to the control that had it.
  static void focusBack(QWidget* control);
  // Whether the user sees all of `control`: no area it lies in has
  // scrolled any of it out of sight.
  static bool shownWhole(QWidget* control);

  // The canvas' controls kept in sight from the next place() on, in this
  // order (the hidden ones take their place in the row once shown); the
  // ones kept before go back to their places first.
  void keepInSight(const std::vector<QWidget*>& controls);
  // Puts every control kept in sight back to its place on the canvas (before
  // the window lays them out anew).
  void releaseKeptInSight();
  // Where a control kept in sight stands when it is not at the foot: its
  // place within `parent`; an empty rectangle for any other control.
  QRect placeOf(const QWidget* control, const QWidget* parent) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // A kept control shown or hidden while it lies at the foot: the row is
  // laid out anew.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class FocusWatch;
  // A control of the application has taken the focus for `reason`.
  void focusIn(QWidget* focused, Qt::FocusReason reason);
  void showFocused(QWidget* focused);
  // Whether some of `control` shows in the area.
  bool inSight(QWidget* control) const;
  void placeTop();
  // The canvas' size for `whole` (the viewport's largest size): what the
  // area shows, and whether it scrolls.
  bool fitShown(QSize whole, QSize smallest);
  // Lays the kept controls out in rows `width` wide; their height (0 for none).
  int arrangeFoot(int width, bool apply);
  void pinKept();
  void unpinKept();
  struct Kept {
    QPointer<QWidget> control;
    QPointer<QWidget> parent;
    QRect place;
  };
  // The scrolled widget: the canvas without its top rows.
  QWidget* holder_;
  QWidget* canvas_;
  QWidget* top_;
  QWidget* sideways_;
  QWidget* foot_;
  std::vector<Kept> kept_;
  bool pinned_ = false;
  int topRows_ = 0;
  QSize smallest_{0, 0};
  QSize shown_{0, 0};
  // The application's focus changes reach the canvas until its destructor
  // starts: deleting its children moves the focus while the canvas is
  // being destroyed.
  std::unique_ptr<FocusWatch> focusWatch_;
};

}  // namespace kav::forms
