// The way into the chemistry: solute.inp, chemical.inp and the database, read and put to the
// blocks.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "chemistry/output/report_files.h"
#include "chemistry/output/speciation_dump.h"
#include "chemistry/solute_options.h"
#include "chemistry/speciation.h"
#include "model/flow_field.h"
#include "model/flow_model.h"
#include "model/flow_state.h"
#include "records/run_files.h"

namespace quarzel::chemistry {

/// What the waters and zones of chemical.inp make of the blocks.
struct InitialChemistry {
    std::vector<BlockSetting> settings;                // by block
    std::vector<BlockState> states;                    // by block
    std::vector<std::vector<double>> boundary_waters;  // ub: the totals of each, by primary
    bool one_co2_zone = false;         // nwco2p is 1: gases may enter blocks without a gas phase
    int most_water_iterations = 0;     // MXITBLK
    double mean_water_iterations = 0;  // AVGITCH
    SurfaceIterations surface_iterations;
};

struct ChemistryInput {
    std::unique_ptr<const ChemicalSystem> system;  // stays in place for those that refer to it
    SoluteOptions options;
    InitialChemistry initial;
    ReportFiles reports;
    SpeciationDump dump;  // chdump.out, with the waters already in it
};

/// Reads solute.inp (READSOLU), then chemical.inp and the database (INIT), and echoes them to
/// solute.out and chemical.out. `medium` and `flow` give the start of the run by element. Every
/// vector of every block comes back sized for the system, whatever the block's zones.
ChemistryInput read_chemistry_input(RunFiles files, const FlowModel& model, const Medium& medium,
                                    std::span<const ElementFlow> flow);

}  // namespace quarzel::chemistry
