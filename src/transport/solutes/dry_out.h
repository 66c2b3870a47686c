// A dry block is neither transported nor solved. The solutes of the water that it loses, and those
// that still reach it from its neighbours, stay behind as minerals and as residue.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "records/version_log.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/solutes/solute_transport.h"

namespace quarzel::transport {

class DryOut {
public:
    DryOut(ReactiveModel model, VersionLog& versions);

    /// Starts the deposit of the step afresh, with the solutes of the lost water (DRY_MAP).
    void collect_lost_water(const CoupledStep& step);
    /// Adds what the last pass of the transport has brought.
    void collect_inflow(const CoupledStep& step, const SoluteTransport& transport);

    /// Turns the deposit into minerals and residue, once at the end of the step (DRY_MIN). What the
    /// minerals take of the flow's CO2 and water joins the block's reaction sources.
    void settle(GridState& now);

private:
    /// One direction of a connection. Its rates are in m3/s.
    struct Inflow {
        std::size_t from = 0;
        std::size_t into = 0;
        double of_solutes = 0;  // with the liquid and by diffusion
        double of_liquid = 0;
    };

    bool collects(const CoupledStep& step, std::size_t block) const;
    void collect_from(const CoupledStep& step, const Array2d& carried, const Inflow& inflow);

    ReactiveModel model_;
    VersionLog& versions_;
    Array2d deposit_;  // resdry, by block and component, mol per litre of medium
    bool any_dry_ = false;
    std::vector<double>
        dissolved_;  // by mineral, mol per litre of medium; less than 0 when laid down
    std::vector<double> released_;  // by component, mol per litre of medium
};

/// Moves as much of a deposit into the dry-out minerals as each in turn can take. Both are in mol
/// per litre of medium. H+ and H2O take no part.
void precipitate_deposit(const chemistry::ChemicalSystem& system, std::span<double> deposit,
                         std::span<double> minerals);

}  // namespace quarzel::transport
