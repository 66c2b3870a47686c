/*
 * Checks which balance equation each fluid module gives the CO2 and water released by reactions,
 * and that nothing is taken until feedback to the flow is switched on. Every case starts from a
 * fresh rig and an empty system, so the residual holds the reaction sources alone.
 */
#include "flow/sources/reaction_sources.h"
#include "flow/rig.h"

namespace quarzel::flow {
namespace {

TEST(ReactionSources, GoToTheEquationsOfTheFluidModule) {
    struct Case {
        int module;
        ReactionFeedback feedback;
        std::vector<double> residual;
    };
    // Sources lower the residual: 200 of CO2 and 300 of water enter as -200 and -300. The position
    // depends on the module, since water_co2 has its CO2 second where the brine modules have it
    // third. For hydrogen the first equation gets 9 * 200 = 1800 with the opposite sign.
    const std::vector<Case> cases{
        {module_number::brine_co2, ReactionFeedback::none, {0, 0, 0, 0}},
        {module_number::brine_co2, ReactionFeedback::co2, {0, 0, -200, 0}},
        {module_number::simple_brine_co2, ReactionFeedback::co2_and_water, {-300, 0, -200, 0}},
        {module_number::water_co2, ReactionFeedback::co2_and_water, {-300, -200, 0, 0}},
        {module_number::hydrogen, ReactionFeedback::co2, {1800, -200, 0, 0}},
        {module_number::gas_mixture, ReactionFeedback::co2_and_water, {0, 0, 0, 0}}};
    // Amounts over the step, taken whole whatever its length.
    const std::array<ReactionSource, 1> sources{{{200, 300}}};
    for (const Case& c : cases) {
        Rig rig(1);
        rig.model.module.number = c.module;
        // A weight other than one, which must leave the amounts unscaled.
        rig.model.options.newton.time_weight = 0.5;
        const Reactions reactions{sources, c.feedback};
        EXPECT_FALSE(takes_reaction_sources(rig.model, reactions));

        rig.model.options.reactive.mode = ReactiveOptions::Mode::with_flow_feedback;
        LinearSystem system = rig.empty_system();
        if (takes_reaction_sources(rig.model, reactions)) {
            add_reaction_sources(system, rig.now(), reactions);
        }
        EXPECT_EQ(system.residual, c.residual) << c.module;
    }
}

}  // namespace
}  // namespace quarzel::flow
