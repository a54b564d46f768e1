// A nested window lays itself out from its dialog's ModalFramework row: its
// size and place (pixels), its colours unless the row keeps the system's,
// and its panel's area. The first level's row is the main window's to apply.
#include <algorithm>
#include <cmath>

#include <QPalette>
#include <QWidget>

#include "platform/controls/panel.h"
#include "platform/forms/application.h"
#include "platform/forms/colors.h"
#include "platform/forms/units.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {

void ModalDialog::SetModalFramework() {
  AppState& a = app();
  // Without a row of its own the panel fills the window.
  if (wndModalChild_) {
    QRect r = wndModalChild_->geometry();
    dialogArea_ = {static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()), static_cast<int16_t>(r.width()),
                   static_cast<int16_t>(r.height()), 0};
  }
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  if (!h.open(a.DialogDatabasePath, "ModalFramework", false)) {
    ShowMessage(2);
    return;
  }
  if (h.moveFirst()) {
    do {
      if (h.integer("DialogID") != a.CurrentDialogID) continue;
      a.bResizeDialog = h.integer("ResizeDialog") != 0 ? -1 : 0;
      // A row that asks for its own size is not scaled.
      const float sx = a.bResizeDialog == -1 ? 1.0f : a.ScaleX;
      const float sy = a.bResizeDialog == -1 ? 1.0f : a.ScaleY;
      if (h.integer("Systemfarben") != -1) {
        setBackColor(h.integer("WindowBackColor"));
        if (wndModalChild_) {
          wndModalChild_->setAutoFillBackground(true);
          QPalette p = wndModalChild_->palette();
          p.setColor(QPalette::Window, forms::colorFromLong(h.integer("DialogBackColor")));
          wndModalChild_->setPalette(p);
        }
      }
      int w = width(), hgt = height();
      if (auto v = forms::toField16(static_cast<float>(h.integer("WindowWidth")) * (sx * a.TwipsPerPixelX))) w = *v;
      if (auto v = forms::toField16(static_cast<float>(h.integer("WindowHeight")) * (sy * a.TwipsPerPixelY))) {
        hgt = *v;
      }
      move(static_cast<int>(std::lround(h.integer("WindowLeft") * a.TwipsPerPixelX)),
           static_cast<int>(std::lround(h.integer("WindowTop") * a.TwipsPerPixelY)), w, hgt);
      if (h.integer("CenterWindow") != 0) {
        move((forms::screenWidth() - width()) / 2, (forms::screenHeight() - height()) / 2);
      }
      auto field = [](float v, int16_t fallback) { return forms::toField16(v).value_or(fallback); };
      dialogArea_.Left = field(h.integer("DialogLeft") * sx, dialogArea_.Left);
      dialogArea_.Top = field(h.integer("DialogTop") * sy, dialogArea_.Top);
      dialogArea_.Width = field(h.integer("DialogWidth") * sx, dialogArea_.Width);
      dialogArea_.Height = field(h.integer("DialogHeight") * sy, dialogArea_.Height);
      // The values of the level shown last, for whoever reads them.
      a.ModalDialogArea = dialogArea_;
      a.ModalWindowSize = {static_cast<int16_t>(std::clamp(width(), -32768, 32767)),
                           static_cast<int16_t>(std::clamp(height(), -32768, 32767))};
    } while (h.moveNext());
  }
  h.close();
  SetModalDialogView();
}

}  // namespace kav::program
