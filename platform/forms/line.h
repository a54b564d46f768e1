#pragma once
// A line between two points given in the units of its container.

#include <QWidget>

#include "platform/forms/control.h"

namespace kav::forms {

class Line : public QWidget, public Control {
 public:
  explicit Line(QWidget* parent);

  void setPoints(int x1, int y1, int x2, int y2);
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  void setBorderColor(int32_t color);
  void setBorderWidth(int pixels);

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int32_t color_ = 0;
  int penWidth_ = 1;
};

}  // namespace kav::forms
