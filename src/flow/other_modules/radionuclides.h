// Sorption and decay in the fluid module NUCTRA, whose third component is a parent nuclide and
// whose fourth is its daughter. A list of components may end before either of them.
#pragma once

#include <optional>
#include <span>

#include "model/options.h"
#include "model/rock.h"

namespace quarzel::flow {

/// The mass that decays in a step, kg/m3. The daughter's is net of what the parent produces.
struct Decay {
    double parent = 0;    // Q3
    double daughter = 0;  // Q4
};

class DecayChain {
public:
    /// Nothing when one of the half-lives FE(33) and FE(41) is zero.
    static std::optional<DecayChain> from(const FluidOptions& options);

    /// The decay of the masses (kg/m3) in an element of the given volume.
    Decay decay_of(std::span<const double> mass, double volume, double step_length) const;
    /// Adds the decay to the masses: its mean over the step when a half-life is given negative.
    void add_decay(std::span<double> mass, Decay now, Decay at_start) const;

private:
    double parent_constant_ = 0;    // 1/s
    double daughter_constant_ = 0;  // 1/s
    double yield_ = 0;              // kg of daughter for a kg of parent
    bool time_centred_ = false;
};

/// Adds what the grains hold (kg/m3) in equilibrium with a liquid of the given composition.
void add_sorbed_mass(std::span<double> mass, const Rock& rock, double porosity,
                     double liquid_density, std::span<const double> mass_fraction);

}  // namespace quarzel::flow
