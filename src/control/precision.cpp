#include "control/precision.h"

#include <cmath>

namespace quarzel::control {

MachinePrecision probe_precision() {
    constexpr double probe = 0.99498743710662;  // the root of 0.99: it fills the mantissa
    constexpr int max_halvings = 260;

    double addend = probe;
    for (int halving = 0; halving < max_halvings; ++halving) {
        addend /= 2;
        const volatile double sum = addend + probe;  // rounded to a double, whatever the registers
        if (sum - probe == 0) break;
    }
    const double smallest_felt = 2 * addend;
    return {-static_cast<int>(std::log10(smallest_felt)), std::sqrt(smallest_felt)};
}

}  // namespace quarzel::control
