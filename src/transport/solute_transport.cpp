/*
 * Moves the dissolved components between the blocks over one time step and writes their new totals
 * into `step.now`. `assemble` must come first: it builds the rows, the faces and the right-hand
 * side `known_` for a converged flow. `run` can then be repeated with other reaction sources,
 * because it works on a copy of `known_`. Components without sorption share one matrix, while each
 * sorbing component gets its own, derived from the same equations. The concentrations left in
 * `carried_` tell later steps what the liquid took along.
 */
#include "transport/solute_transport.h"

#include <algorithm>

#include "transport/liquid_flows.h"
#include "transport/output/debug_prints.h"
#include "transport/sorption_and_decay.h"

namespace quarzel::transport {
namespace {

// Ratio of the moles sorbed in a litre of medium to the concentration in the liquid:
// `solve_with_sorption` multiplies it by the solution to get the sorbed amount. It varies with
// porosity and saturation, so it belongs to the same state as that concentration.
double capacity_of(Problem problem, const GridState& state, std::size_t block, std::size_t slot) {
    return sorption_capacity(problem.settings[block].sorption[slot], state.porosity[block],
                             state.fluid[block].liquid_saturation);
}

}  // namespace

SoluteTransport::SoluteTransport(Problem problem, solvers::SolverContext& solvers, Printer& run_log)
    : problem_(problem),
      versions_(solvers.files.versions),
      run_log_(run_log),
      equations_(problem.model.mesh, problem.options.transport.time_weight),
      solver_(solvers, problem.options.transport.solver, run_log),
      sorbing_matrix_(equations_.matrix()),
      sorbing_solver_(solvers, problem.options.transport.solver, run_log),
      sorption_slot_(problem.system.primary_count),
      old_totals_(problem.system.primary_count, problem.block_count()),
      known_(old_totals_),
      carried_(old_totals_),
      paths_(problem.block_count()),
      values_(problem.block_count()) {
    // Entries that this loop leaves alone stay empty, which is how `run` recognises a component
    // without sorption.
    const auto& sorbing = problem.system.sorbing_components;
    for (std::size_t slot = 0; slot < sorbing.size(); ++slot) {
        sorption_slot_[sorbing[slot].primary] = slot;
    }
}

// The order counts: `set_faces` needs the diffusion paths of `set_rows`, and `set_known_terms`
// needs its `solved` flags.
void SoluteTransport::assemble(const Step& step) {
    versions_.note("MATRIXC", "assemble the transport equations of the dissolved components");
    set_rows(step);
    set_faces(step);
    equations_.assemble(step.length());
    set_known_terms(step);
    solver_.set_matrix(equations_.matrix());

    if (step.printed && problem_.model.options.reactive.print_transport_matrices) {
        print_transport_equations(run_log_, problem_, step, known_, equations_.matrix());
    }
}

void SoluteTransport::set_rows(const Step& step) {
    for (std::size_t n = 0; n < problem_.block_count(); ++n) {
        const ElementFlow& fluid = step.now.fluid[n];
        // Assigning the whole row also drops the withdrawal of the previous step, so this loop has
        // to finish before the sources below add theirs.
        equations_.rows[n] = {.storage = step.now.liquid_content(n),
                              .solved = problem_.volume(n) > 0 && !problem_.is_dry(fluid)};
        paths_[n] = diffusion_path(problem_.model.rock_of(n), step.now.porosity[n],
                                   fluid.liquid_saturation, problem_.options.transport.diffusivity);
    }
    for_each_liquid_source(problem_, step.flow, [&](const LiquidSource& source) {
        equations_.rows[source.block].withdrawal += source.produced / litres_per_cubic_metre;
    });
}

void SoluteTransport::set_faces(const Step& step) {
    const auto& connections = problem_.model.mesh.connections;
    for (std::size_t k = 0; k < connections.size(); ++k) {
        const Connection& connection = connections[k];
        // A positive flow runs from the second block to the first, a negative one from the first
        // to the second.
        const double flow = liquid_flow(connection, step.flow.connections[k]);
        const bool first_dry = problem_.is_dry(step.now.fluid[connection.first]);
        const bool second_dry = problem_.is_dry(step.now.fluid[connection.second]);
        // With the first block dry and a flow of 3, `from_second` is 3 and `from_first` is 0; with
        // a flow of -3 both are 0. Diffusion is left out on such a face.
        if (first_dry || second_dry) {
            // A dry block takes the solutes of the liquid that flows into it, and gives none back.
            equations_.faces[k] = {.from_first = first_dry ? 0 : std::max(-flow, 0.0),
                                   .from_second = second_dry ? 0 : std::max(flow, 0.0)};
            continue;
        }
        const double conductance =
            step.flow.connections[k].diffusion_area_factor *
            diffusive_conductance(connection, paths_[connection.first], paths_[connection.second]);
        equations_.faces[k] =
            weighted_face(flow, conductance, problem_.options.transport.upstream_weight);
    }
}

void SoluteTransport::set_known_terms(const Step& step) {
    const std::size_t components = problem_.system.primary_count;
    for (std::size_t n = 0; n < problem_.block_count(); ++n) {
        const double content = step.old.liquid_content(n);
        const std::vector<double>& totals = step.old.blocks[n].total;
        for (std::size_t j = 0; j < components; ++j) {
            old_totals_[j][n] = totals[j];
            // Moles in a litre of medium at the start of the step: 0.03 litres of liquid at 2 mol
            // per litre give 0.06.
            known_[j][n] = content * totals[j];
        }
    }
    for_each_liquid_source(problem_, step.flow, [&](const LiquidSource& source) {
        const std::size_t n = source.block;
        // This also keeps a block of zero volume out of the division below. Water injected into a
        // dry block is counted by the dry-out instead.
        if (!equations_.rows[n].solved) return;
        const double litres = litres_per_cubic_metre * problem_.volume(n);
        for (std::size_t j = 0; j < components; ++j) {
            known_[j][n] +=
                step.length() * source.injected / litres * problem_.settings[n].injected_water[j];
        }
    });
    // These flows link neighbouring blocks, so the old totals of all blocks must be in place
    // before the first call.
    for (std::size_t j = 0; j < components; ++j) {
        equations_.add_explicit_flows(old_totals_[j], known_[j]);
    }
}

void SoluteTransport::run(const Step& step, const Table& sources) {
    const bool print = problem_.model.options.reactive.print_chemistry;
    if (print) print_before_transport(run_log_, sources, known_);

    for (std::size_t j = 0; j < problem_.system.primary_count; ++j) {
        // A component that is not a solute keeps its total here, and its row of `carried_` is not
        // written.
        if (!problem_.is_solute(j)) continue;
        for (std::size_t n = 0; n < values_.size(); ++n) {
            // `values_` goes in as the right-hand side and comes back as the solution. An unsolved
            // block enters with 0, so neither its old content nor its reactions count.
            values_[n] = equations_.rows[n].solved ? known_[j][n] + sources[n][j] : 0;
        }
        if (sorption_slot_[j]) {
            solve_with_sorption(step, *sorption_slot_[j], values_);
        } else {
            solver_.solve(values_, step.moment, problem_.system.species[j].name);
        }
        store(step, j);
    }
    if (print) print_after_transport(run_log_, problem_, step);
}

// The sorbed amount is kept from step to step. To derive it from the old total would create or lose
// mass whenever a reaction had changed that total after the transport.
void SoluteTransport::solve_with_sorption(const Step& step, std::size_t slot,
                                          std::span<double> values) {
    versions_.note("MATRIXC_KDD", "add linear sorption and decay to the transport equations");
    const chemistry::SorbingComponent& component = problem_.system.sorbing_components[slot];

    // Start again from the plain matrix: the terms added below belong to one component and must
    // not pile up on those of the component before it.
    sorbing_matrix_ = equations_.matrix();
    for (std::size_t n = 0; n < values.size(); ++n) {
        if (!equations_.rows[n].solved) continue;
        const double capacity = capacity_of(problem_, step.now, n, slot);
        const double decay = decay_constant(component, problem_.settings[n].sorption[slot],
                                            step.now.fluid[n].temperature);
        // Both the sorbed moles and the decay are taken at the new concentration, and decay acts
        // on dissolved and sorbed moles alike. With a storage of 0.03, a capacity of 0.06 and a
        // decay of 0.001 over the step, the diagonal grows by 0.06 + 0.001 * 0.09 = 0.06009.
        sorbing_matrix_.diagonal(n)(0, 0) +=
            capacity + decay * step.length() * (equations_.rows[n].storage + capacity);
        // What was sorbed at the start is part of the mass to be shared out anew between liquid
        // and solid.
        values[n] += step.old.linearly_sorbed[n][slot];
    }
    sorbing_solver_.set_matrix(sorbing_matrix_);
    sorbing_solver_.solve(values, step.moment, problem_.system.species[component.primary].name);

    // By now `values` holds the new concentrations. An unsolved block has no usable one and keeps
    // its sorbed amount from the start of the step.
    for (std::size_t n = 0; n < values.size(); ++n) {
        step.now.linearly_sorbed[n][slot] =
            equations_.rows[n].solved ? capacity_of(problem_, step.now, n, slot) * values[n]
                                      : step.old.linearly_sorbed[n][slot];
    }
}

// Must follow the solve of the same component, since `values_` is reused for the next one.
void SoluteTransport::store(const Step& step, std::size_t primary) {
    const double weight = problem_.options.transport.time_weight;
    const std::span<const double> old = old_totals_[primary];
    const std::span<double> carried = carried_[primary];
    for (std::size_t n = 0; n < values_.size(); ++n) {
        const bool dry = problem_.is_dry(step.now.fluid[n]);
        // The solution of a dry block comes from an empty right-hand side, so its old total is
        // kept.
        step.now.blocks[n].total[primary] = dry ? old[n] : values_[n];
        // The mean concentration at which the liquid left the block during the step, weighted in
        // time. With a weight of 0.6, an old total of 2 and a new one of 3, it is 0.6 * 3 + 0.4 *
        // 2 = 2.6.
        carried[n] = dry ? 0 : weight * values_[n] + (1 - weight) * old[n];
    }
}

}  // namespace quarzel::transport
