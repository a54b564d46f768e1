#pragma once
// A label: transparent background, a caption that wraps, clickable.

#include <QLabel>

#include "platform/forms/control.h"

namespace kav::forms {

class Label : public QLabel, public Control {
 public:
  explicit Label(QWidget* parent);

  std::string caption() const;
  void setCaption(const std::string& text);
  void setBorderStyle(int style) override;
  void setBackColor(int32_t color) override;
  void setTransparent(bool on);  // the container shows through (the default)
  void setAlignment(int alignment);  // 0 left, 1 right, 2 centre

  Control* cloneDesign(QWidget* parent) const override;
};

}  // namespace kav::forms
