// The chemical state that one run leaves as savechem and the next reads as inchem.
#pragma once

#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "model/flow_state.h"
#include "model/fluid.h"
#include "records/run_files.h"

namespace quarzel::transport {

/// The text of savechem (WRITE_RESTART), which the caller writes together with SAVE. The time is in
/// seconds. A value that would not read back is an error.
WorkingFolder::Replacement draft_restart(RunFiles files, const chemistry::ChemicalSystem& system,
                                         FluidModule module, double time,
                                         std::span<const chemistry::BlockState> blocks);

/// Reads inchem into blocks that are already sized for the system, rebuilds their molal totals,
/// and returns the time of the file (READ_RESTART). The file and INCON are one pair: a time other
/// than that of the restart record that the flow continues from is an error. A time other than
/// the start of the run, which TIMAX may have sent back to 0, is reported on the console. The file
/// does not hold `sorbed`, `surface_potential`, `gas_amount` and `ionic_strength`: they stay as
/// they are, for the caller to rebuild.
double read_restart(RunFiles files, const chemistry::ChemicalSystem& system, FluidModule module,
                    const Progress& flow, std::span<chemistry::BlockState> blocks);

}  // namespace quarzel::transport
