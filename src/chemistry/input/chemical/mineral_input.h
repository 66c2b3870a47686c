// The minerals of chemical.inp, with their rate laws and solid solutions.
#pragma once

#include <cstddef>
#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/input/chemical/chemical_records.h"

namespace quarzel::chemistry {

/// Reads the list to its end. Those at equilibrium come first.
std::vector<MineralRecords> read_minerals(InputFile& file);

/// The members of each solid solution, in the order in which the solutions first appear.
std::vector<std::vector<std::size_t>> group_solid_solutions(
    const std::vector<MineralRecords>& minerals, InputLogs logs);

/// Gives the minerals of the system, which the database has filled, their kinetics, thresholds and
/// dry-out order.
void add_mineral_behaviour(const std::vector<MineralRecords>& minerals, Printer& echo,
                           ChemicalSystem& system);

}  // namespace quarzel::chemistry
