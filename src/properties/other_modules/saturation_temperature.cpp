/*
 * Inverts saturation_pressure by Newton steps whose slope is a forward difference, until the
 * pressure agrees to 1e-10 of p.
 */
#include "properties/other_modules/saturation_temperature.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"
#include "properties/water/water.h"

namespace quarzel::properties {

std::optional<double> saturation_temperature(double p, double guess) {
    constexpr int max_steps = 100;
    // At 1e5 Pa the estimate is about 95 degrees C. The floor of 5 keeps the estimate, and so the
    // difference step, above zero.
    double t = guess != 0 ? guess : std::max(4606 / (24.02 - std::log(p)) - zero_celsius, 5.0);
    const double step = 1e-8 * t;
    for (int i = 0; i < max_steps; ++i) {
        const auto here = saturation_pressure(t);
        if (!here) break;
        if (std::abs((p - *here) / p) <= 1e-10) return t;
        const auto next = saturation_pressure(t + step);
        if (!next) break;
        t += (p - *here) * step / (*next - *here);
    }
    return std::nullopt;
}

}  // namespace quarzel::properties
