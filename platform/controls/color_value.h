#pragma once
// Colour values as the program's tables store them: 0x00BBGGRR for a plain
// colour, 0x800000nn for the system colour nn (window, button face, ...).

#include <cstdint>

class QColor;

namespace kav::controls {

QColor colorFromValue(std::int32_t value);

}  // namespace kav::controls
