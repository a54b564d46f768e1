/*
 * Builds the bar's Qt widgets from its tools and bands and passes tool clicks to the program. Bar
 * owns every BarTool and BarBand; each tool's QAction, made in addTool() with the bar as parent,
 * is what menus, the menu bar and tool bars show. recalcLayout() has to run after bands, their
 * tools or sub-bands change: it refills one QMenu per band, hangs sub-band menus on their tools'
 * actions, refills the menu bar and rebuilds the tool bars whole.
 */
#include "platform/controls/bar.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "platform/forms/control.h"

namespace kav::controls {

BarTool* BarBand::toolAt(int position) const {
  if (position < 0 || position >= toolCount()) return nullptr;
  return tools_[static_cast<size_t>(position)];
}

bool BarBand::insertTool(int position, BarTool* tool) {
  if (!tool || position < 0 || position > toolCount()) return false;
  tools_.insert(tools_.begin() + position, tool);
  return true;
}

bool BarBand::contains(const BarTool* tool) const {
  for (const BarTool* t : tools_)
    if (t == tool) return true;
  return false;
}

Bar::Bar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)), menuBar_(new QMenuBar(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(menuBar_);
  // The menu bar stays inside this widget instead of going to the platform's global one, and stays
  // hidden until recalcLayout() finds a MenuBar band.
  menuBar_->setNativeMenuBar(false);
  menuBar_->hide();
  // F1 and the other keys of the window's key preview work in the bar too.
  forms::joinKeyPreview(menuBar_, this);
}

Bar::~Bar() = default;

BarTool* Bar::addTool(int id, std::string_view name) {
  auto* action = new QAction(this);
  auto owned = std::make_unique<BarTool>(id, std::string(name), action);
  BarTool* tool = owned.get();
  tools_.push_back(std::move(owned));
  connect(action, &QAction::triggered, this, [this, tool] {
    // Qt has already toggled a checkable action; this puts back the state set by setChecked(), so
    // only the program changes it.
    tool->restoreCheckedState();
    if (tool->kind() == ToolKind::Separator || !onCommand_) return;
    // A tool takes no focus: what the user typed into the field that has
    // it is settled before the tool's command runs, as the window commits
    // typed input for this tool (commandingTool()).
    QPointer<Bar> alive = this;
    // Saved and put back, so a command started during another leaves commandingTool() naming the
    // outer tool when it returns.
    const BarTool* outer = std::exchange(commanding_, tool);
    if (forms::settleInputBeforeClick(this) && alive && onCommand_) onCommand_(*tool);
    if (alive) commanding_ = outer;
  });
  return tool;
}

BarTool* Bar::tool(std::string_view name) const {
  for (const auto& t : tools_)
    if (t->name() == name) return t.get();
  return nullptr;
}

BarTool* Bar::toolAt(int position) const {
  if (position < 0 || position >= toolCount()) return nullptr;
  return tools_[static_cast<size_t>(position)].get();
}

BarBand* Bar::addBand(std::string_view name, BandKind kind) {
  bands_.push_back(std::make_unique<BarBand>(std::string(name), kind));
  return bands_.back().get();
}

BarBand* Bar::band(std::string_view name) const {
  for (const auto& b : bands_)
    if (b->name() == name) return b.get();
  return nullptr;
}

BarBand* Bar::bandAt(int position) const {
  if (position < 0 || position >= bandCount()) return nullptr;
  return bands_[static_cast<size_t>(position)].get();
}

QMenu* Bar::ensureMenu(BarBand* b) {
  for (auto& [band, menu] : menus_)
    if (band == b) return menu;
  auto* menu = new QMenu(this);
  menu->setToolTipsVisible(true);
  forms::joinKeyPreview(menu, this);
  menus_.emplace_back(b, menu);
  return menu;
}

// Never creates a menu: an unknown name, or a band that no call has made a menu for yet, gives
// nullptr.
QMenu* Bar::menuOf(std::string_view bandName) const {
  const BarBand* b = band(bandName);
  for (const auto& [band, menu] : menus_)
    if (band == b) return menu;
  return nullptr;
}

// Example: a tool on band "Main" with sub-band "Edit" makes "Edit" count as opened, so
// recalcLayout() drops it down from that tool instead of showing it as a tool bar.
bool Bar::isOpenedByTool(const BarBand* b) const {
  for (const auto& t : tools_) {
    if (t->subBand().empty() || band(t->subBand()) != b) continue;
    // Only a tool that stands on another band drops this one down; a tool
    // on no band opens nothing, and its band stands alone.
    for (const auto& other : bands_) {
      if (other.get() != b && other->contains(t.get())) return true;
    }
  }
  return false;
}

void Bar::recalcLayout() {
  // Menus first, so that tools can open them.
  for (const auto& b : bands_) {
    QMenu* menu = ensureMenu(b.get());
    menu->clear();
    for (int i = 0; i < b->toolCount(); ++i) menu->addAction(b->toolAt(i)->action());
  }
  for (const auto& t : tools_) {
    BarBand* opened = t->subBand().empty() ? nullptr : band(t->subBand());
    // A band that holds its own opener would open itself without end.
    if (opened && opened->contains(t.get())) opened = nullptr;
    // An empty, unknown or self-holding sub-band takes away any menu that an earlier call set on
    // the action.
    t->action()->setMenu(opened ? ensureMenu(opened) : static_cast<QMenu*>(nullptr));
  }

  menuBar_->clear();
  bool hasMenuBar = false;
  for (const auto& b : bands_) {
    if (b->kind() != BandKind::MenuBar) continue;
    hasMenuBar = true;
    for (int i = 0; i < b->toolCount(); ++i) menuBar_->addAction(b->toolAt(i)->action());
  }
  menuBar_->setVisible(hasMenuBar);

  // Old tool bars are deleted, so pointers got from toolBars() before this call are no longer
  // valid.
  for (QToolBar* old : toolBars_) {
    layout_->removeWidget(old);
    delete old;
  }
  toolBars_.clear();
  for (const auto& b : bands_) {
    if (b->kind() != BandKind::ToolBar || isOpenedByTool(b.get())) continue;
    auto* bar = new QToolBar(QString::fromStdString(b->name()), this);
    bar->setMovable(false);
    bar->setFloatable(false);
    for (int i = 0; i < b->toolCount(); ++i) {
      BarTool* t = b->toolAt(i);
      bar->addAction(t->action());
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(t->action()));
      if (!button) continue;
      if (toolsInTabChain_) button->setFocusPolicy(Qt::TabFocus);
      // InstantPopup opens the sub-band's menu on any press; in this mode the button does not
      // trigger the tool's own command.
      if (t->action()->menu()) button->setPopupMode(QToolButton::InstantPopup);
      switch (t->style()) {
        case ToolStyle::PictureOnly: button->setToolButtonStyle(Qt::ToolButtonIconOnly); break;
        case ToolStyle::CaptionOnly: button->setToolButtonStyle(Qt::ToolButtonTextOnly); break;
        case ToolStyle::PictureAndCaption: button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon); break;
        case ToolStyle::Default:
          button->setToolButtonStyle(t->hasPicture() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
          break;
      }
    }
    layout_->addWidget(bar);
    // A child made after its window was shown stays hidden until shown, and
    // the layout would give it no height.
    bar->show();
    toolBars_.push_back(bar);
  }
  // activate() lays out the new tool bars now, so sizeHint() counts them; with no margins or
  // spacing, a menu bar and one tool bar give the sum of their heights.
  layout_->activate();
  setFixedHeight(layout_->sizeHint().height());
  update();
}

bool Bar::popUpBand(std::string_view name) { return popUpBand(name, QCursor::pos()); }

bool Bar::popUpBand(std::string_view name, const QPoint& globalPos) {
  BarBand* b = band(name);
  if (!b) return false;
  QMenu* menu = ensureMenu(b);
  // Before any recalcLayout() the menu is empty and is filled here once; later band changes show
  // only after recalcLayout().
  if (menu->actions().isEmpty())
    for (int i = 0; i < b->toolCount(); ++i) menu->addAction(b->toolAt(i)->action());
  if (menu->actions().isEmpty()) return false;
  menu->popup(globalPos);
  return true;
}

int Bar::barHeight() const { return height(); }

void Bar::setBarWidth(int pixels) { resize(pixels, height()); }

}  // namespace kav::controls
