#pragma once
// A frame (group box) with a caption on its top line. Its children are placed
// in twips from its top-left corner, and option buttons inside it form their
// own group.

#include <QGroupBox>

#include "platform/forms/control.h"

namespace kav::forms {

class Frame : public QGroupBox, public Control {
 public:
  explicit Frame(QWidget* parent);

  std::string caption() const;
  void setCaption(const std::string& text);
  void setBorderStyle(int style) override;  // 0 no border, 1 single line

  // Where the frame draws its caption, and its border line (empty without
  // a border), in its own coordinates.
  QRect captionRect() const;
  QRect borderRect() const;

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kav::forms
