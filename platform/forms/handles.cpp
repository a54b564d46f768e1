/*
 * Hands out handle numbers from one process-wide registry that maps each number to its widget and
 * each widget back to its number. handleNumber registers a widget the first time it is asked for
 * one and hooks the widget's destroyed signal so that both maps drop the entry. The text lookup
 * and setParentByHandle resolve through the same maps.
 */
#include "platform/forms/handles.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "platform/base/numbers.h"

namespace kav::forms {
namespace {

struct Registry {
  // Only ever incremented, so a number is never given out twice in a run.
  int32_t next = 1000;  // small numbers stay free for the data's own flags
  QHash<int32_t, QPointer<QWidget>> widgets;
  QHash<const QWidget*, int32_t> handles;  // the same, the other way round
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

int32_t handleNumber(QWidget* widget) {
  if (!widget) return 0;
  Registry& r = registry();
  // A widget already registered gets its existing number back, so repeated calls give one handle.
  auto stored = r.handles.constFind(widget);
  if (stored != r.handles.constEnd()) return stored.value();
  int32_t handle = r.next++;
  r.widgets.insert(handle, widget);
  r.handles.insert(widget, handle);
  // The widget pointer is captured only as a map key; it is not dereferenced while the widget is
  // being destroyed.
  QObject::connect(widget, &QObject::destroyed, [handle, widget] {
    registry().widgets.remove(handle);
    registry().handles.remove(widget);
  });
  return handle;
}

std::string handleText(QWidget* widget) { return std::to_string(handleNumber(widget)); }

QWidget* widgetFromHandle(int32_t handle) {
  auto it = registry().widgets.constFind(handle);
  return it == registry().widgets.constEnd() ? nullptr : it.value().data();
}

QWidget* widgetFromHandle(std::string_view text) {
  // Text whose leading number yields no int32 resolves to nullptr.
  auto number = kav::toInt32(kav::Val(text));
  return number ? widgetFromHandle(*number) : nullptr;
}

bool setParentByHandle(int32_t child, int32_t newParent) {
  QWidget* c = widgetFromHandle(child);
  QWidget* p = widgetFromHandle(newParent);
  // Refuses to put a widget inside itself or its own descendant, which would make a cycle.
  if (!c || !p || c == p || c->isAncestorOf(p)) return false;
  if (c->parentWidget() == p) return true;
  // setParent leaves the widget hidden, so position and visibility are saved first and restored
  // after.
  bool hidden = c->isHidden();
  QPoint position = c->pos();
  c->setParent(p);
  c->move(position);
  c->setVisible(!hidden);
  return true;
}

}  // namespace kav::forms
