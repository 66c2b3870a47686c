// Transport through the gas phase, for fluid modules whose flow equations do not hold the gases.
#pragma once

#include <cstddef>
#include <vector>

#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/solutes/equation_solver.h"
#include "transport/solutes/transport_equations.h"

namespace quarzel::transport {

/// The diffusivity of a gas in m2/s by kinetic theory (GASDIFFUS).
double gas_diffusivity(const chemistry::Gas& gas, const ElementFlow& fluid);

/// The unknowns are the partial pressures, and the equations are fully implicit.
class GasTransport {
public:
    GasTransport(ReactiveModel model, solvers::SolverContext& solvers, Printer& run_log);

    /// Takes the old pressures, in bar by block and gas, to the end of the step. The blocks that
    /// are connected to an external reservoir then take its pressures.
    void run(const CoupledStep& step, Array2d& pressures);

    /// qegb, by external-gas block and gas: the moles that have entered from the reservoir.
    const Array2d& external_inflow() const { return external_inflow_; }

private:
    bool has_gas(const ElementFlow& fluid) const;
    void assemble(const CoupledStep& step, const chemistry::Gas& gas);
    void solve(const CoupledStep& step, std::size_t gas, Array2d& pressures);
    void refill_from_reservoir(const CoupledStep& step, Array2d& pressures);

    ReactiveModel model_;
    VersionLog& versions_;
    Printer& run_log_;
    TransportEquations equations_;
    EquationSolver solver_;
    std::vector<DiffusionPath> paths_;  // by block
    std::vector<double> values_;        // by block
    Array2d external_inflow_;
};

}  // namespace quarzel::transport
