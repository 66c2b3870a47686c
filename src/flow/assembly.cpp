/*
 * Builds the linear system of one Newton iteration in two halves, and keeps what must last between
 * iterations and steps. The system is cleared and takes the terms of single elements first; the
 * flows between elements follow, and only then is the largest residual taken. A failure of the
 * sources ends the first half early, so the largest residual stays that of the assembly before.
 * The confining beds are created once, in the first assembly whose sources succeed, from a history
 * read beforehand.
 */
#include "flow/assembly.h"

#include <utility>

#include "flow/beds/bed_file.h"
#include "flow/output/assembly_report.h"
#include "flow/output/bed_report.h"
#include "flow/output/flux_report.h"
#include "flow/sources/reaction_sources.h"

namespace quarzel::flow {
namespace {

std::optional<DecayChain> decay_chain(const FlowModel& model, const Variant& variant,
                                      Printer& out) {
    if (!variant.radionuclides) return std::nullopt;
    if (const auto chain = DecayChain::from(model.options.fluid)) return chain;
    print_missing_half_life(out);
    throw Error(Location{"flow.inp"}, "the half-lives FE(33) and FE(41) must not be zero");
}

}  // namespace

// Members are built in the order of their declaration. The accumulation, the connections and
// beds_pending_ read variant_, so it must stay declared before them.
Assembly::Assembly(const FlowModel& model, RunFiles files)
    : files_(files),
      variant_(select_variant(model)),
      accumulation_(model.mesh.active_count, variant_,
                    decay_chain(model, variant_, files.flow_out)),
      sources_(model, files),
      connections_(model, variant_),
      beds_pending_(model.options.sources.confining_beds && variant_.heat),
      system_(model.mesh, model.options.dimensions.equations) {}

void Assembly::take_old_level(const Conditions& now) {
    // With feedback from the chemistry, the old terms have been built from the old porosity.
    if (!now.model.options.reactive.feeds_flow()) accumulation_.take_old_level(now);
    accumulation_.take_old_decay(now);
}

std::optional<ElementFailure> Assembly::add_element_terms(const Conditions& now,
                                                          const Reactions& reactions,
                                                          FlowField& field) {
    Printer& out = files_.flow_out;
    files_.versions.note(variant_.unit, variant_.description);
    print_assembly_heading(out, variant_, now);
    system_.clear();

    accumulation_.add_to(system_, now);
    print_accumulation(out, accumulation_, now);

    // An early return leaves the system without bed and connection terms. It also leaves
    // beds_pending_ alone, so beds that have not started wait for the next assembly.
    if (auto failure = sources_.add_to(system_, now, field.sources)) return failure;
    if (is_reacting(now, reactions)) {
        files_.versions.note("QLOSS_RCO2", "add the CO2 and water that the minerals release");
        add_reaction_sources(system_, now, reactions);
    }

    // The flag falls even if no beds are made for want of a heat balance, so that message is
    // printed once and not at each iteration.
    if (std::exchange(beds_pending_, false)) start_confining_beds(now);
    if (beds_) {
        beds_->add_to(system_, now);
        print_bed_exchange(out, *beds_, now);
    }
    return std::nullopt;
}

void Assembly::add_connection_terms(const Conditions& now, const Reactions& reactions,
                                    FlowField& field) {
    connections_.add_to(system_, now, field);
    if (connections_.has_used_steam()) {
        files_.versions.note("SUPST", "density and internal energy of steam");
    }
    print_flux_terms(files_.flow_out, connections_, now);

    // This waits until sources, beds and flows are all in the system, and comes before the
    // residuals are printed and measured, so that both see what it leaves.
    if (is_reacting(now, reactions)) {
        short_of_co2_ = limit_uptake_to_supply(system_, now, reactions, accumulation_);
    }
    print_residuals(files_.flow_out, system_, now);
    largest_ = largest_residual(system_, accumulation_.old_terms(),
                                now.model.options.newton.absolute_scale, largest_);
}

void Assembly::accept_step(const Conditions& now) {
    // The flag is set only when there is a shortage, as && stops before the exchange. The first
    // accepted step with one reports it; later steps stay quiet.
    if (short_of_co2_ && !std::exchange(shortage_reported_, true)) {
        print_co2_shortage(files_.console, now.model.mesh.elements[*short_of_co2_].name,
                           now.moment.step);
    }
    if (beds_) {
        print_bed_exchange(files_.flow_out, *beds_, now);
        beds_->accept_step(now);
    }
}

bool Assembly::is_reacting(const Conditions& now, const Reactions& reactions) const {
    return variant_.reaction_sources && takes_reaction_sources(now.model, reactions);
}

void Assembly::prepare_confining_beds(const FlowModel& model, const Moment& first_step) {
    if (!beds_pending_ || !model.options.dimensions.with_heat()) return;
    bed_history_ = read_bed_file(files_.folder, model.mesh.active_count);
    refuse_history_at_time_zero(bed_history_, model.mesh, first_step);
    check_bed_rock(model);
}

void Assembly::start_confining_beds(const Conditions& now) {
    files_.versions.note("QLOSS", "exchange heat with the confining beds");
    if (!now.model.options.dimensions.with_heat()) {
        print_beds_need_heat_balance(files_.flow_out);
        return;
    }
    // The history is moved out, so it serves one start only. The last converged state gives the
    // beds their starting temperatures.
    beds_.emplace(now.model, now.state, std::move(bed_history_));
    print_bed_properties(files_.flow_out, beds_->properties());
}

}  // namespace quarzel::flow
