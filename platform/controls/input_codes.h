#pragma once
// The codes that the controls' events carry, in the form the program's
// handlers compare: virtual key codes (Delete = 46, Enter = 13, F1 = 112),
// shift state bits (1 Shift, 2 Ctrl, 4 Alt) and mouse buttons (1 left,
// 2 right, 4 middle).

namespace kav::controls {

int virtualKeyFromQt(int qtKey);
int qtKeyFromVirtualKey(int virtualKey);  // 0 when there is none
int shiftStateFromQt(int qtModifiers);
int mouseButtonFromQt(int qtButton);

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

}  // namespace kav::controls
