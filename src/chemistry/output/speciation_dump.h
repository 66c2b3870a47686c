// The file chdump.out.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "chemistry/chemical_system.h"
#include "chemistry/speciation.h"
#include "records/run_files.h"

namespace quarzel::chemistry {

/// Which water of chemical.inp a report is about.
struct WaterLabel {
    bool boundary = false;
    int type = 0;  // iwtype

    /// "initial water 2", as messages name it.
    std::string text() const {
        return std::string(boundary ? "boundary" : "initial") + " water " + std::to_string(type);
    }
};

/// Which block a report is about, and its state.
struct BlockLabel {
    std::string_view name;
    double time = 0;       // s
    double time_step = 0;  // s
    double pressure = 0;   // Pa
    double liquid_saturation = 0;
    double gas_saturation = 0;
    double porosity = 0;
    std::span<const double> mineral;       // pre, mol per litre of medium
    std::span<const double> molar_volume;  // those in force; empty for those of the system
};

/// The water of a block at the end of a run.
struct ExportedWater {
    std::size_t block = 0;  // from 0
    std::string_view name;
    double temperature = 0;               // degrees C
    std::span<const double> molality;     // conc
    std::span<const double> molal_total;  // utaq
};

/// Opens chdump.out when it is first needed, and counts the dumps against their limit. A run has
/// one. The system must outlive it.
class SpeciationDump {
public:
    SpeciationDump(const ChemicalSystem& system, RunFiles files, Printer& run_log)
        : system_(system), files_(files), run_log_(run_log) {}

    /// The whole speciation of a water or a block (CHDUMP).
    void dump(const WaterLabel& water, const Speciation& speciation, int iterations);
    void dump(const BlockLabel& block, const Speciation& speciation, int iterations);

    /// Waters in the layout of chemical.inp (WATERCHEM); the time is in seconds.
    void export_waters(double time, std::span<const ExportedWater> waters);

private:
    Printer& file();
    bool admit(std::string_view name);

    const ChemicalSystem& system_;
    RunFiles files_;
    Printer& run_log_;
    Printer* file_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace quarzel::chemistry
