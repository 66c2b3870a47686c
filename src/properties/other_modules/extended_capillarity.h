// The wider family of capillary pressures, which the water-NaCl-CO2 module does not select.
// Pressures are in Pa and temperatures in degrees C.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "model/rock.h"
#include "records/printer.h"

namespace quarzel::properties {

/// INTP1: straight lines between points of ascending x, carried on beyond both ends.
struct PiecewiseLine {
    std::vector<double> x;
    std::vector<double> y;

    /// There must be a point.
    double at(double where) const;
};

/// PCAPI: as the usual laws, but type 7 has no gamma and type 8 is a curve with a knee.
double older_capillary_pressure(const RockCurve& curve, double liquid_saturation, double t);

/// PCAP_KVP for one rock: types 1 to 7 are the usual ones, and 8 to 11 are new.
class ExtendedCapillarity {
public:
    /// Type 9 needs the table of pressure against saturation; without one it is an Error.
    explicit ExtendedCapillarity(const Rock& rock, PiecewiseLine table = {});

    double at(double liquid_saturation, double t, double scale) const;

    /// The cubics that round the knee of type 8. `rock_index` counts from 0.
    void print_cubics(Printer& out, std::size_t rock_index) const;

private:
    using Cubic = std::array<double, 4>;  // from the constant term up

    void fit_cubics();
    void fit_tangent();
    double rounded_knee(double liquid, double scale) const;
    double with_tangent(double liquid) const;

    RockCurve curve_;
    double residual_liquid_;  // of the relative permeability
    PiecewiseLine table_;
    Cubic saturation_cubic_{};
    Cubic pressure_cubic_{};
    double knee_suction_ = 0;
    double knee_slope_ = 0;
};

}  // namespace quarzel::properties
