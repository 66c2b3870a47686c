// Fluid properties for the closed forms. None of them comes from the program.
#pragma once

namespace quarzel::test::published {

constexpr double gravity = 9.80665;  // m/s2

/// Water at 60 C and 20 MPa, from the steam tables.
namespace warm_water {
constexpr double density = 991.75;            // kg/m3
constexpr double viscosity = 4.711e-4;        // Pa s
constexpr double compressibility = 4.23e-10;  // 1/Pa
}  // namespace warm_water

/// Water at 10 MPa, the mean from 20 to 60 C, from the steam tables.
namespace cool_water {
constexpr double density = 996.5;       // kg/m3
constexpr double specific_heat = 4155;  // J/(kg K)
}  // namespace cool_water

/// Brine of 6 % salt and CO2, in equilibrium at 60 C and 10 MPa. The brine and the partitioning are
/// an independent evaluation of their correlations; the CO2 is that of Span and Wagner.
namespace brine_and_co2 {
constexpr double brine_density = 1027.563;     // kg/m3, without CO2
constexpr double brine_viscosity = 5.2706e-4;  // Pa s
constexpr double gas_density = 289.95;         // kg/m3
constexpr double gas_viscosity = 2.38e-5;      // Pa s
constexpr double co2_in_brine = 0.032975;      // mass fraction
constexpr double water_in_gas = 0.00203;       // mass fraction
}  // namespace brine_and_co2

/// Water and CO2 at 50 C and 15 MPa, from the steam tables and Span and Wagner.
namespace water_and_co2 {
constexpr double water_density = 994.4;  // kg/m3
constexpr double gas_density = 699.75;   // kg/m3
}  // namespace water_and_co2

}  // namespace quarzel::test::published
