/*
 * Adds sorption and first-order decay to the mass balances of a two-member chain. Rate constants
 * are set once from the options; decay is then worked out per element and step, and added to the
 * masses, optionally averaged with the decay at the start of the step.
 */
#include "flow/other_modules/radionuclides.h"

#include <cmath>
#include <cstddef>

namespace quarzel::flow {
namespace {

constexpr std::size_t parent = 2;
constexpr std::size_t daughter = 3;
constexpr double ln_2 = 0.693147;
constexpr double boundary_volume = 1e50;  // m3; so large an element keeps its composition

}  // namespace

std::optional<DecayChain> DecayChain::from(const FluidOptions& options) {
    const double parent_half_life = options.real(33);
    const double daughter_half_life = options.real(41);
    if (parent_half_life == 0 || daughter_half_life == 0) return std::nullopt;

    DecayChain chain;
    // The sign of a half-life is only a switch for averaging, so the rate uses its size.
    chain.parent_constant_ = ln_2 / std::abs(parent_half_life);
    chain.daughter_constant_ = ln_2 / std::abs(daughter_half_life);
    chain.yield_ = options.real(42) / options.real(34);
    // One negative half-life is enough to average both nuclides.
    chain.time_centred_ = parent_half_life < 0 || daughter_half_life < 0;
    return chain;
}

Decay DecayChain::decay_of(std::span<const double> mass, double volume, double step_length) const {
    Decay decay;
    if (volume >= boundary_volume) return decay;
    if (mass.size() > parent) decay.parent = parent_constant_ * step_length * mass[parent];
    if (mass.size() > daughter) {
        // Negative when production outweighs loss: a loss of 1 with a parent decay of 4 and a
        // yield of 0.5 gives -1.
        decay.daughter = daughter_constant_ * step_length * mass[daughter] - decay.parent * yield_;
    }
    return decay;
}

void DecayChain::add_decay(std::span<double> mass, Decay now, Decay at_start) const {
    if (time_centred_) {
        now = {(now.parent + at_start.parent) / 2, (now.daughter + at_start.daughter) / 2};
    }
    // Decayed mass is added, so the sum holds what is present plus what has gone.
    if (mass.size() > parent) mass[parent] += now.parent;
    if (mass.size() > daughter) mass[daughter] += now.daughter;
}

void add_sorbed_mass(std::span<double> mass, const Rock& rock, double porosity,
                     double liquid_density, std::span<const double> mass_fraction) {
    const double grain_mass = (1 - porosity) * rock.grain_density;
    for (std::size_t k = parent; k <= daughter && k < mass.size(); ++k) {
        mass[k] +=
            grain_mass * liquid_density * mass_fraction[k] * rock.radionuclide_kd[k - parent];
    }
}

}  // namespace quarzel::flow
