#pragma once
// The dialog tree: nodes added by key relative to other nodes, with text,
// tag, pictures from an image list and bold text; the events the windows
// handle (node selection, double click, mouse down, focus).
// Selecting a node from code does not raise NodeSelect; the user's clicks
// (also on the node that is selected already) and keys, and the key
// emulation below, do.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "platform/controls/tree_node.h"
#include "platform/forms/control.h"

class QStyle;
class QTreeWidget;
class QTreeWidgetItem;

namespace kav::controls {

class ImageList;

enum class NodeRelation { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

enum class AddNodeError { None, DuplicateKey, MissingRelative, EmptyKey };

// A control of its window: it has a Tag and a place in the window's tab
// order, and the focus given to it reaches its nodes.
class Tree : public QWidget, public forms::Control {
 public:
  explicit Tree(QWidget* parent = nullptr);
  ~Tree() override;

  // Adds a node. With an empty `relativeKey` the node becomes the last root
  // node. nullptr (and `*error` set) for a key that exists, an empty key or
  // a relative key that names no node; the tree then stays as it was.
  TreeNode* addNode(std::string_view relativeKey, NodeRelation relation, std::string_view key,
                    std::string_view text, int image = 0, int selectedImage = 0,
                    AddNodeError* error = nullptr);
  TreeNode* node(std::string_view key) const;
  TreeNode* nodeAt(int index) const;  // node collection, from 1
  int nodeCount() const { return static_cast<int>(order_.size()); }
  void clear();

  TreeNode* selectedNode() const;
  bool selectNode(TreeNode* node);  // from code; false for nullptr
  bool selectNodeAt(int index);
  // Marks `node` as the chosen one; the current node (where the arrow keys
  // go on from) stays. False for nullptr.
  bool markNode(TreeNode* node);

  // What the keyboard does to the selection (raises NodeSelect).
  void sendKey(int qtKey);
  void selectNext() { sendKey(0x01000015 /* Qt::Key_Down */); }
  void selectPrevious() { sendKey(0x01000013 /* Qt::Key_Up */); }

  // The pictures of the nodes; the list must outlive the tree's use of it.
  void setImageList(const ImageList* images);

  // The tree table's style values:
  //  style: bit 1 pictures, bit 2 plus/minus buttons, bit 4 tree lines (0..7);
  //  line style: 0 lines between nodes, 1 also at the root;
  //  line type: 0 solid, 1 dotted (the lines are drawn dotted either way);
  //  max lines: more than 1 lets a node's text wrap;
  //  indentation: pixels per level (0 keeps the default).
  void setTreeStyle(int style);
  void setLineStyle(int lineStyle);
  void setLineType(int lineType) { lineType_ = lineType; }
  void setMaxLines(int lines);
  void setIndentation(double pixels);
  // Whether a branch the user closes over the current node chooses the
  // branch's node, as a click on it does (raising NodeSelect); off, the
  // current node stays, hidden in the branch.
  void setCollapseChoosesBranch(bool on) { collapseChoosesBranch_ = on; }
  void setBorderStyle(int style) override;  // 0 none, other values a frame

  void refresh();

  // Events.
  void setOnNodeSelect(std::function<void(TreeNode&)> handler) { onNodeSelect_ = std::move(handler); }
  void setOnDblClick(std::function<void()> handler) { onDblClick_ = std::move(handler); }
  // button 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt; x, y in twips.
  void setOnMouseDown(std::function<void(int button, int shift, int x, int y)> handler) {
    onMouseDown_ = std::move(handler);
  }
  void setOnGotFocus(std::function<void()> handler) { onGotFocus_ = std::move(handler); }
  void setOnLostFocus(std::function<void()> handler) { onLostFocus_ = std::move(handler); }

  QTreeWidget* view() const { return view_; }
  // A window has one tree; it is not pooled.
  forms::Control* cloneDesign(QWidget* /*parent*/) const override { return nullptr; }

  // For TreeNode.
  TreeNode* nodeOf(const QTreeWidgetItem* item) const;
  void applyImages(TreeNode& node) const;
  // Opens or closes a node's branch from code: no node is chosen by it.
  void expandFromCode(QTreeWidgetItem* item, bool expanded);

 private:
  class Events;
  void applyLook();

  QTreeWidget* view_;
  Events* events_;
  QStyle* linesStyle_ = nullptr;  // draws branch lines; owned by the tree
  std::map<std::string, std::unique_ptr<TreeNode>, std::less<>> nodes_;
  std::map<const QTreeWidgetItem*, TreeNode*> byItem_;
  std::vector<TreeNode*> order_;
  const ImageList* images_ = nullptr;
  int style_ = 7, lineStyle_ = 1, lineType_ = 0;
  bool selectingFromCode_ = false;
  bool collapseChoosesBranch_ = false;
  // A click whose press has had the input settled (see forms::settleInputBeforeClick).
  bool pressSettled_ = false;
  // The node markNode() marked, until the user's next click or key.
  QTreeWidgetItem* marked_ = nullptr;
  std::function<void(TreeNode&)> onNodeSelect_;
  std::function<void()> onDblClick_, onGotFocus_, onLostFocus_;
  std::function<void(int, int, int, int)> onMouseDown_;
};

}  // namespace kav::controls
