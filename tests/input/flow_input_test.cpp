#include "deck.h"

namespace quarzel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::SizeIs;

using FlowInp = DeckTest;

/// A PARAM block with one MOP digit set.
std::string param_with_mop(std::size_t number, int digit) {
    std::string first_record(40, ' ');
    // MOP(1) stands in column 17, which is index 16, so MOP(11) goes to index 26. The 40 blanks
    // have room for numbers up to 24, and the digit must be from 0 to 9 to remain one character.
    first_record[15 + number] = static_cast<char>('0' + digit);
    // The three blank records after the first complete the block, so that another block can follow
    // directly.
    return "PARAM\n" + first_record + "\n\n\n\n";
}

// The four empty records are needed, as PARAM has a fixed number of them. A blank end time or
// longest step means that there is no limit, which is kept apart from a limit of 0.
TEST_F(FlowInp, BlankFieldsOfParamTakeTheirDefaults) {
    const input::FlowInput input = read("PARAM\n\n\n\n\n");
    const Options& options = input.options;
    EXPECT_EQ(options.newton.max_iterations, 8);
    EXPECT_EQ(options.print.tables, 1);
    EXPECT_EQ(options.print.step_interval, 1);
    EXPECT_EQ(options.time.reduction_factor, 4);
    EXPECT_EQ(options.newton.relative_tolerance, 1e-5);
    EXPECT_THAT((std::array{options.newton.absolute_scale, options.flux.upstream_weight,
                            options.newton.weight, options.newton.time_weight, input.length_scale}),
                ::testing::Each(1.0));
    EXPECT_EQ(options.newton.derivative_factor, 0);
    EXPECT_FALSE(options.time.end || options.time.longest_step);
    EXPECT_FALSE(options.reactive.with_chemistry() || options.newton.force_second_iteration);
}

// The order is fixed: the count of names, the names, the time steps, and then the tolerances and
// the default state. The 13 asks for tables of level 3 in every iteration. DELTEN = -2.7 is cut to
// 2 records, each of eight values with blanks included, so 16 are stored and 90, the first of the
// second record, has index 8. The words after the count are ignored.
TEST_F(FlowInp, GasObservationsAndPrescribedStepsStandBetweenTheRecordsOfParam) {
    const input::FlowInput input = read(R"(PARAM
  13
                          -2.7          wdata
 2, names follow
A   1
A   3
       10.       20.
       90.
     1.e-7
                1.e7
)");
    EXPECT_EQ(input.options.print.tables, 3);
    EXPECT_TRUE(input.options.print.every_iteration);
    EXPECT_THAT(input.watched.gas_observations,
                ElementsAre(Field(&input::ListedName::name, "A   1"),
                            Field(&input::ListedName::name, "A   3")));
    ASSERT_THAT(input.options.time.prescribed_steps, SizeIs(16));
    EXPECT_EQ(input.options.time.prescribed_steps[8], 90);
    EXPECT_EQ(input.options.time.first_step, 10);
    EXPECT_EQ(input.options.newton.relative_tolerance, 1e-7);
    EXPECT_EQ(input.initial.defaults.variables[variable::pressure], 1e7);
    EXPECT_TRUE(scratch.folder.exists("GASOBS.DAT"));
}

// The position in the list is the digit. The last two differ in both parts: 4 weights permeability
// together with mobility, while 5 gives the same as 3. The bare names are those of the
// permeability weighting, which has an upstream of its own, so the mobility needs its prefix.
TEST_F(FlowInp, DecodesTheWeightingOfMop11) {
    using Mobility = FluxOptions::MobilityWeighting;
    using enum FluxOptions::PermeabilityWeighting;
    const std::pair<Mobility, FluxOptions::PermeabilityWeighting> expected[] = {
        {Mobility::upstream, upstream},      {Mobility::averaged, upstream},
        {Mobility::upstream, harmonic},      {Mobility::averaged, harmonic},
        {Mobility::upstream, with_mobility}, {Mobility::averaged, harmonic}};
    for (int digit = 0; digit < 6; ++digit) {
        const FluxOptions flux = read(param_with_mop(11, digit)).options.flux;
        EXPECT_EQ(std::pair(flux.mobility_weighting, flux.permeability_weighting), expected[digit])
            << digit;
    }
}

TEST_F(FlowInp, DecodesTheOtherDigitsAlsoBeyondTheirListedValues) {
    // Reads a new deck for each digit, so that no setting carries over from one check to the next.
    const auto with = [&](std::size_t number, int digit) {
        return read(param_with_mop(number, digit)).options;
    };
    EXPECT_EQ(with(8, 1).flux.fracture_area, FluxOptions::FractureArea::rock_constant);
    EXPECT_EQ(with(8, 3).flux.fracture_area, FluxOptions::FractureArea::by_code);
    EXPECT_EQ(with(9, 1).sources.produced_fluid, SourceOptions::ProducedFluid::as_in_element);
    EXPECT_EQ(with(9, 5).sources.produced_fluid, SourceOptions::ProducedFluid::nothing);
    EXPECT_EQ(with(10, 2).flux.conductivity_law, FluxOptions::ConductivityLaw::linear);
    EXPECT_EQ(with(12, 1).sources.interpolation, SourceOptions::Interpolation::step_average);
    EXPECT_TRUE(with(15, 3).sources.confining_beds);
    EXPECT_EQ(with(16, 4).time.doubling_iterations, 4);
    EXPECT_EQ(with(17, 6).solver.scaling, SolverRequest::Scaling::first_iteration);
    EXPECT_EQ(with(18, 9).flux.interface_density, FluxOptions::InterfaceDensity::averaged);
    EXPECT_EQ(with(21, 6).solver.method, 6);
    EXPECT_EQ(with(24, 1).flux.diffusion_weighting, FluxOptions::DiffusionWeighting::by_phase);
    EXPECT_EQ(with(24, 7).flux.diffusion_weighting, FluxOptions::DiffusionWeighting::none);

    // The digits go by column and blanks hold their place: the 4 in column 7 becomes plot_digits.
    // A first digit of 1 turns chemistry on, and with it a second iteration is forced; the 3 below
    // leaves chemistry off, while the diffusion setting still counts.
    const Options reactive = read("REACT\n1 1  14200000020\n").options;
    EXPECT_EQ(reactive.reactive.mode, ReactiveOptions::Mode::without_flow_feedback);
    EXPECT_TRUE(reactive.reactive.print_chemistry && reactive.reactive.scale_capillary_pressure);
    EXPECT_TRUE(reactive.newton.force_second_iteration && reactive.flux.refresh_properties);
    EXPECT_EQ(reactive.reactive.plot_digits, 4);
    EXPECT_EQ(reactive.reactive.extra_output, 2);
    EXPECT_EQ(reactive.reactive.start_factors, ReactiveOptions::StartFactors::on_porosity);
    const Options flow_only = read("REACT\n300120000000003\n").options;
    EXPECT_FALSE(flow_only.reactive.with_chemistry());
    EXPECT_TRUE(flow_only.flux.vapour_air_diffusion);
    EXPECT_EQ(flow_only.reactive.start_factors, ReactiveOptions::StartFactors::none);
}

// The result must not depend on which block comes last: method 5 of SOLVR stands even if a later
// PARAM asks for 3.
TEST_F(FlowInp, SolvrOverridesMop21InEitherOrder) {
    const std::string solvr = "SOLVR\n5  Z2   O1       0.2     1.e-8\n";
    for (const auto& blocks : {solvr + param_with_mop(21, 3), param_with_mop(21, 3) + solvr}) {
        const SolverRequest solver = read(blocks).options.solver;
        EXPECT_EQ(solver.method, 5);
        EXPECT_EQ(solver.z_preprocessing + solver.o_preprocessing, "Z2O1");
        EXPECT_EQ(solver.iteration_fraction, 0.2);
        EXPECT_EQ(solver.tolerance, 1e-8);
    }
}

// Three equations for three components leave none for heat. TIMES gives two of its four times, and
// the others follow at intervals of 500 after 1000. DIFFU has a record per component with a column
// per phase, while the options are sorted by phase first, so the numbers are compared column by
// column. The two records of SELEC hold eight values each, and real() counts from 1, so real(9)
// opens the second.
TEST_F(FlowInp, ReadsTheSmallBlocks) {
    const Options options = read(R"(MULTI
    3    3    3    8
TIMES
    2    4       10.      500.
      100.     1000.
DIFFU
     1.e-5     1.e-9
        0.     2.e-9
     3.e-5     3.e-9
SELEC
    2                                                 7    1    1   -1    2
       0.8
       9.0
CHEMP
)" + repeated("        1.\n", 7) +
                                 "RESTART\nNOVER\n")
                                .options;
    EXPECT_TRUE(options.dimensions.diffusion && !options.dimensions.with_heat());
    EXPECT_THAT(options.time.print_times, ElementsAre(100, 1000, 1500, 2000));
    EXPECT_EQ(options.time.longest_step_after_print, 10);
    EXPECT_THAT(options.flux.diffusivity[phase::gas], ElementsAre(1e-5, 0, 3e-5));
    EXPECT_THAT(options.flux.diffusivity[phase::aqueous], ElementsAre(1e-9, 2e-9, 3e-9));
    const FluidOptions& fluid = options.fluid;
    EXPECT_EQ(fluid.salt_clogging, FluidOptions::SaltClogging::power_law);
    EXPECT_EQ(fluid.brine_enthalpy, FluidOptions::BrineEnthalpy::brunnet);
    EXPECT_TRUE(fluid.evaporation_model && fluid.properties_depend_on_salt);
    EXPECT_FALSE(fluid.density_depends_on_co2 || fluid.salt_lowers_vapour_pressure);
    EXPECT_EQ(fluid.real(9), 9.0);
    EXPECT_FALSE(options.print.version_summary);
    // The seven records after CHEMP must be consumed with their block; left over, they would be
    // reported as comments.
    EXPECT_THAT(flow_out(), Not(HasSubstr("Comments")));
}

// The deck has 64 records although 70 are announced. Reading must stop at 64, with 64 * 8 = 512
// values and a warning, or it would run into ENDCY.
TEST_F(FlowInp, SelecReadsAtMost64Records) {
    EXPECT_THAT(read("SELEC\n   70\n" + repeated("1.\n", 64)).options.fluid.reals, SizeIs(512));
    EXPECT_THAT(flow_out(), HasSubstr(" WWWWW WARNING WWWWW: IE(1) =   70 IN BLOCK *SELEC* IS"));
}

// PLAIN names no curves, OWN names both, and HALF has a 0 for the relative permeability but a
// capillary curve of type 7. PLAIN gets the built-in pair, and as it gives no dry conductivity,
// its ordinary one of 2 is used.
TEST_F(FlowInp, ARockWithoutIrpGetsBothDefaultCurves) {
    const std::string rocks = R"(ROCKS
PLAIN    0     2650.       0.3    1.e-13    1.e-13    1.e-13        2.      900.
OWN      2     2650.       0.3    1.e-13    1.e-13    1.e-13        2.      900.
     1.e-9     1.e-5       1.5       0.4      1.e5
    3            0.3      0.05
    8
HALF     2

    0
    7            0.4

)";
    const std::vector<Rock> built_in = read(rocks).rocks;
    EXPECT_EQ(built_in[0].relative_permeability.type, 5);
    EXPECT_EQ(built_in[0].capillary_pressure.parameter(3), 1);
    EXPECT_EQ(built_in[0].dry_conductivity, 2);
    EXPECT_EQ(built_in[1].dry_conductivity, 1.5);
    EXPECT_EQ(built_in[1].klinkenberg, 1e5);
    EXPECT_THAT(flow_out(), HasSubstr("\n\n DOMAIN NO.  2     MATERIAL NAME -- OWN  \n"));

    // RPCAP replaces the built-in pair. OWN keeps its types 3 and 8, while HALF takes both curves
    // from RPCAP: its own type 7 gives way to 4, since the missing relative permeability decides
    // for the pair.
    const std::vector<Rock> given = read(rocks + "RPCAP\n    2             2.\n    4\n").rocks;
    EXPECT_EQ(given[1].relative_permeability.parameter(2), 0.05);
    EXPECT_EQ(given[1].capillary_pressure.type, 8);
    EXPECT_EQ(given[2].relative_permeability.parameter(1), 2);
    EXPECT_EQ(given[2].capillary_pressure.type, 4);
}

// There are 1 + 49 + 1 = 51 comments, so the count goes one beyond the list and the last is left
// out. The first one shows that a word which merely begins like the keyword FOFT is no keyword.
TEST_F(FlowInp, CountsAllCommentsAndListsFifty) {
    read("FOFTS is no keyword\n" + repeated("note\n", 49) + "the last\n");
    EXPECT_THAT(flow_out(), HasSubstr("(have encountered  51 records with unknown keywords)    *"));
    EXPECT_THAT(flow_out(), HasSubstr("*  FOFTS is no keyword" + std::string(63, ' ') + "*\n"));
    EXPECT_THAT(flow_out(), Not(HasSubstr("the last")));
}

// The unreadable PARAM block shows that nothing after ENDFI is read, as it would raise an error.
// The mesh file must be there even though no simulation follows.
TEST_F(FlowInp, EndfiEndsTheInputAndStillWritesTheSideFiles) {
    EXPECT_TRUE(read(two_rocks + row_mesh + "ENDFI\nPARAM\nunreadable\n").bypass_simulation);
    EXPECT_THAT(flow_out(), HasSubstr("*ENDFI* IN FILE INPUT --- BYPASS FLOW SIMULATION   ***"));
    EXPECT_THAT(scratch.text_of("MESH"), HasSubstr("CONNE\n"));
}

// A blank record closes a shorter list. At the limit of 100 the list closes by itself, and ENDCY
// follows at once; one more name is an error.
TEST_F(FlowInp, AFullListOfNamesNeedsNoBlankRecord) {
    EXPECT_THAT(read("FOFT\n" + repeated("A   1\n", 100)).watched.elements, SizeIs(100));
}

TEST_F(FlowInp, PointsAtBadInput) {
    const std::pair<std::string, std::string> cases[] = {
        {"PARAM\n\n1.5x\n", R"(flow.inp:4: columns 1-10 (TSTART): "1.5x" is not a number)"},
        {"PARAM\n                  x\n", R"(flow.inp:3: column 19 (MOP(3)): "x" is not)"},
        {"PARAM\n\n                          -14.\n", "flow.inp:4: DELTEN = -14: "},
        {"PARAM\n\n                          -13.\n" +
             repeated(repeated("        1.", 5) + "\n", 13),
         "flow.inp:17: more than 100 time steps"},
        {"PARAM\n\n" + std::string(40, ' ') + "wdata\n101\n",
         "flow.inp:5: NGASOBS: 101 is out of range: it must be from 0 to 100"},
        {"MULTI\n    2    3    2    6\n", "flow.inp:3: the fluid module offers"},
        {"MULTI\n    3    4    3    6   10\n",
         "flow.inp:3: columns 21-25 (NINCOMP): 10 is out of range: it must be from 0 to 9"},
        {"SELEC\n" + std::string(54, ' ') + "4\n\n", "flow.inp:3: IE(11) = 4 selects no"},
        {"TIMES\n  101\n",
         "flow.inp:3: columns 1-5 (NPRTIM): 101 is out of range: it must be from 0 to 100"},
        {"TIMES\n    1  101                  1.\n1.\n", "flow.inp:3: the total number of times"},
        {"ROCKS\n" + repeated("ROCK\n", 101), "flow.inp:103: more than 100 rocks"},
        {"COFT\n" + repeated("A   1A   2\n", 101), "flow.inp:103: more than 100 names"},
        {"ROCKS\n", "flow.inp:4: the file ends before the blank record that closes the rocks"},
        {"ROCKS\nSAND     1\n" + std::string(40, ' ') + "       -1.\n",
         "flow.inp:4: columns 41-50 (BKLINK): -1 is out of range: it must be 0 or above"},
        {"RPCAP\n\n\nINDOM\n\nREACT\n", "flow.inp:8: column 1 (KREACT(1))"},
    };
    for (const auto& [blocks, message] : cases) {
        EXPECT_THAT(reading_error(blocks), HasSubstr(message));
    }
    // This reader is built by hand because read() would add the ENDCY that must be missing here.
    Reader unfinished("flow.inp", "A title\nSTART\n");
    EXPECT_EQ(error_of([&] { input::read_flow_input(unfinished, scratch.files()); }),
              "flow.inp:3: the file ends before the keyword ENDCY or ENDFI");
}

TEST_F(FlowInp, RefusesACountThatAsksForMoreThanItsListByName) {
    const std::string gas_observations = "PARAM\n\n" + std::string(40, ' ') + "wdata\n";
    const std::string rest_of_param = "     1.e-7\n                1.e7\n";
    const std::pair<std::string, std::string> cases[] = {
        // Record 3 and DEP read as names, and the next block where they are due.
        {gas_observations + "2\nA   1\n" + rest_of_param,
         "flow.inp:9: block ENDCY begins here, but PARAM needs 1 more record of numbers: check "
         "NGASOBS, which counts 2 gas-observation elements"},
        {gas_observations + "5\nA   1\n" + rest_of_param,
         "flow.inp:9: block ENDCY begins here, after 3 of the 5 gas-observation elements that "
         "NGASOBS counts: check the count"},
        {gas_observations + "1\nA   1\nA   2\n" + rest_of_param,
         "flow.inp:7: \"A   2\" stands where PARAM goes on with numbers, after the 1 "
         "gas-observation element that NGASOBS counts: check the count"},
        {"PARAM\n\n                          -2.\n       10.\n" + rest_of_param,
         "flow.inp:8: block ENDCY begins here, but PARAM needs 1 more record of numbers: check "
         "DELTEN = -2 at flow.inp:4, which announces 2 records of time steps"},
        {"PARAM\n\n" + std::string(20, ' ') + "       -1." + std::string(10, ' ') +
             "wdata\n4\nA   1\n       10.\n" + rest_of_param,
         "flow.inp:10: DTLIST: block ENDCY begins here, after 0 of the 8 values that DELTEN, "
         "after the 4 gas-observation elements that NGASOBS counts, asks for: check the count"},
        {"TIMES\n    9\n" + repeated("        1.", 8) + "\n",
         "flow.inp:5: PRTIME: block ENDCY begins here, after 8 of the 9 values that NPRTIM asks "
         "for: check the count"},
        {"SELEC\n    2\n\n",
         "flow.inp:5: FE: block ENDCY begins here, after 8 of the 16 values that IE(1) asks for: "
         "check the count"},
        {"START\nGENER\nA   1inj 1                   3     COM3\n            0.            1.\n",
         "flow.inp:6: GTRATE: block ENDCY begins here, after 0 of the 3 values that NGTAB asks "
         "for: "
         "check the count"},
        {"ROCKS\nSAND     2\n\n\n",
         "flow.inp:6: block ENDCY begins here, where the record of IPCAP of rock 'SAND' is due: "
         "check the count in columns 6-10 of the rock, which announces 2 records after its first"},
    };
    // The whole message is compared here, not a part of it, since the advice on which count to
    // check is what matters.
    for (const auto& [blocks, message] : cases) {
        EXPECT_EQ(reading_error(blocks), message);
    }
}

}  // namespace
}  // namespace quarzel::test
