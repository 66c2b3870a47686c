/*
 * Recomputes what the restart file leaves out of a block, from what it holds. `rebuild` goes from
 * the molalities to the ionic strength, then to the surface potential where the model needs one,
 * and last to the sorbed complexes. The free function works back from the exchanged cations to the
 * liquid that they were measured against.
 */
#include "transport/restart/block_rebuilder.h"

#include "chemistry/reactions/cation_exchange.h"
#include "chemistry/reactions/surface_complexation.h"
#include "chemistry/water_solver.h"
#include "records/error.h"

namespace quarzel::transport {

BlockRebuilder::BlockRebuilder(ReactiveModel model)
    : model_(model),
      activity_model_(model.system, model.options.limits.max_ionic_strength),
      water_(model.system) {}

// `water_` is one work space for all blocks, so its temperature, molalities and totals are
// replaced before the activities are updated. The block's molal totals must be set before the
// call.
void BlockRebuilder::rebuild(std::size_t index, double temperature, chemistry::BlockState& block) {
    const chemistry::ChemicalSystem& system = model_.system;
    water_.temperature = temperature;
    water_.molality = block.molality;
    water_.total = block.molal_total;
    activity_model_.set_temperature(temperature);
    activity_model_.update(water_);
    block.ionic_strength = water_.ionic_strength;

    // A block that has no sorbent or has never had a water has nothing sorbed.
    if (model_.settings[index].surface_sites == 0 || water_.ionic_strength == 0) return;
    // Under any other surface model the block's potential is used as it stands.
    if (system.surface_model == chemistry::SurfaceModel::diffuse_layer) {
        block.surface_potential = surface_potential(index);
    }
    water_.equilibria.set_temperature(system, temperature);
    water_.set_activities(system);
    chemistry::sorb_at_potential(system, block.surface_potential, water_);
    block.sorbed = water_.sorbed;
}

double BlockRebuilder::surface_potential(std::size_t index) const {
    // The run had many iterations to refine the potential; here a single solve must do as well.
    constexpr chemistry::SolverLimits strict{.max_surface_iterations = 10000,
                                             .surface_tolerance = 1e-10};
    const chemistry::BlockSetting& setting = model_.settings[index];
    const chemistry::InitialSurface surface = chemistry::equilibrate_surface(
        model_.system, strict, water_, setting.surface_sites, setting.sorbent_area);
    // A potential that has not converged would give wrong complexes from the first step on, so the
    // run stops and names the block.
    if (!surface.converged) {
        throw Error({"inchem"}, "the surface of block '" + model_.flow.mesh.elements[index].name +
                                    "' finds no equilibrium with its water");
    }
    return surface.potential;
}

std::optional<double> liquid_content_of_exchanger(const chemistry::ChemicalSystem& system,
                                                  const chemistry::BlockState& block,
                                                  double porosity) {
    const chemistry::Exchanger& exchanger = system.exchanger;
    const bool by_moles = exchanger.convention == chemistry::Exchanger::Convention::vanselow;
    double filled = 0;  // per litre of liquid
    for (std::size_t i = 0; i < exchanger.cations.size(); ++i) {
        // Two moles of a cation of charge 2 count as 2 under the Vanselow convention and as 4
        // otherwise.
        const double charge = system.species[exchanger.cations[i].primary].charge;
        filled += block.exchanged[i] * (by_moles ? 1 : charge);
    }
    // Without exchanged cations the sum stays 0, and there is nothing to divide by.
    if (filled <= 0 || porosity <= 0) return std::nullopt;
    // The capacity per litre of pore-filling liquid, times the porosity, is that per litre of
    // medium. With 0.2 per litre, a porosity of 0.3 and 0.4 filled, the liquid content is 0.3 *
    // 0.2 / 0.4 = 0.15.
    return porosity * chemistry::equivalents_per_litre(block.exchange_capacity, porosity, 1) /
           filled;
}

}  // namespace quarzel::transport
