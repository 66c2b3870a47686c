// The phases, components and primary variables of the fluid, and the module that describes it.
#pragma once

#include <array>
#include <cstddef>

namespace quarzel {

namespace phase {
enum : std::size_t { gas, aqueous, solid, count };
}

namespace component {
enum : std::size_t { water, salt, co2, count };
}

/// The balance equations of an element: one for each component, in their order, then heat.
namespace equation {
enum : std::size_t { heat = component::count, count };
}

/// The primary variables of an element.
namespace variable {
enum : std::size_t {
    pressure,     // P, Pa; of the gas where there is any
    salt,         // XSM: salt mass fraction of the brine, or solid saturation + 10
    co2,          // X3: CO2 mass fraction of a single phase, or gas saturation + 10
    temperature,  // T, degrees C
    count
};
}

template <typename T>
using ByPhase = std::array<T, phase::count>;
template <typename T>
using ByComponent = std::array<T, component::count>;
template <typename T>
using ByEquation = std::array<T, equation::count>;
using PrimaryVariables = std::array<double, variable::count>;  // X, and DX and XINC

/// The values of MODNUM that some stage tells apart.
namespace module_number {
inline constexpr int water_co2 = 2;
inline constexpr int hydrogen = 5;
inline constexpr int unsatq = 9;             // saturated-unsaturated flow
inline constexpr int halvap = 12;            // water, salt and a gas
inline constexpr int simple_brine_co2 = 13;  // gives no fugacity of CO2
inline constexpr int brine_co2 = 14;         // the program's own
inline constexpr int gas_mixture = 16;
}  // namespace module_number

/// The fluid module of a run. The program always runs the default, water-NaCl-CO2; other numbers
/// and names select variants of the flow assembly, the coupling and the plot files.
struct FluidModule {
    enum class Name { brinan, halvap, nuctra, unsatq };

    int number = module_number::brine_co2;  // MODNUM
    Name name = Name::brinan;
};

}  // namespace quarzel
