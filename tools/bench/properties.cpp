// What one element costs the fluid module in one Newton iteration, with all its parameter sets.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "properties/equation_of_state.h"
#include "timing.h"

namespace {

using namespace quarzel;

constexpr std::size_t element_count = 5000;

/// Every element differs from the others, and with heat in its temperature too.
FlowState varied_state(const PrimaryVariables& typical, const Dimensions& dimensions) {
    FlowState state;
    for (std::size_t n = 0; n < element_count; ++n) {
        // The factor runs from 1 to 1.04999, which takes a pressure of 1.5e7 to 1.575e7 and a
        // temperature of 50 to 52.5. The third variable is left as given, so that a case which
        // starts from 0 keeps it in every element.
        const double factor = 1 + 1e-5 * static_cast<double>(n);
        PrimaryVariables x = typical;
        x[variable::pressure] *= factor;
        x[variable::salt] *= factor;
        if (dimensions.with_heat()) x[variable::temperature] *= factor;
        state.primary.push_back(x);
        state.medium.porosity.push_back(0.2);
    }
    return state;
}

double microseconds_per_element(const PrimaryVariables& typical, const Dimensions& dimensions) {
    FlowModel model;
    model.options.dimensions = dimensions;
    model.options.newton.derivative_factor = 1e-8;
    model.rocks.push_back({.relative_permeability = {7, {0.457, 0.3, 1, 0.05}},
                           .capillary_pressure = {7, {0.457, 0, 5.1e-5, 1e7, 0.999}}});
    model.mesh.elements.resize(element_count);
    model.mesh.active_count = element_count;

    WorkingFolder data(std::filesystem::path(QUARZEL_ROOT) / "data");
    TextBuffer unread;
    VersionLog versions(unread);
    properties::EquationOfState eos(model, {data, unread, unread, versions});
    FlowState state = varied_state(typical, dimensions);
    // This supplies the fluids that the update works on, so it has to come first. It stays outside
    // the timed call, as does the construction of the equation of state.
    auto fluids = eos.initialise(state, {});
    // The increments are zero, so they do not move the state from one repeat to the next.
    std::vector<PrimaryVariables> increments(element_count);
    const double seconds = bench::seconds_per_call(3, [&] {
        // A true result means failure, and it stops the program before a time is reported.
        if (eos.update(state, increments, {}, fluids)) std::abort();
    });
    return 1e6 * seconds / element_count;
}

}  // namespace

// The third variable tells the cases apart: 10.3 for two phases, 0.01 for water with some CO2 and
// 0 for water without it.
int main() {
    bench::report("properties of a two-phase element with heat",
                  microseconds_per_element({1.5e7, 0.05, 10.3, 50}, {.equations = 4}), 3, "us");
    bench::report("properties of an isothermal aqueous element",
                  microseconds_per_element({1.5e7, 0.05, 0.01, 50}, {.equations = 3}), 1, "us");
    bench::report("  the same, ahead of the CO2",
                  microseconds_per_element({1.5e7, 0.05, 0, 50}, {.equations = 3}), 1, "us");
}
