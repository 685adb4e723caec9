#pragma once
// Checked integer arithmetic and indexes: an overflow or an index outside its bounds raises
// a run-time error instead of wrapping or reading past an array.
#include "platform/Errors.h"

#include <array>
#include <cstddef>
#include <limits>
#include <utility>
#include <type_traits>

namespace platform {

namespace detail {

#if defined(__GNUC__) || defined(__clang__)
template <class T>
bool AddOverflows(T a, T b, T* r) { return __builtin_add_overflow(a, b, r); }
template <class T>
bool SubOverflows(T a, T b, T* r) { return __builtin_sub_overflow(a, b, r); }
template <class T>
bool MulOverflows(T a, T b, T* r) { return __builtin_mul_overflow(a, b, r); }
#else
// Compilers without the overflow builtins: compare against the limits before computing.
template <class T>
bool AddOverflows(T a, T b, T* r) {
    using L = std::numeric_limits<T>;
    if (b > 0 ? a > L::max() - b : a < L::min() - b) return true;
    *r = static_cast<T>(a + b);
    return false;
}
template <class T>
bool SubOverflows(T a, T b, T* r) {
    using L = std::numeric_limits<T>;
    if (b > 0 ? a < L::min() + b : a > L::max() + b) return true;
    *r = static_cast<T>(a - b);
    return false;
}
template <class T>
bool MulOverflows(T a, T b, T* r) {
    using L = std::numeric_limits<T>;
    if (a != 0 && b != 0) {
        if (a > 0 ? (b > 0 ? a > L::max() / b : b < L::min() / a)
                  : (b > 0 ? a < L::min() / b : a != 0 && b < L::max() / a))
            return true;
    }
    *r = static_cast<T>(a * b);
    return false;
}
#endif

}  // namespace detail

template <class T>
T CheckedAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r;
    if (detail::AddOverflows(a, b, &r)) throw EIntOverflow();
    return r;
}

template <class T>
T CheckedSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r;
    if (detail::SubOverflows(a, b, &r)) throw EIntOverflow();
    return r;
}

template <class T>
T CheckedMul(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r;
    if (detail::MulOverflows(a, b, &r)) throw EIntOverflow();
    return r;
}

// A value narrowed to a smaller integer type, or a range error when it does not fit.
template <class To, class From>
To CheckedCast(From v) {
    static_assert(std::is_integral_v<To> && std::is_integral_v<From>);
    if (!std::in_range<To>(v)) throw ERangeError();
    return static_cast<To>(v);
}

// An array indexed Lo..Hi, as the programs declare theirs; every access is bounds-checked.
template <class T, long Lo, long Hi>
class CheckedArray {
    static_assert(Hi >= Lo);

public:
    static constexpr long Low = Lo;
    static constexpr long High = Hi;

    T& operator[](long i) { return items_[Slot(i)]; }
    const T& operator[](long i) const { return items_[Slot(i)]; }
    void Fill(const T& v) { items_.fill(v); }

private:
    static std::size_t Slot(long i) {
        if (i < Lo || i > Hi) throw ERangeError();
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

}  // namespace platform
