/*
 * Keeps each BarTool's state in its own fields and mirrors it into the tool's QAction, which menus
 * and tool bars show; the getters read the fields, except hasPicture() and shortcutText(), which
 * read the action. Shortcut texts go through portableKeyName() before Qt parses them.
 */
#include "platform/controls/bar_tool.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QStringList>

#include "platform/controls/picture.h"

namespace kav::controls {
namespace {

// Key names of the German keyboard labels, as the data writes them.
QString portableKeyName(QString token) {
  const QString lower = token.trimmed().toLower();
  struct Name {
    const char* from;
    const char* to;
  };
  static const Name kNames[] = {
      {"strg", "Ctrl"},   {"ctrl", "Ctrl"},   {"umschalt", "Shift"}, {"umsch", "Shift"},
      {"shift", "Shift"}, {"alt", "Alt"},     {"entf", "Del"},       {"einfg", "Ins"},
      {"pos1", "Home"},   {"ende", "End"},    {"bild auf", "PgUp"},  {"bild ab", "PgDown"},
      {"eingabe", "Return"}, {"enter", "Return"}, {"leertaste", "Space"}, {"rück", "Backspace"},
  };
  // The trimmed token is matched case-insensitively, so "Strg+Umschalt+N" becomes "Ctrl+Shift+N";
  // a token not in the table, such as "N" or "F5", passes through trimmed.
  for (const auto& n : kNames)
    if (lower == QString::fromUtf8(n.from)) return QString::fromLatin1(n.to);
  return token.trimmed();
}

}  // namespace

BarTool::BarTool(int id, std::string name, QAction* action) : id_(id), name_(std::move(name)), action_(action) {}

void BarTool::setCaption(std::string caption) {
  caption_ = std::move(caption);
  action_->setText(QString::fromStdString(caption_));
  // The tool tip follows the caption only while no tool tip of its own is set.
  if (toolTip_.empty()) action_->setToolTip(QString::fromStdString(caption_).trimmed());
}

void BarTool::setKind(ToolKind kind) {
  kind_ = kind;
  action_->setSeparator(kind == ToolKind::Separator);
}

void BarTool::setEnabled(bool enabled) {
  enabled_ = enabled;
  action_->setEnabled(enabled);
}

void BarTool::setVisible(bool visible) {
  visible_ = visible;
  action_->setVisible(visible);
}

void BarTool::setChecked(bool checked) {
  checked_ = checked;
  // Unchecking leaves the action checkable, so a tool once checked stays a toggle.
  if (checked) action_->setCheckable(true);
  action_->setChecked(checked);
}

void BarTool::restoreCheckedState() {
  if (action_->isCheckable()) action_->setChecked(checked_);
}

void BarTool::setToolTip(std::string text) {
  toolTip_ = std::move(text);
  // An empty text falls back to the caption, untrimmed, unlike in setCaption().
  action_->setToolTip(QString::fromStdString(toolTip_.empty() ? caption_ : toolTip_));
}

bool BarTool::setShortcut(std::string_view text) {
  QStringList parts;
  for (const QString& token : QString::fromUtf8(text.data(), static_cast<int>(text.size())).split('+'))
    if (!token.trimmed().isEmpty()) parts << portableKeyName(token);
  QKeySequence sequence = QKeySequence::fromString(parts.join('+'), QKeySequence::PortableText);
  // Text that Qt cannot parse as exactly one combination, or an unknown key name, clears the
  // shortcut and gives false.
  bool valid = !parts.isEmpty() && sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown;
  action_->setShortcut(valid ? sequence : QKeySequence());
  return valid;
}

std::string BarTool::shortcutText() const {
  return action_->shortcut().toString(QKeySequence::PortableText).toStdString();
}

bool BarTool::setPicture(std::string_view path, std::uint32_t transparent) {
  QPixmap picture = loadPicture(path, transparent);
  if (picture.isNull()) return false;
  action_->setIcon(QIcon(picture));
  return true;
}

bool BarTool::hasPicture() const { return !action_->icon().isNull(); }

}  // namespace kav::controls
