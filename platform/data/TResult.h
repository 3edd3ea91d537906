#pragma once

#include <QString>

#include <utility>
#include <variant>

/// Why there is no result.
struct TFailure {
    QString text;
};

/// A value, or the reason why there is none. `TResult<>` only tells success from failure.
template <class T = std::monostate>
class [[nodiscard]] TResult
{
public:
    TResult() = default;
    TResult(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
    TResult(TFailure failure) : m_outcome(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return m_outcome.index() == 0; }

    T& operator*() { return std::get<0>(m_outcome); }
    const T& operator*() const { return std::get<0>(m_outcome); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    const TFailure& failure() const { return std::get<1>(m_outcome); }
    const QString& error() const { return failure().text; }

private:
    std::variant<T, TFailure> m_outcome;
};
