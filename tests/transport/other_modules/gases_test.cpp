// The variants of the coupling that only other fluid modules select.
#include <cmath>

#include "transport/feedback/reaction_sources.h"
#include "transport/other_modules/fugacity.h"
#include "transport/support/column.h"

namespace quarzel::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

TEST(GasTransport, DiffusivityIsThatOfKineticTheory) {
    // One third of the mean free path, 5.93e-8 m, times the mean speed, 379 m/s.
    const chemistry::Gas co2{.molecular_weight = 44.01, .molecular_diameter = 3.95};
    EXPECT_THAT(transport::gas_diffusivity(co2, {.pressure = 1e5, .temperature = 25}),
                relatively_near(5.93e-8 * 379 / 3, 0.005));
}

TEST(GasTransport, AReservoirFillsTheColumnAndTheBalanceCountsIt) {
    Column column(4);
    column.model.module.number = 3;
    for (ElementFlow& fluid : column.flow.elements) fluid.liquid_saturation = 0.4;
    column.solute = {.gases_transported = 1,
                     .gas_diffusivity = 1e-5,
                     .external_gas = "B   1        1.       0.1\n"};
    column.chemical = {
        .solutes = {"Na+", "HCO3-"}, .initial_waters = {{6, {1e-4, 3e-4}}}, .gases = "'CO2(g)'\n"};
    column.start();
    column.advance(1e4);
    EXPECT_GT(column.block(0).gas_pressure[0], 2 * column.block(3).gas_pressure[0]);
    column.advance(1e5, 150);
    EXPECT_THAT(column.block(3).gas_pressure[0], relatively_near(0.1, 0.01));

    const std::size_t carbon = column.primary("HCO3-");
    const transport::MassBalance& balance = column.run->balance();
    const transport::Stock before = balance.initial()[carbon];
    const transport::Stock after = take_stock(column.run->model(), column.run->state())[carbon];
    EXPECT_THAT(
        after.aqueous + after.solid_and_gas + balance.output()[carbon],
        relatively_near(before.aqueous + before.solid_and_gas + balance.input()[carbon], 1e-6));
}

/// A system and a single block that need no input files.
struct HandMade {
    explicit HandMade(int module) { model.module.number = module; }
    transport::ReactiveModel reactive_model() const { return {model, system, options, {}, {}}; }

    FlowModel model;
    chemistry::ChemicalSystem system;
    chemistry::SoluteOptions options;
    transport::GridState old{
        .blocks = {{}},
        .fluid = {{.temperature = 25, .liquid_saturation = 0.5, .liquid_density = 1200}},
        .porosity = {0.2},
        .linearly_sorbed = {1, 0},
        .released_sources = {{}}};
    transport::GridState now = old;
};

TEST(Fugacity, ComesFromTheFitsOfModules2And13Only) {
    TextBuffer run_log;
    const auto coefficients = [&](int module, double pressure) {
        HandMade made(module);
        made.system.gases.resize(5, {.name = "gas"});
        made.system.special = {.co2_gas = 1, .ch4_gas = 3, .h2s_gas = 2, .so2_gas = 0};
        std::vector<double> result(5);
        find_fugacity_coefficients(made.reactive_model(),
                                   {.pressure = pressure, .temperature = 100}, run_log, result);
        return result;
    };
    // Measured at 100 degrees C and 100 bar: 0.76 for CO2 and 0.95 for methane.
    const auto co2 = DoubleNear(0.76, 0.02);
    EXPECT_THAT(coefficients(2, 1e7), ElementsAre(1, co2, co2, DoubleNear(0.95, 0.02), 1));
    EXPECT_THAT(coefficients(3, 1e7), ElementsAre(1, 1, 1, 1, 1));
    EXPECT_EQ(run_log.text(), "");
    EXPECT_THAT(error_of([&] { coefficients(13, 3e8); }), HasSubstr("outside (0, 1]"));
    EXPECT_EQ(run_log.text(), " There is a problem with fugacity coefficient\n");
}

TEST(ReactionSources, OfTheGasMixtureAndHydrogenModules) {
    const FlowField flow;
    const std::vector<double> released = {0.5, 0.01};  // water and a dissolved gas, per L of liquid
    std::vector<double> gas_sources(1);
    const auto store = [&](HandMade& made) {
        store_reaction_sources(made.reactive_model(),
                               {{.step_length = 10}, false, flow, made.old, made.now}, 0, released,
                               gas_sources);
        return made.now.released_sources[0];
    };

    HandMade mixture(16);  // 0.1 L of liquid in a litre of medium, whatever its density
    mixture.system.gases = {{.molecular_weight = 34, .reaction = {.terms = {{0, -1}, {1, 1}}}}};
    mixture.options.coupling.feedback = ReactionFeedback::co2_and_water;
    EXPECT_DOUBLE_EQ(store(mixture).water, 0.1 * 0.5 * 18);  // kg per m3 over the step
    EXPECT_DOUBLE_EQ(gas_sources[0], 0.1 * 0.01 * 34);

    HandMade hydrogen(5);  // 0.1 L each of liquid and gas; a mole of gas fills 24.79 L
    hydrogen.system.special = {.hydrogen = 1, .h2_gas = 0};
    hydrogen.old.blocks = {{.molality = {55.5, 1e-3}, .gas_pressure = {1}}};
    hydrogen.now.blocks = {{.molality = {55.5, 3e-3}, .gas_pressure = {2}}};
    EXPECT_THAT(store(hydrogen).co2, relatively_near(0.1 * (2e-3 + 1 / 24.79) * 2.016, 1e-4));
}

}  // namespace
}  // namespace quarzel::test
