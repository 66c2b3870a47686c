/*
 * Feeds initial states through FluidRig and checks how they become primary variables, what gets
 * printed and when the start is refused. A state holds four numbers: pressure, a salt variable, a
 * CO2 variable and a temperature in Celsius. Between 10 and 11, the salt or CO2 variable is 10
 * plus the saturation of solid or gas; a small value is a mass fraction. start must run before the
 * state and the fluids are read, because it fills both, and move_to works on what start left.
 */
#include "fluid_fixture.h"

namespace quarzel::properties {
namespace {

using test::FluidRig;
using test::HasSubstr;
using test::Not;
using test::relatively_near;

// Matched with EndsWith, so the tests also require that nothing is printed after this message.
const std::string stop_line =
    " }}}}}}}}}}} ERRONEOUS DATA INITIALIZATION }}}}}}}}}}           STOP EXECUTION----------\n";

/// Per pore volume, in the given phases.
double mass_of(std::size_t which, std::initializer_list<PhaseProperties> phases) {
    // The porosity is left out, so the sums are meant for ratios, in which it would cancel.
    double mass = 0;
    for (const auto& of : phases) mass += of.saturation * of.density * of.mass_fraction[which];
    return mass;
}

TEST(Initialisation, PrintsTheChoicesAndNotesItsUnits) {
    FluidRig rig;
    rig.model.options.dimensions = {.equations = 3, .diffusion = true};
    // as_written counts from 0, so index 14 is the IE(15) of the printed line.
    rig.model.options.fluid.as_written[14] = 2;
    rig.start({{1e7, 0.05, 0, 50}});
    EXPECT_THAT(rig.printed(),
                HasSubstr("\n    OPTIONS SELECTED ARE: (NK,NEQ,NPH,NB) = (3,3,3, 8)\n"));
    EXPECT_THAT(rig.printed(),
                HasSubstr("\n *       # 3  -  CO2          *" + std::string(39, ' ') +
                          " *   TWO-PHASE                  P,     XSM,  SG+10.,   T *\n"));
    EXPECT_THAT(rig.printed(), HasSubstr("\n    IE(15) = 2: *** ALLOWS CHOICE OF CORRELATION"));
    EXPECT_THAT(rig.scratch.vers.text(), testing::StartsWith("      EOS  "));
    // The RELP entry is still absent after start and appears once move_to has run, so the two
    // checks must keep this order.
    EXPECT_THAT(rig.scratch.vers.text(), Not(HasSubstr("RELP")));
    ASSERT_FALSE(rig.move_to({1e7, 0.05, 0.1, 50}));
    EXPECT_THAT(rig.scratch.vers.text(), HasSubstr("RELP"));
}

TEST(Initialisation, TakesMolalitiesAndSaturationsOnTheirBounds) {
    FluidRig rig;
    // One bound or more per element. A salt value of -1 is a molality of 1 and becomes 58.448 /
    // (1000 + 58.448). Saturations of exactly 0 and 1 are moved inwards by 1e-11, so 10 becomes
    // 10.00000000001 and 11 becomes 10.99999999999. The last element is all gas and may carry 1e-8
    // of salt, whereas 1e-3 is refused in ListsAllInconsistentElementsBeforeItStops.
    rig.start({{1e7, -1, 10, 50}, {1e8, 10, 0, 110}, {1e7, 0, 11, 50}, {1e7, 1e-8, 1, 50}});
    EXPECT_EQ(rig.state.primary[0], (PrimaryVariables{1e7, 58.448 / 1058.448, 10.00000000001, 50}));
    EXPECT_EQ(rig.state.primary[1][variable::salt], 10.00000000001);
    EXPECT_EQ(rig.state.primary[2][variable::co2], 10.99999999999);
    EXPECT_EQ(rig.fluids[3].base.phases[phase::gas].saturation, 1);
    EXPECT_THAT(rig.printed(), Not(HasSubstr("converted")));
}

// Below the lowest pressure of CO2TAB the gas takes its properties from the correlation for dilute
// gas, and a liquid needs none of them.
TEST(Initialisation, TakesStatesAtAndBelowTheLowestPressureOfTheTable) {
    for (const double p : {1e5, 0.5e5}) {
        FluidRig rig;
        rig.start({{p, 0, 10.5, 50}, {p, 0.05, 0, 50}});
        // 10.5 - 10 is exact in binary, so this needs no tolerance.
        EXPECT_EQ(rig.gas().saturation, 0.5);
        EXPECT_EQ(rig.fluids[1].base.phases[phase::aqueous].saturation, 1);
    }
}

TEST(Initialisation, SplitsATotalCo2FractionIntoTwoPhases) {
    // Salt that dissolves, more salt than dissolves, and a solid saturation of 0.2.
    for (const double salt : {0.05, 0.4, 10.2}) {
        FluidRig rig;
        rig.start({{1e7, salt, 0.3, 50}});
        // The solid is left out, because the given 0.3 is a fraction of the gas and liquid
        // together.
        const double fluid_mass = rig.gas().saturation * rig.gas().density +
                                  rig.liquid().saturation * rig.liquid().density;
        EXPECT_THAT(mass_of(component::co2, {rig.gas(), rig.liquid()}) / fluid_mass,
                    relatively_near(0.3, 1e-12))
            << salt;
        EXPECT_THAT(rig.printed(), HasSubstr(" A total of   1 elements were converted\n"));
    }
}

TEST(Initialisation, PrecipitatesTheSaltThatDoesNotDissolve) {
    // An undersaturated liquid is weighed as if it held all the CO2 that it could.
    for (const auto& [co2, tolerance] : {std::pair{10.25, 1e-12}, {0.3, 1e-12}, {0.001, 0.01}}) {
        FluidRig rig;
        rig.start({{1e7, 0.4, co2, 50}});
        // Salt is counted in liquid and solid but water in the liquid alone, so the ratio is the
        // salt fraction of the brine before any salt came out.
        const double salt = mass_of(component::salt, {rig.liquid(), rig.solid()});
        EXPECT_THAT(salt / (salt + mass_of(component::water, {rig.liquid()})),
                    relatively_near(0.4, tolerance))
            << co2;
        // The salt variable no longer holds the 0.4 that was given: once solid is present it is 10
        // plus the solid saturation.
        EXPECT_EQ(rig.state.primary[0][variable::salt] - 10, rig.solid().saturation);
    }
}

TEST(Initialisation, ListsTheFirstTenConversions) {
    FluidRig rig;
    // With eleven converted elements, the last one is missing from the list but still counted in
    // the total.
    rig.start(std::vector<PrimaryVariables>(11, {1e7, 0, 0.3, 50}));
    EXPECT_THAT(rig.printed(),
                HasSubstr(" Found non-standard primary variables and performed conversion to "
                          "internal useage\n List converted variables for first ten occurrences\n\n"
                          " ELEMENT *A   1*  ---  0.10000000000000E+08 0.00000000000000E+00 0.10"));
    EXPECT_THAT(rig.printed(), HasSubstr("*A  10*"));
    EXPECT_THAT(rig.printed(), Not(HasSubstr("*A  11*")));
    EXPECT_THAT(rig.printed(), testing::EndsWith(" A total of  11 elements were converted\n"));
}

TEST(Initialisation, ListsAllInconsistentElementsBeforeItStops) {
    FluidRig rig;
    const std::string error = test::error_of([&] {
        // One kind of fault per element, except that the first and last share theirs: 0.5 + 0.75 =
        // 1.25, and a solid saturation of 1.5 that is too large even without gas. The thrown
        // message names the first element, while the listing goes on through the fourth.
        rig.start(
            {{1e7, 10.5, 10.75, 50}, {1e7, 1e-3, 1, 50}, {1e7, 1, 0, 50}, {1e7, 11.5, 0, 50}});
    });
    EXPECT_EQ(
        error,
        "initial conditions of element 'A   1': the solid and gas saturations add up to 1.25");
    EXPECT_THAT(rig.printed(),
                testing::EndsWith(
                    " INPUT PRIMARY VARIABLES SPECIFIED AT ELEMENT *A   1* ARE NOT CONSISTENT:\n"
                    " THE SUM OF SOLID AND GAS SATURATION =  0.1250000000000E+01 EXCEEDS 1.\n"
                    " SPECIFICATION OF SALT MASS FRACTION XSM = 0.100000E-02 AT ELEMENT *A   2* IS "
                    "ERRONEOUS: THE ELEMENT IS IN GAS CONDITIONS\n"
                    " erroneous initial conditions at element *A   3* --- salt mass fraction xs = "
                    " 0.1000000000000E+01\n"
                    " INPUT PRIMARY VARIABLES SPECIFIED AT ELEMENT *A   4* ARE NOT CONSISTENT:\n"
                    " THE SUM OF SOLID AND GAS SATURATION =  0.1500000000000E+01 EXCEEDS 1.\n"
                    " CHECK PRIMARY VARIABLE GIVEN IN INPUT\n" +
                    stop_line));
}

TEST(Initialisation, StopsAtAFaultOrAChangeOfFluidPhases) {
    // The text in printed is sought in the listing, and reason in the message of the exception.
    struct Case {
        PrimaryVariables x;
        const char* printed;
        const char* reason;
    };
    for (const Case& c : {
             Case{{0, 0, 0, 50}, "CANNOT FIND PARAMETERS AT ELEMENT *A   2*", "the pressure 0 "},
             Case{{1e7, 0, 0, 111}, "CANNOT FIND PARAMETERS", "the temperature 111 is outside"},
             Case{
                 {1e7, 0, 0, 0.5}, " TEMPERATURE = 0.500000E+00  OUT OF RANGE IN SAT \n", "liquid"},
             Case{{1e7, 0, 0, 400},
                  " TEMPERATURE = 0.400000E+03  OUT OF RANGE IN COWAT\n",
                  "liquid"},
             Case{
                 {1e7, 0.25, 0, 2},
                 "  TEMPERATURE =0.200000E+01  SALT FRACTION = 0.250000E+00  OUT OF RANGE IN SATB ",
                 "this brine"},
             Case{{1e7, 0, 9.5, 50}, "GAS PHASE EVOLVES AT ELEMENT *A   2*", "gas would evolve"},
             // At 50 C water boils below 12.3 kPa, and a gas beside it holds that much vapour.
             Case{{150, 0, 0, 50}, "LIES BELOW THE VAPOUR PRESSURE", "a liquid at 150 Pa lies"},
             Case{{150, 0, 10.5, 50}, "LIES BELOW THE VAPOUR PRESSURE", "a liquid at 150 Pa lies"},
         }) {
        FluidRig rig;
        // The faulty state sits in the second element, which is inactive, so this also shows that
        // inactive elements are checked at the start.
        const std::string error = test::error_of([&] { rig.start({{1e7, 0, 0, 50}, c.x}, 1); });
        EXPECT_THAT(error, testing::AllOf(HasSubstr("element 'A   2'"), HasSubstr(c.reason)));
        EXPECT_THAT(rig.printed(),
                    testing::AllOf(HasSubstr(c.printed), testing::EndsWith(stop_line)));
    }
}

}  // namespace
}  // namespace quarzel::properties
