// The thermodynamic database.
#pragma once

#include <cstddef>
#include <optional>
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
    // The first value of the record that heads the gases. Where the heading is missing, the first
    // gas stands in its place, so a gas of the database by this name is refused.
    Name gas_heading;
};

/// A system of the selected species with their reactions, and nothing else yet (READTHERM).
ChemicalSystem read_database(Reader& in, const Selection& selection, InputLogs logs);

}  // namespace quarzel::chemistry
