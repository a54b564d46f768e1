/*
 * Each node reads and writes its QTreeWidgetItem directly for text, bold, enabled and expanded
 * state. Picture and expansion changes go through the owning Tree, which applies its image list
 * and opens branches without choosing a node. Parent, child and sibling lookups find items with
 * the helpers below and map them back to nodes with Tree::nodeOf.
 */
#include "platform/controls/tree_node.h"

#include <QFont>
#include <QTreeWidget>

#include "platform/controls/tree.h"

namespace kav::controls {

TreeNode::TreeNode(Tree* tree, QTreeWidgetItem* item, std::string key, int index)
    : tree_(tree), item_(item), key_(std::move(key)), index_(index) {}

std::string TreeNode::text() const { return item_->text(0).toStdString(); }

void TreeNode::setText(std::string_view text) {
  // The size is passed explicitly because a string_view need not end in a null character.
  item_->setText(0, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

bool TreeNode::bold() const { return item_->font(0).bold(); }

void TreeNode::setBold(bool bold) {
  // Copies the item's font so that only the weight changes and its other attributes stay.
  QFont font = item_->font(0);
  font.setBold(bold);
  item_->setFont(0, font);
}

bool TreeNode::enabled() const { return !item_->isDisabled(); }
void TreeNode::setEnabled(bool enabled) { item_->setDisabled(!enabled); }

void TreeNode::setImages(int image, int selectedImage) {
  image_ = image;
  selectedImage_ = selectedImage;
  // The numbers are stored first because applyImages reads them from this node.
  tree_->applyImages(*this);
}

bool TreeNode::expanded() const { return item_->isExpanded(); }
void TreeNode::setExpanded(bool expanded) { tree_->expandFromCode(item_, expanded); }

TreeNode* TreeNode::parent() const { return tree_->nodeOf(item_->parent()); }

int TreeNode::childCount() const { return item_->childCount(); }

TreeNode* TreeNode::child(int position) const {
  if (position < 0 || position >= item_->childCount()) return nullptr;
  return tree_->nodeOf(item_->child(position));
}

namespace {

// The item's siblings: its parent's children, or the top-level items.
int siblingCount(const QTreeWidgetItem* item) {
  // A top-level item has no parent, so its siblings are counted on the tree widget.
  return item->parent() ? item->parent()->childCount() : item->treeWidget()->topLevelItemCount();
}
QTreeWidgetItem* siblingAt(const QTreeWidgetItem* item, int i) {
  if (i < 0 || i >= siblingCount(item)) return nullptr;
  return item->parent() ? item->parent()->child(i) : item->treeWidget()->topLevelItem(i);
}
int positionOf(const QTreeWidgetItem* item) {
  // The const_cast is needed because Qt's index lookups take a non-const item pointer.
  return item->parent() ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item))
                        : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

}  // namespace

TreeNode* TreeNode::firstSibling() const { return tree_->nodeOf(siblingAt(item_, 0)); }
TreeNode* TreeNode::lastSibling() const { return tree_->nodeOf(siblingAt(item_, siblingCount(item_) - 1)); }
// For the last of 3 siblings, position 2 + 1 = 3 is out of range, so siblingAt returns nullptr.
TreeNode* TreeNode::nextSibling() const { return tree_->nodeOf(siblingAt(item_, positionOf(item_) + 1)); }
TreeNode* TreeNode::previousSibling() const { return tree_->nodeOf(siblingAt(item_, positionOf(item_) - 1)); }

}  // namespace kav::controls
