#pragma once
// The tab strip: tabs (positions from 1) of one fixed width above a framed
// client area, placed in pixels. Click is raised when the user picks a tab.
// Like a tab widget, the strip takes the focus by the Tab key, and while it
// shows Strg+Tab / Strg+Bild ab choose the next card and Strg+Umschalt+Tab /
// Strg+Bild auf the one before, wherever the focus is in its window.

#include <functional>
#include <string>
#include <string_view>

#include <QWidget>

class QTabBar;

namespace kav::controls {

class TabStrip : public QWidget {
 public:
  explicit TabStrip(QWidget* parent = nullptr);  // holds one tab

  void setTabWidth(int pixels);  // every tab; 0 sizes tabs by their captions
  int tabWidth() const { return tabWidth_; }

  int tabCount() const;
  std::string caption(int position) const;  // "" when there is no such tab
  bool setCaption(int position, std::string_view caption);
  // Inserts a tab at 1 to tabCount() + 1; false for other positions.
  bool insertTab(int position, std::string_view caption);

  int selectedIndex() const;  // from 1
  bool setSelectedIndex(int position);  // raises no Click

  void setTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& tag() const { return tag_; }
  void setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }

  QTabBar* tabBar() const;

 private:
  // The card `step` places on from the selected one, round the strip.
  void stepCard(int step);

  class Bar;
  Bar* bar_;
  int tabWidth_ = 0;
  bool selectingFromCode_ = false;
  bool inputSettled_ = false;
  std::string tag_;
  std::function<void()> onClick_;
};

}  // namespace kav::controls
