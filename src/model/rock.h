// The materials that the elements are made of.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "records/error.h"
#include "records/printer.h"

namespace quarzel {

/// A porosity is a share of the bulk volume, 0 and 1 included.
inline bool is_porosity(double value) {
    return value >= 0 && value <= 1;
}

/// Why `value` cannot stand where a porosity `name` is read.
inline std::string not_a_porosity(double value, std::string_view name = "porosity") {
    return "a " + std::string(name) + " of " + shortest_text(value) + " is not between 0 and 1";
}

/// Absolute permeability along the three directions of the mesh, m2.
using Permeability = std::array<double, 3>;

/// IRP. Any other number counts as linear.
enum class RelativePermeabilityLaw {
    linear = 1,
    power = 2,
    corey = 3,
    corey_liquid = 4,  // the gas takes what the liquid leaves
    fully_mobile = 5,
    cubic = 6,
    saturation_power = 7,
    cubic_quadratic = 8,
};

/// IPCAP. Any other number counts as linear.
enum class CapillaryLaw {
    linear = 1,
    inverse_cosh = 2,
    saturation_ratio = 3,
    exponential = 4,
    leverett = 5,
    leverett_too = 6,
    saturation_power = 7,
    none = 8,
};

/// The further IPCAP of the capillary pressure of other fluid modules, beyond those above.
enum class ExtendedCapillaryLaw { knee = 8, tabulated = 9, tangent = 10, extrapolated_power = 11 };

/// A relative-permeability or capillary-pressure function as the input gives it.
struct RockCurve {
    int type = 0;                        // IRP or IPCAP
    std::array<double, 7> parameters{};  // RP or PCPAR
    std::array<FieldPlace, 7> fields;    // where the parameters were given
    FieldPlace type_field;

    /// The parameter by its number in the manual, 1 to 7.
    double parameter(std::size_t number) const { return parameters[number - 1]; }
    const FieldPlace& field(std::size_t number) const { return fields[number - 1]; }
};

/// The fields that gave the values of a rock that a check of the whole problem may refuse.
struct RockFields {
    FieldPlace grain_density, porosity, wet_conductivity, specific_heat, dry_conductivity,
        compressibility, tortuosity;
    std::array<FieldPlace, 3> permeability;
};

/// The rock whose first values set the permeability modifiers of the elements, trailing blank
/// and all: its DROK and POR are seeds, PER(1) a scale and PER(2) a shift.
inline constexpr std::string_view seed_rock_name = "SEED ";

/// One row of block ROCKS. A rock without curves of its own holds those of block RPCAP.
struct Rock {
    std::string name;                         // MAT, five characters
    double grain_density = 0;                 // DROK, kg/m3
    double porosity = 0;                      // POR
    Permeability permeability{};              // PER
    double wet_conductivity = 0;              // KWET, W/(m K)
    double specific_heat = 0;                 // HEATCAP, J/(kg K)
    double compressibility = 0;               // COMPR, of the pores, 1/Pa
    double expansivity = 0;                   // EXPAN, of the pores, 1/K
    double dry_conductivity = 0;              // KDRY, W/(m K)
    double tortuosity = 0;                    // TORTUO; 0 selects a law in porosity and saturation
    double klinkenberg = 0;                   // BKLINK, Pa
    std::array<double, 2> radionuclide_kd{};  // Kd3 and Kd4, for the module NUCTRA
    RockCurve relative_permeability;
    RockCurve capillary_pressure;
    Location where;
    RockFields fields;
};

}  // namespace quarzel
