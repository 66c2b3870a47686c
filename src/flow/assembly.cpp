// MULTI and its variants: the residuals of one Newton iteration and their derivatives.
#include <cmath>
#include <utility>

#include "flow/beds/bed_file.h"
#include "flow/flow_system.h"
#include "flow/output/assembly_report.h"
#include "flow/output/bed_report.h"
#include "flow/output/flux_report.h"
#include "flow/sources/reaction_sources.h"

namespace quarzel::flow {
namespace {

void divide_capillary_pressures(FluidProperties& fluid, double divisor) {
    for (PhaseProperties& phase : fluid.phases) phase.capillary_pressure /= divisor;
}

}  // namespace

AssemblyResult FlowSystem::assemble(const Moment& moment, const Reactions& reactions) {
    const Conditions now = conditions(moment);
    Printer& out = files_.flow_out;
    files_.versions.note(variant_.unit, variant_.description);
    print_assembly_heading(out, variant_, now);
    system_.clear();

    if (moment.iteration == 1 && !repeating_) take_old_level(now);
    accumulation_.add_to(system_, now);
    print_accumulation(out, accumulation_, now);

    if (auto failure = sources_.add_to(system_, now, field_.sources)) return {failure, largest_};
    const bool reacting = variant_.reaction_sources && takes_reaction_sources(model_, reactions);
    if (reacting) {
        files_.versions.note("QLOSS_RCO2", "add the CO2 and water that the minerals release");
        add_reaction_sources(system_, now, reactions);
    }

    if (std::exchange(beds_pending_, false)) start_confining_beds();
    if (beds_) {
        beds_->add_to(system_, now);
        print_bed_exchange(out, *beds_, now);
    }

    if (auto failure = scale_capillary_pressures(moment)) return {failure, largest_};
    connections_.add_to(system_, now, field_);
    if (connections_.has_used_steam()) {
        files_.versions.note("SUPST", "density and internal energy of steam");
    }
    print_flux_terms(out, connections_, now);
    if (reacting) short_of_co2_ = limit_uptake_to_supply(system_, now, reactions, accumulation_);

    print_residuals(out, system_, now);
    largest_ = largest_residual(system_, accumulation_.old_terms(),
                                model_.options.newton.absolute_scale, largest_);
    return {std::nullopt, largest_};
}

void FlowSystem::take_old_level(const Conditions& now) {
    // With feedback from the chemistry, rebuild_old_accumulation() has set the old terms.
    if (model_.options.reactive.mode != ReactiveOptions::Mode::with_flow_feedback) {
        accumulation_.take_old_level(now);
    }
    accumulation_.take_old_decay(now);
}

void FlowSystem::start_confining_beds() {
    files_.versions.note("QLOSS", "exchange heat with the confining beds");
    if (!model_.options.dimensions.with_heat()) {
        print_beds_need_heat_balance(files_.flow_out);
        return;
    }
    beds_.emplace(model_, step_start_, read_bed_file(files_.folder, model_.mesh.active_count));
    print_bed_properties(files_.flow_out, beds_->properties());
}

/// Capillary pressures go with the inverse root of the permeability modifier. They are scaled in
/// place, so each assembly must start from freshly evaluated fluids; those of the inactive elements
/// are evaluated, and so scaled, only once.
std::optional<Failure> FlowSystem::scale_capillary_pressures(const Moment& moment) {
    const Mesh& mesh = model_.mesh;
    if (moment.iteration == 1 &&
        (mesh.modifiers_in_effect || model_.options.flux.refresh_properties)) {
        if (auto failure = update_fluid(moment)) return failure;
    }
    if (!mesh.modifiers_in_effect) return std::nullopt;

    const std::size_t count =
        std::exchange(boundaries_scaled_, true) ? mesh.active_count : fluids_.size();
    for (std::size_t n = 0; n < count; ++n) {
        if (mesh.elements[n].permeability_modifier <= 0) continue;
        const double divisor = std::sqrt(mesh.elements[n].permeability_modifier);
        divide_capillary_pressures(fluids_[n].base, divisor);
        for (FluidProperties& perturbed : fluids_[n].perturbed)
            divide_capillary_pressures(perturbed, divisor);
    }
    return std::nullopt;
}

}  // namespace quarzel::flow
