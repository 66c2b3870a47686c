/*
 * Assembles the flows between elements into the residual and the Jacobian. add_to first refreshes
 * the state shared by all interfaces, then makes one pass in which each interface collects
 * conduction, advection of gas and liquid, and diffusion in a FluxSets. The sets hold the flows at
 * the working state and at each perturbation, and their differences become the derivatives in the
 * balances of the active elements. Along the way the working state's flows go into the FlowField,
 * and the multiphase diffusive flows into a member.
 */
#include "flow/connections/connection_terms.h"

#include <algorithm>

#include "flow/connections/heat_flow.h"
#include "flow/connections/vapour_diffusion.h"

namespace quarzel::flow {

/// What one pass over the interfaces reads, and where it records the flows.
struct ConnectionTerms::Pass {
    // Holds references and a span into the conditions and the ConnectionTerms object, so a Pass is
    // only good within the call that builds it.
    FluxRules rules;
    std::span<const ElementFluid> fluids;
    double time_factor;  // DELTFOR, s
    FlowField& field;

    const ElementFluid& fluid(const InterfaceEnd& end) const { return fluids[end.element]; }
};

namespace {

// The derivatives are stored by variable first and equation second, the block by equation first,
// hence the swapped indices.
template <std::size_t Equations>
void add_scaled(solvers::Block block, double factor, const ByVariable<Equations>& derivatives) {
    block.size = Equations;  // as it was, but now known to the compiler
    for (std::size_t j = 0; j < Equations; ++j) {
        for (std::size_t l = 0; l < Equations; ++l) block(l, j) += factor * derivatives[j][l];
    }
}

/// Adds an inflow to one element. `factor` turns it into a gain per volume in the step.
template <std::size_t Equations>
void add_inflow(LinearSystem& system, std::size_t element, double factor,
                const ByEquation<double>& flows, const ByVariable<Equations>& derivatives) {
    for (std::size_t l = 0; l < Equations; ++l) {
        // The residual loses what the Jacobian gains, so for these terms the matrix holds minus
        // the derivative of the residual. With two equations, equation 1 of element 3 is entry 7.
        system.residual[element * Equations + l] -= factor * flows[l];
    }
    add_scaled(system.jacobian.diagonal(element), factor, derivatives);
}

template <std::size_t Equations>
void add_conduction(FluxSets<Equations>& fluxes, const FluxRules& rules, const Interface& face,
                    const ElementFluid& first, const ElementFluid& second) {
    const auto flow = [&](const FluidProperties& a, const FluidProperties& b) {
        ByEquation<double> flows{};
        flows[equation::heat] = conducted_and_radiated_heat(rules, face, a, b);
        return flows;
    };
    // Without a heat equation there is no derivative to form, but the base set still has a slot
    // for heat. This branch assigns instead of adding, so conduction must come before every other
    // kind of flow.
    if constexpr (Equations > equation::heat) {
        fluxes.add(flow(first.base, second.base), first, second, flow);
    } else {
        fluxes.base = flow(first.base, second.base);  // only to be printed
    }
}

}  // namespace

// Members are initialised in the order of their declaration, and the search for active fractures
// reads interfaces_, which must therefore stay declared before has_active_fractures_. The
// conductivity factors start at 1 and keep that value when the variant has no tables. An empty
// diffusive_flows_ later tells add_diffusion that multiphase diffusion is off.
ConnectionTerms::ConnectionTerms(const FlowModel& model, const Variant& variant)
    : variant_(variant),
      interfaces_(interfaces_of(model, variant)),
      has_active_fractures_(std::any_of(interfaces_.begin(), interfaces_.end(),
                                        [](const Interface& face) {
                                            return area_law_of(face.direction_code) ==
                                                   AreaLaw::active_fracture;
                                        })),
      conductivity_factors_(model.mesh.elements.size(), 1.0),
      mobile_(model.mesh.elements.size()),
      diffusive_flows_(model.options.dimensions.diffusion ? model.mesh.connections.size() : 0) {}

// The result refers to the model, the state and this object's members, and must not outlive them.
// The conductivity factors it shows are those left by the latest add_to.
FluxRules ConnectionTerms::rules(const Conditions& now) const {
    return {now.model.options.flux, variant_, now.state.medium, conductivity_factors_,
            minimum_liquid_saturation_};
}

void ConnectionTerms::add_to(LinearSystem& system, const Conditions& now, FlowField& field) {
    if (variant_.conductivity_tables) find_conductivity_factors(now, conductivity_factors_);
    if (variant_.assembly_resets_fracture_factors) {
        for (ElementFlow& element : field.elements) element.active_fracture_factor = 1;
    }
    // Must run before the pass, since add_advection relies on these flags to skip phases.
    find_mobile_phases(now);

    const Pass pass{rules(now), now.fluids, now.time_factor(), field};
    // Turns the number of equations into a compile-time constant. Any count other than the full
    // one is handled as the component balances alone.
    if (system.equations() == equation::count) {
        add_all<equation::count>(system, pass);
    } else {
        add_all<component::count>(system, pass);
    }
}

void ConnectionTerms::find_mobile_phases(const Conditions& now) {
    const std::size_t equations = now.model.options.dimensions.equations;
    for (std::size_t n = 0; n < mobile_.size(); ++n) {
        for (const std::size_t p : {phase::gas, phase::aqueous}) {
            bool mobile = false;
            // Looks at the perturbed sets too, up to the first that is mobile. A phase that is
            // immobile in the working state but moves after a perturbation has a derivative, which
            // would be lost if the phase were skipped.
            for (std::size_t set = 0; set <= equations && !mobile; ++set) {
                mobile = parameter_set(now.fluids[n], set).phases[p].relative_permeability != 0;
            }
            mobile_[n][p] = mobile;
        }
    }
}

template <std::size_t Equations>
void ConnectionTerms::add_all(LinearSystem& system, const Pass& pass) {
    for (const Interface& face : interfaces_) {
        const ElementFluid& first = pass.fluid(face.first);
        const ElementFluid& second = pass.fluid(face.second);

        FluxSets<Equations> fluxes;
        add_conduction(fluxes, pass.rules, face, first, second);
        add_advection<phase::gas>(fluxes, pass, face);
        add_advection<phase::aqueous>(fluxes, pass, face);
        add_diffusion(fluxes, pass, face);
        // Taken after all kinds of flow have been added, so it is the sum of conducted, advected
        // and diffused heat in the working state.
        pass.field.connections[face.connection].heat = fluxes.base[equation::heat];

        add_to_balances(system, fluxes, pass, face);
    }
}

/// What the first element gains, the second loses. Only active elements have balances and
/// variables.
template <std::size_t Equations>
void ConnectionTerms::add_to_balances(LinearSystem& system, const FluxSets<Equations>& fluxes,
                                      const Pass& pass, const Interface& face) {
    // Opposite signs conserve what crosses. With a time factor of 100 and inverse volumes of 0.01
    // and 0.005 the factors are 1 and -0.5, so a flow of 2 changes the first residual by -2 and
    // the second by +1.
    const double first_factor = pass.time_factor * face.first.inverse_volume;     // FAC1
    const double second_factor = -pass.time_factor * face.second.inverse_volume;  // -FAC2
    if (face.first.active) {
        const auto by_first = fluxes.derivatives(fluxes.first_perturbed, pass.fluid(face.first));
        add_inflow(system, face.first.element, first_factor, fluxes.base, by_first);
        if (face.second.active) {
            // The row belongs to the second element, so its own factor applies, although the
            // derivative is by the first element's variables. An inactive neighbour has no row or
            // column, yet its flow still enters the active element's residual and diagonal.
            add_scaled(system.jacobian.second_by_first(face.link), second_factor, by_first);
        }
    }
    if (face.second.active) {
        const auto by_second = fluxes.derivatives(fluxes.second_perturbed, pass.fluid(face.second));
        add_inflow(system, face.second.element, second_factor, fluxes.base, by_second);
        if (face.first.active) {
            add_scaled(system.jacobian.first_by_second(face.link), first_factor, by_second);
        }
    }
}

template <std::size_t Phase, std::size_t Equations>
void ConnectionTerms::add_advection(FluxSets<Equations>& fluxes, const Pass& pass,
                                    const Interface& face) const {
    ConnectionFlow& record = pass.field.connections[face.connection];
    // Cleared before the early returns, so that a phase that does not flow leaves no values from
    // an earlier pass.
    record.mass[Phase] = record.darcy_flux[Phase] = record.pore_velocity[Phase] = 0;
    // One mobile end is enough to go on, because either may turn out to be upstream.
    if (!mobile_[face.first.element][Phase] && !mobile_[face.second.element][Phase]) return;

    const ElementFluid& first = pass.fluid(face.first);
    const ElementFluid& second = pass.fluid(face.second);
    // Set up once from the working state, then evaluated for the perturbed sets as well.
    const Advection advection(pass.rules, face, Phase, first.base, second.base);
    const PhaseFlow base = advection.flow(first.base, second.base);
    fluxes.add(base.carried, first, second,
               [&](const FluidProperties& a, const FluidProperties& b) {
                   return advection.flow(a, b).carried;
               });
    // Comes after the flux sets are filled: a perturbation may start a flow that the working state
    // lacks, and its derivative must count.
    if (!base.flows) return;

    const std::vector<double>& porosity = pass.rules.medium.porosity;
    // The pore velocity is the Darcy flux divided by the share of the volume that the phase fills.
    // Porosity 0.1 at saturation 0.5 on both sides gives 0.05 and a velocity twenty times the
    // flux. If the share is zero, both stay 0 and only the mass flow is recorded.
    const double filled_share =
        advection.weighted(porosity[face.first.element] * first.base.phases[Phase].saturation,
                           porosity[face.second.element] * second.base.phases[Phase].saturation);
    record.mass[Phase] = base.mass;
    if (filled_share != 0) {
        record.darcy_flux[Phase] = base.mobility * base.gradient;
        record.pore_velocity[Phase] = record.darcy_flux[Phase] / filled_share;
    }
    record_area_factors(pass, face, advection);
}

inline void ConnectionTerms::record_area_factors(const Pass& pass, const Interface& face,
                                                 const Advection& advection) const {
    std::vector<ElementFlow>& elements = pass.field.elements;
    // The reset has to come before the new factor is written below. It touches both elements, so a
    // flow through a later interface can put back to 1 what an earlier one recorded.
    if (has_active_fractures_ && variant_.flow_resets_fracture_factors) {
        elements[face.first.element].active_fracture_factor = 1;
        elements[face.second.element].active_fracture_factor = 1;
    }
    if (!advection.has_area_factors()) return;

    const AreaTreatment treatment =
        advection.area_treatment(pass.fluid(face.first).base, pass.fluid(face.second).base);
    ConnectionFlow& record = pass.field.connections[face.connection];
    record.advection_area_factor = treatment.advection_factor;
    record.diffusion_area_factor = treatment.diffusion_factor;
    if (treatment.fracture) {
        elements[treatment.fracture->element].active_fracture_factor = treatment.fracture->factor;
    }
}

template <std::size_t Equations>
void ConnectionTerms::add_diffusion(FluxSets<Equations>& fluxes, const Pass& pass,
                                    const Interface& face) {
    const ElementFluid& first = pass.fluid(face.first);
    const ElementFluid& second = pass.fluid(face.second);
    if (variant_.diffusion == Variant::Diffusion::multiphase && !diffusive_flows_.empty()) {
        const ByEquation<double> base = multiphase_diffusion(
            pass.rules, face, first.base, second.base, diffusive_flows_[face.connection]);
        // The perturbed sets write their parts here, which keeps the member's record at the
        // working state.
        DiffusiveFlows unrecorded;
        fluxes.add(base, first, second, [&](const FluidProperties& a, const FluidProperties& b) {
            return multiphase_diffusion(pass.rules, face, a, b, unrecorded);
        });
    } else if (variant_.diffusion == Variant::Diffusion::vapour_and_gas &&
               vapour_can_diffuse(pass.rules, face, first.base, second.base)) {
        const auto flow = [&](const FluidProperties& a, const FluidProperties& b) {
            return vapour_diffusion(pass.rules, face, a, b);
        };
        // Whether vapour can diffuse was tested on the working state only, so the perturbed sets
        // follow that decision.
        fluxes.add(flow(first.base, second.base), first, second, flow);
        // Stays true for the life of the object once set.
        has_used_steam_ = true;
    }
}

}  // namespace quarzel::flow
