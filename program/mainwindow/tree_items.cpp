#include "program/mainwindow/tree_items.h"

#include <QPixmap>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/controls/image_list.h"
#include "platform/controls/tree.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

constexpr int16_t kMessageNoDatabase = 2;

int16_t textAs16(const std::string& text) { return toInt16(Val(text)).value_or(0); }
int32_t textAs32(const std::string& text) { return toInt32(Val(text)).value_or(0); }

}  // namespace

bool FillTreeItems(controls::Tree& tree, controls::ImageList& images, const std::string& table, bool nodeValues) {
  const AppState& a = app();
  // The table's name comes from the data: only a plain name reaches the SQL.
  if (!isSqlIdentifier(table)) return false;
  TableHandle h(a.DBServer);
  if (!h.valid()) return true;
  const std::string from = "SELECT * FROM " + table;
  if (!h.open(a.DialogDatabasePath, from + " WHERE ID = 1", true)) ShowMessage(kMessageNoDatabase);
  h.moveFirst();
  images.setImageSize(textAs16(h.text("BMPBreite")), textAs16(h.text("BMPHoehe")));
  tree.setMaxLines(textAs16(h.text("Maxlines")));
  tree.setTreeStyle(textAs32(h.text("TreeStyle")));
  tree.setLineStyle(textAs32(h.text("TreeLineStyle")));
  tree.setLineType(textAs32(h.text("TreeLineType")));
  tree.setIndentation(static_cast<float>(Val(h.text("TreeIdentation"))));

  // Two passes over the rows in ImageID order, read once: the pictures, then
  // the pictures of the selected state. A picture that cannot be loaded
  // keeps its number with an empty picture, so the numbers of the others hold.
  int k = images.count() + 1;
  const bool byImage = h.open(a.DialogDatabasePath, from + " ORDER BY ImageID", true);
  for (const char* column : {"BMPFilename", "BMPFilenameEx"}) {
    if (!byImage) ShowMessage(kMessageNoDatabase);
    if (!h.moveFirst()) continue;
    do {
      std::string name = h.text(column);
      if (name.empty()) continue;
      std::string path = resolvePath(joinPath(nativePath(a.ManufacturerFolder), "bmp\\" + name + ".bmp"));
      if (!images.add(k, path)) {
        QSize size = images.imageSize().isEmpty() ? QSize(16, 16) : images.imageSize();
        QPixmap blank(size);
        blank.fill(Qt::transparent);
        images.add(k, blank);
      }
      ++k;
    } while (h.moveNext());
  }
  tree.setImageList(&images);

  // Adds the current row below `parentKey` ("" for the top level); a row
  // without a picture number shows none.
  auto addRow = [&](const std::string& parentKey) {
    int32_t id = h.longValue("ID");
    int32_t image = h.longValue("ImageID");
    int32_t imageEx = h.longValue("ImageIDex");
    bool bold = h.longValue("Fett") != 0;
    std::string caption = h.text("Caption");
    controls::TreeNode* node =
        tree.addNode(parentKey, parentKey.empty() ? controls::NodeRelation::Last : controls::NodeRelation::Child,
                     "N" + std::to_string(id), caption, image != 0 ? image : 0, image != 0 ? imageEx : 0);
    if (!node) return;
    node->setTag(std::to_string(h.longValue("DialogID")));
    if (bold) node->setBold(true);
    if (!nodeValues) return;
    if (bold && !parentKey.empty()) {
      SetContainerValue(0, a.CurrentDialogID, h.longValue("Parent"), "TreeCaptionBold", caption, false);
    }
    SetContainerValue(0, a.CurrentDialogID, id, "TreeEinbaugruppe", h.text("Einbaugruppe"), false);
  };

  // The top-level rows, then the rows below them, each in ID order: the rows
  // read once, the query saying which rows are which as a query of each
  // would select them.
  if (!h.open(a.DialogDatabasePath,
              "SELECT *, (Parent = 0) AS kav_TopLevel, (Parent > 0 And Parent < 1000) AS kav_Below FROM " + table +
                  " ORDER BY ID",
              true)) {
    ShowMessage(kMessageNoDatabase);
  }
  if (h.moveFirst()) {
    do
      if (h.integer("kav_TopLevel") != 0) addRow("");
    while (h.moveNext());
  }
  if (h.moveFirst()) {
    do {
      if (h.integer("kav_Below") == 0) continue;
      int32_t parent = h.longValue("Parent");
      if (parent != 0) addRow("N" + std::to_string(parent));
    } while (h.moveNext());
  }
  h.close();
  return true;
}

}  // namespace kav::program
