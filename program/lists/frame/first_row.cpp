#include "program/lists/frame/first_row.h"

#include <unordered_map>
#include <utility>
#include <variant>

#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"

namespace kav::walllists {

// What the server answered, by getter and field.
struct FirstRow::Answers {
  std::unordered_map<std::string, std::variant<int32_t, double, std::string>> byCall;
};

namespace {

// By database and query; none while no list is built.
struct KeptAnswers : std::unordered_map<std::string, FirstRow::Answers> {
  std::unordered_map<const char*, std::string> once;
};
KeptAnswers* keptAnswers = nullptr;
int keepers = 0;

}  // namespace

FirstRowsKept::FirstRowsKept() {
  if (keepers++ == 0) keptAnswers = new KeptAnswers;
}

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
  if (keptAnswers) {
    auto it = keptAnswers->find(database + '\n' + query);
    if (it != keptAnswers->end()) {
      kept_ = &it->second;
      opened_ = true;
      return;
    }
  }
  opened_ = openHandle();
  if (opened_ && keptAnswers) kept_ = &(*keptAnswers)[database + '\n' + query];
}

FirstRow::~FirstRow() = default;

bool FirstRow::openHandle() {
  handle_ = std::make_unique<program::TableHandle>(program::app().DBServer);
  return handle_->valid() && handle_->open(database_, query_, true);
}

// The kept answer of `member` for `field`, else the server's (kept for the
// next time); the server's neutral result when the query is not open.
template <class Read>
auto FirstRow::answer(const char* member, const std::string& field, Read read) {
  using Value = decltype(read(*handle_));
  if (!opened_) return Value{};
  std::string call;
  if (kept_) {
    call = std::string(member) + '\n' + field;
    auto it = kept_->byCall.find(call);
    if (it != kept_->byCall.end()) return std::get<Value>(it->second);
    // Kept by an earlier reading that did not ask this.
    if (!handle_ && !openHandle()) return Value{};
  }
  Value value = read(*handle_);
  if (kept_) kept_->byCall.emplace(std::move(call), value);
  return value;
}

int32_t FirstRow::recordCount() {
  return answer("GetRecordCount", "", [](program::TableHandle& h) { return h.recordCount(false); });
}

std::string FirstRow::text(const std::string& field) {
  return answer("GetFieldChar", field, [&](program::TableHandle& h) { return h.text(field, true); });
}

int32_t FirstRow::longValue(const std::string& field) {
  return answer("GetFieldLong", field, [&](program::TableHandle& h) { return h.longValue(field); });
}

double FirstRow::real(const std::string& field) {
  return answer("GetFieldDouble", field, [&](program::TableHandle& h) { return h.real(field); });
}

bool FirstRow::hasField(const std::string& field) {
  return answer("GetFieldInfo", field, [&](program::TableHandle& h) { return h.hasField(field) ? 1 : 0; }) != 0;
}

}  // namespace kav::walllists
