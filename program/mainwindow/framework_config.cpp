// SetFramework: the window from table Framework (phase 1), its frame
// elements from table FrameworkButton (phase 2, frame_elements.cpp) and the
// data version from table Version (phase 3).

#include <cmath>

#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "platform/controls/panel.h"
#include "platform/controls/status_bar.h"
#include "platform/forms/application.h"
#include "platform/forms/colors.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/units.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {

namespace {

// Shown when the Framework table or the Version query cannot be opened.
constexpr int16_t kMessageNoDatabase = 2;

// Maps any nonzero table value to -1 and zero to 0, the convention AppState flags are tested
// against.
int16_t flag(int32_t value) { return value != 0 ? -1 : 0; }

// value x factor, the factor computed in single precision; the field keeps
// its value when the product does not fit 16 bits.
void scaleInto(int16_t& field, int32_t value, float factor) {
  float product = static_cast<float>(value) * factor;
  if (auto v = forms::toField16(product)) field = *v;
}

// Pixels times twips per pixel, rounded to the nearest whole number: 10 pixels at 15 give 150.
int twips(int32_t pixels, float twipsPerPixel) {
  return static_cast<int>(std::lround(static_cast<float>(pixels) * twipsPerPixel));
}

}  // namespace

void Framework::SetFramework() {
  readFrameworkTable();
}

void Framework::readFrameworkTable() {
  AppState& a = app();
  TableHandle h(a.DBServer);
  // Without a valid handle SetFramework ends silently; a table that cannot be opened shows the
  // message and the window keeps its defaults.
  if (!h.valid()) return;
  if (!h.open(a.DialogDatabasePath, "Framework", false)) {
    ShowMessage(kMessageNoDatabase);
    return;
  }
  h.moveFirst();

  setCaption(h.text("WindowCaption"));
  // This first caption counts as "untitled": "Speichern" compares against it and
  // setCaptionFromFileName builds file captions from it.
  setMainValue("FrameworkCaptionUnbenannt", caption());

  // A Systemfarben value of -1 keeps the system colors of window, panel and separator.
  if (h.integer("Systemfarben") != -1) {
    setBackColor(h.integer("WindowBackColor"));
    wndChild_->setBackColor(forms::colorFromLong(h.integer("DialogBackColor")));
    separator_->setBackColor(h.integer("SeparatorBackColor"));
  }
  std::string icon = h.text("WindowIcon");
  if (!icon.empty()) setIcon(resolvePath(joinPath(nativePath(a.ManufacturerFolder), icon)));
  a.MessageBoxTitle = h.text("Titelzeile_Messagebox");
  // Boxes without a title of their own (the host's too) carry the program's.
  ui::setProgramTitle(a.MessageBoxTitle);

  // The size is scaled by both the scale factor and twips per pixel, while left and top below are
  // only converted to twips.
  scaleInto(a.WindowSize.Height, h.integer("WindowHeight"), a.ScaleY * a.TwipsPerPixelY);
  scaleInto(a.WindowSize.Width, h.integer("WindowWidth"), a.ScaleX * a.TwipsPerPixelX);
  int left = twips(h.integer("WindowLeft"), a.TwipsPerPixelX);
  int top = twips(h.integer("WindowTop"), a.TwipsPerPixelY);
  move(left, top, a.WindowSize.Width, a.WindowSize.Height);
  // Centering replaces the position just set and keeps the size.
  if (h.integer("CenterWindow") != 0) {
    move((forms::screenWidth() - width()) / 2, (forms::screenHeight() - height()) / 2);
  }

  status_->setVisible(h.integer("StatusBarVisible") != 0);
  line_->setVisible(h.integer("LineVisible") != 0);
  h.text("MouseIcon");
  a.bActiveBarVisible = flag(h.integer("ActiveBarVisible"));
  bar_->setVisible(a.bActiveBarVisible != 0);
  a.bWndChildVisible = flag(h.integer("wndChildVisible"));
  wndChild_->setVisible(a.bWndChildVisible != 0);
  a.bWndChildStartDialog = flag(h.integer("wndChildStartDialog"));
  a.MainDialogID = h.integer("wndChildDialog");
  a.GridTableName = h.text("wndChildTabelle");
  a.bNavigationButtons = flag(h.integer("NavigationButton"));
  a.bDoubleKlickDialog = flag(h.integer("DoubleKlickDialog"));
  a.bInfoText = flag(h.integer("InfoText"));
  h.integer("Preisedatenbank");
  a.bSachbearbeiterDaten = flag(h.integer("SachbearbeiterDaten"));
  a.bUpdateInstallation = flag(h.integer("UpdateInstallation"));
  a.bCheckLimits = flag(h.integer("Limiten"));
  setMainValue("HelpFileName", h.text("HelpFileName"));

  auto& area = a.DialogArea;
  // The dialog area is scaled by the scale factors only; its values are also stored in the
  // container for the panel.
  scaleInto(area.Left, h.integer("DialogLeft"), a.ScaleX);
  scaleInto(area.Top, h.integer("DialogTop"), a.ScaleY);
  scaleInto(area.Height, h.integer("DialogHeight"), a.ScaleY);
  scaleInto(area.Width, h.integer("DialogWidth"), a.ScaleX);
  area.PartOfTree = static_cast<float>(h.integer("DialogPartOfTree"));
  // Keeps the area height as read from the table.
  configuredAreaHeight_ = area.Height;
  setMainValue("wndChildLeft", numberText(area.Left));
  setMainValue("wndChildTop", numberText(area.Top));
  setMainValue("wndChildHeight", numberText(area.Height));
  setMainValue("wndChildWidth", numberText(area.Width));

  wndChild_->setBorderStyle(h.integer("DialogBorder"));
  SetDialogView();
  a.bResizeComponents = flag(h.integer("ResizeComponents"));
  h.close();

  // The version is read only after the frame elements were read successfully.
  if (!readFrameElements()) return;
  readVersion();
}

void Framework::readVersion() {
  AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  // Reads "Nummer" from the query's row into the version label and the container value "Version".
  if (!h.open(a.DialogDatabasePath, "SELECT * FROM Version", true)) ShowMessage(kMessageNoDatabase);
  std::string number = h.text("Nummer");
  version_->setCaption(number);
  setMainValue("Version", number);
  h.close();
}

}  // namespace kav::program
