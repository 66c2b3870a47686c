// The choices of solute.inp, decoded.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "model/flow_field.h"

namespace quarzel::chemistry {

/// The limits of the iterations that solve one block or water.
struct SolverLimits {
    int max_iterations = 0;          // ITCHMX
    double tolerance = 0;            // CHEMTOL
    int max_surface_iterations = 0;  // ITADMX
    double surface_tolerance = 0;    // ADSTOL
    double max_ionic_strength = 0;   // STRMAX, mol/kg
    double min_saturation = 0;       // SLMINCH: a block with no more liquid than this is dry
    bool numerical_rate_derivatives = false;  // IRATEDER is not 0
    bool gases_transported = false;           // ngas1 is positive
    int transported_gas_count = 0;            // ngas1 itself, which is only printed
};

struct CouplingOptions {
    enum class Scheme { iterative, partly_iterative, non_iterative, with_flow };  // ISEQIT 0 to 3
    enum class MediumChange { none, fed_to_flow, monitored, with_saturation };    // IPORPERM 0 to 3

    Scheme scheme = Scheme::non_iterative;
    int max_passes = 1;    // ITSQMX
    double tolerance = 0;  // TOLSQ
    MediumChange medium_change = MediumChange::none;
    ReactionFeedback feedback = ReactionFeedback::none;  // IRXSRC
    double courant_factor = 0;                           // COURFAC; negative leaves the gas out
    double steady_concentration_tolerance = 0;           // SSTOLC
    double steady_rate_tolerance = 0;                    // SSTOLR
};

struct TransportOptions {
    int solver = 5;              // ITRSOLV
    double time_weight = 1;      // WTIME
    double upstream_weight = 1;  // WUPC
    double diffusivity = 0;      // DIFUN, m2/s
    double gas_diffusivity = 0;  // DIFUNG, m2/s; negative computes it for each block
    double min_distance = 0;     // DISTMIN, m
};

struct OutputOptions {
    enum class SpeciationDump { none, every_block, listed_blocks };  // ISPECPR
    enum class MineralUnit { change_in_moles, change_in_volume_fraction, volume_fraction };

    int interval = 0;                   // NWFREQ, steps; 0 is no periodic output
    std::vector<std::size_t> blocks;    // IWBLK
    std::vector<std::size_t> species;   // IWCMP
    std::vector<std::size_t> minerals;  // IWMIN
    bool totals = false;                // IWCOMT: of the components, not single species
    bool per_litre = false;             // ICONFLAG: mol/L, not mol/kg of water
    MineralUnit mineral_unit = MineralUnit::change_in_moles;  // MINFLAG
    SpeciationDump speciation_dump = SpeciationDump::none;

    /// Whether output that comes once in so many intervals is due in a step.
    bool is_due(int step, long long intervals = 1) const {
        return interval != 0 && step % (intervals * interval) == 0;
    }
};

/// A block connected to an external gas reservoir, for other fluid modules.
struct ExternalGasBlock {
    std::size_t block = 0;              // iegb
    double volume = 0;                  // vegb
    std::array<double, 4> pressures{};  // pegb, bar
};

struct SoluteOptions {
    SolverLimits limits;
    CouplingOptions coupling;
    TransportOptions transport;
    OutputOptions output;
    std::vector<ExternalGasBlock> external_gas;
};

}  // namespace quarzel::chemistry
