// The chemical state that one run leaves as savechem and the next reads as inchem.
#pragma once

#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "model/fluid.h"
#include "records/run_files.h"

namespace quarzel::transport {

/// Replaces savechem, whole or not at all (WRITE_RESTART). The time is in seconds. A value that
/// would not read back is an error, and leaves the earlier file as it was.
void write_restart(RunFiles files, const chemistry::ChemicalSystem& system, FluidModule module,
                   double time, std::span<const chemistry::BlockState> blocks);

/// Reads inchem into blocks that are already sized for the system, rebuilds their molal totals,
/// and returns the time of the file (READ_RESTART). A time other than `start_time` is reported on
/// the console. The file does not hold `sorbed`, `surface_potential`, `gas_amount` and
/// `ionic_strength`: they stay as they are, for the caller to rebuild.
double read_restart(RunFiles files, const chemistry::ChemicalSystem& system, FluidModule module,
                    double start_time, std::span<chemistry::BlockState> blocks);

}  // namespace quarzel::transport
