#include "transport/sequential_iteration.h"

#include <algorithm>

#include "transport/solutes/liquid_flows.h"

namespace quarzel::transport {
namespace {

/// Litres of the liquid of a block that hold this many kg of its brine.
double litres_of(double brine, const ElementFlow& fluid) {
    const double per_litre = water_per_litre(fluid);
    return per_litre > 0 ? brine / per_litre : 0;
}

}  // namespace

SequentialIteration::SequentialIteration(ReactiveModel model,
                                         const chemistry::InitialChemistry& initial,
                                         solvers::SolverContext& solvers,
                                         chemistry::SolverReports reports, BlockDetails& details)
    : model_(model),
      gases_(model, solvers, reports.run_log),
      transport_(model, solvers, reports.run_log),
      dry_out_(model, reports.files.versions),
      chemistry_(model, BlockReactor(model, gases_, details, reports.run_log), reports, details),
      statistics_{.solves = 1,
                  .iterations = initial.mean_water_iterations,
                  .most_iterations = initial.most_water_iterations,
                  .surface = initial.surface_iterations} {}

void SequentialIteration::begin(const CoupledStep& step) {
    if (repeating_) {
        chemistry_.begin_repeat(step);
    } else {
        statistics_ = {};
        chemistry_.begin_step(step);
    }
    gases_.prepare(step);
}

bool SequentialIteration::iterate(const CoupledStep& step) {
    transport_.assemble(step);
    // With ITRSOLV 0 a step starts with the chemistry, and as a rule ends there.
    bool with_transport = repeating_ || model_.options.transport.solver != 0;
    while (true) {
        if (with_transport) {
            ++statistics_.transport_passes;
            transport_.run(step, chemistry_.sources());
            gases_.fill_reservoirs(step);
        } else {
            keep_solutes_in_place(step);
        }
        dry_out_.collect_lost_water(step);
        if (with_transport) dry_out_.collect_inflow(step, transport_);

        if (has_converged(chemistry_.run(step, statistics_))) return true;
        if (model_.options.coupling.scheme == chemistry::CouplingOptions::Scheme::with_flow) {
            repeating_ = true;
            return false;
        }
        with_transport = true;
    }
}

/// Without transport the liquid that the flow carries out of a block, net of what it brings in,
/// takes the block's solutes at the block's concentration, weighted in time as the transport weighs
/// it. Every other change of the liquid keeps the moles: growing pores dilute them, and water that
/// the gas takes concentrates them. A dry block keeps its totals, as the dry-out finds them.
void SequentialIteration::keep_solutes_in_place(const CoupledStep& step) const {
    const double weight = model_.options.transport.time_weight;
    const std::vector<double> outflow = net_brine_outflow(model_, step.flow);
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        const double content = step.now.liquid_content(n);
        if (model_.is_dry(step.now.fluid[n]) || content <= 0) continue;
        // Kg of brine in a litre of medium, over the step, and the litres of liquid that hold it at
        // the start and at the end.
        const double litres = litres_per_cubic_metre * model_.volume(n);
        const double brine = litres > 0 ? step.length() * outflow[n] / litres : 0;
        const double carried_old = litres_of(brine, step.old.fluid[n]);
        double carried_now = litres_of(brine, step.now.fluid[n]);
        // More liquid in than the block holds at the end: what came in has gone another way.
        if (content + weight * carried_now <= 0) carried_now = 0;
        const double held = std::max(step.old.solute_basis[n] - (1 - weight) * carried_old, 0.0);
        const double share = held / (content + weight * carried_now);
        const std::vector<double>& earlier = step.old.blocks[n].total;
        std::vector<double>& totals = step.now.blocks[n].total;
        for (std::size_t j = 0; j < totals.size(); ++j) {
            if (model_.is_solute(j)) totals[j] = share * earlier[j];
        }
        step.now.gas_water[n] = share * step.old.gas_water[n];
    }
}

bool SequentialIteration::has_converged(double change) const {
    const chemistry::ChemicalSystem& system = model_.system;
    const chemistry::CouplingOptions& options = model_.options.coupling;
    const bool has_solids = !system.minerals.empty() || !system.surface_complexes.empty() ||
                            !system.exchanger.cations.empty();
    const int passes = statistics_.transport_passes;
    return !has_solids || options.max_passes == 1 || (passes > 1 && passes >= options.max_passes) ||
           change <= options.tolerance;
}

void SequentialIteration::finish(const CoupledStep& step, MassBalance& balance) {
    repeating_ = false;
    dry_out_.settle(step.now);
    if (balance.initial().empty()) balance.start(step.old, gases_.amounts());
    if (statistics_.transport_passes > 0) balance.add_liquid_sources(step, transport_.carried());
    if (gases_.transport()) balance.add_external_gas(gases_.transport()->external_inflow());
}

}  // namespace quarzel::transport
