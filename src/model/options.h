// The choices of flow.inp, with the option digits decoded. The defaults are those of blank fields.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/fluid.h"
#include "records/error.h"

namespace quarzel {

/// Block MULTI. There are always three components (NK) and three phases (NPH).
struct Dimensions {
    std::size_t equations = equation::count;       // NEQ: 3 leaves out the heat balance
    bool diffusion = false;                        // NB is 8
    std::size_t initial_values = variable::count;  // NINCOMP + 1, in a record of primary variables

    bool with_heat() const { return equations == equation::count; }
    /// NB: the secondary parameters of a phase, without its mass fractions.
    std::size_t phase_parameters() const { return diffusion ? 8 : 6; }
};

/// The largest number that fits the fields MCYC and MCYPR stands for no limit.
inline constexpr int unlimited_count = 9999;

/// When the run ends and how long its steps are. Times are in seconds.
struct TimeOptions {
    std::optional<double> end;             // TIMAX
    double first_step = 0;                 // DELTEN
    std::optional<double> longest_step;    // DELTMX
    std::vector<double> prescribed_steps;  // DTLIST, 8 NDTREC of them; a zero prescribes nothing
    double reduction_factor = 4;           // REDLT
    int doubling_iterations = 0;           // MOP(16): a step that took no more is doubled
    int max_steps = 0;                     // MCYC, or unlimited_count
    int max_wall_seconds = 0;              // MSEC; 0 is no limit
    std::vector<double> print_times;       // PRTIME, in any order
    double longest_step_after_print = 0;   // DTAFTPR; no limit unless positive
};

struct NewtonOptions {
    int max_iterations = 8;               // NOITE
    double relative_tolerance = 1e-5;     // RE1
    double absolute_scale = 1;            // RE2: smaller accumulation terms count as this
    double weight = 1;                    // WNR, of each increment
    double derivative_factor = 0;         // DFAC; the run replaces 0 by the machine's default
    double time_weight = 1;               // FOR
    bool force_second_iteration = false;  // KREACT(4) is not 1
};

/// How the terms of a connection are formed.
struct FluxOptions {
    /// MOP(11) even, odd.
    enum class MobilityWeighting { upstream, averaged };
    /// MOP(11) below 2, any other, 4.
    enum class PermeabilityWeighting { upstream, harmonic, with_mobility };
    /// MOP(18) 0, any other.
    enum class InterfaceDensity { upstream, averaged };
    /// MOP(10) 0, any other.
    enum class ConductivityLaw { square_root, linear };
    /// MOP(8) any other, 1, 2.
    enum class FractureArea { by_code, rock_constant, scaled_by_rock };
    /// MOP(24) 0, 1, any other.
    enum class DiffusionWeighting { coupled, by_phase, none };

    double gravity = 0;          // GF, m/s2
    double upstream_weight = 1;  // WUP
    MobilityWeighting mobility_weighting = MobilityWeighting::upstream;
    PermeabilityWeighting permeability_weighting = PermeabilityWeighting::upstream;
    InterfaceDensity interface_density = InterfaceDensity::upstream;
    ConductivityLaw conductivity_law = ConductivityLaw::square_root;
    FractureArea fracture_area = FractureArea::by_code;
    DiffusionWeighting diffusion_weighting = DiffusionWeighting::coupled;
    ByPhase<ByComponent<double>> diffusivity{};  // DIFFCO, m2/s
    double gas_diffusivity = 0;                  // DIFF0, m2/s at 1 bar and 0 degrees C
    double diffusivity_exponent = 0;             // TEXP, of the temperature
    double vapour_enhancement = 0;               // BE
    bool vapour_air_diffusion = false;           // KREACT(5) is 2
    bool refresh_properties = false;  // KREACT(5) is 0 and KREACT(6) is 1: at each step's start
};

struct SourceOptions {
    enum class ProducedFluid { by_mobility, as_in_element, nothing };  // MOP(9) 0, 1, other
    enum class Interpolation { linear, step_average, step_integral };  // MOP(12) 0, 1, 2

    ProducedFluid produced_fluid = ProducedFluid::by_mobility;
    Interpolation interpolation = Interpolation::linear;
    bool confining_beds = false;  // MOP(15) is not 0
};

/// Block SELEC.
struct FluidOptions {
    enum class SaltClogging { none, power_law, series_fractures, series_tubes };  // IE(11)
    enum class BrineEnthalpy { ostrel, pallendor, brunnet };                      // IE(15)

    SaltClogging salt_clogging = SaltClogging::none;
    bool evaporation_model = false;            // IE(12) is positive
    bool evaporation_into_absent_gas = false;  // IE(12) is not 0
    bool density_depends_on_co2 = true;        // IE(13) is 0
    bool properties_depend_on_salt = true;     // IE(14) is below 1
    bool salt_lowers_vapour_pressure = true;   // IE(14) is 0
    BrineEnthalpy brine_enthalpy = BrineEnthalpy::ostrel;
    std::vector<double> reals;         // FE
    std::array<int, 16> as_written{};  // IE, for printing only

    /// FE(number), counted from 1; 0 when the input does not give it.
    double real(std::size_t number) const { return number <= reals.size() ? reals[number - 1] : 0; }
};

/// The solver words as the input gives them; solvers/ checks them and fills in the defaults.
struct SolverRequest {
    enum class Scaling { none, first_iteration, always };  // MOP(17) below 5, 5 or 6, above

    bool from_solvr_block = false;  // ISOLVR; otherwise only `method` is set, from MOP(21)
    int method = 0;                 // MATSLV
    std::string z_preprocessing;    // ZPROCS
    std::string o_preprocessing;    // OPROCS
    double iteration_fraction = 0;  // RITMAX
    double tolerance = 0;           // CLOSUR
    Scaling scaling = Scaling::none;
    Location where;
};

/// Block REACT.
struct ReactiveOptions {
    enum class Mode { with_flow_feedback, without_flow_feedback, flow_only };  // KREACT(1)
    enum class StartFactors { none, on_permeability, on_porosity };            // KREACT(15)

    Mode mode = Mode::flow_only;
    bool print_transport_matrices = false;  // KREACT(2)
    bool print_chemistry = false;           // KREACT(3)
    bool scale_capillary_pressure = false;  // KREACT(6) is 1
    int plot_digits = 0;                    // KREACT(7)
    int extra_output = 0;                   // KREACT(8): how many of the further files
    StartFactors start_factors = StartFactors::none;

    bool with_chemistry() const { return mode != Mode::flow_only; }
    bool feeds_flow() const { return mode == Mode::with_flow_feedback; }
};

/// How much goes to flow.out. The larger a level, the more is printed.
struct PrintOptions {
    int tables = 1;                // KDATA without its tens digit
    bool every_iteration = false;  // KDATA is 10 or more
    int step_interval = 1;         // MCYPR, or unlimited_count
    int iterations = 0;            // MOP(1)
    int time_loop = 0;             // MOP(2)
    int assembly = 0;              // MOP(3)
    int sources = 0;               // MOP(4)
    int properties = 0;            // MOP(5)
    int solver = 0;                // MOP(6)
    int confining_beds = 0;        // MOP(15)
    bool input_echo = false;       // MOP(7)
    bool version_summary = true;   // IVERS
};

struct Options {
    Dimensions dimensions;
    TimeOptions time;
    NewtonOptions newton;
    FluxOptions flux;
    SourceOptions sources;
    FluidOptions fluid;
    SolverRequest solver;
    ReactiveOptions reactive;
    PrintOptions print;
    std::array<int, 24> mop_as_written{};  // MOP, for the printouts and for messages
};

}  // namespace quarzel
