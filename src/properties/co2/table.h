// Pure CO2 from the table CO2TAB. Temperatures are in degrees C and pressures in Pa.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "properties/co2/correlations.h"

namespace quarzel::properties {

/// NCG: the piece of the table that holds a state. The perturbed states of an element use the cell
/// of its base state even when they lie outside it, so that no derivative spans a kink or a jump.
struct Co2Cell {
    /// A cell that the saturation line cuts keeps the triangle on the state's side.
    enum class Shape { rectangle, gas_triangle, liquid_triangle, outside_table };

    Shape shape = Shape::outside_table;
    double t_low = 0;
    double t_high = 0;
    double p_low = 0;
    double p_high = 0;
    Co2Properties cold_low;  // at t_low and p_low
    Co2Properties warm_low;
    Co2Properties warm_high;
    Co2Properties cold_high;

    Co2Properties at(double t, double p) const;
};

/// The saturation line between two of its points, carried on straight beyond them.
struct SaturationSegment {
    struct Point {
        double t = 0;
        double pressure = 0;
        Co2Properties gas;
        Co2Properties liquid;
    };

    Point cold;
    Point warm;

    /// PSCO2 and CO2SAT.
    Point at(double t) const;
};

struct Co2Table {
    std::vector<double> pressures;     // PKV, ascending
    std::vector<double> temperatures;  // TKV, ascending
    /// All temperatures of the first pressure, then of the second, and so on. A negative density
    /// marks a node on the saturation line, which holds the liquid.
    std::vector<Co2Properties> nodes;
    /// At the first temperatures of the grid; the last point is the critical one.
    std::vector<SaturationSegment::Point> saturation_line;

    const Co2Properties& node(std::size_t pressure, std::size_t temperature) const {
        return nodes[pressure * temperatures.size() + temperature];
    }

    /// A state on a grid line belongs to the cell below it.
    Co2Cell cell(double t, double p) const;

    /// Nothing from the critical temperature on.
    std::optional<SaturationSegment> saturation_segment(double t) const;
};

}  // namespace quarzel::properties
