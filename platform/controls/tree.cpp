#include "platform/controls/tree.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleFactory>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

#include "platform/controls/image_list.h"
#include "platform/controls/input_codes.h"
#include "platform/forms/control.h"
#include "platform/forms/units.h"

namespace kav::controls {

// Mouse and focus events of the view, passed on to the tree's handlers.
class Tree::Events : public QObject {
 public:
  Events(Tree* tree) : QObject(tree), tree_(tree) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The field that the click leaves stores its entry before the click
        // chooses a node; one that refused its entry keeps the focus, and
        // the click does nothing.
        if (watched == tree_->view_->viewport() && e->button() == Qt::LeftButton) {
          QPointer<Tree> alive = tree_;
          if (!forms::settleInputBeforeClick(tree_) || !alive) return true;
          tree_->pressSettled_ = true;
        }
        tree_->marked_ = nullptr;
        // A click on the node that is already selected selects it again.
        reselect_ = nullptr;
        if (watched == tree_->view_->viewport() && e->button() == Qt::LeftButton) {
          QTreeWidgetItem* item = tree_->view_->itemAt(e->position().toPoint());
          if (item && item == tree_->view_->currentItem()) reselect_ = item;
        }
        if (tree_->onMouseDown_) {
          QPointF p = e->position();
          tree_->onMouseDown_(mouseButtonFromQt(e->button()), shiftStateFromQt(e->modifiers()),
                              forms::pixelsToTwips(p.x()), forms::pixelsToTwips(p.y()));
        }
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        tree_->pressSettled_ = false;
        QTreeWidgetItem* item = reselect_;
        reselect_ = nullptr;
        if (!item || e->button() != Qt::LeftButton || tree_->view_->itemAt(e->position().toPoint()) != item) break;
        if (TreeNode* n = tree_->nodeOf(item); n && tree_->onNodeSelect_) tree_->onNodeSelect_(*n);
        break;
      }
      case QEvent::KeyPress:
        tree_->marked_ = nullptr;
        break;
      case QEvent::FocusIn: {
        if (watched != tree_->view_) break;
        // The view makes its first node current when the focus comes from
        // the keyboard or the window and no node is: the tree only shows it
        // there; it is not the user's choice of a node.
        QTreeWidget* view = tree_->view_;
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason && !view->currentItem() &&
            view->topLevelItemCount() > 0) {
          tree_->selectingFromCode_ = true;
          view->setCurrentItem(view->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
          tree_->selectingFromCode_ = false;
        }
        if (tree_->onGotFocus_) tree_->onGotFocus_();
        break;
      }
      case QEvent::FocusOut:
        if (watched == tree_->view_ && tree_->onLostFocus_) tree_->onLostFocus_();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  Tree* tree_;
  QTreeWidgetItem* reselect_ = nullptr;
};

Tree::Tree(QWidget* parent) : QWidget(parent), forms::Control(this), view_(new QTreeWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->setColumnCount(1);
  view_->header()->hide();
  // A node's text is shown whole: the column is as wide as the widest node,
  // and the tree scrolls sideways when that is wider than the tree.
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view_->setTextElideMode(Qt::ElideNone);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The focus given to the tree (also by Tab) reaches its nodes, so its
  // keys work.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(view_);
  events_ = new Events(this);
  view_->installEventFilter(events_);
  view_->viewport()->installEventFilter(events_);
  // The window's key preview (F1) sees the tree's keys.
  forms::joinKeyPreview(view_, this);
  // The Tab key reaches the view through the control.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(view_);

  connect(view_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (selectingFromCode_ || !current) return;
    // A click makes the node current before it selects it; the handler may
    // open a modal window, which must find the node shown as the current one.
    if (!current->isSelected()) {
      view_->selectionModel()->select(view_->currentIndex(), QItemSelectionModel::ClearAndSelect);
    }
    TreeNode* n = nodeOf(current);
    if (!n || !onNodeSelect_) return;
    // A node chosen with the keys: what the user typed before is stored
    // first (a click has had it stored when the button went down).
    QPointer<Tree> alive = this;
    if (!std::exchange(pressSettled_, false)) forms::settleInputBeforeClick(this);
    if (alive && nodeOf(current) == n) onNodeSelect_(*n);
  });
  // A mark set from code holds against what the click or key that led to
  // it still selects; the user's next click or key takes it over.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!marked_ || selectingFromCode_ || marked_->isSelected()) return;
    selectingFromCode_ = true;
    view_->selectionModel()->select(view_->indexFromItem(marked_), QItemSelectionModel::ClearAndSelect);
    selectingFromCode_ = false;
  });
  // A branch the user closes over the current node chooses the branch's
  // node, as a click on it does (when the tree's window asks for it): the
  // chosen node stays in sight, and the keys step on from it.
  connect(view_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* branch) {
    if (!collapseChoosesBranch_ || selectingFromCode_ || !branch) return;
    QTreeWidgetItem* current = view_->currentItem();
    for (QTreeWidgetItem* p = current ? current->parent() : nullptr; p; p = p->parent()) {
      if (p != branch) continue;
      marked_ = nullptr;
      view_->setCurrentItem(branch);
      return;
    }
  });
  connect(view_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
    if (onDblClick_) onDblClick_();
  });
  applyLook();
}

Tree::~Tree() {
  view_->blockSignals(true);
  // The view dies after this object and gets its last focus event then:
  // the filter must not pass it on to handlers that are already gone.
  delete events_;
}

TreeNode* Tree::addNode(std::string_view relativeKey, NodeRelation relation, std::string_view key,
                        std::string_view text, int image, int selectedImage, AddNodeError* error) {
  auto fail = [error](AddNodeError e) -> TreeNode* {
    if (error) *error = e;
    return nullptr;
  };
  if (key.empty()) return fail(AddNodeError::EmptyKey);
  if (nodes_.find(key) != nodes_.end()) return fail(AddNodeError::DuplicateKey);
  TreeNode* relative = nullptr;
  if (!relativeKey.empty()) {
    relative = node(relativeKey);
    if (!relative) return fail(AddNodeError::MissingRelative);
  }

  auto* item = new QTreeWidgetItem();
  QTreeWidgetItem* rel = relative ? relative->item() : nullptr;
  QTreeWidgetItem* parentItem = rel ? rel->parent() : nullptr;
  auto insertSibling = [&](int position) {
    if (parentItem) parentItem->insertChild(position, item);
    else view_->insertTopLevelItem(position, item);
  };
  auto positionOfRel = [&] {
    return parentItem ? parentItem->indexOfChild(rel) : view_->indexOfTopLevelItem(rel);
  };
  auto siblings = [&] { return parentItem ? parentItem->childCount() : view_->topLevelItemCount(); };
  if (!rel) {
    if (relation == NodeRelation::First) view_->insertTopLevelItem(0, item);
    else view_->addTopLevelItem(item);
  } else {
    switch (relation) {
      case NodeRelation::Child: rel->addChild(item); break;
      case NodeRelation::First: insertSibling(0); break;
      case NodeRelation::Last: insertSibling(siblings()); break;
      case NodeRelation::Next: insertSibling(positionOfRel() + 1); break;
      case NodeRelation::Previous: insertSibling(positionOfRel()); break;
    }
  }

  auto owned = std::make_unique<TreeNode>(this, item, std::string(key), nodeCount() + 1);
  TreeNode* n = owned.get();
  nodes_.emplace(std::string(key), std::move(owned));
  byItem_[item] = n;
  order_.push_back(n);
  n->setText(text);
  n->setImages(image, selectedImage);
  if (error) *error = AddNodeError::None;
  return n;
}

TreeNode* Tree::node(std::string_view key) const {
  auto it = nodes_.find(key);
  return it == nodes_.end() ? nullptr : it->second.get();
}

TreeNode* Tree::nodeAt(int index) const {
  if (index < 1 || index > nodeCount()) return nullptr;
  return order_[static_cast<size_t>(index - 1)];
}

TreeNode* Tree::nodeOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  auto it = byItem_.find(item);
  return it == byItem_.end() ? nullptr : it->second;
}

void Tree::clear() {
  marked_ = nullptr;
  selectingFromCode_ = true;
  view_->clear();
  selectingFromCode_ = false;
  byItem_.clear();
  order_.clear();
  nodes_.clear();
}

TreeNode* Tree::selectedNode() const { return nodeOf(view_->currentItem()); }

bool Tree::selectNode(TreeNode* n) {
  if (!n) return false;
  marked_ = nullptr;
  selectingFromCode_ = true;
  view_->setCurrentItem(n->item());
  view_->scrollToItem(n->item());
  selectingFromCode_ = false;
  return true;
}

bool Tree::selectNodeAt(int index) { return selectNode(nodeAt(index)); }

void Tree::expandFromCode(QTreeWidgetItem* item, bool expanded) {
  const bool before = std::exchange(selectingFromCode_, true);
  item->setExpanded(expanded);
  selectingFromCode_ = before;
}

bool Tree::markNode(TreeNode* n) {
  if (!n) return false;
  marked_ = n->item();
  selectingFromCode_ = true;
  view_->selectionModel()->select(view_->indexFromItem(n->item()), QItemSelectionModel::ClearAndSelect);
  selectingFromCode_ = false;
  return true;
}

void Tree::sendKey(int qtKey) {
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
  QApplication::sendEvent(view_, &press);
  QApplication::sendEvent(view_, &release);
}

void Tree::setImageList(const ImageList* images) {
  images_ = images;
  if (images_ && !images_->imageSize().isEmpty()) view_->setIconSize(images_->imageSize());
  for (TreeNode* n : order_) applyImages(*n);
}

void Tree::applyImages(TreeNode& n) const {
  QIcon icon;
  if (images_ && (style_ & 1) && n.image() != 0) {
    QPixmap normal = images_->picture(n.image());
    if (!normal.isNull()) {
      icon.addPixmap(normal, QIcon::Normal);
      QPixmap selected = n.selectedImage() != 0 ? images_->picture(n.selectedImage()) : QPixmap();
      icon.addPixmap(selected.isNull() ? normal : selected, QIcon::Selected);
    }
  }
  n.item()->setIcon(0, icon);
}

void Tree::setTreeStyle(int style) {
  style_ = style & 7;
  applyLook();
  for (TreeNode* n : order_) applyImages(*n);
}

void Tree::setLineStyle(int lineStyle) {
  lineStyle_ = lineStyle;
  applyLook();
}

void Tree::setMaxLines(int lines) {
  view_->setWordWrap(lines > 1);
  view_->setUniformRowHeights(lines <= 1);
}

void Tree::setIndentation(double pixels) {
  if (pixels > 0) view_->setIndentation(static_cast<int>(pixels + 0.5));
}

void Tree::setBorderStyle(int style) { view_->setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel); }

void Tree::applyLook() {
  const bool lines = style_ & 4;
  const bool buttons = style_ & 2;
  // The "Windows" style draws dotted branch lines with plus/minus boxes; the
  // application's style draws arrows only.
  if (lines && !linesStyle_) {
    linesStyle_ = QStyleFactory::create("Windows");
    if (linesStyle_) linesStyle_->setParent(this);
  }
  view_->setStyle(lines && linesStyle_ ? linesStyle_ : QApplication::style());
  view_->setRootIsDecorated(buttons && (lineStyle_ == 1 || !lines));
  view_->setItemsExpandable(true);
  view_->setStyleSheet(buttons ? QString() : QStringLiteral("QTreeView::branch { image: none; }"));
}

void Tree::refresh() { view_->viewport()->update(); }

}  // namespace kav::controls
