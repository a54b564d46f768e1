#include "program/lists/frame/first_row.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"

namespace kav::walllists {

namespace {

// Found by a name's text without making a string of it.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

}  // namespace

// What the server answered, by field and getter.
struct FirstRow::Answers {
  struct Field {
    std::optional<std::string> text;
    std::optional<int32_t> longValue, info;
    std::optional<double> real;
  };
  std::optional<int32_t> recordCount;
  std::unordered_map<std::string, Field, NameHash, std::equal_to<>> fields;
  Field& of(std::string_view field) {
    auto it = fields.find(field);
    if (it == fields.end()) it = fields.emplace(std::string(field), Field{}).first;
    return it->second;
  }
};

namespace {

// By database and query; none while no list is built.
struct KeptAnswers : std::unordered_map<std::string, FirstRow::Answers, NameHash, std::equal_to<>> {
  std::unordered_map<const char*, std::string> once;
  // The handle of the query opened last, left open until another query is
  // opened or the build ends: a list asks for an article's columns one after
  // the other, each through a row of its own, and a column not asked before
  // is read from it without opening the query again.
  std::unique_ptr<program::TableHandle> open;
  const FirstRow::Answers* openFor = nullptr;
};
KeptAnswers* keptAnswers = nullptr;
int keepers = 0;
int32_t builds = 0;

}  // namespace

FirstRowsKept::FirstRowsKept() {
  if (keepers++ > 0) return;
  keptAnswers = new KeptAnswers;
  ++builds;
}

int32_t keptBuild() { return keptAnswers ? builds : 0; }

FirstRowsKept::~FirstRowsKept() {
  if (--keepers > 0) return;
  delete keptAnswers;
  keptAnswers = nullptr;
}

std::string readOncePerBuild(const char* what, std::string (*read)()) {
  if (!keptAnswers) return read();
  auto it = keptAnswers->once.find(what);
  if (it == keptAnswers->once.end()) it = keptAnswers->once.emplace(what, read()).first;
  return it->second;
}

FirstRow::FirstRow(const std::string& database, const std::string& query) : database_(database), query_(query) {
  if (!keptAnswers) {
    opened_ = openHandle();
    return;
  }
  std::string key;
  key.reserve(database.size() + 1 + query.size());
  key.append(database).append(1, '\n').append(query);
  auto it = keptAnswers->find(key);
  if (it == keptAnswers->end()) {
    if (!openHandle()) return;
    it = keptAnswers->emplace(std::move(key), FirstRow::Answers{}).first;
    keepHandleOpen(&it->second);
  }
  kept_ = &it->second;
  opened_ = true;
}

FirstRow::~FirstRow() = default;

bool FirstRow::openHandle() {
  // The build's open handle is closed first: its connection to the database
  // serves this one (a connection of its own would read the schema anew).
  if (keptAnswers) {
    keptAnswers->open.reset();
    keptAnswers->openFor = nullptr;
  }
  handle_ = std::make_unique<program::TableHandle>(program::app().DBServer);
  return handle_->valid() && handle_->open(database_, query_, true);
}

void FirstRow::keepHandleOpen(const Answers* answers) {
  keptAnswers->open = std::move(handle_);
  keptAnswers->openFor = answers;
}

program::TableHandle* FirstRow::openedHandle() {
  if (!kept_) return handle_.get();
  // Kept by an earlier row whose handle another query's has replaced.
  if (keptAnswers->openFor != kept_) {
    if (!openHandle()) return nullptr;
    keepHandleOpen(kept_);
  }
  return keptAnswers->open.get();
}

// The kept answer in `slot`, else the server's (kept for the next time);
// the server's neutral result when the query is not open.
template <class Value, class Read>
Value FirstRow::answer(std::optional<Value>* slot, Read read) {
  if (!opened_) return Value{};
  if (slot && *slot) return **slot;
  program::TableHandle* handle = openedHandle();
  if (!handle) return Value{};
  Value value = read(*handle);
  if (slot) *slot = value;
  return value;
}

int32_t FirstRow::recordCount() {
  return answer<int32_t>(kept_ ? &kept_->recordCount : nullptr,
                         [](program::TableHandle& h) { return h.recordCount(false); });
}

std::string FirstRow::text(const std::string& field) {
  return answer<std::string>(kept_ ? &kept_->of(field).text : nullptr,
                             [&](program::TableHandle& h) { return h.text(field, true); });
}

int32_t FirstRow::longValue(const std::string& field) {
  return answer<int32_t>(kept_ ? &kept_->of(field).longValue : nullptr,
                         [&](program::TableHandle& h) { return h.longValue(field); });
}

double FirstRow::real(const std::string& field) {
  return answer<double>(kept_ ? &kept_->of(field).real : nullptr, [&](program::TableHandle& h) { return h.real(field); });
}

bool FirstRow::hasField(const std::string& field) {
  return answer<int32_t>(kept_ ? &kept_->of(field).info : nullptr,
                         [&](program::TableHandle& h) { return h.hasField(field) ? 1 : 0; }) != 0;
}

}  // namespace kav::walllists
