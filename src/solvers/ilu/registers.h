// The program is built for any processor, and chooses its widest registers as it runs. Products and
// sums are never fused, so the results are the same to the last bit whichever it chooses.
#pragma once

#include <cstddef>
#include <type_traits>

namespace quarzel::solvers {

/// Four numbers in one register, where the processor has AVX2. That halves the time of a sweep.
using WideRegister [[gnu::vector_size(4 * sizeof(double))]] = double;

/// Four numbers in two registers, on any other. A WideRegister would be kept in memory there.
struct RegisterPair {
    using Half [[gnu::vector_size(2 * sizeof(double))]] = double;

    RegisterPair() = default;
    RegisterPair(double a, double b, double c, double d) : low{a, b}, high{c, d} {}
    RegisterPair(Half first, Half second) : low(first), high(second) {}

    double operator[](std::size_t lane) const { return lane < 2 ? low[lane] : high[lane - 2]; }
    RegisterPair operator+(RegisterPair b) const { return {low + b.low, high + b.high}; }
    RegisterPair operator-(RegisterPair b) const { return {low - b.low, high - b.high}; }
    RegisterPair operator*(RegisterPair b) const { return {low * b.low, high * b.high}; }
    RegisterPair operator*(double factor) const { return {low * factor, high * factor}; }

    Half low;
    Half high;
};

#ifdef __x86_64__
/// Compiles the action, and all inline code that it calls, for AVX2.
template <typename Action>
[[gnu::flatten, gnu::target("avx2")]] auto with_wide_registers(const Action& action) {
    return action(std::type_identity<WideRegister>{});
}
#endif

/// Calls the action with the type that holds four numbers best on this processor.
template <typename Action>
auto with_best_registers(const Action& action) {
#ifdef __x86_64__
    if (__builtin_cpu_supports("avx2")) return with_wide_registers(action);
#endif
    return action(std::type_identity<RegisterPair>{});
}

}  // namespace quarzel::solvers
