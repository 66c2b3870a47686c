/*
 * Checks the mass and heat that an element stores, their change over a time step, and the decay of
 * a parent and daughter nuclide. An Accumulation is built from the rig's model, takes the old
 * level first and then adds the difference to the residual. The variant selected from the model
 * decides which terms count, so tests change the module and build it anew.
 */
#include "flow/accumulation.h"

#include <array>

#include "flow/rig.h"

namespace quarzel::flow {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

Accumulation accumulation_of(const Rig& rig) {
    const Variant variant = select_variant(rig.model);
    return {rig.model.mesh.active_count, variant,
            variant.radionuclides ? DecayChain::from(rig.model.options.fluid) : std::nullopt};
}

ByEquation<double> terms_of(Rig& rig) {
    return accumulation_of(rig).terms(rig.now(), 0, rig.fluid(0));
}

// The pores grow by 1e-8 * 1e6 for the pressure and 1e-3 * 20 for the temperature, together 3 %.
// The phases weigh 100 and 750 kg per cubic metre of pores, and the heat is their enthalpy less
// the pressure.
TEST(Accumulation, SumsThePhasesInTheDeformedPores) {
    Rig rig(1);
    rig.add_gas(0);
    rig.model.rocks[0].compressibility = 1e-8;
    rig.model.rocks[0].expansivity = 1e-3;
    rig.fluid(0).pressure = 1.1e7;
    rig.fluid(0).temperature = 70;

    const double pores = 0.2 * 1.03;
    const double fluid_heat = pores * (100 * 6e5 + 750 * 2e5 - 1.1e7);
    EXPECT_THAT(terms_of(rig), ElementsAre(close_to(pores * (1 + 660)), close_to(pores * 75),
                                           close_to(pores * (99 + 15)),
                                           close_to(fluid_heat + (1 - pores) * 2.5e6 * 70)));
    // With this module the rock's share is 0.75 and does not follow the deformed pores; the next
    // one uses the undeformed porosity of 0.2 and stores no heat.
    rig.model.module.number = module_number::halvap;
    EXPECT_THAT(terms_of(rig)[equation::heat], close_to(fluid_heat + 0.75 * 2.5e6 * 70));
    rig.model.module.number = module_number::unsatq;
    EXPECT_THAT(terms_of(rig), ElementsAre(close_to(0.2 * 661), close_to(15), close_to(22.8), 0));
}

// Only the porosity differs between the levels, by 0.2 - 0.19, so 880 kg of water per cubic metre
// of pores gives 8.8. The heat gained by the fluid is offset by the rock that the wider pores
// replace.
TEST(Accumulation, ResidualIsTheChangeSinceTheOldPorosity) {
    Rig rig(1);
    rig.moment.iteration = 1;
    const auto residual = [&] {
        Accumulation accumulation = accumulation_of(rig);
        LinearSystem system = rig.empty_system();
        accumulation.take_old_level(rig.now(), std::array{0.19});
        accumulation.add_to(system, rig.now());
        return system.residual;
    };
    EXPECT_THAT(residual(), ElementsAre(close_to(8.8), close_to(1), close_to(0.2),
                                        close_to(0.01 * (2e8 - 1e7 - 2.5e6 * 50))));

    // With this option the first iteration leaves the residual at zero; the change appears from
    // the second.
    rig.model.options.flux.vapour_air_diffusion = true;
    EXPECT_THAT(residual(), Each(0.0));
    rig.moment.iteration = 2;
    EXPECT_THAT(residual()[0], close_to(8.8));
}

// Without pores the mass terms have no derivative, and a zero on the diagonal would make the block
// singular, so ones stand there. The heat row keeps the rock's own derivative, taken from the
// perturbed temperature.
TEST(Accumulation, AnElementWithoutPoresKeepsARegularBlock) {
    Rig rig(1);
    rig.state.medium.porosity[0] = 0;
    const Conditions now = rig.now();
    rig.fluids[0].perturbed[variable::temperature].temperature += 1e-6;
    LinearSystem system = rig.empty_system();
    accumulation_of(rig).add_to(system, now);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(system.jacobian.diagonal(0)(k, k), 1);
    EXPECT_THAT(system.jacobian.diagonal(0)(3, 3), test::relatively_near(-2.5e6, 1e-6));
}

// The factor makes the arguments mean lives: with 1000 the parent loses 1/1000 of its mass per
// second.
FluidOptions half_lives(double parent, double daughter) {
    FluidOptions options;
    options.reals.resize(42);
    options.reals[32] = parent * 0.693147;
    options.reals[40] = daughter * 0.693147;
    options.reals[33] = 240;
    options.reals[41] = 120;
    return options;
}

TEST(Radionuclides, TheParentFeedsTheDaughter) {
    EXPECT_FALSE(DecayChain::from(half_lives(1000, 0)));

    const DecayChain chain = *DecayChain::from(half_lives(1000, 500));
    std::array<double, 5> mass{7, 7, 10, 20, 7};
    // Over 100 s the parent loses 10 * 100 / 1000 = 1 and the daughter 20 * 100 / 500 = 4, of
    // which 1 * 120 / 240 = 0.5 is made good. The last argument has no effect here.
    chain.add_decay(mass, chain.decay_of(mass, 1, 100), {5, 5});
    EXPECT_THAT(mass, ElementsAre(7, 7, close_to(11), close_to(20 + 4 - 0.5), 7));
    EXPECT_EQ(chain.decay_of(mass, 1e50, 100).parent, 0);

    // A negative daughter value asks for the mean of this decay and the one passed in: (1 + 3) / 2
    // for the parent, (3.5 + 0.5) / 2 for the daughter.
    const DecayChain centred = *DecayChain::from(half_lives(1000, -500));
    mass = {7, 7, 10, 20, 7};
    centred.add_decay(mass, centred.decay_of(mass, 1, 100), {3, 0.5});
    EXPECT_THAT(mass, ElementsAre(7, 7, close_to(12), close_to(22), 7));
}

TEST(Radionuclides, SorbedMassDecaysButTheOldLevelHoldsNoDecay) {
    Rig rig(1);
    rig.model.module.name = FluidModule::Name::nuctra;
    rig.model.options.fluid = half_lives(1000, 500);
    rig.model.rocks[0].radionuclide_kd = {1e-4, 1};
    // Liquid and rock hold 200 each at a mass fraction of 0.02, hence 8. Decay over the step adds
    // a tenth to the new level.
    const double stock = 0.02 * (200 + 0.8 * 2500 * 1000 * 1e-4);

    Accumulation accumulation = accumulation_of(rig);
    accumulation.take_old_level(rig.now());
    EXPECT_THAT(accumulation.old_terms()[0][2], close_to(stock));
    EXPECT_THAT(terms_of(rig)[2], close_to(1.1 * stock));
}

}  // namespace
}  // namespace quarzel::flow
