/*
 * Loads bitmaps through readPictureFile and shows them in two kinds of control. A PictureBox keeps
 * one image that is both the loaded picture and the surface drawing code paints on. canvas()
 * rebuilds that surface at the screen's resolution whenever the box's size or scale no longer
 * match it, and paintEvent draws it from the top left corner with a border on top. An ImageBox
 * only shows its picture, at its own size or stretched to the control. It lowers itself below its
 * siblings.
 */
#include "platform/forms/picture_box.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include "platform/forms/colors.h"
#include "platform/forms/handles.h"
#include "platform/forms/picture_files.h"

namespace kav::forms {
namespace {

// The conversion gives a loaded picture the same format as the surfaces canvas() builds.
std::optional<QImage> readImage(const std::string& path) {
  QImage image = readPictureFile(path);
  if (image.isNull()) return std::nullopt;
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void paintBorder(QWidget* w, QPainter& painter, int style) {
  // Style 0 draws nothing; any other style draws a one-pixel line in the palette's Dark colour,
  // the rectangle shrunk by one so its right and bottom edges stay inside the widget.
  if (style == 0) return;
  painter.setPen(w->palette().color(QPalette::Dark));
  painter.drawRect(w->rect().adjusted(0, 0, -1, -1));
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), Control(this) {
  setFocusPolicy(Qt::NoFocus);
  setTabStop(false);
  setBorderStyle(1);
  watch(this, true);
}

bool PictureBox::loadPicture(const std::string& path) {
  if (path.empty()) {
    clearPicture();
    return true;
  }
  auto image = readImage(path);
  if (!image) return false;
  image_ = *image;
  fitToPicture();
  update();
  return true;
}

void PictureBox::clearPicture() {
  image_ = QImage();
  update();
}

void PictureBox::setAutoSize(bool on) {
  autoSize_ = on;
  fitToPicture();
}

void PictureBox::fitToPicture() {
  // With no picture, turning auto size on leaves the size as it is.
  if (autoSize_ && !image_.isNull()) QWidget::resize(image_.size());
}

void PictureBox::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  update();
}

QImage& PictureBox::canvas() {
  // Drawn at the screen's resolution: lines and texts stay sharp on a
  // scaled screen. Drawing is in the control's own pixels.
  const qreal ratio = devicePixelRatioF();
  // Example: a 100×50 box at ratio 1.5 gives a 150×75 surface. The expansion to 1×1 keeps a box of
  // zero size from making a null surface.
  const QSize size = (QSizeF(QWidget::size().expandedTo(QSize(1, 1))) * ratio).toSize();
  if (image_.isNull() || image_.size() != size || image_.devicePixelRatio() != ratio) {
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    surface.fill(colorFromLong(backColor()));
    // What was drawn or loaded is copied onto the new surface at its top left corner. A smaller
    // box crops it, and a larger one fills the rest with the background colour.
    if (!image_.isNull()) {
      QPainter painter(&surface);
      painter.drawImage(0, 0, image_);
    }
    image_ = surface;
  }
  return image_;
}

void PictureBox::cls() { clearPicture(); }

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (autoFillBackground()) painter.fillRect(rect(), colorFromLong(backColor()));
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
  paintBorder(this, painter, borderStyle());
}

Control* PictureBox::cloneDesign(QWidget* parent) const {
  auto* copy = new PictureBox(parent);
  copy->image_ = image_;
  copy->autoSize_ = autoSize_;
  copyDesignTo(*copy);
  return copy;
}

PictureBox* pictureBoxFromHandle(std::string_view handle) {
  return dynamic_cast<PictureBox*>(widgetFromHandle(handle));
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent), Control(this) {
  setFocusPolicy(Qt::NoFocus);
  setTabStop(false);
  watch(this, true);
}

bool ImageBox::loadPicture(const std::string& path) {
  if (path.empty()) {
    clearPicture();
    return true;
  }
  auto image = readImage(path);
  if (!image) return false;
  image_ = *image;
  // Without stretch the box takes the picture's size; with it the box keeps its size and
  // paintEvent scales the picture to it.
  if (!stretch_) QWidget::resize(image_.size());
  update();
  return true;
}

void ImageBox::clearPicture() {
  image_ = QImage();
  update();
}

void ImageBox::setStretch(bool on) {
  stretch_ = on;
  update();
}

void ImageBox::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  update();
}

void ImageBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!image_.isNull()) {
    if (stretch_) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(rect(), image_);
    } else {
      painter.drawImage(0, 0, image_);
    }
  }
  paintBorder(this, painter, borderStyle());
}

bool ImageBox::event(QEvent* event) {
  // Lowering again each time it is shown or moved to another parent keeps the image beneath
  // controls added after it.
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) lower();
  return QWidget::event(event);
}

Control* ImageBox::cloneDesign(QWidget* parent) const {
  auto* copy = new ImageBox(parent);
  copy->image_ = image_;
  copy->stretch_ = stretch_;
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
