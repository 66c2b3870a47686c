/*
 * Keeps account of the solutes stranded in dry blocks and turns them into minerals and residue. In
 * each pass `collect_lost_water` overwrites the deposit of every dry block, and `collect_inflow`
 * may then add what neighbours and injection bring; repeated passes therefore do not add up.
 * `settle` runs once, after the last pass, and uses up that deposit. The flag `any_dry_`, set by
 * the first of these, lets the other two return early.
 */
#include "transport/solutes/dry_out.h"

#include <algorithm>
#include <optional>

#include "chemistry/stoichiometry.h"
#include "model/units.h"
#include "transport/feedback/reaction_sources.h"
#include "transport/solutes/liquid_flows.h"

namespace quarzel::transport {
namespace {

bool takes_part(const chemistry::ChemicalSystem& system, const chemistry::Term& term) {
    return term.primary != system.special.water && term.primary != system.special.hydrogen_ion;
}

/// The amount of the mineral that its scarcest component allows. A component with a negative
/// coefficient is set free by the precipitation, so it sets no limit.
double possible_amount(const chemistry::ChemicalSystem& system, const chemistry::Mineral& mineral,
                       std::span<const double> deposit) {
    // Stays empty when no component sets a limit, and the amount is then 0. With 0.004 of one
    // component at coefficient 1 and 0.006 of another at coefficient 2, the limits are 0.004 and
    // 0.003, so 0.003 can form.
    std::optional<double> amount;
    for (const chemistry::Term& term : mineral.reaction.terms) {
        if (!takes_part(system, term) || term.coefficient <= 0) continue;
        const double allowed = deposit[term.primary] / term.coefficient;
        amount = std::min(amount.value_or(allowed), allowed);
    }
    // A deposit below zero must not dissolve mineral, hence the floor at 0.
    return std::max(amount.value_or(0), 0.0);
}

}  // namespace

void precipitate_deposit(const chemistry::ChemicalSystem& system, std::span<double> deposit,
                         std::span<double> minerals) {
    // The order of the list decides who gets a shared component: each mineral sees only what the
    // earlier ones have left.
    for (const std::size_t m : system.dry_out_minerals) {
        const double amount = possible_amount(system, system.minerals[m], deposit);
        minerals[m] += amount;
        for (const chemistry::Term& term : system.minerals[m].reaction.terms) {
            // A negative coefficient raises the deposit, so a later mineral can use what this one
            // sets free.
            if (takes_part(system, term)) deposit[term.primary] -= amount * term.coefficient;
        }
    }
}

DryOut::DryOut(ReactiveModel model, VersionLog& versions)
    : model_(model),
      versions_(versions),
      deposit_(model.block_count(), model.system.primary_count),
      dissolved_(model.system.minerals.size()),
      released_(model.system.primary_count) {}

void DryOut::collect_lost_water(const CoupledStep& step) {
    versions_.note("DRY_MAP", "collect the solutes that are left in dry blocks");
    any_dry_ = false;
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        double& basis = step.now.solute_basis[n];
        // The litres of liquid per litre of medium to which the block's totals apply; the next
        // step reads them as its old basis.
        basis = step.now.liquid_content(n);
        if (!model_.is_dry(step.now.fluid[n])) continue;
        any_dry_ = true;
        // The basis of a dry block can shrink but not grow, so `lost` is never negative. From 0.03
        // to 0.01 litres, 0.02 are lost, and at 0.5 mol per litre they leave 0.01 mol. If the
        // content rises to 0.04, the basis stays at 0.03 and nothing is lost.
        basis = std::min(basis, step.old.solute_basis[n]);
        const double lost = step.old.solute_basis[n] - basis;
        for (std::size_t j = 0; j < model_.system.primary_count; ++j) {
            deposit_[n][j] =
                model_.system.is_surface_site(j) ? 0 : lost * step.old.blocks[n].total[j];
        }
    }
}

void DryOut::collect_inflow(const CoupledStep& step, const SoluteTransport& transport) {
    if (!any_dry_) return;
    const auto& connections = model_.flow.mesh.connections;
    for (std::size_t k = 0; k < connections.size(); ++k) {
        const Connection& connection = connections[k];
        const Face& face = transport.faces()[k];
        const double flow = liquid_flow(connection, step.flow.connections[k]);
        // Both directions are offered, and `collect_from` drops the one that does not lead from a
        // wet block into a dry one.
        collect_from(step, transport.carried(),
                     {connection.second, connection.first, face.from_second, std::max(flow, 0.0)});
        collect_from(step, transport.carried(),
                     {connection.first, connection.second, face.from_first, std::max(-flow, 0.0)});
    }
    for_each_liquid_source(model_, step.flow, [&](const LiquidSource& source) {
        const std::size_t n = source.block;
        if (!collects(step, n)) return;
        // Litres of injected water per litre of medium over the step.
        const double share =
            step.length() * source.injected / (litres_per_cubic_metre * model_.volume(n));
        for (std::size_t j = 0; j < model_.system.primary_count; ++j) {
            if (model_.system.is_surface_site(j)) continue;
            deposit_[n][j] += share * model_.settings[n].injected_water[j];
        }
    });
}

// The volume test protects the divisions by volume in both callers.
bool DryOut::collects(const CoupledStep& step, std::size_t block) const {
    return model_.is_dry(step.now.fluid[block]) && model_.volume(block) > 0;
}

void DryOut::collect_from(const CoupledStep& step, const Array2d& carried, const Inflow& inflow) {
    if (!collects(step, inflow.into) || model_.is_dry(step.now.fluid[inflow.from])) return;
    const std::span<double> deposit = deposit_[inflow.into];
    // Seconds per cubic metre: a rate of 1e-6 m3/s over 1e5 s into 10 m3 brings 0.01 litres per
    // litre of medium, and at 2 mol per litre 0.02 mol.
    const double share = step.length() / model_.volume(inflow.into);
    for (std::size_t j = 0; j < deposit.size(); ++j) {
        deposit[j] += share * inflow.of_solutes * carried[j][inflow.from];
    }
    // Water is added from the liquid rate, without the diffusive part, and with the giver's total
    // at the end of the step instead of the time-weighted one.
    const std::size_t water = model_.system.special.water;
    deposit[water] += share * inflow.of_liquid * step.now.blocks[inflow.from].total[water];
}

void DryOut::settle(GridState& now) {
    if (!model_.system.dry_out_minerals.empty()) {
        versions_.note("DRY_MIN", "precipitate minerals in dry blocks");
    }
    if (!any_dry_) return;
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        if (!model_.is_dry(now.fluid[n])) continue;
        chemistry::BlockState& block = now.blocks[n];
        // The amounts before precipitation, needed below to find what was laid down.
        dissolved_ = block.mineral;
        precipitate_deposit(model_.system, deposit_[n], block.mineral);
        // Whatever the minerals could not take becomes residue, on top of that of earlier steps.
        add_scaled(block.residue, 1, deposit_[n]);

        // The carbon and water of a deposit came from the liquid, which the flow holds as CO2 and
        // water: the flow gives up what the minerals took.
        add_scaled(dissolved_, -1, block.mineral);
        // `dissolved_` now holds before minus after: a mineral that grew from 0.20 to 0.23 stands
        // at -0.03. The scratch vector is shared by all blocks and has to be cleared for each.
        std::ranges::fill(released_, 0.0);
        chemistry::add_components(released_, model_.system.minerals, dissolved_, 1);
        add_deposit_sources(model_, released_, now.released_sources[n], block);
    }
}

}  // namespace quarzel::transport
