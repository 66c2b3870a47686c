#include "properties/salt/halite.h"

#include <cmath>

#include "properties/constants.h"
#include "properties/polynomial.h"

namespace quarzel::properties {
namespace {

/// Wide and narrow segments in series, whose flow goes with a power of their opening. The narrow
/// ones close when the open fraction falls to FE(1); FE(2) is the wide ones' share of the length.
double series_model(const FluidOptions& options, double open_fraction, int exponent) {
    const double closing_fraction = options.real(1);
    const double wide_share = options.real(2);
    const double theta = (open_fraction - closing_fraction) / (1 - closing_fraction);
    if (theta <= 0) return 0;
    const double omega = 1 + closing_fraction / (wide_share * (1 - closing_fraction));
    const double narrow_to_wide = theta / (theta + omega - 1);
    return power(theta, exponent) * (1 - wide_share + wide_share / power(omega, exponent)) /
           (1 - wide_share + wide_share * power(narrow_to_wide, exponent));
}

}  // namespace

double halite_solubility(double t) {
    return polynomial(t, 26.218, 0.0072, 0.000106) * 0.01;
}

double halite_enthalpy(double t) {
    return polynomial(t, -0.120453, 12.0453, 0.00195) * 4184 / molar_mass::salt;
}

double halite_density(double t, double p) {
    return 2165 * std::exp(4e-11 * p - 0.00012 * t);
}

double permeability_reduction(const FluidOptions& options, double open_fraction) {
    using enum FluidOptions::SaltClogging;
    switch (options.salt_clogging) {
        case power_law:
            return std::pow(open_fraction, options.real(1));
        case series_fractures:
            return series_model(options, open_fraction, 3);
        case series_tubes:
            return series_model(options, open_fraction, 2);
        case none:
            break;
    }
    return 1;
}

}  // namespace quarzel::properties
