/*
 * Lets the action library draw on a picture box: the provider finds the box by its window handle
 * and opens a canvas whose painter works on the box's canvas image from construction until finish.
 * Pen, brush, font and text colour set through the canvas stay in force for all later drawing
 * calls. Every drawing call must come before finish, which ends the painter and repaints the box.
 */
#include "program/dialogengine/picture_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "platform/forms/picture_box.h"

namespace kav::program {
namespace {

// Colours come as 0x00BBGGRR.
QColor colour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QPolygon polygonOf(const std::vector<container::CanvasPoint>& points) {
  QPolygon p;
  for (const auto& q : points) p << QPoint(q.x, q.y);
  return p;
}

class PictureBoxCanvas : public container::Canvas {
 public:
  // The painter begins here and stays active for the canvas's life; it starts with a black
  // one-pixel pen, a white brush and no antialiasing.
  explicit PictureBoxCanvas(forms::PictureBox& box) : box_(box), painter_(&box.canvas()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::white);
  }
  // The drawing's size in the control's pixels (the canvas may hold more).
  int32_t width() override { return qRound(box_.canvas().deviceIndependentSize().width()); }
  int32_t height() override { return qRound(box_.canvas().deviceIndependentSize().height()); }
  void clear(uint32_t c) override { painter_.fillRect(QRect(0, 0, width(), height()), colour(c)); }
  void setPen(uint32_t c, int32_t w, int32_t style) override {
    // Style 1 dashes, 2 dots, 5 draws no outline; any other number draws solid.
    Qt::PenStyle s = style == 1 ? Qt::DashLine : style == 2 ? Qt::DotLine : style == 5 ? Qt::NoPen : Qt::SolidLine;
    painter_.setPen(QPen(colour(c), w, s));
  }
  void setBrush(uint32_t c, int32_t style) override {
    // Style 1 leaves shapes hollow; any other style fills them with the colour.
    painter_.setBrush(style == 1 ? QBrush(Qt::NoBrush) : QBrush(colour(c)));
  }
  void setFont(const std::string& face, int32_t height, int32_t flags) override {
    QFont f = painter_.font();
    if (!face.empty()) f.setFamily(QString::fromStdString(face));
    // An empty face or a height of 0 or less keeps the current family or size; flag bits 1, 2 and
    // 4 set bold, italic and underline, so 5 gives bold underlined.
    if (height > 0) f.setPixelSize(height);
    f.setBold(flags & 1);
    f.setItalic(flags & 2);
    f.setUnderline(flags & 4);
    painter_.setFont(f);
  }
  void setTextColor(uint32_t c) override { textColour_ = colour(c); }
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { painter_.drawLine(x1, y1, x2, y2); }
  // Right and bottom are exclusive: QPainter's outline covers width+1 pixels, so l=10, r=20 passes
  // 9 and draws pixels 10 to 19.
  void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override { painter_.drawRect(l, t, r - l - 1, b - t - 1); }
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override { painter_.drawEllipse(l, t, r - l - 1, b - t - 1); }
  void polygon(const std::vector<container::CanvasPoint>& p) override { painter_.drawPolygon(polygonOf(p)); }
  void polyline(const std::vector<container::CanvasPoint>& p) override { painter_.drawPolyline(polygonOf(p)); }
  void text(int32_t x, int32_t y, const std::string& t) override {
    QPen pen = painter_.pen();
    painter_.setPen(textColour_);
    // y names the text's top; adding the ascent gives the baseline drawText expects, and the pen
    // is swapped because drawText colours with the pen.
    painter_.drawText(x, y + QFontMetrics(painter_.font()).ascent(), QString::fromStdString(t));
    painter_.setPen(pen);
  }
  int32_t textWidth(const std::string& t) override {
    return QFontMetrics(painter_.font()).horizontalAdvance(QString::fromStdString(t));
  }
  bool bitmap(const std::string& path, int32_t left, int32_t top, int32_t w, int32_t h) override {
    QImage image(QString::fromStdString(path));
    if (image.isNull()) return false;
    // A width or height of 0 draws the image at its own size; otherwise it is scaled into the
    // rectangle.
    if (w == 0 || h == 0) {
      painter_.drawImage(QPoint(left, top), image);
    } else {
      painter_.drawImage(QRect(left, top, w, h), image);
    }
    return true;
  }
  void finish() override {
    // Painting ends before the repaint so the box shows the finished image.
    painter_.end();
    box_.update();
  }

 private:
  forms::PictureBox& box_;
  QPainter painter_;
  QColor textColour_ = Qt::black;
};

}  // namespace

std::unique_ptr<container::Canvas> PictureBoxCanvasProvider::open(const std::string& windowHandle) {
  forms::PictureBox* box = forms::pictureBoxFromHandle(windowHandle);
  // An unknown handle opens no canvas.
  if (!box) return nullptr;
  return std::make_unique<PictureBoxCanvas>(*box);
}

}  // namespace kav::program
