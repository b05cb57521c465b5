#pragma once
// The one way core operations report failure: a value, or the reason it could not be made. A reason
// is a sentence for the user that names the file, the format and the cause ("STL: the header
// promises 1000 facets, the file holds 12"). Core code never shows it; the dispatchers decide
// whether it becomes a beep, a status text or a message box.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace common {

struct Failure {
  std::string Reason;
};

// Shorthand for returning a failure from a function that returns any Result.
inline Failure Fail(std::string reason) { return Failure{std::move(reason)}; }

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // The value; only when Ok().
  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }

  // Why it failed; empty when Ok().
  const std::string& Reason() const {
    static const std::string none;
    return Ok() ? none : std::get<1>(state_).Reason;
  }

  // The value, or nothing when it failed (for callers that only need to know whether).
  std::optional<T> ToOptional() && {
    if (!Ok()) return std::nullopt;
    return std::get<0>(std::move(state_));
  }

 private:
  std::variant<T, Failure> state_;
};

// The result of an operation that makes no value: done, or the reason it was not.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : reason_(std::move(failure.Reason)), ok_(false) {}

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
  bool ok_ = true;
};

using Status = Result<void>;

}  // namespace common
