// Pure CO2 after Span and Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509, with the viscosity of
// Fenghour, Wakeham and Vesovic, J. Phys. Chem. Ref. Data 27 (1998) 31.
#pragma once

#include <vector>

#include "properties/co2/correlations.h"

namespace quarzel::co2tab {

inline constexpr double critical_celsius = 30.9782;

/// CO2 at one temperature. Pressures are in Pa and densities in kg/m3.
class Isotherm {
public:
    explicit Isotherm(double celsius);

    // Up to the critical temperature.
    double saturation_pressure() const;
    double saturated_liquid_density() const;
    double saturated_gas_density() const;

    /// Of the stable phase.
    double density_at(double pressure) const;
    properties::Co2Properties with_density(double density) const;

private:
    /// Delta and tau times the derivatives of the residual Helmholtz energy by them.
    struct Slopes {
        double by_delta = 0;
        double by_tau = 0;
    };
    Slopes residual_slopes(double delta) const;
    double pressure_at(double density) const;
    double viscosity_at(double density) const;

    double kelvin_;
    double tau_;
    double below_critical_;        // 1 - T / Tc, not negative
    std::vector<double> factors_;  // n tau^t of the regular terms
};

}  // namespace quarzel::co2tab
