// The way into the chemistry: solute.inp, chemical.inp and the database, read and put to the
// blocks.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "model/flow_field.h"
#include "model/flow_model.h"
#include "records/run_files.h"

namespace quarzel::chemistry {

class SpeciationDump;

/// The reports of the chemistry. They stay open for as long as the working folder lives.
struct ChemistryReports {
    Printer& run_log;  // runlog.out
    Printer& iterations;
    Printer& aqueous_plot;
    Printer& solid_plot;
    Printer& gas_plot;
    Printer& time_series;
    // Null where KREACT(8) does not ask for the file.
    Printer* saturation_indices = nullptr;  // min_SI.out
    Printer* kinetic_rates = nullptr;       // rctn_rate.out
    Printer* reactive_areas = nullptr;      // rct_sfarea.out
};

/// The iteration counts of a number of solves.
struct IterationCounts {
    int solves = 0;
    int largest = 0;
    double sum = 0;

    void add(int iterations) {
        ++solves;
        largest = std::max(largest, iterations);
        sum += iterations;
    }
    double mean() const { return solves > 0 ? sum / solves : 0; }
};

/// What the waters and zones of chemical.inp make of the blocks.
struct InitialChemistry {
    std::vector<BlockSetting> settings;                // by block
    std::vector<BlockState> states;                    // by block
    std::vector<std::vector<double>> boundary_waters;  // ub: the totals of each, by primary
    bool one_co2_zone = false;           // nwco2p is 1: gases may enter blocks without a gas phase
    IterationCounts water_iterations;    // MXITBLK, AVGITCH
    IterationCounts surface_iterations;  // MAXITAD, AVGITAD
};

struct ChemistryInput {
    ChemicalSystem system;
    SoluteOptions options;
    InitialChemistry initial;
    ChemistryReports reports;
    std::shared_ptr<SpeciationDump> dump;  // chdump.out, with the waters already in it
};

/// Reads solute.inp (READSOLU), then chemical.inp and the database (INIT), and echoes them to
/// solute.out and chemical.out. `porosity` and `flow` give the start of the run by element. Every
/// vector of every block comes back sized for the system, whatever the block's zones.
ChemistryInput read_chemistry_input(RunFiles files, const FlowModel& model,
                                    std::span<const double> porosity,
                                    std::span<const ElementFlow> flow);

}  // namespace quarzel::chemistry
