#pragma once
// Key codes as the program's handlers know them (the Windows virtual-key
// numbers: 13 Enter, 27 Escape, 65.. letters, 112.. F1 ..) from Qt's.

namespace kav::forms {

int keyCodeFromQt(int qtKey);          // 0 for keys without a code
int shiftFromQt(int qtModifiers);      // 1 Shift, 2 Ctrl, 4 Alt

}  // namespace kav::forms
