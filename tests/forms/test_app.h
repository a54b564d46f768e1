#pragma once
// The QApplication the forms tests share, and a small window to test in.

#include <string>

#include "platform/forms/form.h"

namespace kav::forms::testing {

// Creates the application on first use.
void ensureApp();

// Shows `form`'s window and waits until it is the active window.
bool showAndActivate(Form& form);

// Runs pending events, including deferred deletions.
void settle();

}  // namespace kav::forms::testing
