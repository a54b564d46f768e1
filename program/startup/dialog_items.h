#pragma once
// Reading and writing the values of the current dialog's elements in the
// dialog-data container, and copying a dialog's definition from table
// Dialog into the container.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kav::program {

// Writes one value of `element` of the current dialog and product.
void SetDialogItem(int32_t element, const std::string& name, const std::string& value, bool append);
// Reads one value (index 0 the first, -2 the last); "" when absent.
std::string GetDialogItem(int32_t element, const std::string& name, int32_t index);
// The number of values of that name, and all of them in list order.
int32_t GetDialogItemCount(int32_t element, const std::string& name);
std::vector<std::string> GetDialogItems(int32_t element, const std::string& name);

// Values of one element of the current dialog and product, gathered and
// written to the container in one call, in the order they were added, as
// SetDialogItem writes them one by one.
class DialogItemPairs {
 public:
  DialogItemPairs(int32_t element, bool append) : element_(element), append_(append) { pairs_.reserve(1024); }
  void add(std::string_view name, std::string_view value);
  // Writes the values added so far and starts anew.
  void write();

 private:
  int32_t element_;
  bool append_;
  std::string pairs_;  // as the container's ElementValues::setPairs takes them
};

// The same for any address (product, dialog, element).
void SetContainerValue(int32_t product, int32_t dialog, int32_t element, const std::string& name,
                       const std::string& value, bool append);
std::string GetContainerValue(int32_t product, int32_t dialog, int32_t element, const std::string& name,
                              int32_t index = 0);
int32_t GetContainerValueCount(int32_t product, int32_t dialog, int32_t element, const std::string& name);

// The element types whose caption, state and value a build takes from the
// action library's load data: the main panel's; a modal window's build from
// the container (also tab strips and Info panels); a nested window's build
// from table Dialog (trees too); none for the first level's build from
// table Dialog.
enum class LoadTypes { None, MainPanel, ModalContainer, NestedTable };
bool isLoadType(const std::string& controlType, LoadTypes set = LoadTypes::MainPanel);
// Whether the container holds values of the current dialog; one load answer
// ("GetLoadActive", "GetLoadCaption", "GetLoadValue") for an element of it,
// "" for none.
bool loadAvailable();
std::string loadAnswer(const char* member, int32_t element);

// Whether a step (a sub-dialog, the next modal level) may open `dialog`:
// false when table Dialog has no rows for it, which would show a window
// without controls, buttons or menu that nothing closes; the user is then
// told with the message for a dialog number the database does not have
// (general message 8). A table that cannot be read is no refusal: the
// build reports it.
bool DialogCanOpen(int32_t dialog);

// Copies the definition of CurrentDialogID into the container (without
// building controls), lets the action library's load data override the
// starting values and has the library initialise the dialog.
void LoadDialogDefinition();

// Texts of the container's value forms.
std::string numberText(int64_t value);
std::string flagText(bool set);      // "-1" / "0"
std::string wordFlagText(bool set);  // "True" / "False"
std::string realText(double value);  // shortest, regional decimal separator

}  // namespace kav::program
