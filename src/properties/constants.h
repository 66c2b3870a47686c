// The gas constant and the molar masses that the correlations are fitted with.
#pragma once

namespace quarzel::properties {

inline constexpr double gas_constant = 8314.56;  // J/(kmol K)

/// kg/kmol.
namespace molar_mass {
inline constexpr double water = 18.016;
inline constexpr double salt = 58.448;
inline constexpr double co2 = 44.0;
}  // namespace molar_mass

/// Moles of NaCl per kg of water in a brine of this salt mass fraction.
constexpr double salt_molality(double salt_fraction) {
    return 1000 * salt_fraction / (molar_mass::salt * (1 - salt_fraction));
}

constexpr double salt_fraction_of_molality(double molality) {
    return molality * molar_mass::salt / (molality * molar_mass::salt + 1000);
}

}  // namespace quarzel::properties
