// Pure water and steam after the 1967 IFC Formulation for Industrial Use. Temperatures are in
// degrees C and pressures in Pa.
#pragma once

#include <array>
#include <optional>

namespace quarzel::properties {

struct WaterState {
    double density;          // kg/m3
    double internal_energy;  // J/kg

    double enthalpy(double p) const { return p / density + internal_energy; }
};

/// SAT: nothing outside 1 to 500 degrees C.
std::optional<double> saturation_pressure(double t);

/// SUPST: superheated vapour.
WaterState steam(double t, double p);

/// SIGMA, in N/m.
double surface_tension(double t);

/// COWAT: liquid water at one temperature. Most of the work is done once, by the constructor.
class LiquidWater {
public:
    explicit LiquidWater(double t);

    /// Whether the formulation has a liquid at this pressure, and so at every higher one.
    bool exists_at(double p) const;
    WaterState at(double p) const;

private:
    /// The factors that a sum of the formulation gives to its functions of pressure.
    struct Factors {
        double linear;
        double cubic_polynomial;
        double inverse_cube;
        double cubic;
        double quartic;
    };

    double y_;
    double radicand_;  // of Z, at zero pressure
    double ideal_enthalpy_;
    double z_factor_;  // in the enthalpy's term with the root Z
    double z_offset_;
    Factors volume_;
    Factors enthalpy_;
};

/// VISH2O: the viscosity of water or steam at one temperature, after the 1977 ASME equation.
class WaterViscosity {
public:
    explicit WaterViscosity(double t);

    /// Pa s, from the density in kg/m3.
    double at(double density) const;

private:
    double dilute_;
    std::array<double, 5> coefficients_{};  // of the powers of the reduced density less 1
};

}  // namespace quarzel::properties
