// What the reports show of the reactions that a run takes from the database.
#pragma once

#include <string_view>
#include <vector>

#include "chemistry/chemical_system.h"
#include "records/printer.h"

namespace quarzel::chemistry {

/// The tables of the system's reactions, with log K at 25 degrees C (ECHOTHERM).
void echo_reactions(Printer& out, const ChemicalSystem& system);

/// The complexes that the primaries could form, and those that the system has.
void echo_complex_lists(Printer& out, const std::vector<std::string_view>& possible,
                        const ChemicalSystem& system);

}  // namespace quarzel::chemistry
