
/*
 * Checks how the pore space of a block changes its flow properties and how minerals change the
 * pore space. Permeability is computed from an initial and a present pore space by a numbered law,
 * and a scale for capillary pressure follows from porosity and permeability. Porosity is what
 * swollen and other minerals leave, and reactive areas come out per kilogram of water. Expected
 * values are mostly worked out by hand from simple ratios.
 */
#include <numbers>

#include "chemistry/medium/permeability.h"
#include "chemistry/medium/porosity.h"
#include "chemistry/medium/reactive_area.h"
#include "support/scratch.h"

namespace quarzel::test {
namespace {

using namespace chemistry;
using ::testing::Each;
using ::testing::ElementsAre;

// Permeabilities here go down to 1e-30, where an absolute tolerance would let any small number
// pass.
auto near(double value) {
    return relatively_near(value, 1e-12);
}

TEST(Permeability, FollowsEachLaw) {
    struct Case {
        PermeabilityLaw law;
        double initial_porosity, porosity;
        double expected;  // from 1e-12 at the start; 7e-12 is the value before the call
    };
    // Law 1 gives (0.1/0.2)^3 (0.8/0.9)^2 = 64/81/8; from porosity 0 only the second factor
    // remains, (1/0.5)^2 = 4. Law 5 gives ((0.15 - 0.1)/(0.2 - 0.1))^2 = 0.25 and closes at or
    // below its critical porosity. Law 6 has the exponent 3 for a falling and 2 for a growing
    // porosity. Closing gives 1e-30, but for law 4 a millionth of the rock's 3e-12. A number
    // without a law, 7, leaves the present value.
    for (const Case& c : std::vector<Case>{
             {{1}, 0.2, 0.1, 1e-12 / 8 * 64 / 81},
             {{1}, 0.0, 0.5, 4e-12},
             {{1}, 0.2, 1.0, 7e-12},
             {{2, 2, 1e6}, 0.2, 0.2, 1e-12},
             {{2, 2, 1e6}, 0.0, 0.2, 7e-12},
             {{3}, 0.2, 0.4, 8e-12},
             {{3}, 0.2, 0.0, 1e-30},
             {{4, 1e-4, 1 / 12.0}, 0.2, 0.4, 8e-12},  // the aperture of 0.1 mm doubles
             {{4, 1e-3, 1 / 12.0}, 0.2, 0.1, 3e-18},
             {{5, 0.1, 2}, 0.2, 0.15, 0.25e-12},
             {{5, 0.1, 2}, 0.2, 0.05, 1e-30},
             {{5, 0.2, 2}, 0.2, 0.3, 1e-30},
             {{6, 3, 2}, 0.2, 0.1, 1e-12 / 8},
             {{6, 3, 2}, 0.2, 0.4, 4e-12},
             {{6, 3, 2}, 0.0, 0.4, 7e-12},
             {{15, 0.1, 2}, 0.2, 0.3, 4.3e-12 / 4},
             {{15, 0.1, 2}, 0.2, 0.05, 1e-30},
             {{7}, 0.2, 0.1, 7e-12},
         }) {
        // The initial, present and rock permeabilities differ, so that a result shows which of
        // them it was computed from.
        EXPECT_THAT(changed_permeability(c.law, {c.initial_porosity, {1e-12, 1e-12, 1e-12}},
                                         {c.porosity, {7e-12, 7e-12, 7e-12}},
                                         {.permeability = {3e-12, 3e-12, 3e-12}}),
                    Each(near(c.expected)))
            << "law " << c.law.number << " at " << c.porosity;
    }
}

TEST(Permeability, PoreThroatsNarrowByTheDepositOverTheWallAreaUntilTheyClose) {
    using std::numbers::pi;
    // The law is not given the throat or the pore size; it has to recover them from the porosity,
    // the initial permeability and the count.
    const double count = 1e6, throat = 1e-5, pore = 3e-4;
    const double porosity =
        1e9 * 4 * pi / 3 * std::pow(pore, 3) + 0.75 * pi * count * throat * throat;
    const double walls =
        1e9 * pi * (4 * pore * pore - 1.5 * throat * throat) + 3 * pi * count * throat;
    const double initial = 2 * count * pi / 128 * std::pow(throat, 4);
    const auto after_deposit = [&](double thickness) {
        return changed_permeability({2, 2, count}, {porosity, {initial}},
                                    {porosity - walls * thickness, {initial}}, {})[0];
    };
    // Half of the throat is left, and permeability goes with its fourth power: (1/2)^4 = 1/16.
    EXPECT_THAT(after_deposit(throat / 2), relatively_near(initial / 16, 1e-9));
    // The porosity is still about 0.077 here, so it is the throats that close and not the pores.
    EXPECT_EQ(after_deposit(3 * throat), 1e-30);
}

TEST(Permeability, ALawWithoutAFiniteValueDoesNotCloseTheBlockSilently) {
    const PoreSpace pores{0.2, {1e-10, 1e-10, 1e-10}};
    // By the formulas of the test above, throats for 1e-10 at a count of 1e12 would take about 150
    // times the volume of the block, which leaves no pore within 0.2. The other law has a zero
    // parameter.
    for (const PermeabilityLaw& law : {PermeabilityLaw{2, 1, 1e12}, {4, 1e-4, 0}}) {
        EXPECT_THAT(
            error_of([&] {
                changed_permeability(law, pores, pores, {.permeability = pores.permeability});
            }),
            HasSubstr("has no finite value for a porosity that went from 0.2000 to 0.2000"));
    }
}

TEST(Permeability, ClosedDirectionsAndClosedBlocksStayClosed) {
    const PoreSpace layered{0.2, {1e-12, 1e-12, 0}};
    // A direction that was closed from the start stays at exactly 0 and is not raised to 1e-30,
    // although the porosity doubles.
    EXPECT_EQ(changed_permeability({3}, layered, {0.4, layered.permeability}, {})[2], 0);
    EXPECT_THAT(changed_permeability({15, 0.1, 2}, layered, {0.4, {}}, {}), Each(0));
}

TEST(CapillaryScale, IsLeverettsWithTheMostOpenDirection) {
    const Rock rock{.porosity = 0.2, .permeability = {1e-12, 1e-13, 1e-14}};
    EXPECT_EQ(capillary_scale({0.2, rock.permeability}, rock), 1);
    // The second direction is now the most open, and the rock's value of the same direction
    // counts: sqrt(8 * 0.1/0.2) = 2.
    EXPECT_THAT(capillary_scale({0.1, {1e-14, 1e-13 / 8, 0}}, rock), near(2));
    EXPECT_EQ(capillary_scale({0, rock.permeability}, rock), 1);
    EXPECT_THAT(capillary_scale({0.05, {1e-14, 0, 0}}, {.porosity = 0.2, .permeability = {1e-12}}),
                near(0.5));
}

TEST(Porosity, IsWhatTheMineralsLeaveAndShrinksAsClaysSwell) {
    const ChemicalSystem system{.minerals = {{"Quartz", 0.02}, {"swelling clay", 0.1}}};
    const std::vector<Rock> rocks{{"SAND "}, {"SWELL", 0.5, 0.4}};
    const SwellingLaw law = find_swelling_law(rocks).value();
    EXPECT_FALSE(find_swelling_law(std::span(rocks).first(1)));

    BlockState block{.mineral = {10, 1}, .inert_fraction = 0.4};
    const auto porosity_at = [&](double ionic_strength) {
        block.ionic_strength = ionic_strength;
        update_swelling(law, block);
        return porosity_left(system, block);
    };
    // The minerals take 10 * 0.02 + 1 * 0.1 = 0.3 beside the inert 0.4, and the clay is not
    // swollen at this strength.
    EXPECT_THAT(porosity_at(2), near(0.3));
    EXPECT_THAT(porosity_at(0.25), near(0.4 - 0.1 / 0.8));
    EXPECT_THAT(porosity_at(0), near(0.4 - 0.1 / 0.6));
    // Returning to 0.25 from 0 gives the earlier value again, so swelling does not build up from
    // call to call.
    EXPECT_THAT(porosity_at(0.25), near(0.4 - 0.1 / 0.8));
    block.mineral[0] = 40;
    EXPECT_EQ(porosity_at(0.25), 0);
}

TEST(ReactiveAreas, FollowTheAmountTheSeedOrTheGrainRadius) {
    const Kinetics seeded{.seed_volume_fraction = 0.01};
    ChemicalSystem system{.minerals = {{"at equilibrium", 0.05},
                                       {.molar_volume = 0.05, .kinetics = seeded},
                                       {.molar_volume = 0.05, .kinetics = seeded},
                                       {.molar_volume = 0.05, .kinetics = seeded}},
                          .equilibrium_count = 1};
    const BlockSetting setting{.reactive_surfaces = {{1e-3, 2000}, {0, 2000}, {1e-3, 2000}}};
    const BlockState block{.mineral = {1, 2, 0, 0}};
    ElementFlow flow{.liquid_saturation = 0.5, .liquid_density = 1000};
    std::vector<double> areas(3);

    find_reactive_areas(system, setting, block, 0.2, flow, areas);  // 200 kg of water in a m3
    // The amount gives 2 * 0.05 * 2000 / 200 = 1. Without amount or radius the seed counts, as a
    // share of the solid: 0.01 * 0.8 * 2000 / 200 = 0.08. With a radius of 1e-3 it is spheres in
    // cubic packing, pi / (2 * 1e-3) = 1570.8 per m3.
    EXPECT_THAT(areas, ElementsAre(near(1), near(0.08), near(1570.7963268 / 200)));

    system.solid_solutions = {{0, 1, 2}};
    flow.active_fracture_factor = 0.25;
    find_reactive_areas(system, setting, block, 0.2, flow, areas);
    // Each kinetic member of the solid solution gets the sum 1.08, and the fracture factor halves
    // all three areas.
    EXPECT_THAT(areas, ElementsAre(near(0.54), near(0.54), near(1570.7963268 / 400)));
}

}  // namespace
}  // namespace quarzel::test
