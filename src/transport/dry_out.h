// A dry block is neither transported nor solved. The solutes of the water that it loses, and of the
// liquid that still flows into it, stay behind as minerals and as residue.
#pragma once

#include <span>

#include "records/version_log.h"
#include "transport/grid.h"

namespace quarzel::transport {

class DryOut {
public:
    DryOut(Problem problem, VersionLog& versions);

    /// Starts the deposit of the step afresh, with the solutes of the lost water (DRY_MAP).
    void collect_lost_water(const Step& step);
    /// Adds what a transport pass has brought; `carried` is by component and block, in mol/L.
    void collect_inflow(const Step& step, const Table& carried);

    /// Turns the deposit into minerals and residue, once at the end of the step (DRY_MIN).
    void settle(GridState& now);

private:
    Problem problem_;
    VersionLog& versions_;
    Table deposit_;  // resdry, by block and component, mol per litre of medium
    bool any_dry_ = false;
};

/// Moves as much of a deposit into the dry-out minerals as each in turn can take. Both are in mol
/// per litre of medium. H+ and H2O take no part.
void precipitate_deposit(const chemistry::ChemicalSystem& system, std::span<double> deposit,
                         std::span<double> minerals);

}  // namespace quarzel::transport
