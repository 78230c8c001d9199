// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one shape of an outcome in this program: a value of type T, or the
// error of type E that stands in its place. It is spelt as C++23's
// std::expected (has_value, *, ->, value, error, value_or, and unexpected()
// to return an error), so that it can become an alias of it; each layer
// brings its own E. Expected<void, E> is a step that gives nothing but may
// fail.

#include <concepts>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace sunrise::core {

// An error on its way into an Expected: `return core::unexpected(why);`.
template <class E>
class Unexpected {
 public:
  constexpr explicit Unexpected(E error) : error_(std::move(error)) {}

  constexpr const E& error() const& { return error_; }
  constexpr E& error() & { return error_; }
  constexpr E&& error() && { return std::move(error_); }

  template <class G>
  friend constexpr bool operator==(const Unexpected& a, const Unexpected<G>& b) {
    return a.error() == b.error();
  }

 private:
  E error_;
};

template <class E>
constexpr Unexpected<std::remove_cvref_t<E>> unexpected(E&& error) {
  return Unexpected<std::remove_cvref_t<E>>(std::forward<E>(error));
}

// value() of an Expected that holds its error: a fault of the caller, which
// should have asked first.
class BadExpectedAccess : public std::exception {
 public:
  const char* what() const noexcept override { return "no value in the outcome"; }
};

template <class T, class E>
class Expected;

namespace detail {
template <class U>
inline constexpr bool kIsUnexpected = false;
template <class E>
inline constexpr bool kIsUnexpected<Unexpected<E>> = true;
template <class U>
inline constexpr bool kIsExpected = false;
template <class T, class E>
inline constexpr bool kIsExpected<Expected<T, E>> = true;
// What an Expected's value may be compared with: neither an outcome nor an error.
template <class U>
concept PlainValue = !kIsUnexpected<std::remove_cvref_t<U>> && !kIsExpected<std::remove_cvref_t<U>>;
}  // namespace detail

template <class T, class E>
class Expected {
  static_assert(!std::is_reference_v<T> && !detail::kIsUnexpected<std::remove_cv_t<T>>);

 public:
  using value_type = T;
  using error_type = E;

  constexpr Expected() requires std::default_initializable<T> : state_(std::in_place_index<0>) {}

  template <class U = T>
  requires detail::PlainValue<U> && std::constructible_from<T, U> &&
      (!std::same_as<std::remove_cvref_t<U>, std::in_place_t>)constexpr explicit(
          !std::convertible_to<U, T>) Expected(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}

  template <class G>
  requires std::constructible_from<E, const G&>
  constexpr Expected(const Unexpected<G>& error) : state_(std::in_place_index<1>, error.error()) {}
  template <class G>
  requires std::constructible_from<E, G>
  constexpr Expected(Unexpected<G>&& error)
      : state_(std::in_place_index<1>, std::move(error).error()) {}

  constexpr bool has_value() const { return state_.index() == 0; }
  constexpr explicit operator bool() const { return has_value(); }

  // Only when there is a value.
  constexpr const T& operator*() const& { return *std::get_if<0>(&state_); }
  constexpr T& operator*() & { return *std::get_if<0>(&state_); }
  constexpr T&& operator*() && { return std::move(*std::get_if<0>(&state_)); }
  constexpr const T* operator->() const { return std::get_if<0>(&state_); }
  constexpr T* operator->() { return std::get_if<0>(&state_); }

  constexpr const T& value() const& { return checked(*this); }
  constexpr T& value() & { return checked(*this); }
  constexpr T&& value() && { return std::move(checked(*this)); }

  // Only when there is no value.
  constexpr const E& error() const& { return *std::get_if<1>(&state_); }
  constexpr E& error() & { return *std::get_if<1>(&state_); }
  constexpr E&& error() && { return std::move(*std::get_if<1>(&state_)); }

  template <class U>
  constexpr T value_or(U&& other) const& {
    return has_value() ? **this : static_cast<T>(std::forward<U>(other));
  }
  template <class U>
  constexpr T value_or(U&& other) && {
    return has_value() ? std::move(**this) : static_cast<T>(std::forward<U>(other));
  }

  friend constexpr bool operator==(const Expected& a, const Expected& b) {
    return a.state_ == b.state_;
  }
  // Exactly an Expected on the left: no value is turned into one to be compared.
  template <std::same_as<Expected> Self, detail::PlainValue U>
  requires requires(const T& t, const U& u) {
    { t == u } -> std::convertible_to<bool>;
  }
  friend constexpr bool operator==(const Self& a, const U& value) {
    return a.has_value() && *a == value;
  }
  template <class G>
  friend constexpr bool operator==(const Expected& a, const Unexpected<G>& error) {
    return !a.has_value() && a.error() == error.error();
  }

 private:
  template <class Self>
  static constexpr auto& checked(Self& self) {
    if (!self.has_value()) throw BadExpectedAccess();
    return *std::get_if<0>(&self.state_);
  }

  std::variant<T, E> state_;
};

template <class E>
class Expected<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  constexpr Expected() = default;
  template <class G>
  requires std::constructible_from<E, const G&>
  constexpr Expected(const Unexpected<G>& error) : error_(std::in_place, error.error()) {}
  template <class G>
  requires std::constructible_from<E, G>
  constexpr Expected(Unexpected<G>&& error) : error_(std::in_place, std::move(error).error()) {}

  constexpr bool has_value() const { return !error_.has_value(); }
  constexpr explicit operator bool() const { return has_value(); }
  constexpr void operator*() const {}
  constexpr void value() const {
    if (!has_value()) throw BadExpectedAccess();
  }

  constexpr const E& error() const& { return *error_; }
  constexpr E& error() & { return *error_; }
  constexpr E&& error() && { return std::move(*error_); }

  friend constexpr bool operator==(const Expected& a, const Expected& b) {
    return a.error_ == b.error_;
  }
  template <class G>
  friend constexpr bool operator==(const Expected& a, const Unexpected<G>& error) {
    return !a.has_value() && a.error() == error.error();
  }

 private:
  std::optional<E> error_;
};

}  // namespace sunrise::core
