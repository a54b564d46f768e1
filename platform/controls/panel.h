#pragma once
// The panel: a frame with a caption (broken into lines at the panel's width),
// a colour, a border and a bevel, whose children are placed in twips from its
// top-left corner.

#include <string>
#include <string_view>

#include <QFrame>

namespace kav::controls {

class Panel : public QFrame {
 public:
  explicit Panel(QWidget* parent = nullptr);

  void setCaption(std::string_view caption);
  std::string caption() const { return caption_.toStdString(); }
  // 0 to 2: left (top, middle, bottom); 3 to 5: right; 6 to 8: centre.
  // Other values are refused (false).
  bool setAlignment(int alignment);
  int alignment() const { return alignment_; }
  void setBackColor(const QColor& color);
  void setBorderStyle(int style);  // 0 none, 1 single line
  int borderStyle() const { return border_; }
  void setBevelOuter(int bevel);   // 0 none, 1 inset, 2 raised
  int bevelOuter() const { return bevel_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& tag() const { return tag_; }

  // Makes `child` a child of the panel at the given twips.
  void placeChild(QWidget* child, int left, int top, int width, int height);
  QRect childRectTwips(const QWidget* child) const;

  // Caption alignment as Qt flags (for tests and painting).
  Qt::Alignment captionAlignment() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyFrame();

  QString caption_;
  int alignment_ = 7;
  int border_ = 0;
  int bevel_ = 2;
  std::string tag_;
};

}  // namespace kav::controls
