#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quillon::common {

// A failure that crosses the core boundary as a value: the message is ready to show.
struct Error {
    std::string message;
    // The cell a table check failed on, when the failure is one cell's: its row (1..N; 0 when
    // none), its column's key (the column's attribute; empty when none) and, for a check over
    // several tables, which of them (0 = the first it was given).
    int row = 0;
    std::string column = {};
    int table = 0;
};

// A value or the Error that prevented it.
template <class T>
class Result {
  public:
    Result(T value) : m_v(std::move(value)) {}      // NOLINT(google-explicit-constructor)
    Result(Error error) : m_v(std::move(error)) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    const Error& error() const { return std::get<1>(m_v); }

  private:
    std::variant<T, Error> m_v;
};

// Success, or the Error that stopped the operation.
using Status = std::optional<Error>;

}  // namespace quillon::common
