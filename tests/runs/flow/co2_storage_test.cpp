// CO2 injected into saline aquifers: near a well, and over a field.
#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

TEST(Co2Storage, InjectionCoolsAndDriesTheRockAndLeavesSalt) {
    Deck deck("examples/co2-injection");
    deck.run();
    EXPECT_THAT(deck.balances().back().total[component::co2], relatively_near(3 * 8.64e6, 1e-5));

    const std::vector<SavedElement> saved = deck.saved();
    const SavedElement& at_well = saved.front();
    EXPECT_NEAR(at_well.primary[variable::co2], 1, 1e-6);
    // Published: with the injected enthalpy, CO2 is at 50 C under 15 MPa and 57 C under 20 MPa.
    EXPECT_NEAR(at_well.primary[variable::temperature], 53.5, 3.5);

    // At least the residual brine leaves its salt behind, and most of the rest is pushed away.
    constexpr double salt_of_full_pores = 0.15 * 1090 / 2160;
    EXPECT_GT(at_well.solid_saturation(), 0.3 * salt_of_full_pores);
    EXPECT_LT(at_well.solid_saturation(), 0.7 * salt_of_full_pores);

    // The plume is buoyant: it reaches farthest in the top one of the three layers.
    std::array<int, 3> rings_with_gas{};
    for (std::size_t n = 0; n < saved.size(); ++n) {
        if (saved[n].two_phase_gas_saturation() > 0) {
            rings_with_gas[n % 3] = static_cast<int>(n / 3);
        }
    }
    EXPECT_GT(rings_with_gas[0], rings_with_gas[2]);
}

TEST(Co2Storage, TheBenchmarkHoldsItsCo2AndDissolvesTheYardsticksShare) {
    Deck deck("examples/storage-benchmark");
    deck.run();
    const Balance end = deck.balances().back();
    const double held = end.total[component::co2];
    EXPECT_THAT(held, relatively_near(31536000, 0.001));  // 1 kg/s for a year
    EXPECT_THAT(end.in_phase[phase::aqueous][component::co2] / held, relatively_near(0.193, 0.1));
}

}  // namespace
}  // namespace quarzel::test
