#pragma once

namespace quarzel::properties {

inline constexpr double gas_constant = 8314.56;  // J/(kmol K)

/// kg/kmol.
namespace molar_mass {
inline constexpr double water = 18.016;
inline constexpr double salt = 58.448;
inline constexpr double co2 = 44.0;
}  // namespace molar_mass

}  // namespace quarzel::properties
