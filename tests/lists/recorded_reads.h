#pragma once
// What a list reads, recorded as it reads it: the table server and the
// dialog container are each put behind an object that passes every call on
// and notes the reads: the database, the query (or table), the column and
// the row of every field the table server hands out, and the list, the
// entry and the value of every container value. Beside them, what the list
// says of each read (read_use.h): where and as what it read.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "automation/client.h"
#include "program/lists/frame/read_use.h"
#include "program/startup/app_state.h"

namespace kav::listtest {

// Passes every call to `real` and tells `listener` the member's name, the
// arguments and the answer.
class RecordingDispatch : public automation::Dispatch {
 public:
  using Listener =
      std::function<void(const std::string& member, automation::Args args, const automation::Variant& result)>;
  RecordingDispatch(automation::Ref<automation::Dispatch> real, Listener listener)
      : real_(std::move(real)), listener_(std::move(listener)) {}

  automation::HResult idOfName(std::string_view name, int32_t* dispid) const override {
    const automation::HResult r = real_->idOfName(name, dispid);
    if (automation::succeeded(r)) names_[*dispid] = std::string(name);
    return r;
  }
  automation::HResult invoke(int32_t dispid, automation::InvokeKind kind, automation::Args args,
                             automation::Variant* result, automation::ExcepInfo* excep) override {
    automation::Variant own;
    if (!result) result = &own;
    const automation::HResult r = real_->invoke(dispid, kind, args, result, excep);
    if (listener_) listener_(names_[dispid], args, *result);
    return r;
  }
  void* internalInterface(std::string_view name) override { return real_->internalInterface(name); }

 private:
  automation::Ref<automation::Dispatch> real_;
  Listener listener_;
  mutable std::unordered_map<int32_t, std::string> names_;
};

// A field the table server handed out: where it was read (the database and
// the query or table), its column and the row of the result it stood on
// (from 0).
struct FieldRead {
  std::string database, source, column;
  int32_t row = 0;
  auto operator<=>(const FieldRead&) const = default;
};

// A value of the container: its address and what it held.
struct ValueRead {
  int32_t product = 0, dialog = 0, element = 0;
  std::string key;
  int32_t index = 0;
  std::string value;
  auto operator<=>(const ValueRead&) const = default;
  // Where it stands, whatever the product the reader named.
  walllists::EntryPlace place() const { return {dialog, element, key, index}; }
};

// What the lists say of their reads while it lives.
class HeardUses : public walllists::ReadListener {
 public:
  HeardUses() : before_(walllists::listenToReads(this)) {}
  ~HeardUses() override { walllists::listenToReads(before_); }
  HeardUses(const HeardUses&) = delete;
  HeardUses& operator=(const HeardUses&) = delete;
  void read(const walllists::ReadNote& note) override { notes.push_back(note); }

  std::vector<walllists::ReadNote> notes;

 private:
  walllists::ReadListener* before_;
};

// Records while it lives; the program's servers are the real ones again
// afterwards.
class RecordedReads {
 public:
  RecordedReads() {
    program::AppState& a = program::app();
    table_ = a.DBServer;
    container_ = a.DialogContainer;
    a.DBServer = automation::AutoRef(automation::Ref<automation::Dispatch>(new RecordingDispatch(
        table_.ref(), [this](const std::string& member, automation::Args args, const automation::Variant& result) {
          onTableServer(member, args, result);
        })));
    a.DialogContainer = automation::AutoRef(automation::Ref<automation::Dispatch>(new RecordingDispatch(
        container_.ref(), [this](const std::string& member, automation::Args args, const automation::Variant& result) {
          if (member == "GetDialogData" && args.size() >= 5)
            values.insert({args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toString(), args[4].toInt(),
                           result.toString()});
        })));
  }
  ~RecordedReads() {
    program::app().DBServer = table_;
    program::app().DialogContainer = container_;
  }
  RecordedReads(const RecordedReads&) = delete;
  RecordedReads& operator=(const RecordedReads&) = delete;

  std::set<FieldRead> fields;
  std::set<ValueRead> values;
  HeardUses uses;

 private:
  void onTableServer(const std::string& member, automation::Args args, const automation::Variant& result) {
    if (member == "Anounce") return;
    if (args.empty()) return;
    const int32_t handle = args[0].toInt();
    const auto same = [&](const char* name) { return std::equal(member.begin(), member.end(), name, name + std::strlen(name),
                                                                [](char a, char b) { return std::tolower(a) == std::tolower(b); }); };
    if (same("Open") && args.size() >= 3 && result.toInt() != 0) {
      open_[handle] = {args[1].toString(), args[2].toString(), 0};
    } else if (same("DeleteHandle") || same("Close")) {
      open_.erase(handle);
    } else if (same("MoveFirst")) {
      if (auto it = open_.find(handle); it != open_.end()) it->second.row = 0;
    } else if (same("MoveNext")) {
      if (auto it = open_.find(handle); it != open_.end() && result.toBool()) ++it->second.row;
    } else if ((same("GetFieldChar") || same("GetFieldLong") || same("GetFieldInt") || same("GetFieldDouble")) &&
               args.size() >= 2) {
      // A value of the row (GetFieldInfo only asks whether the column is there).
      auto it = open_.find(handle);
      if (it != open_.end()) fields.insert({it->second.database, it->second.source, args[1].toString(), it->second.row});
    }
  }

  struct Opened {
    std::string database, source;
    int32_t row = 0;
  };
  automation::AutoRef table_, container_;
  std::map<int32_t, Opened> open_;
};

}  // namespace kav::listtest
