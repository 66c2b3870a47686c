/*
 * Tabulates the density, viscosity and enthalpy of CO2 over a grid of pressures and temperatures.
 * The grid comes first: the points of the saturation line are merged into both of its axes, so
 * that the line runs through nodes. An Isotherm then computes each node, pressure by pressure,
 * with the liquid on the line. The gas on the line follows in lists of its own at the end.
 */
#include "co2tab/table_writer.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "co2tab/span_wagner.h"
#include "model/units.h"
#include "records/fields.h"

namespace quarzel::co2tab {
namespace {

using properties::Co2Properties;

/// Grid values at even steps, from `first` to `last`.
struct Stretch {
    double first;
    double step;
    double last;
};

// The steps are shortest where the density bends most. Temperatures are in degrees C and pressures
// in bar; the saturation pressures come between the two lists of pressures.
constexpr std::initializer_list<Stretch> subcritical_temperatures{
    {0, 2, 8}, {9, 1.5, 15}, {16, 1, 20}, {20.5, 0.5, 25}, {25.25, 0.25, 28}, {28.5, 0.5, 30.5}};
constexpr std::initializer_list<Stretch> supercritical_temperatures{
    {31.5, 0.5, 33}, {33.75, 0.75, 48}, {49, 1, 60}, {61.5, 1.5, 69},
    {71, 2, 77},     {80, 3, 86},       {90, 4, 110}};
constexpr std::initializer_list<Stretch> low_pressures{{1, 1, 4}, {5.5, 1.5, 34}};
constexpr std::initializer_list<Stretch> high_pressures{
    {74.5, 0.75, 106}, {107, 1, 130},  {132, 2, 160},  {164, 4, 200},
    {208, 8, 280},     {295, 15, 400}, {430, 30, 640}, {700, 60, 1000}};

/// The file keeps six digits, and the properties belong to the grid as it is read back.
double as_written(double value) {
    // Width 12 with 6 decimals is the E12.6 of print_list; the two must change together.
    constexpr RealForm form{12, 6};
    std::string field;
    append_exponential(field, value, form);
    return parse_real(field, form.decimals).value_or(value);
}

void extend(std::vector<double>& grid, std::initializer_list<Stretch> stretches, double unit = 1) {
    for (const Stretch& stretch : stretches) {
        // Rounding to the nearest count keeps the last value in despite floating-point error: 5.5
        // to 34 by 1.5 gives 19 steps and so 20 values.
        const long steps = std::lround((stretch.last - stretch.first) / stretch.step);
        for (long i = 0; i <= steps; ++i) {
            grid.push_back(
                as_written(unit * (stretch.first + stretch.step * static_cast<double>(i))));
        }
    }
}

// The two line lists pair up by index: point k of the line is temperatures[k] and
// pressures[line_offset + k].
struct Grid {
    std::vector<double> temperatures;
    std::vector<double> pressures;
    std::vector<double> line_temperatures;
    std::vector<double> line_pressures;
    std::size_t line_offset = 0;  // how many pressures lie below the line's first
};

Grid make_grid() {
    Grid grid;
    extend(grid.line_temperatures, subcritical_temperatures);
    // The line ends at the critical point, whose temperature has just six digits and needs no
    // as_written.
    grid.line_temperatures.push_back(critical_celsius);
    for (const double t : grid.line_temperatures) {
        grid.line_pressures.push_back(as_written(Isotherm(t).saturation_pressure()));
    }
    grid.temperatures = grid.line_temperatures;
    extend(grid.temperatures, supercritical_temperatures);

    extend(grid.pressures, low_pressures, pascals_per_bar);
    // The low pressures are 4 + 20 values, so the offset is 24 and the 43 pressures of the line
    // take the indices 24 to 66.
    grid.line_offset = grid.pressures.size();
    grid.pressures.insert(grid.pressures.end(), grid.line_pressures.begin(),
                          grid.line_pressures.end());
    extend(grid.pressures, high_pressures, pascals_per_bar);
    return grid;
}

/// A node on the saturation line holds the liquid, and is marked by a negative density.
Co2Properties node(const Grid& grid, std::size_t pressure, std::size_t temperature) {
    const Isotherm isotherm(grid.temperatures[temperature]);
    // The test goes by index because the rounded pressure can fall on either side of the line,
    // where density_at could choose the gas. With an offset of 24, temperature 3 is on the line at
    // pressure 27.
    if (temperature < grid.line_temperatures.size() && pressure == temperature + grid.line_offset) {
        Co2Properties liquid = isotherm.with_density(isotherm.saturated_liquid_density());
        liquid.density = -liquid.density;
        return liquid;
    }
    return isotherm.with_density(isotherm.density_at(grid.pressures[pressure]));
}

void print_list(Printer& out, const std::vector<double>& values) {
    out.print("{5(1X,E12.6)}", values);
}

void print_properties(Printer& out, const std::vector<Co2Properties>& states) {
    for (const auto property :
         {&Co2Properties::density, &Co2Properties::viscosity, &Co2Properties::enthalpy}) {
        std::vector<double> values;
        values.reserve(states.size());
        for (const Co2Properties& state : states) values.push_back(state.*property);
        print_list(out, values);
    }
}

}  // namespace

void write_table(Printer& out) {
    const Grid grid = make_grid();
    out.line("CO2 after Span and Wagner (1996) and Fenghour, Wakeham and Vesovic (1998)");
    out.print("{2I5}", grid.pressures.size(), grid.temperatures.size());
    print_list(out, grid.pressures);
    print_list(out, grid.temperatures);
    // Each isobar prints its densities at all temperatures, then its viscosities, then its
    // enthalpies.
    for (std::size_t i = 0; i < grid.pressures.size(); ++i) {
        std::vector<Co2Properties> isobar(grid.temperatures.size());
        for (std::size_t j = 0; j < isobar.size(); ++j) isobar[j] = node(grid, i, j);
        print_properties(out, isobar);
    }

    // The nodes on the line hold the liquid, so the gas is computed here, in the order of
    // line_temperatures.
    std::vector<Co2Properties> saturated_gas;
    for (const double t : grid.line_temperatures) {
        const Isotherm isotherm(t);
        saturated_gas.push_back(isotherm.with_density(isotherm.saturated_gas_density()));
    }
    out.print("{3I5}", grid.line_offset, saturated_gas.size(), 0);
    print_list(out, grid.line_temperatures);
    print_list(out, grid.line_pressures);
    print_properties(out, saturated_gas);
}

}  // namespace quarzel::co2tab
