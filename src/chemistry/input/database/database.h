// The thermodynamic database.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/input/input_file.h"

namespace quarzel::chemistry {

inline constexpr std::size_t max_complexes = 70;  // MAQX

/// The species that chemical.inp asks for.
struct Selection {
    std::vector<Name> primaries;
    std::optional<std::vector<Name>> complexes;  // none takes all that the primaries can form
    std::vector<Name> minerals;
    std::vector<Name> gases;
    std::vector<Name> surface_complexes;
};

/// A system of the selected species with their reactions, and nothing else yet (READTHERM).
ChemicalSystem read_database(Reader& in, const Selection& selection, InputLogs logs);

/// The tables of the system's reactions, with log K at 25 degrees C (ECHOTHERM).
void echo_reactions(Printer& out, const ChemicalSystem& system);

/// The complexes that the primaries could form, and those that the system has.
void echo_complex_lists(Printer& out, const std::vector<std::string_view>& possible,
                        const ChemicalSystem& system);

}  // namespace quarzel::chemistry
