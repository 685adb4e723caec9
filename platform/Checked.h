#pragma once
// Checked integer arithmetic and indexes: an overflow or an index outside its bounds raises
// a run-time error instead of wrapping or reading past an array.
#include "platform/Errors.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace platform {

template <class T>
T CheckedAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

template <class T>
T CheckedSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r;
    if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

template <class T>
T CheckedMul(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

// A value narrowed to a smaller integer type, or a range error when it does not fit.
template <class To, class From>
To CheckedCast(From v) {
    static_assert(std::is_integral_v<To> && std::is_integral_v<From>);
    To r;
    if (__builtin_add_overflow(v, From{0}, &r)) throw ERangeError();
    return r;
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
