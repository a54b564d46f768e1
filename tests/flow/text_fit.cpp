/*
 * Measures how a window's texts and controls are laid out, using the font metrics and the
 * rectangles the window's style reports. textsThatDoNotFit walks every shown descendant of the
 * window and hands it to the checker for its kind. The checker works out the text's size and the
 * area the widget draws it in, and passes both to check, which adds a line whenever the text
 * overflows that area or an enclosing container clips it. controlsOverEachOther looks at the
 * direct child controls of each shown container and reports children that sit on a frame's caption
 * or border, and pairs that overlap. Both return readable findings, and an empty vector when
 * nothing is wrong.
 */
#include "tests/flow/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/controls/panel.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/frame.h"
#include "platform/forms/scroll_canvas.h"

namespace kav::flow {
namespace {

// The part of `w` that its window shows: its rectangle clipped by every
// container up to the window, in w's coordinates. A window's scroll canvas
// is the last container: what its area does not show now, it shows
// scrolled.
QRect shownRect(const QWidget* w) {
  // Offset sums the positions of w and each ancestor, so each parent's rectangle, moved by minus
  // the offset, lands in w's coordinates. Example: w at (10,5) inside a parent 100 wide gives the
  // parent's rectangle from x = -10, so shown is clipped to x < 90.
  QRect shown = w->rect();
  QPoint offset(0, 0);
  // The walk stops at the window, or at a widget with no parent.
  for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
    offset += c->pos();
    const QWidget* parent = c->parentWidget();
    shown &= parent->rect().translated(-offset);
    // The scrolled container's own rectangle still clips, but nothing above it does.
    if (forms::ScrollCanvas::isScrolledContainer(parent)) break;
  }
  return shown;
}

bool shown(const QWidget* w, const QWidget* window) {
  // Zero-sized widgets count as hidden, so none of the checks look at them.
  return w->isVisibleTo(const_cast<QWidget*>(window)) && w->width() > 0 && w->height() > 0;
}

std::string describe(const QWidget* w) {
  std::string kind = w->metaObject()->className();
  // The control's tag is added only when w is that control's main widget, not one of its inner
  // parts.
  if (auto* c = forms::Control::of(const_cast<QWidget*>(w)); c && c->widget() == w && !c->tag().empty()) {
    kind += " " + c->tag();
  }
  return kind;
}

// Text of `size` drawn with `alignment` in `area` of `w`: fits when the
// area holds it and the window shows it.
void check(std::vector<std::string>& out, const QWidget* w, const QString& text, QSize size, const QRect& area,
           Qt::Alignment alignment) {
  // Blank text cannot be cut, so it is never reported.
  if (text.trimmed().isEmpty()) return;
  // Drawn is where the text lands when aligned in area; it may reach outside area, and it is used
  // for the clipping test.
  QRect drawn = QStyle::alignedRect(Qt::LeftToRight, alignment, size, area);
  bool inArea = size.width() <= area.width() && size.height() <= area.height();
  bool inView = shownRect(w).contains(drawn);
  if (inArea && inView) return;
  // The "container cuts it" suffix appears only when the text fits its area but the shown part
  // does not contain it.
  out.push_back(describe(w) + " \"" + text.toStdString() + "\": needs " + std::to_string(size.width()) + " x " +
                std::to_string(size.height()) + " px, has " + std::to_string(area.width()) + " x " +
                std::to_string(area.height()) + (!inArea || inView ? "" : ", but its container cuts it"));
}

// Removes mnemonic ampersands: "&Datei" becomes "Datei" and "&&" becomes "&", because the first
// '&' of the pair is followed by '&' and stays.
QString plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

void checkLabel(std::vector<std::string>& out, const QLabel* l) {
  // The string of a rich-text label holds markup, so its metrics are not the drawn size; such
  // labels and empty ones are skipped.
  if (l->text().isEmpty() || l->textFormat() == Qt::RichText) return;
  // The label's margin insets the area on all four sides.
  QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  int indent = l->indent();
  // A negative indent on a framed label is taken as half the advance of 'x'.
  if (indent < 0 && l->frameWidth() > 0) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  if (indent > 0) {
    // The indent only narrows the side the text is aligned to.
    if (l->alignment() & Qt::AlignLeft) area.setLeft(area.left() + indent);
    if (l->alignment() & Qt::AlignRight) area.setRight(area.right() - indent);
  }
  const QString text = l->text();
  QSize size;
  if (l->wordWrap()) {
    // The wrapped text's size within the area's width, using the label's own alignment.
    size = l->fontMetrics().boundingRect(area, Qt::TextWordWrap | l->alignment(), text).size();
    // A word longer than the line reaches past the area.
    size.setWidth(std::max(size.width(), l->fontMetrics().boundingRect(QRect(0, 0, area.width(), 10000),
                                                                       Qt::TextWordWrap, text).width()));
  } else {
    // Unwrapped text takes one line per newline, and its width is that of the widest line.
    size = l->fontMetrics().size(0, text);
  }
  check(out, l, text, size, area, l->alignment());
}

// A button drawn as a tool button: its caption alone, beside or under its
// picture, inside the button's frame.
void checkToolButton(std::vector<std::string>& out, const QAbstractButton* b, Qt::ToolButtonStyle layout) {
  if (layout == Qt::ToolButtonIconOnly || b->text().isEmpty()) return;
  QStyleOptionToolButton opt;
  opt.initFrom(b);
  // The style's default frame width insets the button on every side.
  int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
  QRect area = b->rect().adjusted(frame, frame, -frame, -frame);
  Qt::Alignment alignment = Qt::AlignCenter;
  bool icon = !b->icon().isNull();
  if (icon && layout == Qt::ToolButtonTextBesideIcon) {
    // Text beside the picture starts 4 px past the icon's width and is drawn left-aligned.
    area.setLeft(area.left() + b->iconSize().width() + 4);
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
  } else if (icon && layout == Qt::ToolButtonTextUnderIcon) {
    // Text under the picture starts 3 px below the icon's height and keeps 1 px off the bottom.
    area.adjust(0, b->iconSize().height() + 3, 0, -1);
  }
  const QString text = plain(b->text());
  check(out, b, text, b->fontMetrics().size(0, text), area, alignment);
}

void checkIndicatorButton(std::vector<std::string>& out, const QAbstractButton* b, QStyle::SubElement contents) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  // initFrom does not fill in the text and icon, so they are set here for the style to place the
  // contents rectangle beside the indicator.
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  QRect area = b->style()->subElementRect(contents, &opt, b);
  const QString text = plain(b->text());
  check(out, b, text, b->fontMetrics().size(0, text), area, Qt::AlignLeft | Qt::AlignVCenter);
}

void checkPushButton(std::vector<std::string>& out, const QPushButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
  // A push button's icon moves its caption's area right by the icon's width plus 4 px; the caption
  // stays centred in what remains.
  if (!b->icon().isNull()) area.setLeft(area.left() + b->iconSize().width() + 4);
  const QString text = plain(b->text());
  check(out, b, text, b->fontMetrics().size(0, text), area, Qt::AlignCenter);
}


// Where a frame draws its caption and its border line.
struct FrameParts {
  // Caption rectangle in the group box's coordinates; empty when the box has no title.
  QRect caption;
  QRect border;  // empty: no border
};

FrameParts partsOf(const QGroupBox* g) {
  // A forms::Frame reports its own caption and border rectangles; any other group box asks its
  // style.
  if (auto* frame = dynamic_cast<const forms::Frame*>(g)) return {frame->captionRect(), frame->borderRect()};
  QStyleOptionGroupBox opt;
  opt.initFrom(g);
  opt.text = g->title();
  opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QStyle* style = g->style();
  // An empty title gives an empty caption, and a flat box gives an empty border, which
  // checkFrameChildren reads as having no border line.
  return {g->title().isEmpty() ? QRect() : style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g),
          g->isFlat() ? QRect() : style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g)};
}

void checkFrame(std::vector<std::string>& out, const QGroupBox* g) {
  if (g->title().isEmpty()) return;
  const QString text = plain(g->title());
  // The caption's area is clipped to the box, so a caption the style places past the box's edge
  // counts as not fitting.
  check(out, g, text, g->fontMetrics().size(0, text), partsOf(g).caption & g->rect(), Qt::AlignCenter);
}

// A panel breaks its caption into lines at its width.
void checkPanel(std::vector<std::string>& out, const controls::Panel* p) {
  const QString text = QString::fromStdString(p->caption());
  // The caption area is the contents rectangle inset 2 px left and right and 1 px top and bottom.
  const QRect area = p->contentsRect().adjusted(2, 1, -2, -1);
  QSize size = p->fontMetrics().boundingRect(area, Qt::TextWordWrap | p->captionAlignment(), text).size();
  // A word longer than the line reaches past the area.
  size.setWidth(std::max(size.width(),
                         p->fontMetrics().boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap, text).width()));
  check(out, p, text, size, area, p->captionAlignment());
}

void checkHeader(std::vector<std::string>& out, const QHeaderView* h) {
  // Only horizontal headers that have a model are measured; vertical row headers are skipped.
  if (h->orientation() != Qt::Horizontal || !h->model()) return;
  QStyleOptionHeader opt;
  opt.initFrom(h);
  const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, h);
  for (int i = 0; i < h->count(); ++i) {
    // Hidden and zero-width columns show no caption and are skipped.
    if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
    const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
    if (text.trimmed().isEmpty()) continue;
    // The section is in viewport coordinates and spans the header's full height; the style's
    // header margin insets it on the left and right.
    QRect section(h->sectionViewportPosition(i), 0, h->sectionSize(i), h->height());
    QRect area = section.adjusted(margin, 0, -margin, 0);
    // The header's viewport is what the grid shows of its columns.
    QSize size = h->fontMetrics().size(0, text);
    QRect drawn = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area);
    // The caption has to lie inside both the header's viewport and what the window shows of the
    // header.
    bool inView = h->viewport()->rect().contains(drawn) && shownRect(h).contains(drawn);
    if (size.width() <= area.width() && size.height() <= area.height() && inView) continue;
    out.push_back(describe(h) + " column " + std::to_string(i) + " \"" + text.toStdString() + "\": needs " +
                  std::to_string(size.width()) + " px, has " + std::to_string(area.width()) +
                  (size.width() > area.width() || inView ? "" : ", but the grid cuts it"));
  }
}

// Tree nodes show their whole text (the tree scrolls sideways for a long one).
void checkTree(std::vector<std::string>& out, const QTreeWidget* tree) {
  // The iterator needs a non-const tree; it visits every item, including those under closed nodes.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
    const QRect r = tree->visualItemRect(*it);
    if (r.isEmpty()) continue;  // inside a closed node
    const QString text = (*it)->text(0);
    // An item with an icon needs the tree's icon width plus 4 px in addition to its text.
    const int icon = (*it)->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
    const QFont font = (*it)->font(0);
    const int needed = QFontMetrics(font).horizontalAdvance(text) + icon;
    if (needed <= r.width()) continue;
    out.push_back(std::string("tree node \"") + text.toStdString() + "\": needs " + std::to_string(needed) +
                  " px, has " + std::to_string(r.width()));
  }
}

void checkTabs(std::vector<std::string>& out, const QTabBar* bar) {
  QStyleOptionTab opt;
  opt.initFrom(bar);
  // The style's horizontal tab spacing is split, with half taken off each side of every tab's
  // rectangle.
  const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, bar);
  for (int i = 0; i < bar->count(); ++i) {
    const QString text = plain(bar->tabText(i));
    QRect area = bar->tabRect(i).adjusted(space / 2, 0, -space / 2, 0);
    check(out, bar, text, bar->fontMetrics().size(0, text), area, Qt::AlignCenter);
  }
}

// The controls of a frame keep off its caption and clear of its border
// line: a control on the line, or right against it, reads as cut by it.
void checkFrameChildren(std::vector<std::string>& out, const QGroupBox* g, const std::vector<QWidget*>& children) {
  const FrameParts parts = partsOf(g);
  constexpr int kClearance = 2;  // the line and the pixel beside it
  // Inside is the border shrunk by the clearance on each side; a child meeting the border is fine
  // only if it lies wholly within inside.
  const QRect inside = parts.border.adjusted(kClearance, kClearance, -kClearance, -kClearance);
  for (const QWidget* w : children) {
    const QRect r = w->geometry();
    std::string fault;
    // Overlapping the caption is checked first and hides any border fault.
    if (r.intersects(parts.caption)) {
      fault = "lies on the caption";
    } else if (!parts.border.isEmpty() && r.intersects(parts.border) && !inside.contains(r)) {
      // Sides are tested in the order top, bottom, left, and anything else is put down to the
      // right side.
      fault = r.top() < inside.top()       ? "touches the top border"
              : r.bottom() > inside.bottom() ? "touches the bottom border"
              : r.left() < inside.left()     ? "touches the left border"
                                             : "touches the right border";
    }
    if (fault.empty()) continue;
    out.push_back(describe(w) + " " + fault + " of frame " + describe(g) + " (control at " + std::to_string(r.x()) +
                  "," + std::to_string(r.y()) + ", border from " + std::to_string(parts.border.x()) + "," +
                  std::to_string(parts.border.y()) + ")");
  }
}

// Every cell of a grid shows its whole text in its column, and the grid
// shows the column itself: a column that only a sideways scroll brings into
// view counts as cut. Rows below the grid's foot are left to its vertical
// scroll bar.
void checkCells(std::vector<std::string>& out, const QTableView* view) {
  const QAbstractItemModel* model = view->model();
  if (!model) return;
  // The focus frame's horizontal margin plus one pixel is reserved on each side of a cell's text.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  // The cells that show are the viewport clipped by every container up to the scroll canvas.
  const QRect shownCells = view->viewport()->rect() & shownRect(view->viewport());
  for (int row = 0; row < model->rowCount(); ++row) {
    if (view->isRowHidden(row)) continue;
    for (int col = 0; col < model->columnCount(); ++col) {
      if (view->isColumnHidden(col) || view->columnWidth(col) == 0) continue;
      const QModelIndex index = model->index(row, col);
      const QString text = model->data(index).toString();
      if (text.trimmed().isEmpty()) continue;
      const QRect cell = view->visualRect(index);
      QFont font = view->font();
      // A font the model gives for the cell replaces the view's own font when measuring.
      if (QVariant f = model->data(index, Qt::FontRole); f.canConvert<QFont>()) font = f.value<QFont>();
      const int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
      // Only the horizontal extent is compared, so a cell cut at the top or bottom is not
      // reported.
      const bool cut = cell.left() < shownCells.left() || cell.right() > shownCells.right();
      if (needed <= cell.width() && !cut) continue;
      out.push_back(describe(view) + " cell " + std::to_string(row) + "," + std::to_string(col) + " \"" +
                    text.toStdString() + "\": needs " + std::to_string(needed) + " px, has " +
                    std::to_string(cell.width()) + (needed > cell.width() ? "" : ", but the grid cuts it"));
    }
  }
}

// Every entry of a combo box or drop-down list fits the box's text field:
// the user sees the chosen entry whole.
void checkComboEntries(std::vector<std::string>& out, const QComboBox* box) {
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  // Whether the box is editable changes the edit-field rectangle the style returns.
  opt.editable = box->isEditable();
  const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
  constexpr int kTextMargin = 4;  // the field's own margins left and right
  for (int i = 0; i < box->count(); ++i) {
    const QString text = box->itemText(i);
    if (text.trimmed().isEmpty()) continue;
    // Every entry is measured, not only the current one, because any of them may be chosen.
    const int needed = box->fontMetrics().horizontalAdvance(text) + kTextMargin;
    if (needed <= field.width()) continue;
    out.push_back(describe(box) + " entry \"" + text.toStdString() + "\": needs " + std::to_string(needed) +
                  " px, has " + std::to_string(field.width()));
  }
}

bool isFrameOrPanel(const QWidget* w) {
  // A group box, or a Panel that is not a group box.
  return qobject_cast<const QGroupBox*>(w) || dynamic_cast<const controls::Panel*>(w);
}

}  // namespace

std::vector<std::string> textsThatDoNotFit(QWidget* window) {
  std::vector<std::string> out;
  // findChildren is recursive, so nested widgets are checked too. The first matching branch
  // decides, so a graphical forms::CheckBox is measured as a tool button before the QCheckBox
  // branch can reach it.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!shown(w, window)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) checkLabel(out, l);
    else if (auto* t = qobject_cast<QToolButton*>(w)) checkToolButton(out, t, t->toolButtonStyle());
    else if (auto* g = dynamic_cast<forms::CheckBox*>(w); g && g->graphical()) checkToolButton(out, g, g->pictureLayout());
    else if (auto* c = qobject_cast<QCheckBox*>(w)) checkIndicatorButton(out, c, QStyle::SE_CheckBoxContents);
    else if (auto* r = qobject_cast<QRadioButton*>(w)) checkIndicatorButton(out, r, QStyle::SE_RadioButtonContents);
    else if (auto* p = qobject_cast<QPushButton*>(w)) checkPushButton(out, p);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) checkFrame(out, g);
    else if (auto* h = qobject_cast<QHeaderView*>(w)) checkHeader(out, h);
    else if (auto* b = qobject_cast<QTabBar*>(w)) checkTabs(out, b);
    else if (auto* t = qobject_cast<QTreeWidget*>(w)) checkTree(out, t);
    else if (auto* p = dynamic_cast<controls::Panel*>(w)) checkPanel(out, p);
    else if (auto* v = qobject_cast<QTableView*>(w)) checkCells(out, v);
    else if (auto* c = qobject_cast<QComboBox*>(w)) checkComboEntries(out, c);
  }
  return out;
}

std::vector<std::string> controlsOverEachOther(QWidget* window) {
  std::vector<std::string> out;
  // Every shown descendant is treated as a container of its direct children.
  for (QWidget* container : window->findChildren<QWidget*>()) {
    if (!shown(container, window)) continue;
    std::vector<QWidget*> placed;
    for (QObject* o : container->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // Only shown widgets that are the main widget of their own Control count; windows and inner
      // parts of a control are left out.
      if (!w || w->isWindow() || !shown(w, window) || !forms::Control::of(w)) continue;
      if (forms::Control::of(w)->widget() != w) continue;
      placed.push_back(w);
    }
    // Frame children are checked against the caption and border before the pairwise overlap test.
    if (auto* frame = qobject_cast<QGroupBox*>(container)) checkFrameChildren(out, frame, placed);
    for (size_t i = 0; i < placed.size(); ++i) {
      for (size_t j = i + 1; j < placed.size(); ++j) {
        // Geometries share the container's coordinates, so their intersection is the overlap.
        QRect both = placed[i]->geometry() & placed[j]->geometry();
        if (both.isEmpty()) continue;
        // A frame or panel may lie under an ordinary control without being reported; two frames or
        // panels that overlap, or two ordinary controls that overlap, are reported. For example, a
        // button on a frame passes, while two buttons sharing 4 x 2 px give "overlap by 4 x 2 px".
        if (isFrameOrPanel(placed[i]) != isFrameOrPanel(placed[j])) continue;
        out.push_back(describe(placed[i]) + " and " + describe(placed[j]) + " overlap by " +
                      std::to_string(both.width()) + " x " + std::to_string(both.height()) + " px");
      }
    }
  }
  return out;
}

}  // namespace kav::flow
