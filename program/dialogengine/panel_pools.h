#pragma once
// The control pools of a dialog panel: one control array per element type,
// member 0 designed in the panel and members 1..count-1 loaded as hidden
// copies, plus the panel's single grid and file list. A build takes its
// controls from here and never creates one.

#include <cstdint>

#include "platform/forms/pool.h"

class QWidget;

namespace kav::forms {
class CheckBox;
class Control;
class ComboBox;
class CommandButton;
class FileListBox;
class Form;
class Frame;
class Label;
class Memo;
class OptionButton;
class PictureBox;
class TextBox;
}  // namespace kav::forms

namespace kav::controls {
class FlexGrid;
}

namespace kav::program {

struct ControlCounts;

class PanelPools {
 public:
  // Designs member 0 of every pool inside `panel` (a container placing its
  // children in twips); `grid` is the panel's grid, owned by the window.
  PanelPools(forms::Form& owner, QWidget* panel, controls::FlexGrid* grid);

  // Loads the members 1..count-1 of every pool; the handle of every loaded
  // picture box is stored for the action library.
  void load(const ControlCounts& counts);
  // Every control invisible, back on the panel; text boxes white without a
  // length limit, combo boxes empty, picture boxes cleared.
  void restingState();

  QWidget* panel() const { return panel_; }
  int32_t panelHandle() const;

  forms::Pool<forms::Label> Label;
  forms::Pool<forms::Frame> Frame;
  forms::Pool<forms::PictureBox> Pict;
  forms::Pool<forms::TextBox> Edit;
  forms::Pool<forms::OptionButton> Options;
  forms::Pool<forms::CommandButton> Button;
  forms::Pool<forms::CheckBox> Check;
  forms::Pool<forms::Memo> Memo;
  forms::Pool<forms::ComboBox> Combo;
  forms::Pool<forms::ComboBox> ComboList;
  controls::FlexGrid* Grid = nullptr;
  forms::FileListBox* List = nullptr;

 private:
  QWidget* panel_;
};

// The white of a text box without a colour of its own (a stored colour number).
constexpr int32_t kWhite = 0xFFFFFF;

}  // namespace kav::program
