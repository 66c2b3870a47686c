/*
 * Builds the row of blocks that the flow tests share, with round numbers for rocks, mesh, state
 * and fluids. The fluids are written by hand and not computed from the primary variables, so a
 * test that changes one must change the other itself if it needs both to agree.
 */
#include "flow/rig.h"

#include "flow/sources/source_terms.h"

namespace quarzel::flow {

Rig::Rig(std::size_t element_count) : fluids(element_count) {
    model.title = "A row of blocks";
    model.mesh.active_count = element_count;
    for (std::size_t n = 0; n < element_count; ++n) {
        model.rocks.push_back({.name = formatted("ROCK{I1}", n + 1),
                               .grain_density = 2500,
                               .porosity = 0.25,
                               .permeability = {5e-13, 6e-13, 7e-13},
                               .wet_conductivity = 2,
                               .specific_heat = 1000,
                               .dry_conductivity = 1});
        model.mesh.elements.push_back({.name = formatted("A{I4}", n + 1), .rock = n, .volume = 10});
        // Each element is joined to the one before it, which makes one connection fewer than
        // elements.
        if (n > 0) model.mesh.connections.push_back({n - 1, n, 1, 1.0, 3.0, 2.0});

        state.primary.push_back({1e7, 0.1, 0.02, 50});
        // Pores and permeabilities differ on purpose from those of the rock, so a result shows
        // which of the two was read.
        state.medium.porosity.push_back(0.2);
        state.medium.permeability.push_back({1e-13, 2e-13, 3e-13});
        fluid(n).pressure = 1e7;
        fluid(n).temperature = 50;
        liquid(n) = {1, 1, 1e-3, 1000, 2e5, 0, 100, 1, brine_fractions};
        fluids[n].perturbation = {0.1, 1e-8, 1e-8, 1e-6};
    }
}

// Gas and liquid saturations add up to one, 0.25 + 0.75, and the gas takes the pressure of the
// element.
void Rig::add_gas(std::size_t element) {
    gas(element) = {0.25, 0.1, 5e-5, 400, 6e5, 0, 10, 0.01, gas_fractions};
    liquid(element).saturation = 0.75;
    liquid(element).relative_permeability = 0.5;
    fluid(element).gas_pressure = fluid(element).pressure;
}

// The reference points into the list of sources, and the next call may invalidate it. Finish one
// source before adding another.
Source& Rig::add_source(std::size_t element, Source::Kind kind) {
    model.sources.push_back({.element_name = model.mesh.elements[element].name,
                             .name = "WEL 1",
                             .element = element,
                             .kind = kind,
                             .where = {"GENER", static_cast<int>(model.sources.size()) + 2}});
    return model.sources.back();
}

Conditions Rig::now() {
    // Copies the base fluid over the perturbed ones, so edits to the base reach both and
    // derivatives start at zero. Changes to perturbed fluids must come after this call.
    for (ElementFluid& element : fluids) element.perturbed.fill(element.base);
    return {model, state, fluids, moment};
}

// Sized from the model at the time of the call, so connections and sources have to be in place
// first.
FlowField Rig::empty_field() const {
    return {std::vector<ElementFlow>(fluids.size()),
            std::vector<ConnectionFlow>(model.mesh.connections.size()), idle_source_flows(model)};
}

}  // namespace quarzel::flow
