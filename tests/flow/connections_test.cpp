/*
 * Checks the flows of mass and heat across one connection: advection, its reduced areas,
 * conduction with radiation, and diffusion. Most tests alter a fresh rig, pass it to flows_of and
 * compare the result with a product worked out by hand. The rig's connection has an area of 2 and
 * distances of 1 and 3 to the interface, so a difference between the elements is divided by 4.
 * Flow into the first element is positive.
 */
#include <functional>

#include "flow/connections/connection_terms.h"
#include "flow/connections/heat_flow.h"
#include "flow/rig.h"
#include "properties/water/water.h"

namespace quarzel::flow {
namespace {

using Mobility = FluxOptions::MobilityWeighting;
using Mean = FluxOptions::PermeabilityWeighting;

struct Flows {
    ByEquation<double> into_first;  // kg/s and W, as the residuals have them
    ConnectionFlow record;
    FlowField field;
    std::vector<DiffusiveFlows> diffusive;
};

// Assembles the connection terms once and returns the flows both as the residual sees them and as
// the flow field records them.
Flows flows_of(Rig& rig) {
    LinearSystem system = rig.empty_system();
    Flows flows{.field = rig.empty_field()};
    ConnectionTerms terms(rig.model, select_variant(rig.model));
    // This minimum enters the active fracture factor that is checked further down.
    terms.set_minimum_liquid_saturation(0.5);
    terms.add_to(system, rig.now(), flows.field);
    for (std::size_t l = 0; l < system.equations(); ++l) {
        // The residual is a loss per unit of volume over the step. The volume of 10 and the step
        // of 100 s turn it into a rate.
        flows.into_first[l] = -system.residual_of(0)[l] * 10 / 100;
        // Both elements have the same volume, so what one gains the other loses, to the last bit.
        EXPECT_EQ(system.residual_of(1)[l], -system.residual_of(0)[l]);
    }
    // No perturbation changes anything, so no derivative may show rounding noise.
    EXPECT_THAT(std::vector(system.jacobian.values().begin(), system.jacobian.values().end()),
                ::testing::Each(0.0));
    flows.record = flows.field.connections.front();
    // The terms own these flows and end with this function, so they are copied.
    flows.diffusive.assign(terms.diffusive_flows().begin(), terms.diffusive_flows().end());
    return flows;
}

struct Case {
    const char* name;
    std::function<void(Rig&)> change;
    double expected;
};

/// The second element is upstream by 1e4 Pa/m. It has k = 4e-13, kr/mu = 250 and a density of 1100;
/// the first has 1e-13, 1000 and 1000.
Rig driven_rig() {
    // The liquid of the second element has kr 0.5 and viscosity 2e-3, which gives the mobility of
    // 250. The pressure difference of 4e4 over a distance of 4 gives the gradient.
    Rig rig;
    rig.fluid(1).pressure += 4e4;
    rig.state.medium.permeability[1] = {4e-13, 8e-13, 1e-12};
    rig.liquid(1) = {0.6, 0.5, 2e-3, 1100, 3e5, 0, 100, 1, {0.8, 0.2, 0}};
    return rig;
}

// The last factor is the area of the connection. The mobility is kr over viscosity, and the sign
// is left to the caller.
double darcy(double permeability, double mobility, double density, double gradient = 1e4) {
    return permeability * mobility * density * gradient * 2;
}

// Each case starts from a new rig, so no change carries over to the next.
void expect_liquid_flows(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Rig rig = driven_rig();
        c.change(rig);
        EXPECT_THAT(flows_of(rig).record.mass[phase::aqueous], close_to(c.expected)) << c.name;
    }
}

TEST(Advection, CarriesTheUpstreamFluid) {
    Rig rig = driven_rig();
    const Flows flows = flows_of(rig);
    const double mass = darcy(4e-13, 250, 1100);
    EXPECT_THAT(flows.into_first, ::testing::ElementsAre(close_to(0.8 * mass), close_to(0.2 * mass),
                                                         0, close_to(3e5 * mass)));
    EXPECT_THAT(flows.record.darcy_flux[phase::aqueous], close_to(1e-6));
    EXPECT_THAT(flows.record.pore_velocity[phase::aqueous], close_to(1e-6 / (0.2 * 0.6)));
    EXPECT_EQ(flows.record.advection_area_factor, 1);

    // Without a heat equation the record must still hold the heat that the liquid carries.
    rig.model.options.dimensions.equations = 3;
    EXPECT_THAT(flows_of(rig).record.heat, close_to(3e5 * mass));
}

// Weighting by distance gives 4 / (1 / 1e-13 + 3 / 4e-13) for the harmonic mean. With mobility
// included both sides have 1e-10, and so has their mean. An upstream weight of 0.8 gives a
// mobility of 0.8 * 250 + 0.2 * 1000 = 400 and a density of 1080. With a centre on the interface
// the permeability is that of the first element, even though the fluid comes from the second.
TEST(Advection, FollowsTheWeightingOptions) {
    const double harmonic = 4 / (1 / 1e-13 + 3 / 4e-13);
    expect_liquid_flows({
        {"reversed", [](Rig& r) { r.fluid(0).pressure += 8e4; }, -darcy(1e-13, 1000, 1000)},
        {"averaged mobility",
         [](Rig& r) { r.model.options.flux.mobility_weighting = Mobility::averaged; },
         darcy(4e-13, 625, 1050)},
        {"harmonic", [](Rig& r) { r.model.options.flux.permeability_weighting = Mean::harmonic; },
         darcy(harmonic, 250, 1100)},
        {"harmonic product",
         [](Rig& r) { r.model.options.flux.permeability_weighting = Mean::with_mobility; },
         darcy(1, 4 / (1 / 1e-10 + 3 / 1e-10), 1100)},
        {"partly upstream", [](Rig& r) { r.model.options.flux.upstream_weight = 0.8; },
         darcy(4e-13, 400, 1080)},
        {"averaged density",
         [](Rig& r) {
             r.model.options.flux.interface_density = FluxOptions::InterfaceDensity::averaged;
         },
         darcy(4e-13, 250, 1050)},
        {"centre on the interface", [](Rig& r) { r.connection().first_distance = 0; },
         darcy(1e-13, 250, 1100, 4e4 / 3)},
        {"third direction", [](Rig& r) { r.connection().direction_code = 3; },
         darcy(1e-12, 250, 1100)},
        {"no direction", [](Rig& r) { r.connection().direction_code = 0; },
         darcy(8e-13, 250, 1100)},
        {"gravity and capillarity",
         [](Rig& r) {
             // Capillary pressure adds 8e3 / 4 = 2e3 to the gradient, and gravity takes away 1050
             // * 10 * 0.5 = 5250. The weight uses the mean density, while the mass carried keeps
             // the upstream 1100.
             r.model.options.flux.gravity = 10;
             r.connection().gravity_cosine = 0.5;
             r.liquid(0).capillary_pressure = -8e3;
         },
         darcy(4e-13, 250, 1100, 1e4 + 2e3 - 5250)},
        {"salt", [](Rig& r) { r.fluid(1).permeability_reduction = 0.1; }, darcy(4e-14, 250, 1100)},
        {"impermeable downstream", [](Rig& r) { r.state.medium.permeability[0][0] = 0; }, 0},
        {"dry upstream", [](Rig& r) { r.liquid(1) = {}; }, 0},
    });
}

// An average with the empty side would halve the gas density of 400, and with it the weight of
// 4000. A Klinkenberg parameter equal to the pressure doubles the permeability to 8e-13.
TEST(Advection, GasEntersAnElementWithoutGasWithItsOwnDensity) {
    Rig rig = driven_rig();
    rig.add_gas(1);
    rig.model.options.flux.mobility_weighting = Mobility::averaged;
    rig.model.options.flux.gravity = 10;
    rig.connection().gravity_cosine = 1;
    rig.model.rocks[1].klinkenberg = rig.fluid(1).pressure;
    EXPECT_THAT(flows_of(rig).record.mass[phase::gas],
                close_to(darcy(8e-13, 2000, 400, 1e4 - 4000)));
}

// The modifier of 3 and the reduction of 0.5 make 6e-13 of 4e-13 in the first case, and the second
// applies neither. Capillary pressure adds 1e3 to the gradient. The two HALVAP cases differ in the
// module's name alone, which halves the permeability. UNSATQ takes the modifier without the
// reduction and is driven by capillary pressure, not by the pressure difference.
TEST(Advection, VariantsChooseTheirPermeabilityAndDrive) {
    const auto modified = [](int module, FluidModule::Name name = {}) {
        return [=](Rig& r) {
            r.model.module = {module, name};
            r.model.options.flux.vapour_air_diffusion = module != module_number::brine_co2;
            r.model.mesh.modifiers_in_effect = true;
            for (Element& element : r.model.mesh.elements) element.permeability_modifier = 3;
            r.fluid(1).permeability_reduction = 0.5;
            r.liquid(0).capillary_pressure = -4e3;
        };
    };
    // A grain density of 0 marks the rock. In the first element it removes the capillary drive of
    // 1e3 and leaves the weight, 1050 * 10 = 10500; in the second element both remain, 11500.
    const auto draining = [&](std::size_t element) {
        return [=](Rig& r) {
            modified(module_number::unsatq)(r);
            r.model.options.flux.gravity = 10;
            r.connection().gravity_cosine = -1;
            r.model.rocks[element].grain_density = 0;
        };
    };
    expect_liquid_flows({
        {"MULTI", modified(module_number::brine_co2), darcy(6e-13, 250, 1100, 1.1e4)},
        {"MULTI_KVP", modified(module_number::simple_brine_co2), darcy(4e-13, 250, 1100, 1.1e4)},
        {"MULTI_HALVAP", modified(module_number::halvap, FluidModule::Name::halvap),
         darcy(7.5e-13, 250, 1100, 1.1e4)},
        {"MULTI_HALVAP by another name", modified(module_number::halvap),
         darcy(15e-13, 250, 1100, 1.1e4)},
        {"MULTI_UNSATQ", modified(module_number::unsatq), darcy(12e-13, 250, 1100, 1e3)},
        {"draining first rock", draining(0), darcy(12e-13, 250, 1100, 10500)},
        {"the second rock does not drain", draining(1), darcy(12e-13, 250, 1100, 11500)},
    });
}

// A negative direction code reduces the area if the option and the code ask for it. The factor is
// the upstream saturation of 0.6, the relative permeability of 0.5, or a constant of the upstream
// rock. The scaled case multiplies two of them, 0.5 * 0.1 = 0.05, and a positive code keeps the
// whole area even with the rock's constant selected.
TEST(AreaTreatment, ScalesTheLiquidFlow) {
    using Area = FluxOptions::FractureArea;
    const auto coded = [](int code, Area area = Area::by_code) {
        return [=](Rig& r) {
            r.connection().direction_code = code;
            r.model.options.flux.fracture_area = area;
            // The sixth parameter is the constant area factor, and the seventh is the scale.
            r.model.rocks[1].relative_permeability.parameters = {0, 0, 0, 0, 0, 0.3, 0.1};
        };
    };
    const double whole = darcy(8e-13, 250, 1100);
    expect_liquid_flows({
        {"saturation", coded(-3), 0.6 * whole},
        {"relative permeability", coded(-4), 0.5 * whole},
        {"scaled", coded(-6, Area::scaled_by_rock), 0.05 * whole},
        {"constant by code", coded(-7), 0.3 * whole},
        {"constant by option", coded(-13, Area::rock_constant), 0.3 * whole},
        {"matched permeability", coded(-15), darcy(2e-13 / 0.5, 250, 1100)},
        {"beyond the codes", coded(-16, Area::scaled_by_rock), 0.1 * whole},
        {"positive code", coded(2, Area::rock_constant), whole},
    });
}

// Flow into the fracture element keeps its whole area, while diffusion is reduced whichever way
// the liquid moves. The 0.25 equals ((0.6 - 0.2) / 0.8) squared, with the residual saturation of
// 0.2; the recorded 0.04 equals ((0.6 - 0.5) / 0.5) squared, with the minimum saturation set in
// flows_of.
TEST(AreaTreatment, ActiveFractureRestrictsOutflowAndDiffusion) {
    Rig rig = driven_rig();
    rig.connection().direction_code = -10;
    rig.model.rocks[0].capillary_pressure = {11, {0, 0, 0, 0, 0, 1, 0}};
    rig.model.rocks[0].relative_permeability.parameters[0] = -0.2;
    rig.liquid(0).saturation = 0.6;

    const Flows inflow = flows_of(rig);
    EXPECT_EQ(inflow.record.advection_area_factor, 1);
    EXPECT_THAT(inflow.record.diffusion_area_factor, close_to(0.25));
    EXPECT_THAT(inflow.field.elements[0].active_fracture_factor, close_to(0.04));
    EXPECT_EQ(inflow.field.elements[1].active_fracture_factor, 1);

    // This reverses the flow, so the liquid now leaves the fracture element and the reduced area
    // applies to it.
    rig.fluid(0).pressure += 8e4;
    EXPECT_THAT(flows_of(rig).record.mass[phase::aqueous],
                close_to(-0.25 * darcy(2e-13, 1000, 1000)));
    rig.model.module.number = module_number::halvap;  // which does not know curve 11
    EXPECT_EQ(flows_of(rig).record.advection_area_factor, 1);
}

TEST(HeatFlow, ConductsAndRadiates) {
    const double radiated = 0.5 * 5.6687e-8 * 2 * (std::pow(363.15, 4) - std::pow(323.15, 4));
    // Two layers in series, 1 and 3 thick, across a difference of 40 degrees.
    const auto conducted = [](double first, double second) {
        return 2 * 40 / (1 / first + 3 / second);
    };
    // At 1100 s the first table has risen halfway from 1 to 3 and the second ends at 4, and their
    // values multiply to 8. The table of the second element ended at 1099, so it has no effect.
    const auto with_tables = [](Rig& r) {
        r.add_source(0, Source::Kind::heat).conductivity = {{100, 2100}, {1, 3}};
        r.add_source(0, Source::Kind::heat).conductivity = {{0, 1100}, {1, 4}};
        r.add_source(1, Source::Kind::heat).conductivity = {{0, 1099}, {5, 5}};
    };
    // At a saturation of 0.25 the root law gives 1 + 0.5 = 1.5 and the linear law 1.25. A negative
    // saturation counts as dry, where its root would not be a number. A negative emittance leaves
    // out conduction, except with vapour and air diffusing, where it is ignored. HALVAP passes
    // over the tables, and UNSATQ has no heat flow.
    const std::vector<Case> cases{
        {"root law", [](Rig&) {}, conducted(2, 1.5)},
        {"linear law",
         [](Rig& r) {
             r.model.options.flux.conductivity_law = FluxOptions::ConductivityLaw::linear;
         },
         conducted(2, 1.25)},
        {"negative saturation", [](Rig& r) { r.liquid(1).saturation = -1e-9; }, conducted(2, 1)},
        {"centre on the interface", [](Rig& r) { r.connection().second_distance = 0; }, 2 * 2 * 40},
        {"both", [](Rig& r) { r.connection().emittance = 0.5; }, conducted(2, 1.5) + radiated},
        {"radiation alone", [](Rig& r) { r.connection().emittance = -0.5; }, radiated},
        {"MULTI_KVP",
         [](Rig& r) {
             r.connection().emittance = -0.5;
             r.model.options.flux.vapour_air_diffusion = true;
         },
         conducted(2, 1.5)},
        {"tables", with_tables, conducted(2 * 2 * 4, 1.5)},
        {"MULTI_HALVAP",
         [&](Rig& r) {
             with_tables(r);
             r.model.module.number = module_number::halvap;
         },
         conducted(2, 1.5)},
        {"MULTI_UNSATQ", [](Rig& r) { r.model.module.number = module_number::unsatq; }, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.fluid(1).temperature = 90;
        rig.liquid(1).saturation = 0.25;
        c.change(rig);
        EXPECT_THAT(flows_of(rig).into_first[equation::heat], close_to(c.expected)) << c.name;
    }
}

/// The second element has 0.02 more water in its gas, and 0.01 more in its liquid.
Rig diffusing_rig() {
    Rig rig;
    rig.add_gas(0);
    rig.add_gas(1);
    rig.gas(1).mass_fraction = {0.03, 0.01, 0.96};
    rig.liquid(1).mass_fraction = {0.89, 0.1, 0.01};
    rig.model.options.dimensions.diffusion = true;
    // One row per phase, gas first, and one column per component. The negative entry selects
    // another formula for the third component.
    rig.model.options.flux.diffusivity = {{{1e-5, 0, 0}, {2e-9, 0, -1e-9}, {}}};
    return rig;
}

// Coupled, the gas and liquid parts are summed and recorded under the aqueous phase; by phase,
// each stands in its own record. A positive diffusivity is scaled by the properties of rock and
// fluid, a negative one by porosity, saturation and density, 0.2 * 0.75 * 1000.
TEST(Diffusion, AddsThePhasesCoupledOrApart) {
    const double in_gas = 2 * (10 * 0.01 * 1e-5) * 0.02 / 4;
    const double in_liquid = 2 * (100 * 2e-9) * 0.01 / 4;
    Rig rig = diffusing_rig();
    const Flows coupled = flows_of(rig);
    EXPECT_THAT(coupled.into_first,
                ::testing::ElementsAre(close_to(in_gas + in_liquid), 0,
                                       close_to(2 * (0.2 * 0.75 * 1000 * 1e-9) * -0.01 / 4), 0));
    EXPECT_THAT(coupled.diffusive[0][phase::aqueous][component::water],
                close_to(in_gas + in_liquid));

    rig.model.options.flux.diffusion_weighting = FluxOptions::DiffusionWeighting::by_phase;
    const Flows apart = flows_of(rig);
    EXPECT_THAT(apart.diffusive[0][phase::gas][component::water], close_to(in_gas));
    EXPECT_THAT(apart.diffusive[0][phase::aqueous][component::water], close_to(in_liquid));

    // Heat goes with the diffusion in the gas and not with that in the liquid.
    rig.model.module.number = module_number::halvap;
    EXPECT_THAT(flows_of(rig).into_first[equation::heat], close_to(in_gas * 1e7));
    rig.model.module.number = module_number::brine_co2;
    rig.model.options.flux.vapour_enhancement =
        0.5;  // times the density 400, in place of the factor 10
    EXPECT_THAT(flows_of(rig).into_first[equation::heat], close_to(20 * in_gas * 1e7));

    rig.model.options.flux.diffusion_weighting = FluxOptions::DiffusionWeighting::none;
    EXPECT_THAT(flows_of(rig).into_first, ::testing::Each(0.0));
}

TEST(Diffusion, VapourAndGasDiffuseAgainstEachOther) {
    Rig rig = diffusing_rig();
    FluxOptions& options = rig.model.options.flux;
    options.vapour_air_diffusion = true;
    options.gas_diffusivity = 2e-5;
    options.diffusivity_exponent = 1.8;
    // Equal pressures stop the advection, so what remains is diffusion.
    rig.fluid(0).pressure = rig.fluid(1).pressure = 1e5;
    rig.model.rocks[0].tortuosity = 0.8;
    // A tortuosity on one side alone lets nothing diffuse.
    EXPECT_THAT(flows_of(rig).into_first, ::testing::Each(0.0));

    rig.model.rocks[1].tortuosity = 0.2;
    const double free = 2e-5 * std::pow(323.15 / 273.15, 1.8) * 400 * 2 / 4;
    // Porosity 0.2, gas saturation 0.25, and 0.4 as the geometric mean of the tortuosities 0.8 and
    // 0.2.
    const double gas = 0.2 * 0.25 * 0.4 * free * 0.01;
    const properties::WaterState steam = properties::steam(50, 1);  // the gas leaves no pressure
    const double heat =
        gas * 8314.56 * 323.15 / 44 + 2 * gas * (1 / steam.density + steam.internal_energy);
    EXPECT_THAT(flows_of(rig).into_first,
                ::testing::ElementsAre(close_to(2 * gas), close_to(gas), 0, close_to(heat)));

    // The enhancement takes the place of porosity, saturation and tortuosity together, so 3
    // multiplies the free diffusion directly.
    options.vapour_enhancement = 3;
    EXPECT_THAT(flows_of(rig).into_first[0], close_to(3 * free * 0.02));
}

// With one active element, the connection between the two inactive ones is dropped and the one
// across the boundary stays.
TEST(Interfaces, LeaveOutInactivePairs) {
    Rig rig(3);
    rig.model.mesh.active_count = 1;
    EXPECT_EQ(interfaces_of(rig.model, {}).size(), 1U);
}

}  // namespace
}  // namespace quarzel::flow
