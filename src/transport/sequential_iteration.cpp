#include "transport/sequential_iteration.h"

namespace quarzel::transport {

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

/// Without transport each block keeps the moles of its solutes, in whatever liquid the flow has
/// left it. Growing pores dilute them. A dry block keeps its totals, as the dry-out finds them.
void SequentialIteration::keep_solutes_in_place(const CoupledStep& step) const {
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        const double content = step.now.liquid_content(n);
        if (model_.is_dry(step.now.fluid[n]) || content <= 0) continue;
        const double share = step.old.solute_basis[n] / content;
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
