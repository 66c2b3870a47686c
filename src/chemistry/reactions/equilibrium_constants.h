// What the reactions take from the temperature.
#pragma once

#include <cmath>

#include "chemistry/chemical_system.h"
#include "model/units.h"

namespace quarzel::chemistry {

/// The functions of a temperature that every fit of log K uses.
class FitTemperature {
public:
    explicit FitTemperature(double celsius)
        : t_(kelvin(celsius)), ln_t_(std::log(t_)), inverse_t_(1 / t_) {}

    /// log10 K of a reaction (FAK).
    double log_k(const LogKFit& fit) const {
        return fit.a * ln_t_ + fit.b + fit.c * t_ + fit.d * inverse_t_ +
               fit.e * (inverse_t_ * inverse_t_);
    }

private:
    double t_, ln_t_, inverse_t_;
};

/// log10 K of a reaction at a temperature in degrees C.
inline double log_k_at(const LogKFit& fit, double temperature) {
    return FitTemperature(temperature).log_k(fit);
}

/// The precipitation threshold, in log10 units, at a temperature in degrees C.
inline double threshold_at(const Threshold& threshold, double temperature) {
    constexpr double ln_hundred = 4.61;
    const auto [base, lower, upper] = threshold;
    if (lower == 0 || upper == 0 || temperature <= lower) return base;
    return base * std::exp(-ln_hundred * (temperature - lower) / (upper - lower));
}

}  // namespace quarzel::chemistry
