#pragma once
// kavDialogContainer2: the automation object that keeps every dialog value
// of the running project and hosts the manufacturer's action library. The
// library gets the container's own store, defaults, data tables and
// database path as handles and changes them in place.

#include <cstdint>
#include <string>

#include "automation/dispatch.h"
#include "dialogcontainer/action_library.h"
#include "dialogcontainer/data_tables.h"
#include "dialogcontainer/dialog_store.h"
#include "dialogcontainer/element_values.h"
#include "dialogcontainer/project_digest.h"
#include "dialogcontainer/values_view.h"

namespace kav::container {

class DialogContainer : public automation::AutoObject, private ElementValues, private ProjectDigest {
 public:
  DialogContainer();

  void* internalInterface(std::string_view name) override;

  DialogStore& store() { return store_; }
  DataTables& tables() { return tables_; }
  ValuesView& values() { return values_; }

  // The action library.
  bool setActionDll(const std::string& path);
  bool setDataBase(const std::string& path);
  bool action(int32_t product, int32_t dialog, const std::string& name);
  void onInit(int32_t product, int32_t dialog);
  void drawPictures(int32_t first, int32_t second, int32_t third, int32_t fourth);
  void setDefaultValue(int32_t dialog, const std::string& name, const std::string& value);
  bool isLoadAvailable(int32_t product, int32_t dialog) const;
  enum class LoadQuery { Active, Caption, Value };
  std::string loadAnswer(LoadQuery query, int32_t element);
  bool deleteLoadItem(int32_t item);

 protected:
  void finalRelease() override;

 private:
  bool setPairs(int32_t dialog, int32_t element, std::string_view pairs, bool append) override;
  ListDigests listDigests(const std::vector<std::string>& leftOut) const override;

  // Hands the library the database path and the store, as every call of
  // the full set needs first.
  void handOver();

  DialogStore store_;
  ValuesView values_{store_};
  MapNode defaults_{kDefaultsShape};
  DataTables tables_;
  Text databasePath_;
  ActionLibrary library_;
};

}  // namespace kav::container
