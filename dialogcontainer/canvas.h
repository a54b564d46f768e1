#pragma once
// Canvases the action library draws on. The program registers a provider
// that turns a window handle's decimal text (as it stored it under "hWnd" or
// "Handle") into a canvas for that window; the container hands the
// library's drawing calls to it. Without a provider the library gets no
// canvas and draws nothing. Colours are 0x00BBGGRR; rectangles are left,
// top, right, bottom with right and bottom excluded. A new canvas has a
// black solid pen of width 1, a white solid brush, black text and the
// host's default font; shapes are outlined with the pen and filled with the
// brush.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::container {

struct CanvasPoint {
  int32_t x = 0;
  int32_t y = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int32_t width() = 0;
  virtual int32_t height() = 0;
  virtual void clear(uint32_t color) = 0;
  // style: 0 solid, 1 dash, 2 dot, 5 none.
  virtual void setPen(uint32_t color, int32_t width, int32_t style) = 0;
  // style: 0 solid, 1 none.
  virtual void setBrush(uint32_t color, int32_t style) = 0;
  // flags: 1 bold, 2 italic, 4 underline; face "" keeps the default face.
  virtual void setFont(const std::string& face, int32_t height, int32_t flags) = 0;
  virtual void setTextColor(uint32_t color) = 0;
  virtual void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void polygon(const std::vector<CanvasPoint>& points) = 0;
  virtual void polyline(const std::vector<CanvasPoint>& points) = 0;
  virtual void text(int32_t x, int32_t y, const std::string& text) = 0;
  virtual int32_t textWidth(const std::string& text) = 0;
  // `path` is native and resolved; width or height 0 takes the bitmap's size.
  virtual bool bitmap(const std::string& path, int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  // The library is done: show what was drawn.
  virtual void finish() = 0;
};

class CanvasProvider {
 public:
  virtual ~CanvasProvider() = default;
  // A canvas for the window, or null when there is none.
  virtual std::unique_ptr<Canvas> open(const std::string& windowHandle) = 0;
};

// The process-wide provider; null when none is registered.
CanvasProvider* canvasProvider();
void setCanvasProvider(CanvasProvider* provider);

// Registers a provider for the lifetime of a scope, restoring the previous one.
class ScopedCanvasProvider {
 public:
  explicit ScopedCanvasProvider(CanvasProvider& provider);
  ~ScopedCanvasProvider();
  ScopedCanvasProvider(const ScopedCanvasProvider&) = delete;
  ScopedCanvasProvider& operator=(const ScopedCanvasProvider&) = delete;

 private:
  CanvasProvider* previous_;
};

}  // namespace kav::container
KAV_EXPORTS_END
