/*
 * Translates Qt key codes and modifier flags into the numbers that the program's key handlers
 * compare against.
 */
#include "platform/forms/keys.h"

#include <Qt>

namespace kav::forms {

int keyCodeFromQt(int key) {
  // Qt's letter and digit codes already equal the handlers' numbers, so they pass through
  // unchanged.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 65..90
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // 48..57
  // Qt's function keys are consecutive, so they are offset from F1: F5 is 4 past F1 and gives 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    // Shift+Tab arrives as Backtab but reports as Tab; the Shift shows up in the shift mask
    // instead.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Plus: return 187;
    default: return 0;
  }
}

int shiftFromQt(int modifiers) {
  int shift = 0;
  // Flags are ORed together, so Ctrl+Shift gives 3; Meta and other modifiers are dropped.
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::ControlModifier) shift |= 2;
  if (modifiers & Qt::AltModifier) shift |= 4;
  return shift;
}

}  // namespace kav::forms
