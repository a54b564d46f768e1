// Phase 2 of SetFramework: the frame elements from table FrameworkButton,
// one row per element, placed and dressed, and their settings published in
// the container. A row whose index names no element of its pool changes no
// control but still writes its entries; a picture that cannot be loaded
// leaves the element's picture as it was.

#include <algorithm>
#include <cmath>
#include <vector>

#include <QIcon>
#include <QRect>
#include <QPixmap>

#include "platform/base/paths.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/status_bar.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/units.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {

namespace {

struct Geometry {
  int left, top, width, height;
};

// Each stored position and size is multiplied by the frame's scale and rounded. BtnLeft 100 at
// ScaleX 1.5 gives 150, and BtnTop 33 at ScaleY 1.5 gives 49.5, which rounds to 50.
Geometry geometryOf(TableHandle& h) {
  const AppState& a = app();
  auto scaled = [&](const char* column, float factor) {
    return static_cast<int>(std::lround(static_cast<float>(h.integer(column)) * factor));
  };
  return {scaled("BtnLeft", a.ScaleX), scaled("BtnTop", a.ScaleY), scaled("BtnWidth", a.ScaleX),
          scaled("BtnHeight", a.ScaleY)};
}

// A null element, meaning an index its pool does not hold, is left unplaced.
void place(forms::Control* e, const Geometry& g) {
  if (e) e->moveTo(g.left, g.top, g.width, g.height);
}

std::string manufacturerFile(const std::string& name) {
  return resolvePath(joinPath(nativePath(app().ManufacturerFolder), name));
}

// The blanks a text panel puts around its caption for its alignment value.
std::string paddedCaption(const std::string& alignment, const std::string& caption) {
  // Only the values "0" to "5" are padded: two blanks before the caption for 0 to 2, after it for
  // 3 to 5. Any other text, such as "6" or "10", leaves the caption as it is.
  if (alignment == "0" || alignment == "1" || alignment == "2") return "  " + caption;
  if (alignment == "3" || alignment == "4" || alignment == "5") return caption + "  ";
  return caption;
}

// Panel alignment 0-2 left, 3-5 right, 6-8 centre, as the label shows it.
int labelAlignment(int panelAlignment) {
  // Values outside 3 to 8, including negative ones, align left.
  if (panelAlignment >= 3 && panelAlignment <= 5) return 1;
  if (panelAlignment >= 6 && panelAlignment <= 8) return 2;
  return 0;
}

void setButtonPicture(forms::CommandButton* e, const std::string& picture) {
  if (!e) return;
  // An empty name clears the picture; a name is read from the manufacturer folder.
  if (picture.empty()) {
    e->setPicture("");
  } else {
    e->setPicture(manufacturerFile(picture));
  }
}

// The Tab key visits the frame's buttons as the user reads them, from top to
// bottom and left to right, whatever order their pool indexes give: the
// buttons swap their places in the tab order among themselves.
void tabInReadingOrder(forms::ControlPool& pool) {
  // Hidden and missing buttons are left out and keep their tab ranks.
  std::vector<forms::Control*> buttons;
  std::vector<double> ranks;
  for (int i = 0; i <= pool.ubound(); ++i) {
    forms::Control* c = pool.at(i);
    if (!c || c->widget()->isHidden()) continue;
    buttons.push_back(c);
    ranks.push_back(c->tabRank());
  }
  // The ranks the buttons already held are reused in ascending order. For example, A (top 10, left
  // 50, rank 3), B (top 10, left 5, rank 1) and C (top 0, rank 2) sort to C, B, A. They then get
  // the ranks 1, 2, 3.
  std::sort(ranks.begin(), ranks.end());
  // The sort is stable, so buttons at the same place keep their pool order.
  std::stable_sort(buttons.begin(), buttons.end(), [](forms::Control* a, forms::Control* b) {
    const QRect ra = a->widget()->geometry(), rb = b->widget()->geometry();
    return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
  });
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setTabRank(ranks[i]);
}

}  // namespace

bool Framework::readFrameElements() {
  AppState& a = app();
  TableHandle h(a.DBServer);
  // Only an unusable database handle fails this phase. A table that cannot be opened shows message
  // 2, and the loop still runs over what the handle holds.
  if (!h.valid()) return false;
  if (!h.open(a.DialogDatabasePath, "SELECT * FROM FrameworkButton ORDER BY ID", true)) ShowMessage(2);
  int32_t n = h.recordCount(false);
  h.moveFirst();

  for (int32_t row = 0; row < n; ++row) {
    std::string kind = h.text("Name");
    // The index is cut to 16 bits before it picks an element from a pool.
    int index = static_cast<int16_t>(h.integer("BtnIndex"));
    bool visible = h.integer("BtnVisible") != 0;

    if (kind == "ButtonBar") {
      forms::CommandButton* e = cmdButtonBar_[index];
      if (!visible) {
        if (e) e->hide();
      } else {
        place(e, geometryOf(h));
        if (e) {
          e->setCaption(h.text("BtnCaption"));
          e->setToolTipText(h.text("BtnToolTip"));
          e->setEnabled(h.longValue("ButtonEnabled") != 0);
          e->setTag(h.text("Action"));
        }
        // Empty texts leave the entry at that index as it was. The dialog id and disabled flag are
        // written on every visible row.
        if (auto t = h.text("TextFeldZusatz"); !t.empty()) setMainValue("TextFeldZusatz", t, index);
        if (auto t = h.text("DruckFormular"); !t.empty()) setMainValue("DruckFormular", t, index);
        setButtonPicture(e, h.text("BtnPicture"));
        setMainValue("cmdButtonBarDialogID", numberText(h.integer("DialogID")), index);
        if (e) e->show();
        // A missing button is published as enabled.
        setMainValue("cmdButtonBarButtonDisabled", flagText(e && !e->isEnabled()), index);
        if (auto t = h.text("ErrorMsg"); !t.empty()) setMainValue("ErrorMsgButtonBar", t, index);
        if (auto t = h.text("StatusbarText"); !t.empty()) setMainValue("cmdButtonBarStatusbarText", t, index);
      }
    } else if (kind == "ButtonCheck") {
      forms::CheckBox* e = cmdButtonCheck_[index];
      if (!visible) {
        if (e) e->hide();
      } else {
        place(e, geometryOf(h));
        // The stored value is cut to 16 bits. Any value other than 0 is published as "1".
        int32_t value = static_cast<int16_t>(h.longValue("ButtonValue"));
        if (e) {
          e->setCaption(h.text("BtnCaption"));
          e->setToolTipText(h.text("BtnToolTip"));
          e->setEnabled(h.longValue("ButtonEnabled") != 0);
          // Setting the starting value is not a click of the user.
          a.bButtonCheckBusy = -1;
          e->setValue(value);
          a.bButtonCheckBusy = 0;
          e->setTag(h.text("Action"));
          std::string picture = h.text("BtnPicture");
          if (picture.empty()) {
            e->setIcon(QIcon());
          } else if (QPixmap p = controls::loadPicture(manufacturerFile(picture)); !p.isNull()) {
            e->setIcon(QIcon(p));
            e->setIconSize(p.size());
          }
        }
        setMainValue("cmdButtonCheckDialogID", numberText(h.integer("DialogID")), index);
        if (e) e->show();
        setMainValue("cmdButtonCheckButtonDisabled", flagText(e && !e->isEnabled()), index);
        // The same busy mark covers the container write of the value.
        a.bButtonCheckBusy = -1;
        // Without a check box, the table's value is published.
        setMainValue("cmdButtonCheckButtonValue", (e ? e->value() : value) == 0 ? "0" : "1", index);
        a.bButtonCheckBusy = 0;
      }
    } else if (kind == "Button") {
      forms::CommandButton* e = cmdButton_[index];
      if (!visible) {
        if (e) e->hide();
      } else {
        place(e, geometryOf(h));
        if (e) {
          e->setCaption(h.text("BtnCaption"));
          e->setToolTipText(h.text("BtnToolTip"));
          // Plain buttons get no enabled state from the table. Their disabled flag reports
          // whatever state they already had.
          setDefaultButton(e, h.longValue("ButtonDefault") != 0);
          setCancelButton(e, h.longValue("ButtonCancel") != 0);
          e->setTag(h.text("Action"));
        }
        setButtonPicture(e, h.text("BtnPicture"));
        if (e) e->show();
        setMainValue("cmdButtonDialogID", numberText(h.integer("DialogID")), index);
        setMainValue("cmdButton_ButtonDisabled", flagText(e && !e->isEnabled()), index);
      }
    } else if (kind == "BitmapCorpID" || kind == "Bitmap") {
      bool corp = kind == "BitmapCorpID";
      forms::ImageBox* e = corp ? frmBitmapCorpID_[index] : frmBitmap_[index];
      std::string prefix = corp ? "frmBitmapCorpID" : "frmBitmap";
      if (e) {
        // The image box is shown and placed on every row, whether the row is visible or not. The
        // visible flag decides only whether the picture is loaded and what the Visible entry says.
        e->show();
        place(e, geometryOf(h));
        e->setToolTipText(h.text("BtnToolTip"));
        e->setTag(h.text("TextFeldZusatz"));
        std::string cursor = h.text("TextFeldCursor");
        if (!cursor.empty()) {
          QPixmap p = controls::loadPicture(manufacturerFile(cursor));
          // A cursor picture that cannot be loaded keeps the previous mouse icon, but the pointer
          // is still switched to custom.
          if (!p.isNull()) e->setMouseIcon(QCursor(p));
          e->setMousePointer(forms::kPointerCustom);
        } else {
          e->setMousePointer(forms::kPointerDefault);
        }
      }
      std::string picture = h.text("BtnPicture");
      // An empty picture name clears the box and writes no Name or Visible entry.
      if (picture.empty()) {
        if (e) e->clearPicture();
      } else if (visible) {
        if (e) e->loadPicture(manufacturerFile(picture));
        setMainValue(prefix + "Name", picture, index);
        setMainValue(prefix + "Visible", "-1", index);
      } else {
        setMainValue(prefix + "Name", picture, index);
        setMainValue(prefix + "Visible", "0", index);
      }
      if (auto t = h.text("Action"); !t.empty()) setMainValue(prefix + "Action", t, index);
      // Written on every row of this kind, with or without a picture.
      setMainValue(prefix + "Resize", numberText(h.longValue("bResize")), index);
    } else if (kind == "Textbox") {
      forms::Label* e = pnlText_[index];
      if (visible && e) {
        place(e, geometryOf(h));
        std::string alignment = h.text("TextAusrichtung");
        e->setCaption(paddedCaption(alignment, h.text("BtnCaption")));
        e->setToolTipText(h.text("BtnToolTip"));
        int value = valInt(alignment);
        e->setAlignment(labelAlignment(value));
        // An index beyond the stored alignments is shown but not kept.
        if (index < static_cast<int>(textAlignment_.size())) textAlignment_[static_cast<size_t>(index)] = value;
        e->setBorderStyle(h.integer("TextBorder"));
        e->show();
        std::string picture = h.text("BtnPicture");
        if (!picture.empty()) {
          // The text panel's picture goes into the bitmap box of the same index, laid over the
          // panel's place and size.
          if (forms::ImageBox* image = frmBitmap_[index]) {
            image->moveTo(e->left(), e->top(), e->widthInUnits(), e->heightInUnits());
            image->loadPicture(manufacturerFile(picture));
          }
        }
      } else if (e) {
        e->hide();
      }
    } else if (kind == "StatusbarText") {
      // A row that is not visible, or an index with no panel, changes nothing; the panel is not
      // hidden.
      if (controls::StatusPanel* p = visible ? status_->panel(index) : nullptr) {
        p->setEnabled(h.integer("StatusbarEnabled") != 0);
        p->setText(h.text("StatusbarText"));
        p->setToolTip(h.text("StatusbarToolTipText"));
        p->setAlignment(h.integer("StatusbarAlingment"));
        p->setStyle(h.integer("StatusbarStyle"));
        p->setBevel(h.integer("StatusbarBevel"));
        p->setAutoSize(h.integer("StatusbarAutoSize"));
        p->setMinWidth(h.integer("StatusbarMinWidth"));
      }
    } else if (kind == "Progressbar1") {
      // The progress bar ignores the row's index: the last such row sets its place and visibility.
      Geometry g = geometryOf(h);
      progress_->setGeometry(g.left, g.top, g.width, g.height);
      progress_->setVisible(visible);
    }
    // Every row moves the cursor on, including rows of an unknown kind, which change nothing.
    h.moveNext();
  }
  h.close();
  // Runs after all rows, once every button's place and visibility are final.
  tabInReadingOrder(cmdButton_);
  return true;
}

}  // namespace kav::program
