#pragma once
// The status bar: panels (from 1) added at run time, each with text,
// enabled state, alignment, style, bevel, auto-size, minimum width and tool
// tip, with the values of the program's tables:
//  alignment 0 left, 1 centre, 2 right; bevel 0 none, 1 inset, 2 raised;
//  auto-size 0 none, 1 spring (shares the free width), 2 contents;
//  style 0 text, 1 Caps, 2 Num, 3 Ins, 4 Scroll, 5 time, 6 date, 7 Kana.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace kav::controls {

class StatusPanel {
 public:
  explicit StatusPanel(QLabel* label);

  void setText(std::string_view text);
  std::string text() const { return text_; }
  std::string shownText() const;  // what the panel shows for its style
  void setEnabled(bool enabled);
  bool enabled() const;
  bool setAlignment(int alignment);
  int alignment() const { return alignment_; }
  bool setStyle(int style);
  int style() const { return style_; }
  bool setBevel(int bevel);
  int bevel() const { return bevel_; }
  bool setAutoSize(int mode);
  int autoSize() const { return autoSize_; }
  void setMinWidth(int pixels);
  int minWidth() const { return minWidth_; }
  void setWidth(int pixels);
  int width() const { return width_; }
  void setToolTip(std::string_view text);

  QLabel* label() const { return label_; }
  void refresh();  // the shown text and size
  // Called when the panel starts or stops sharing the free width.
  void setOnAutoSizeChange(std::function<void()> handler) { onAutoSizeChange_ = std::move(handler); }

 private:
  QLabel* label_;
  std::function<void()> onAutoSizeChange_;
  std::string text_;
  int alignment_ = 0, style_ = 0, bevel_ = 1, autoSize_ = 0, minWidth_ = 10, width_ = 96;
};

class StatusBar : public QFrame {
 public:
  explicit StatusBar(QWidget* parent = nullptr);
  ~StatusBar() override;

  int addPanel();  // the new panel's index
  int panelCount() const { return static_cast<int>(panels_.size()); }
  StatusPanel* panel(int index) const;  // nullptr when there is none
  void refresh();  // time and date panels show the clock's current value
  // As high as the bar is: a window that places the bar by its size hint
  // shows it whole.
  QSize sizeHint() const override;

 private:
  void relayout();

  QHBoxLayout* layout_;
  std::vector<std::unique_ptr<StatusPanel>> panels_;
};

}  // namespace kav::controls
