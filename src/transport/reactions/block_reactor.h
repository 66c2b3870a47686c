// The chemistry of one block in one pass: from the state of the grid to the block solver and back.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "chemistry/block_solver.h"
#include "transport/grid.h"
#include "transport/reactions/gas_supply.h"

namespace quarzel::transport {

class BlockReactor {
public:
    /// `gases_without_gas_phase`: gases react in water-filled blocks too (nwco2p).
    BlockReactor(Problem problem, bool gases_without_gas_phase, const GasSupply& gases,
                 BlockDetails& details, Printer& run_log);

    /// Solves the block from the minerals and surfaces that it had at the start of the step.
    /// `delivered` is what transport alone has left in the liquid, in mol/L. Without a `warm_start`
    /// the molalities of `step.now` are of no use as a first guess.
    chemistry::BlockOutcome solve(const Step& step, std::size_t block,
                                  std::span<const double> delivered, bool warm_start);

    const chemistry::Speciation& solution() const { return solver_.speciation(); }
    /// The largest relative change of a primary's molality from the first guess to the solution.
    double change() const;

    /// Makes the solution the block's state in `step.now`.
    void store(const Step& step, std::size_t block);

    /// Adds what the gases and the surface complexes have given to a litre of liquid in the step.
    void add_gas_and_surface_release(const Step& step, std::size_t block,
                                     std::span<double> released) const;

private:
    void set_totals(const Step& step, std::size_t block, std::span<const double> delivered);
    void guess_from_totals(const Step& step, std::size_t block);
    void set_fugacity_coefficients(const Step& step, std::size_t block);
    void store_minerals(const Step& step, std::size_t block) const;
    void store_gases(const Step& step, std::size_t block) const;

    Problem problem_;
    bool gases_without_gas_phase_;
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
