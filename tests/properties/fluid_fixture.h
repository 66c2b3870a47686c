// A fluid module with a few elements, on the shipped CO2 table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "properties/co2/table_file.h"
#include "properties/equation_of_state.h"
#include "support/scratch.h"

namespace quarzel::test {

inline properties::Co2Table shipped_co2_table() {
    Reader in("CO2TAB", project_text("data/CO2TAB"));
    return properties::read_co2_table(in);
}

/// Change the model, then `start`. The elements are named "A   1", "A   2" and so on.
class FluidRig {
public:
    static constexpr double porosity = 0.2;

    FluidRig() {
        scratch.write("CO2TAB", project_text("data/CO2TAB"));
        model.options.newton.derivative_factor = 1e-8;
        model.rocks.push_back({.relative_permeability = {3, {0.25, 0.04}},
                               .capillary_pressure = {1, {2e4, 0.25, 1}}});
    }

    void start(const std::vector<PrimaryVariables>& initial, std::size_t inactive = 0) {
        for (std::size_t n = 1; n <= initial.size(); ++n) {
            model.mesh.elements.push_back({.name = formatted("A{I4}", n)});
        }
        model.mesh.active_count = initial.size() - inactive;
        state.primary = initial;
        state.medium.porosity.assign(initial.size(), porosity);
        increments.assign(initial.size(), {});
        fluids = eos.emplace(model, scratch.files()).initialise(state, {});
    }

    /// One iteration that takes the first element to these variables.
    std::optional<ElementFailure> move_to(const PrimaryVariables& x) {
        for (std::size_t k = 0; k < x.size(); ++k) increments[0][k] = x[k] - state.primary[0][k];
        return eos->update(state, increments, {.step = 7, .iteration = 2}, fluids);
    }

    /// Of the first element, as the step would leave them.
    PrimaryVariables variables() const {
        PrimaryVariables x = state.primary[0];
        for (std::size_t k = 0; k < x.size(); ++k) x[k] += increments[0][k];
        return x;
    }

    const properties::PhaseProperties& gas() const { return fluids[0].base.phases[phase::gas]; }
    const properties::PhaseProperties& liquid() const {
        return fluids[0].base.phases[phase::aqueous];
    }
    const properties::PhaseProperties& solid() const { return fluids[0].base.phases[phase::solid]; }
    const std::string& printed() const { return scratch.flow_out.text(); }

    Scratch scratch;
    FlowModel model;
    FlowState state;
    std::vector<PrimaryVariables> increments;
    std::optional<properties::EquationOfState> eos;
    std::vector<properties::ElementFluid> fluids;
};

}  // namespace quarzel::test
