/*
 * Turns runs of fixed-width whole numbers into typed options. Numbered reads a run and hands out
 * its values by number, and choice maps a value to an enumerator. read_mop spreads its digits over
 * one decoder for each group of options, while read_kreact and read_ie assign theirs directly. MOP
 * and IE are also kept as written, because the mapping folds several digits into one choice.
 */
#include "input/deck/option_digits.h"

#include <cstddef>
#include <string>

#include "records/printer.h"

namespace quarzel::input {
namespace {

/// Options by their numbers in the manual, which count from 1.
template <std::size_t size>
struct Numbered {
    std::array<int, size> values{};

    // The record is taken by reference, so the caller reads on behind the last digit. Each field
    // carries its own name, such as MOP(3).
    Numbered(Record& record, int width, const std::string& name) {
        for (std::size_t i = 0; i < size; ++i) {
            values[i] = record.integer(width, name + '(' + std::to_string(i + 1) + ')');
        }
    }

    // The number must lie from 1 to `size`, as nothing checks it here.
    int operator()(std::size_t number) const { return values[number - 1]; }
};
using Mop = Numbered<24>;

/// Of an enumeration in the order of its digits 0, 1, ..., the one that `digit` selects, or
/// `otherwise` when the digit lies beyond `last`.
template <typename Choice>
Choice choice(int digit, Choice last, Choice otherwise) {
    // The cast relies on enumerators that count up from 0 without gaps. A negative digit gives
    // `otherwise` too.
    return digit >= 0 && digit <= static_cast<int>(last) ? static_cast<Choice>(digit) : otherwise;
}

/// The same, where the last choice stands for all further digits too.
template <typename Choice>
Choice choice(int digit, Choice last) {
    return choice(digit, last, last);
}

void decode_print_levels(const Mop& mop, PrintOptions& print) {
    print.iterations = mop(1);
    print.time_loop = mop(2);
    print.assembly = mop(3);
    print.sources = mop(4);
    print.properties = mop(5);
    print.solver = mop(6);
    print.input_echo = mop(7) != 0;
    print.confining_beds = mop(15);
}

FluxOptions::PermeabilityWeighting permeability_weighting(int digit) {
    using enum FluxOptions::PermeabilityWeighting;
    // Digits 2, 3 and those from 5 up give harmonic.
    if (digit < 2) return upstream;
    return digit == 4 ? with_mobility : harmonic;
}

void decode_flux_options(const Mop& mop, FluxOptions& flux) {
    using Area = FluxOptions::FractureArea;
    // A digit past the last choice falls back on by_code here, not on the last choice.
    flux.fracture_area = choice(mop(8), Area::scaled_by_rock, Area::by_code);
    flux.conductivity_law = choice(mop(10), FluxOptions::ConductivityLaw::linear);
    // MOP(11) sets two options: its parity picks the mobility weighting and its size the
    // permeability weighting. So 3 joins averaged mobilities with harmonic permeabilities.
    flux.mobility_weighting = choice(mop(11) % 2, FluxOptions::MobilityWeighting::averaged);
    flux.permeability_weighting = permeability_weighting(mop(11));
    flux.interface_density = choice(mop(18), FluxOptions::InterfaceDensity::averaged);
    flux.diffusion_weighting = choice(mop(24), FluxOptions::DiffusionWeighting::none);
}

void decode_source_options(const Mop& mop, SourceOptions& sources) {
    sources.produced_fluid = choice(mop(9), SourceOptions::ProducedFluid::nothing);
    // A digit above 2 is refused once a time table turns up.
    sources.interpolation =
        choice(mop(mop_interpolation), SourceOptions::Interpolation::step_integral);
    // The same digit is also the print level of the confining beds.
    sources.confining_beds = mop(15) != 0;
}

SolverRequest::Scaling solver_scaling(int digit) {
    using enum SolverRequest::Scaling;
    if (digit < 5) return none;
    return digit < 7 ? first_iteration : always;
}

}  // namespace

void read_mop(Record& record, Options& options) {
    const Mop mop(record, 1, "MOP");
    options.mop_as_written = mop.values;
    decode_print_levels(mop, options.print);
    decode_flux_options(mop, options.flux);
    decode_source_options(mop, options.sources);
    options.time.doubling_iterations = mop(16);
    options.solver.scaling = solver_scaling(mop(17));
    // A SOLVR block that was read earlier keeps its method; one that comes later overwrites what
    // is set here.
    if (!options.solver.from_solvr_block) {
        options.solver.method = mop(21);
        options.solver.where = record.where();
    }
}

void read_kreact(Record record, Options& options) {
    using Factors = ReactiveOptions::StartFactors;
    const Numbered<20> kreact(record, 1, "KREACT");
    ReactiveOptions& reactive = options.reactive;
    reactive.mode = choice(kreact(1), ReactiveOptions::Mode::flow_only);
    reactive.print_transport_matrices = kreact(2) > 0;
    reactive.print_chemistry = kreact(3) > 0;
    reactive.scale_capillary_pressure = kreact(6) == 1;
    reactive.plot_digits = kreact(7);
    reactive.extra_output = kreact(8);
    reactive.start_factors = choice(kreact(15), Factors::on_porosity, Factors::none);
    // Only the digit 1 switches the second iteration off, so 0 leaves it forced.
    options.newton.force_second_iteration = kreact(4) != 1;
    options.flux.vapour_air_diffusion = kreact(5) == 2;
    // KREACT(6) counts here only while KREACT(5) is 0, though it sets the capillary scaling
    // regardless.
    options.flux.refresh_properties = kreact(5) == 0 && kreact(6) == 1;
}

void read_ie(Record record, FluidOptions& fluid) {
    using Clogging = FluidOptions::SaltClogging;
    using Enthalpy = FluidOptions::BrineEnthalpy;
    const Numbered<16> ie(record, 5, "IE");
    if (ie(11) == 4 || ie(11) == 5) {
        throw record.error(quoted_value("IE(11)", ie(11)) +
                           " selects no permeability law; choose 0 to 3");
    }
    fluid.as_written = ie.values;
    // With 4 and 5 refused above, only values from 6 up reach the fallback on power_law; negative
    // ones give none.
    fluid.salt_clogging =
        choice(ie(11), Clogging::series_tubes, ie(11) < 0 ? Clogging::none : Clogging::power_law);
    // A negative IE(12) sets only the second of these two, a positive one sets both.
    fluid.evaporation_model = ie(12) > 0;
    fluid.evaporation_into_absent_gas = ie(12) != 0;
    fluid.density_depends_on_co2 = ie(13) == 0;
    // IE(14) works in three ways: 0 sets both of these, a negative value only the first, and 1 or
    // more neither.
    fluid.properties_depend_on_salt = ie(14) < 1;
    fluid.salt_lowers_vapour_pressure = ie(14) == 0;
    fluid.brine_enthalpy = choice(ie(15), Enthalpy::brunnet, Enthalpy::ostrel);
}

}  // namespace quarzel::input
