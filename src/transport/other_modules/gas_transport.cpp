/*
 * Moves each gas through the gas phase by advection and diffusion over one step, with its partial
 * pressure in bar as the unknown. The gases are solved one after another in the same work arrays:
 * `assemble` builds the matrix of a gas, then `solve` forms the right-hand side and replaces the
 * pressures. Last of all, blocks tied to an external reservoir are set to its pressures, and the
 * moles this takes are kept by block and gas.
 */
#include "transport/other_modules/gas_transport.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"
#include "transport/output/debug_prints.h"
#include "transport/reactions/gas_supply.h"

namespace quarzel::transport {
namespace {

/// Moles in a litre of gas for each bar.
double molar_density(const ElementFlow& fluid) {
    // At 25 degrees C this is about 0.040 mol per litre and bar. It treats the gas as ideal.
    return 1 / (chemistry::gas_constant * kelvin(fluid.temperature));
}

}  // namespace

double gas_diffusivity(const chemistry::Gas& gas, const ElementFlow& fluid) {
    constexpr double collision_factor = 1.03585728603761e-24;  // k / (3 sqrt(2) pi), J/K
    constexpr double speed_factor = 21172.7258541919;          // 8 R / pi, with g/mol
    constexpr double metres_per_angstrom = 1e-10;

    const double t = kelvin(fluid.temperature);
    const double diameter = gas.molecular_diameter * metres_per_angstrom;
    // A third of the mean free path times the mean molecular speed. The result grows as T^1.5 and
    // falls as 1 / P, so doubling the pressure halves it. The pressure is in pascals here, not in
    // bar.
    return t * collision_factor / (fluid.pressure * diameter * diameter) *
           std::sqrt(t * speed_factor / gas.molecular_weight);
}

GasTransport::GasTransport(ReactiveModel model, solvers::SolverContext& solvers, Printer& run_log)
    : model_(model),
      versions_(solvers.files.versions),
      run_log_(run_log),
      equations_(model.flow.mesh, 1),
      solver_(solvers, model.options.transport.solver, run_log),
      paths_(model.block_count()),
      values_(model.block_count()),
      external_inflow_(model.options.external_gas.size(), model.system.gases.size()) {}

// With a least saturation of 0.001, a block counts as having gas while its liquid saturation is
// below 0.999.
bool GasTransport::has_gas(const ElementFlow& fluid) const {
    return fluid.liquid_saturation < 1 - model_.options.limits.min_saturation;
}

void GasTransport::run(const CoupledStep& step, Array2d& pressures) {
    // If no block has gas, the solves are skipped and the pressures stay as passed in, but the
    // reservoir still acts.
    if (std::ranges::any_of(step.now.fluid, [&](const auto& fluid) { return has_gas(fluid); })) {
        for (std::size_t g = 0; g < model_.system.gases.size(); ++g) {
            assemble(step, model_.system.gases[g]);
            solve(step, g, pressures);
        }
    }
    refill_from_reservoir(step, pressures);
}

void GasTransport::assemble(const CoupledStep& step, const chemistry::Gas& gas) {
    const chemistry::TransportOptions& options = model_.options.transport;
    // A negative diffusivity in the options asks for the one from `gas_diffusivity`; otherwise the
    // given value serves all gases and blocks.
    const bool by_theory = options.gas_diffusivity < 0;
    if (by_theory) versions_.note("GASDIFFUS", "compute the diffusivity of a gas");
    versions_.note("MATRIXG", "assemble the transport equations of the gases");

    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        const ElementFlow& fluid = step.now.fluid[n];
        // Storage is in mol per litre of medium for each bar: a gas content of 0.1 at 0.04 mol per
        // litre and bar stores 0.004. Blocks that are not solved keep their pressure.
        equations_.rows[n] = {
            .storage = step.now.gas_content(n) * molar_density(fluid),
            .solved = model_.volume(n) > 0 && step.now.porosity[n] > 0 && has_gas(fluid)};
        paths_[n] =
            diffusion_path(model_.flow.rock_of(n), step.now.porosity[n],
                           has_gas(fluid) ? 1 - fluid.liquid_saturation : 0,
                           by_theory ? gas_diffusivity(gas, fluid) : options.gas_diffusivity);
    }
    const auto& connections = model_.flow.mesh.connections;
    for (std::size_t k = 0; k < connections.size(); ++k) {
        const Connection& connection = connections[k];
        const DiffusionPath& first = paths_[connection.first];
        const DiffusionPath& second = paths_[connection.second];
        // Diffusion needs gas on both sides of a connection. Without it the conductance is zero,
        // and the face keeps its advective part alone.
        const bool open = first.content > 0 && second.content > 0;
        Face& face = equations_.faces[k];
        face = weighted_face(connection.area * step.flow.connections[k].darcy_flux[phase::gas],
                             open ? diffusive_conductance(connection, first, second) : 0,
                             options.upstream_weight);
        // The weights so far concern volumes of gas. Each side is scaled by the molar density at
        // its own temperature, so that the face carries moles for each bar. This has to happen
        // before the matrix is assembled.
        face.from_first *= molar_density(step.now.fluid[connection.first]);
        face.from_second *= molar_density(step.now.fluid[connection.second]);
    }
    equations_.assemble(step.length());
    solver_.set_matrix(equations_.matrix());
}

void GasTransport::solve(const CoupledStep& step, std::size_t gas, Array2d& pressures) {
    constexpr double least_pressure = 1e-40;  // bar

    // A solved block starts from the moles it held at the old time level, not from its latest
    // pressure, so a repeated pass begins at the same amounts.
    for (std::size_t n = 0; n < values_.size(); ++n) {
        values_[n] =
            equations_.rows[n].solved ? step.old.blocks[n].gas_amount[gas] : pressures[n][gas];
    }
    // The solver overwrites `values_` with the solution, so the right-hand side has to be printed
    // first.
    if (step.printed && model_.flow.options.reactive.print_transport_matrices) {
        print_gas_equations(run_log_, step, equations_.matrix(), values_);
    }
    solver_.solve(values_, step.moment, model_.system.gases[gas].name);
    for (std::size_t n = 0; n < values_.size(); ++n) {
        // Zero, negative and NaN results become a tiny positive pressure.
        pressures[n][gas] = values_[n] > 0 ? values_[n] : least_pressure;
    }
}

void GasTransport::refill_from_reservoir(const CoupledStep& step, Array2d& pressures) {
    for (std::size_t i = 0; i < external_inflow_.rows(); ++i) {
        const chemistry::ExternalGasBlock& external = model_.options.external_gas[i];
        const std::size_t n = external.block;
        // Gases beyond the shorter list keep their pressure, and their inflow stays at its initial
        // zero.
        const std::size_t gases = std::min(external.pressures.size(), pressures[n].size());
        for (std::size_t g = 0; g < gases; ++g) {
            // The inflow has to be found before the pressure is overwritten. It is positive where
            // the reservoir is above the block: 1.0 bar outside and 0.8 inside supply the moles of
            // 0.2 bar. It is assigned, not added, so the latest pass replaces the one before.
            external_inflow_[i][g] =
                litres_per_cubic_metre * model_.volume(n) *
                ideal_gas_amount(step.now, n, external.pressures[g] - pressures[n][g]);
            pressures[n][g] = external.pressures[g];
        }
    }
}

}  // namespace quarzel::transport
