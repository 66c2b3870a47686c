// The injection example under other options and in other reservoirs. Each variant must reach its
// end with all of its CO2, without a struggle.
#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

constexpr double end_time = 8.64e6;  // s
constexpr double rate = 3;           // kg/s

struct Variant {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;  // old and new text
    std::vector<std::pair<int, int>> options;                // number and digit of MOP
};

/// A reservoir at another temperature, in C, and CO2 of another enthalpy in all three layers.
Variant with_temperatures(const char* name, const char* temperature, const char* enthalpy) {
    const std::pair<std::string, std::string> source{"6.167e5", enthalpy};
    return {name, {{" 70.\n", temperature}, source, source, source}};
}

std::vector<Variant> variants() {
    return {
        {"isothermal", {{"    3    4    3    6", "    3    3    3    6"}}},
        {"other_weightings", {}, {{10, 1}, {11, 2}, {18, 1}}},
        {"confining_beds", {}, {{15, 1}}},
        {"vapour_diffusion",
         {{"ENDCY", "REACT\n20012\nENDCY"}, {"400000000\n", "400000000   2.13e-5       1.8\n"}}},
        {"random_permeability",
         {{"\n\nMULTI", "\nSEED                       0.3        2.\n\nMULTI"}}},
        {"no_first_step", {{"8.64e6      100.", "8.64e6        0."}}},
        {"fresh_water", {{"0.15", "  0."}}},
        {"saturated_brine", {{"0.15", "10.1"}}},
        with_temperatures("liquid_co2_in_cold_brine", "  8.\n", "5.150e5"),
        with_temperatures("brine_that_boils_at_one_bar", "105.\n", "7.500e5"),
    };
}

class Injection : public ::testing::TestWithParam<Variant> {};

TEST_P(Injection, ReachesItsEndAndHoldsItsCo2) {
    Deck deck("examples/co2-injection");
    for (const auto& [old_text, new_text] : GetParam().edits) {
        deck.edit("flow.inp", old_text, new_text);
    }
    for (const auto& [number, digit] : GetParam().options) deck.set_option(number, digit);
    deck.edit("flow.inp", "   19999", "   1 200");  // MCYC; the example takes 50 steps
    deck.run();
    EXPECT_EQ(deck.saved_time(), end_time);
    EXPECT_THAT(deck.balances().back().total[component::co2],
                relatively_near(rate * end_time, 1e-5));
}

INSTANTIATE_TEST_SUITE_P(Variants, Injection, ::testing::ValuesIn(variants()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace quarzel::test
