/*
 * Finds the piece of the CO2 table around a state and interpolates density, viscosity and enthalpy
 * in it. A lookup copies the four corner nodes into a cell, adjusts them where the saturation line
 * touches the cell, and then strips the sign that marks nodes on that line. The finished cell
 * needs no access to the table, so it can be evaluated again at nearby states. Saturation pressure
 * and the two saturated phases come from a segment between neighbouring points of the line.
 */
#include "properties/co2/table.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace quarzel::properties {
namespace {

/// The lower end of the interval that holds the value, or of the first or last one.
std::size_t interval_of(std::span<const double> grid, double value) {
    // The search leaves out both end nodes, so the result stays between 0 and size - 2 and its
    // upper neighbour exists. In the grid {1, 2, 3} the value 2 gives 0 and 2.5 gives 1. The grid
    // needs at least two nodes.
    return std::lower_bound(grid.begin() + 1, grid.end() - 1, value) - grid.begin() - 1;
}

/// Applies one formula to density, viscosity and enthalpy.
template <typename Formula, typename... Corners>
Co2Properties for_each_property(Formula formula, const Corners&... corners) {
    return {formula(corners.density...), formula(corners.viscosity...),
            formula(corners.enthalpy...)};
}

/// Takes the nodes on the saturation line, which hold liquid, out of a cell that holds gas.
void fit_to_saturation_line(Co2Cell& cell, const SaturationSegment& line, double t, double p) {
    const auto on_line = [](const Co2Properties& node) { return node.density < 0; };
    // The line only touches this corner and the whole cell is liquid, so the stored liquid values
    // already fit.
    if (on_line(cell.warm_low)) return;
    if (on_line(cell.cold_high)) {
        cell.cold_high = line.cold.gas;
    } else if (on_line(cell.cold_low)) {
        // The line runs from cold_low to warm_high. Below the saturation pressure the state is
        // gas, and both ends take gas values; a state exactly on the line counts as liquid.
        if (line.at(t).pressure > p) {
            cell.shape = Co2Cell::Shape::gas_triangle;
            cell.cold_low = line.cold.gas;
            cell.warm_high = line.warm.gas;
        } else {
            cell.shape = Co2Cell::Shape::liquid_triangle;
        }
    }
}

}  // namespace

Co2Properties Co2Cell::at(double t, double p) const {
    if (shape == Shape::outside_table) return co2_outside_table(t, p);
    // Both fractions may leave 0 to 1 when a perturbed state lies outside the cell; the formulas
    // then extrapolate.
    const double u = (t - t_low) / (t_high - t_low);
    const double v = (p - p_low) / (p_high - p_low);
    if (shape == Shape::rectangle) {
        const auto bilinear = [=](double a, double b, double c, double d) {
            return (1 - u) * (1 - v) * a + u * (1 - v) * b + u * v * c + (1 - u) * v * d;
        };
        return for_each_property(bilinear, cold_low, warm_low, warm_high, cold_high);
    }
    // A plane, reached from one end of the line by way of the triangle's right angle.
    const bool gas = shape == Shape::gas_triangle;
    // For gas at u = 0.6 and v = 0.2 the weights are 0.4 for cold_low, 0.4 for warm_low and 0.2
    // for warm_high.
    const double along_t = gas ? u : 1 - u;
    const double along_p = gas ? v : 1 - v;
    const auto plane = [=](double start, double corner, double end) {
        return start + along_t * (corner - start) + along_p * (end - corner);
    };
    return gas ? for_each_property(plane, cold_low, warm_low, warm_high)
               : for_each_property(plane, warm_high, cold_high, cold_low);
}

SaturationSegment::Point SaturationSegment::at(double t) const {
    const double u = (t - cold.t) / (warm.t - cold.t);
    const auto linear = [u](double a, double b) { return a + u * (b - a); };
    return {t, linear(cold.pressure, warm.pressure), for_each_property(linear, cold.gas, warm.gas),
            for_each_property(linear, cold.liquid, warm.liquid)};
}

Co2Cell Co2Table::cell(double t, double p) const {
    const bool inside = p >= pressures.front() && p <= pressures.back() &&
                        t >= temperatures.front() && t <= temperatures.back();
    // A NaN fails the comparisons too and gets the default cell, whose shape is outside_table.
    if (!inside) return {};

    const std::size_t i = interval_of(pressures, p);
    const std::size_t j = interval_of(temperatures, t);
    Co2Cell cell{.shape = Co2Cell::Shape::rectangle,
                 .t_low = temperatures[j],
                 .t_high = temperatures[j + 1],
                 .p_low = pressures[i],
                 .p_high = pressures[i + 1],
                 .cold_low = node(i, j),
                 .warm_low = node(i, j + 1),
                 .warm_high = node(i + 1, j + 1),
                 .cold_high = node(i + 1, j)};
    if (j + 1 < saturation_line.size() && t < saturation_line.back().t &&
        p < saturation_line.back().pressure) {
        fit_to_saturation_line(cell, {saturation_line[j], saturation_line[j + 1]}, t, p);
    }
    // This has to follow the fitting, which recognises the line's nodes by their negative density.
    for (Co2Properties* corner :
         {&cell.cold_low, &cell.warm_low, &cell.warm_high, &cell.cold_high}) {
        corner->density = std::abs(corner->density);
    }
    return cell;
}

std::optional<SaturationSegment> Co2Table::saturation_segment(double t) const {
    if (saturation_line.size() < 2 || t >= saturation_line.back().t) return std::nullopt;
    // Searching the grid's own temperatures gives the same column as cell() finds. Below the first
    // temperature it yields the first segment.
    const std::size_t j = interval_of(std::span(temperatures).first(saturation_line.size()), t);
    return SaturationSegment{saturation_line[j], saturation_line[j + 1]};
}

}  // namespace quarzel::properties
