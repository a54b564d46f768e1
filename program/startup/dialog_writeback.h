#pragma once
#include <cstdint>

namespace kav::program {

// Makes the current dialog's entries the new starting values in table
// Dialog (elements whose CaptionEdit is set), copies captions with a column
// name into the elements of dialog `target` that carry the same name, and
// loads the target into the container as the current dialog (target 0:
// only the first part).
void SaveDialogDefaults(int32_t target);

}  // namespace kav::program
