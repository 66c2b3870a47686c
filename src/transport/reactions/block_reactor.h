// The chemistry of one block in one pass: from the state of the grid to the block solver and back.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "chemistry/block_solver.h"
#include "transport/grid/block_details.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/reactions/gas_supply.h"

namespace quarzel::transport {

class BlockReactor {
public:
    /// What of `step.now` a solve starts from. A block that was dry has no molalities of any use.
    enum class FirstGuess { molalities, totals };

    BlockReactor(ReactiveModel model, const GasSupply& gases, BlockDetails& details,
                 Printer& run_log);

    /// Solves the block from the minerals and surfaces that it had at the start of the step.
    /// `delivered` is what transport alone has left in the liquid, in mol/L, and `gas_water` the
    /// H2O that the gases have brought to it (`GridState::gas_water`).
    chemistry::BlockOutcome solve(const CoupledStep& step, std::size_t block,
                                  std::span<const double> delivered, double gas_water,
                                  FirstGuess first_guess);

    const chemistry::Speciation& speciation() const { return solver_.speciation(); }
    /// The largest relative change of a primary's molality from the first guess to the solution.
    double change() const;

    /// Makes the solution the block's state in `step.now`.
    void store(const CoupledStep& step, std::size_t block);

    /// The H2O that the gases have given the liquid in the last solve, in mol/L.
    double water_from_gases() const;

    /// Adds what the gases and the surface complexes have given to a litre of liquid in the step.
    void add_gas_and_surface_release(const CoupledStep& step, std::size_t block,
                                     std::span<double> released) const;

private:
    void set_totals(const CoupledStep& step, std::size_t block, std::span<const double> delivered,
                    double gas_water);
    void guess_from_totals(const CoupledStep& step, std::size_t block);
    void set_fugacity_coefficients(const CoupledStep& step, std::size_t block);
    void store_minerals(const CoupledStep& step, std::size_t block) const;
    void store_gases(const CoupledStep& step, std::size_t block) const;

    ReactiveModel model_;
    const GasSupply& gases_;
    BlockDetails& details_;
    Printer& run_log_;
    chemistry::BlockSolver solver_;
    // Of the block in hand, per litre of liquid.
    std::vector<double> totals_;       // tt
    std::vector<double> guess_;        // cp and cs, in mol/kg
    std::vector<double> gas_amounts_;  // cmg
};

}  // namespace quarzel::transport
