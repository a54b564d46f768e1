#pragma once
// One tool of a Bar: a command, a separator or the opener of another band.
// The tool belongs to its bar; the bar's bands only refer to it, so one tool
// can stand in several menus and tool bars at once and every state change
// shows in all of them.

#include <cstdint>
#include <string>
#include <string_view>

class QAction;

namespace kav::controls {

enum class ToolKind { Button = 0, Separator = 5 };

// How a tool shows in a tool bar.
enum class ToolStyle { Default = 0, PictureOnly = 1, CaptionOnly = 2, PictureAndCaption = 3 };

class BarTool {
 public:
  BarTool(int id, std::string name, QAction* action);
  BarTool(const BarTool&) = delete;
  BarTool& operator=(const BarTool&) = delete;

  int id() const { return id_; }
  const std::string& name() const { return name_; }

  void setCaption(std::string caption);
  const std::string& caption() const { return caption_; }
  void setCategory(std::string category) { category_ = std::move(category); }
  const std::string& category() const { return category_; }
  void setKind(ToolKind kind);
  ToolKind kind() const { return kind_; }
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  void setVisible(bool visible);
  bool visible() const { return visible_; }
  void setChecked(bool checked);
  bool checked() const { return checked_; }
  void setToolTip(std::string text);
  const std::string& toolTip() const { return toolTip_; }
  void setStyle(ToolStyle style) { style_ = style; }
  ToolStyle style() const { return style_; }

  // The name of the band this tool opens; empty: none. Takes effect at the
  // bar's next recalcLayout().
  void setSubBand(std::string band) { subBand_ = std::move(band); }
  const std::string& subBand() const { return subBand_; }

  // Texts the program keeps with the tool and reads back on a click.
  void setCommandKey(std::string key) { commandKey_ = std::move(key); }
  const std::string& commandKey() const { return commandKey_; }
  void setSupplement(std::string text) { supplement_ = std::move(text); }
  const std::string& supplement() const { return supplement_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& tag() const { return tag_; }

  // One key combination in text form ("Ctrl+S", "Strg+Umschalt+N", "F5",
  // "Entf"). False, and no shortcut, when the text names no key.
  bool setShortcut(std::string_view text);
  std::string shortcutText() const;  // portable form, "" when none

  // Loads a bitmap as the tool's picture, `transparent` (0xRRGGBB) drawn
  // transparent. False when the file cannot be loaded; the old picture stays.
  bool setPicture(std::string_view path, std::uint32_t transparent = 0xC0C0C0);
  bool hasPicture() const;

  QAction* action() const { return action_; }

  // The bar's click handling: re-applies the checked state that Qt toggled.
  void restoreCheckedState();

 private:
  int id_;
  std::string name_;
  QAction* action_;
  std::string caption_, category_, subBand_, commandKey_, supplement_, tag_, toolTip_;
  ToolKind kind_ = ToolKind::Button;
  ToolStyle style_ = ToolStyle::Default;
  bool enabled_ = true, visible_ = true, checked_ = false;
};

}  // namespace kav::controls
