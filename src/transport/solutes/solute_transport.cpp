/*
 * Advances the dissolved components by one time step, with one linear system for each solute over
 * the blocks. assemble turns the liquid flow into rows and faces, has the shared matrix built from
 * them and gathers in known_ what the old state and the injected water contribute. run adds the
 * reaction sources, solves one component after another in values_ and writes the results to
 * step.now. It leaves known_ and the shared matrix as they are, so it can be repeated with other
 * sources after one assemble.
 */
#include "transport/solutes/solute_transport.h"

#include "chemistry/stoichiometry.h"
#include "model/units.h"
#include "transport/output/debug_prints.h"
#include "transport/solutes/liquid_flows.h"
#include "transport/solutes/sorption_and_decay.h"

namespace quarzel::transport {

// Members are built in the order of their declaration: equations_ must come before
// sorbing_matrix_, which copies its matrix, and mobile_totals_ before known_ and carried_, which
// copy its shape.
SoluteTransport::SoluteTransport(ReactiveModel model, solvers::SolverContext& solvers,
                                 Printer& run_log)
    : model_(model),
      versions_(solvers.files.versions),
      run_log_(run_log),
      equations_(model.flow.mesh, model.options.transport.time_weight),
      solver_(solvers, model.options.transport.solver, run_log),
      sorbing_matrix_(equations_.matrix()),
      sorbing_solver_(solvers, model.options.transport.solver, run_log),
      sorption_slot_(model.system.primary_count),
      mobile_totals_(model.system.primary_count, model.block_count()),
      known_(mobile_totals_),
      carried_(mobile_totals_),
      moves_gas_water_(chemistry::gases_hold_water(model.system)),
      mobile_gas_water_(model.block_count()),
      known_gas_water_(model.block_count()),
      paths_(model.block_count()),
      values_(model.block_count()) {
    const auto& sorbing = model.system.sorbing_components;
    for (std::size_t slot = 0; slot < sorbing.size(); ++slot) {
        sorption_slot_[sorbing[slot].primary] = slot;
    }
}

// The order matters: set_faces needs the diffusion paths from set_rows, and set_known_terms needs
// the step over volume that equations_.assemble works out.
void SoluteTransport::assemble(const CoupledStep& step) {
    versions_.note("MATRIXC", "assemble the transport equations of the dissolved components");
    const bool print = step.printed && model_.flow.options.reactive.print_transport_matrices;

    set_rows(step);
    set_faces(step);
    equations_.assemble(step.length());
    solver_.set_matrix(equations_.matrix());

    set_known_terms(step);
    if (print) print_transport_equations(run_log_, model_, step, known_, equations_.matrix());
    // Only now does known_ receive what the old concentrations send across the faces; the print
    // above shows it without that share.
    for (std::size_t j = 0; j < known_.rows(); ++j) {
        equations_.add_explicit_faces(mobile_totals_[j], known_[j]);
    }
    if (moves_gas_water_) equations_.add_explicit_faces(mobile_gas_water_, known_gas_water_);
}

void SoluteTransport::set_rows(const CoupledStep& step) {
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        const ElementFlow& fluid = step.now.fluid[n];
        const bool dry = model_.is_dry(fluid);
        // Assigning the whole row also sets its withdrawal back to 0, or the sinks of earlier
        // steps would add up below. A block without volume stays unsolved, so that assemble never
        // divides by it.
        equations_.rows[n] = {.storage = step.now.liquid_content(n),
                              .solved = model_.volume(n) > 0 && !dry};
        paths_[n] = diffusion_path(model_.flow.rock_of(n), step.now.porosity[n],
                                   fluid.liquid_saturation, model_.options.transport.diffusivity);
        if (dry) paths_[n].content = 0;
    }
    for_each_liquid_source(model_, step.flow, [&](const LiquidSource& source) {
        equations_.rows[source.block].withdrawal += source.produced / litres_per_cubic_metre;
    });
}

void SoluteTransport::set_faces(const CoupledStep& step) {
    const auto& connections = model_.flow.mesh.connections;
    for (std::size_t k = 0; k < connections.size(); ++k) {
        const Connection& connection = connections[k];
        const ConnectionFlow& flow = step.flow.connections[k];
        const double conductance =
            flow.diffusion_area_factor *
            diffusive_conductance(connection, paths_[connection.first], paths_[connection.second]);
        // A dry block has no concentration to weigh in: it takes all that the liquid brings.
        const bool wet = !model_.is_dry(step.now.fluid[connection.first]) &&
                         !model_.is_dry(step.now.fluid[connection.second]);
        equations_.faces[k] = weighted_face(liquid_flow(connection, flow), conductance,
                                            wet ? model_.options.transport.upstream_weight : 1);
    }
}

/// All terms but the old time level's share of what crosses the faces.
void SoluteTransport::set_known_terms(const CoupledStep& step) {
    const std::size_t components = model_.system.primary_count;
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        // A block that is dry at either end of the step gives off nothing at its old
        // concentration. What it held still enters known_, so a block that becomes wet again
        // starts from that amount.
        const double content = step.old.solute_basis[n];
        const bool dry = model_.is_dry(step.old.fluid[n]) || model_.is_dry(step.now.fluid[n]);
        const std::vector<double>& totals = step.old.blocks[n].total;
        for (std::size_t j = 0; j < components; ++j) {
            mobile_totals_[j][n] = dry ? 0 : totals[j];
            // With content 0.2, total 3 and an explicit withdrawal of 0.01, this is 0.6 - 0.03 =
            // 0.57 mol per litre of medium.
            known_[j][n] =
                content * totals[j] - equations_.explicit_withdrawal(n) * mobile_totals_[j][n];
        }
        // The waters that enter hold none: they are mixed as the initial ones are.
        const double gas_water = step.old.gas_water[n];
        mobile_gas_water_[n] = dry ? 0 : gas_water;
        known_gas_water_[n] =
            content * gas_water - equations_.explicit_withdrawal(n) * mobile_gas_water_[n];
    }
    for_each_liquid_source(model_, step.flow, [&](const LiquidSource& source) {
        const std::size_t n = source.block;
        const double volume = model_.volume(n) > 0 ? model_.volume(n) : 1;
        const double litres = litres_per_cubic_metre * volume;
        for (std::size_t j = 0; j < components; ++j) {
            // Injecting 0.5 kg/s for 100 s into 2 m3 gives 50 / 2000 = 0.025 kg of water per litre
            // of medium, times the mol in each kg.
            known_[j][n] +=
                step.length() * source.injected / litres * model_.settings[n].injected_water[j];
        }
    });
}

void SoluteTransport::run(const CoupledStep& step, const Array2d& sources) {
    const bool print = model_.flow.options.reactive.print_chemistry;
    if (print) print_before_transport(run_log_, sources, known_);

    for (std::size_t j = 0; j < model_.system.primary_count; ++j) {
        if (!model_.is_solute(j)) continue;
        // An unsolved row is that of the unit matrix, so a right-hand side of 0 gives the solution
        // 0.
        for (std::size_t n = 0; n < values_.size(); ++n) {
            values_[n] = equations_.rows[n].solved ? known_[j][n] + sources[n][j] : 0;
        }
        if (sorption_slot_[j]) {
            solve_with_sorption(step, *sorption_slot_[j], values_);
        } else {
            solver_.solve(values_, step.moment, model_.system.species[j].name);
        }
        // The next component overwrites values_, so this solution must be stored first.
        store(step, j);
    }
    if (moves_gas_water_) move_gas_water(step, sources);
    if (print) print_after_transport(run_log_, model_, step);
}

/// The H2O that the gases have moved belongs to the carbon that they gave, and moves with it.
void SoluteTransport::move_gas_water(const CoupledStep& step, const Array2d& sources) {
    // This balance has the same storage and flows as that of a component that does not sorb, so
    // the shared matrix serves here too.
    const std::size_t water = model_.system.special.water;
    for (std::size_t n = 0; n < values_.size(); ++n) {
        values_[n] = equations_.rows[n].solved ? known_gas_water_[n] + sources[n][water] : 0;
    }
    solver_.solve(values_, step.moment, model_.system.species[water].name);
    for (std::size_t n = 0; n < values_.size(); ++n) {
        const bool dry = model_.is_dry(step.now.fluid[n]);
        step.now.gas_water[n] = dry ? step.old.gas_water[n] : values_[n];
    }
}

// The sorbed amount is kept from step to step. To derive it from the old total would create or lose
// mass whenever a reaction had changed that total after the transport.
void SoluteTransport::solve_with_sorption(const CoupledStep& step, std::size_t slot,
                                          std::span<double> values) {
    versions_.note("MATRIXC_KDD", "add linear sorption and decay to the transport equations");
    const chemistry::SorbingComponent& component = model_.system.sorbing_components[slot];

    // Starts again from the shared matrix, as the copy still holds the terms of the last sorbing
    // component.
    sorbing_matrix_ = equations_.matrix();
    for (std::size_t n = 0; n < values.size(); ++n) {
        if (!equations_.rows[n].solved) continue;
        const double capacity = sorption_capacity(model_, step.now, n, slot);
        const double decay = decay_constant(component, model_.settings[n].sorption[slot],
                                            step.now.fluid[n].temperature);
        // Rows are per litre of medium, so the sorbed amount joins the storage unscaled. Decay
        // goes wholly by the new concentration. With storage 0.2, capacity 0.3 and decay times
        // step 0.1, the addition is 0.3 + 0.1 * 0.5 = 0.35; without flow, a concentration of 1
        // then becomes 0.5 / 0.55 = 0.909.
        sorbing_matrix_.diagonal(n)(0, 0) +=
            capacity + decay * step.length() * (equations_.rows[n].storage + capacity);
        values[n] += step.old.linearly_sorbed[n][slot];
    }
    sorbing_solver_.set_matrix(sorbing_matrix_);
    sorbing_solver_.solve(values, step.moment, model_.system.species[component.primary].name);

    for (std::size_t n = 0; n < values.size(); ++n) {
        // The capacity must be the one used in the matrix, or the amount kept would not fit the
        // balance just solved.
        step.now.linearly_sorbed[n][slot] =
            equations_.rows[n].solved ? sorption_capacity(model_, step.now, n, slot) * values[n]
                                      : step.old.linearly_sorbed[n][slot];
    }
}

void SoluteTransport::store(const CoupledStep& step, std::size_t primary) {
    const double weight = model_.options.transport.time_weight;
    const std::span<const double> old = mobile_totals_[primary];
    const std::span<double> carried = carried_[primary];
    for (std::size_t n = 0; n < values_.size(); ++n) {
        const bool dry = model_.is_dry(step.now.fluid[n]);
        step.now.blocks[n].total[primary] = dry ? step.old.blocks[n].total[primary] : values_[n];
        // Mixes the time levels with the same weights as the matrix and the explicit faces, so
        // that a face times these concentrations is what crossed it. With weight 0.6, new 2 and
        // old 1 it is 1.2 + 0.4 = 1.6.
        carried[n] = dry ? 0 : weight * values_[n] + (1 - weight) * old[n];
    }
}

}  // namespace quarzel::transport
