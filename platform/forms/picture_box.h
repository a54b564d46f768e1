#pragma once
// A picture box (a bitmap from a file, optionally sizing itself to it, and a
// canvas that code, such as the action library's drawing, paints on) and an
// image (a bitmap, optionally stretched to the control's size). An image has
// no window of its own: it lies under every other control of its container.

#include <QImage>
#include <QWidget>

#include <string_view>

#include "platform/forms/control.h"

namespace kav::forms {

class PictureBox : public QWidget, public Control {
 public:
  explicit PictureBox(QWidget* parent);

  // Loads a bitmap; false (and the picture unchanged) when the file is
  // missing or holds no picture. An empty path clears the picture.
  bool loadPicture(const std::string& path);
  void clearPicture();
  bool hasPicture() const { return !image_.isNull(); }
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  void setBorderStyle(int style) override;

  // The surface to draw on: the picture, or a blank surface of the box's
  // size in its background colour. Call update() after drawing.
  QImage& canvas();
  void cls();  // clears drawings and picture

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void fitToPicture();
  QImage image_;
  bool autoSize_ = false;
};

// The picture box a handle names (as stored for the action library's
// drawing), nullptr when it names none.
PictureBox* pictureBoxFromHandle(std::string_view handle);

class ImageBox : public QWidget, public Control {
 public:
  explicit ImageBox(QWidget* parent);

  bool loadPicture(const std::string& path);
  void clearPicture();
  bool hasPicture() const { return !image_.isNull(); }
  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  void setBorderStyle(int style) override;

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QImage image_;
  bool stretch_ = false;
};

}  // namespace kav::forms
