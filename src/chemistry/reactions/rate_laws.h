// The factors of a mineral's rate: k(T) * area * F(Omega) * P(pH), with Omega = Q/K.
#pragma once

#include "chemistry/chemical_system.h"

namespace quarzel::chemistry {

/// A factor, and a slope that its function explains.
struct Factor {
    double value = 0;
    double slope = 0;
};

/// exp(-Ea/R (1/T - 1/298.15)), with Ea in kJ/mol and the temperature in degrees C.
double arrhenius_factor(double activation_energy, double temperature);

/// k without its species mechanisms, mol/(m2 s), at a temperature in degrees C.
double rate_constant(const RateLaw& law, double temperature);

// The forms of F. Each slope is dF/d(ln Omega).

/// (1 - Omega^theta)^eta
Factor undersaturation_power(const RateLaw& law, double omega);
/// (Omega^theta - threshold)^eta, with the threshold as a ratio
Factor supersaturation_power(const RateLaw& law, double omega, double threshold);
/// 1 - exp(-eta |ln Omega|^theta), in either direction
Factor logarithmic_affinity(const RateLaw& law, double omega);
/// Omega^theta - Omega^(-2 theta)
Factor steep_supersaturation(const RateLaw& law, double omega);

/// P at an activity of H+. The slope is d(ln P)/d(ln activity).
Factor ph_factor(const PhDependence& dependence, double activity);

}  // namespace quarzel::chemistry
