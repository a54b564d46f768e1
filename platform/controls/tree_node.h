#pragma once
// One node of a Tree, found by its unique key. The tree owns its nodes.

#include <string>
#include <string_view>

class QTreeWidgetItem;

namespace kav::controls {

class Tree;

class TreeNode {
 public:
  TreeNode(Tree* tree, QTreeWidgetItem* item, std::string key, int index);
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  const std::string& key() const { return key_; }
  int index() const { return index_; }  // position in the tree's node collection, from 1

  std::string text() const;
  void setText(std::string_view text);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool bold() const;
  void setBold(bool bold);
  bool enabled() const;
  void setEnabled(bool enabled);

  // Picture numbers in the tree's image list; 0 = no picture.
  int image() const { return image_; }
  int selectedImage() const { return selectedImage_; }
  void setImages(int image, int selectedImage);

  bool expanded() const;
  void setExpanded(bool expanded);

  TreeNode* parent() const;
  int childCount() const;
  TreeNode* child(int position) const;  // from 0; nullptr when out of range
  TreeNode* firstSibling() const;       // the node itself when it is the first
  TreeNode* lastSibling() const;
  TreeNode* nextSibling() const;        // nullptr at the end
  TreeNode* previousSibling() const;

  QTreeWidgetItem* item() const { return item_; }

 private:
  Tree* tree_;
  QTreeWidgetItem* item_;
  std::string key_;
  std::string tag_;
  int index_;
  int image_ = 0;
  int selectedImage_ = 0;
};

}  // namespace kav::controls
