/*
 * Checks the permeability factors that mesh elements carry: drawn at random, or given in the
 * element records, then scaled and shifted by the fields of a rock named SEED. The deck tests add
 * such a rock and look at the loaded mesh or at the refusal. The last test calls
 * apply_start_factors directly, which works the factors into the medium and sets them to 1.
 */
#include "input/modifiers.h"

#include "deck.h"

namespace quarzel::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

class Modifiers : public DeckTest {
protected:
    /// Four elements with PMX 0.5, and a third rock whose record is given.
    static std::string with_rock(const std::string& record) {
        return replaced(two_rocks, "\n\n", '\n' + record + "\n\n") + param +
               "START\nELEME\nA   1    3    1SAND         1.                 0.5\n\nCONNE\n\n";
    }

    std::vector<double> modifiers_with(const std::string& record) {
        std::vector<double> modifiers;
        const Mesh mesh = load(with_rock(record)).model.mesh;
        EXPECT_TRUE(mesh.modifiers_in_effect);
        for (const Element& element : mesh.elements) {
            modifiers.push_back(element.permeability_modifier);
        }
        return modifiers;
    }
};

// The first four numbers of the generator for a seed of 0.5, one for each element.
const std::vector<double> after_one_half{0.006871255, 0.8258444, 0.9569195, 0.4000965};

TEST_F(Modifiers, LinearOnesAreTheRandomSequenceAndTakePrecedence) {
    // DROK 0.5 is the seed of the linear kind and POR 0.3 that of the logarithmic kind; with both
    // given DROK wins, and the PMX of 0.5 is set aside.
    EXPECT_THAT(modifiers_with("SEED             0.5       0.3"),
                Pointwise(DoubleNear(1e-7), after_one_half));
    EXPECT_THAT(flow_out(), HasSubstr("for    4 grid blocks with seed S = 0.500000E+00, scale "
                                      "factor SRAN = 0.100000E+01  &&&\n"));
    EXPECT_THAT(flow_out(), Not(HasSubstr("impermeable")));
}

TEST_F(Modifiers, LogarithmicOnesAreScaledAndShifted) {
    std::vector<double> expected;
    // The scale 2 is PER(1) and the shift 0.2 is PER(2). The first and fourth factors come to
    // about 0.79 and 0.25; the second and third fall below 0 and are cut off, hence 2 of 4, or 50
    // %.
    for (const double s : after_one_half) expected.push_back(std::max(std::exp(-2 * s) - 0.2, 0.0));
    EXPECT_THAT(modifiers_with("SEED                       0.5        2.       0.2"),
                Pointwise(DoubleNear(1e-7), expected));
    EXPECT_THAT(flow_out(), HasSubstr(" of NEL =     4 grid blocks, a total of IM =     2 or 50.00 "
                                      "% is impermeable\n"));
}

TEST_F(Modifiers, GivenOnesAreShiftedAndAnExactZeroIsNotCounted) {
    // 0.5 less the shift of 0.5 is exactly 0 and needs no cutting off, so IM stays 0.
    EXPECT_THAT(modifiers_with("SEED" + std::string(43, ' ') + "0.5"), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(flow_out(), HasSubstr("Option 1: Externally supplied"));
    EXPECT_THAT(flow_out(), HasSubstr("IM =     0 or"));
}

TEST_F(Modifiers, NeedARockNamedExactlySeed) {
    EXPECT_FALSE(load(with_rock("SEEDS            0.5")).model.mesh.modifiers_in_effect);
}

TEST_F(Modifiers, AnUnusableSeedOrScaleIsReported) {
    EXPECT_THAT(loading_error(with_rock("SEED          12345.")),
                HasSubstr("flow.inp:5: DROK = 12345: the seed"));
    EXPECT_THAT(loading_error(with_rock("SEED                      -0.5")),
                HasSubstr("POR = -0.5"));
    // This scale passes the reading and is refused afterwards, for the negative factor that it
    // makes.
    EXPECT_THAT(refusal_of(with_rock("SEED             0.5                 -1.")),
                HasSubstr("flow.inp:5: columns 31-40 (PER): element 'A   1' has a negative "
                          "permeability modifier, from the scale PER(1) of rock SEED"));
}

TEST_F(Modifiers, TheScaleAndShiftOfSeedAreRefusedOnlyWhereAConnectionTakesThemAsPermeabilities) {
    // Logarithmic modifiers, raised above 1 by a negative scale and shifted up by a negative
    // shift, in two elements of rock SEED.
    const std::string seed = "SEED     0                 0.5       -1.      -0.5    1.e-13";
    const auto with_connection = [&](const std::string& direction) {
        return replaced(two_rocks, "\n\n", '\n' + seed + "\n\n") + param +
               "START\nELEME\nA   1    1    1SEED         1.\n\nCONNE\nA   1A   2" +
               std::string(15, ' ') + direction + "       0.5       0.5        1.\n\n";
    };
    // The third direction takes PER(3), a sound 1.e-13, so the negative scale and shift do not
    // matter.
    EXPECT_EQ(refusal_of(with_connection("    3")), "no refusal");
    EXPECT_EQ(refusal_of(with_connection("    1")),
              "flow.inp:5: columns 31-40 (PER): rock 'SEED': PER(1) = -1 is the permeability of "
              "element 'A   1' through the connection at flow.inp:17, and a permeability cannot be "
              "negative; give the element its own in INCON");
    // A code outside 1 to 3 takes the second direction.
    EXPECT_THAT(refusal_of(with_connection("   -1")),
                HasSubstr("flow.inp:5: columns 41-50 (PER): rock 'SEED': PER(2) = -0.5 is"));
}

TEST(StartFactors, ChangeTheMediumOnceAndForAll) {
    using enum ReactiveOptions::StartFactors;
    const auto after = [](ReactiveOptions::StartFactors factors) {
        Mesh mesh{.elements = {{.permeability_modifier = 0.5}}};
        Medium medium{{0.625}, {{2e-13, 4e-13, 8e-13}}};
        input::apply_start_factors(factors, mesh, medium);
        // A factor that has gone into the medium becomes 1, so that it cannot act a second time.
        EXPECT_EQ(mesh.elements[0].permeability_modifier, factors == none ? 0.5 : 1);
        return std::pair(medium.porosity[0], medium.permeability[0]);
    };
    EXPECT_EQ(after(none), std::pair(0.625, Permeability{2e-13, 4e-13, 8e-13}));
    EXPECT_EQ(after(on_permeability), std::pair(0.625, Permeability{1e-13, 2e-13, 4e-13}));
    // The porosity is halved, but the permeabilities below are set anew and not halved.
    EXPECT_EQ(after(on_porosity).first, 0.3125);
    EXPECT_THAT(after(on_porosity).second,
                Pointwise(DoubleNear(1e-26), Permeability{1e-12, 1e-12, 1e-14}));
}

}  // namespace
}  // namespace quarzel::test
