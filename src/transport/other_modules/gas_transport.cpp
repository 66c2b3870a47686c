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
    return 1 / (chemistry::gas_constant * kelvin(fluid.temperature));
}

}  // namespace

double gas_diffusivity(const chemistry::Gas& gas, const ElementFlow& fluid) {
    constexpr double collision_factor = 1.03585728603761e-24;  // k / (3 sqrt(2) pi), J/K
    constexpr double speed_factor = 21172.7258541919;          // 8 R / pi, with g/mol
    constexpr double metres_per_angstrom = 1e-10;

    const double t = kelvin(fluid.temperature);
    const double diameter = gas.molecular_diameter * metres_per_angstrom;
    return t * collision_factor / (fluid.pressure * diameter * diameter) *
           std::sqrt(t * speed_factor / gas.molecular_weight);
}

GasTransport::GasTransport(Problem problem, solvers::SolverContext& solvers, Printer& run_log)
    : problem_(problem),
      versions_(solvers.files.versions),
      run_log_(run_log),
      equations_(problem.model.mesh, 1),
      solver_(solvers, problem.options.transport.solver, run_log),
      paths_(problem.block_count()),
      values_(problem.block_count()),
      external_inflow_(problem.options.external_gas.size(), problem.system.gases.size()) {}

bool GasTransport::has_gas(const ElementFlow& fluid) const {
    return fluid.liquid_saturation < 1 - problem_.options.limits.min_saturation;
}

void GasTransport::run(const Step& step, Table& pressures) {
    if (std::ranges::any_of(step.now.fluid, [&](const auto& fluid) { return has_gas(fluid); })) {
        for (std::size_t g = 0; g < problem_.system.gases.size(); ++g) {
            assemble(step, problem_.system.gases[g]);
            solve(step, g, pressures);
        }
    }
    refill_from_reservoir(step, pressures);
}

void GasTransport::assemble(const Step& step, const chemistry::Gas& gas) {
    const chemistry::TransportOptions& options = problem_.options.transport;
    const bool by_theory = options.gas_diffusivity < 0;
    if (by_theory) versions_.note("GASDIFFUS", "compute the diffusivity of a gas");
    versions_.note("MATRIXG", "assemble the transport equations of the gases");

    for (std::size_t n = 0; n < problem_.block_count(); ++n) {
        const ElementFlow& fluid = step.now.fluid[n];
        equations_.rows[n] = {
            .storage = step.now.gas_content(n) * molar_density(fluid),
            .solved = problem_.volume(n) > 0 && step.now.porosity[n] > 0 && has_gas(fluid)};
        paths_[n] =
            diffusion_path(problem_.model.rock_of(n), step.now.porosity[n],
                           has_gas(fluid) ? 1 - fluid.liquid_saturation : 0,
                           by_theory ? gas_diffusivity(gas, fluid) : options.gas_diffusivity);
    }
    const auto& connections = problem_.model.mesh.connections;
    for (std::size_t k = 0; k < connections.size(); ++k) {
        const Connection& connection = connections[k];
        const DiffusionPath& first = paths_[connection.first];
        const DiffusionPath& second = paths_[connection.second];
        const bool open = first.content > 0 && second.content > 0;
        Face& face = equations_.faces[k];
        face = weighted_face(connection.area * step.flow.connections[k].darcy_flux[phase::gas],
                             open ? diffusive_conductance(connection, first, second) : 0,
                             options.upstream_weight);
        face.from_first *= molar_density(step.now.fluid[connection.first]);
        face.from_second *= molar_density(step.now.fluid[connection.second]);
    }
    equations_.assemble(step.length());
    solver_.set_matrix(equations_.matrix());
}

void GasTransport::solve(const Step& step, std::size_t gas, Table& pressures) {
    constexpr double least_pressure = 1e-40;  // bar

    for (std::size_t n = 0; n < values_.size(); ++n) {
        values_[n] =
            equations_.rows[n].solved ? step.old.blocks[n].gas_amount[gas] : pressures[n][gas];
    }
    if (step.printed && problem_.model.options.reactive.print_transport_matrices) {
        print_gas_equations(run_log_, step, equations_.matrix(), values_);
    }
    solver_.solve(values_, step.moment, problem_.system.gases[gas].name);
    for (std::size_t n = 0; n < values_.size(); ++n) {
        pressures[n][gas] = values_[n] > 0 ? values_[n] : least_pressure;
    }
}

void GasTransport::refill_from_reservoir(const Step& step, Table& pressures) {
    for (std::size_t i = 0; i < external_inflow_.rows(); ++i) {
        const chemistry::ExternalGasBlock& external = problem_.options.external_gas[i];
        const std::size_t n = external.block;
        const std::size_t gases = std::min(external.pressures.size(), pressures[n].size());
        for (std::size_t g = 0; g < gases; ++g) {
            external_inflow_[i][g] =
                litres_per_cubic_metre * problem_.volume(n) *
                ideal_gas_amount(step.now, n, external.pressures[g] - pressures[n][g]);
            pressures[n][g] = external.pressures[g];
        }
    }
}

}  // namespace quarzel::transport
