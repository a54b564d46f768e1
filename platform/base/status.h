#pragma once
// A failure as a value: ok, or a message saying what went wrong.

#include <string>
#include <utility>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

class Status {
 public:
  Status() = default;
  static Status ok() { return Status(); }
  static Status error(std::string message) { return Status(std::move(message), true); }

  bool isOk() const { return !failed_; }
  explicit operator bool() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  Status(std::string message, bool failed) : message_(std::move(message)), failed_(failed) {}
  std::string message_;
  bool failed_ = false;
};

}  // namespace kav
KAV_EXPORTS_END
