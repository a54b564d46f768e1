#pragma once
// A frame (group box) with a caption. Its children are placed in twips from
// its top-left corner, and option buttons inside it form their own group.

#include <QGroupBox>

#include "platform/forms/control.h"

namespace kav::forms {

class Frame : public QGroupBox, public Control {
 public:
  explicit Frame(QWidget* parent);

  std::string caption() const;
  void setCaption(const std::string& text);
  void setBorderStyle(int style) override;  // 0 no border, 1 single line

  Control* cloneDesign(QWidget* parent) const override;
};

}  // namespace kav::forms
