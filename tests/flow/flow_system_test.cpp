// The flow system with the real fluid properties.
#include "flow/flow_system.h"

#include <array>
#include <memory>

#include "flow/output/gas_observations.h"
#include "flow/rig.h"

namespace quarzel::flow {
namespace {

/// Brine, two phases with solid salt, two phases, and gas, above a fixed element of brine.
class Column : public ::testing::Test {
protected:
    Column() {
        scratch.write("CO2TAB", test::project_text("data/CO2TAB"));
        // One element fewer than the rig holds, so the unknowns belong to elements 0 to 3 and the
        // last one keeps its state while its neighbour exchanges mass and heat with it.
        model.mesh.active_count = 4;
        model.options.newton.derivative_factor = 1e-8;
        model.options.flux.gravity = 9.81;
        for (Connection& connection : model.mesh.connections) connection.gravity_cosine = 0.3;
        for (Rock& rock : model.rocks) {
            rock.compressibility = 1e-9;
            rock.expansivity = 1e-5;
            rock.relative_permeability = {3, {0.2, 0.05}};
            rock.capillary_pressure = {1, {2e4, 0.2, 1}};
        }
        // Clear of the grid lines of the CO2 table, where its derivatives jump.
        rig.state.primary = {{1e7, 0.05, 0.01, 50},
                             {1.0123e7, 10.05, 10.3, 55.3},
                             {1.0234e7, 0.10, 10.4, 60.3},
                             {1.0345e7, 10.02, 0.9999, 65.3},
                             {1.02e7, 0.05, 0.0, 40}};
    }

    // Takes the model and the state as they stand and brings the flow system to the point where
    // assemble may follow. Tests therefore set options, wells and rocks first, and call this again
    // to see changed options at work.
    FlowSystem started() {
        FlowSystem flow(model, rig.state, scratch.files());
        flow.begin_step();
        flow.begin_attempt();
        return flow;
    }

    void exchange_heat_with_beds() {
        model.options.sources.confining_beds = true;
        model.mesh.elements[0].heat_exchange_area = 5;
    }

    // One well of each kind with its own dependence on the state: a fixed withdrawal, a layer
    // whose rate follows the 2.34e5 Pa between element 2 and the bottomhole pressure, and a well
    // that looks its pressure up in a table.
    void add_wells() {
        rig.add_source(1, Source::Kind::mass).rate = -0.01;
        Source& layer = rig.add_source(2, Source::Kind::deliverability);
        layer.productivity_index = 1e-13;
        layer.bottomhole_pressure = 1e7;
        Source& lifted = rig.add_source(0, Source::Kind::wellhead_pressure);
        lifted.productivity_index = 1e-14;
        lifted.wellbore =
            std::make_shared<WellboreTable>(WellboreTable{{0, 20}, {0, 1e6}, {9e6, 8e6, 3e7, 2e7}});
    }

    /// The residuals of a later iteration, after a change of the increments.
    std::vector<double> residual_after(FlowSystem& flow, const std::vector<double>& change) {
        // Increments add up from call to call, so a caller that wants its starting point back must
        // undo what it added. The residual is copied out because the next assembly overwrites it.
        flow.add_increments(change);
        EXPECT_FALSE(flow.update_fluid(later));
        EXPECT_FALSE(flow.assemble(later).failure);
        return {flow.residual().begin(), flow.residual().end()};
    }

    /// Compares each column of the Jacobian with central differences over far larger increments.
    void expect_consistent_jacobian() {
        FlowSystem flow = started();
        ASSERT_FALSE(flow.assemble(first).failure);
        // A copy, since each call of residual_after below assembles the matrix anew.
        const solvers::BlockMatrix jacobian = flow.jacobian();
        const std::size_t equations = jacobian.block_size();
        // One step for each primary variable: 20 Pa, 1e-5 in the two composition variables and
        // 1e-3 degrees. With three equations the last is unused and the temperature stays fixed.
        constexpr PrimaryVariables steps{20, 1e-5, 1e-5, 1e-3};
        // Absolute tolerance by equation, for entries whose true difference is zero or lost in
        // rounding. The energy equation gets more because its terms are far larger than the mass
        // terms.
        constexpr ByEquation<double> noise{1e-8, 1e-8, 1e-8, 1e-2};

        for (std::size_t column = 0; column < jacobian.order(); ++column) {
            std::vector<double> change(jacobian.order());
            std::vector<double> predicted(jacobian.order());
            const double step = steps[column % equations];
            change[column] = step;
            const std::vector<double> above = residual_after(flow, change);
            // From one step above the start to one step below it: +20 Pa followed by -40 Pa ends
            // at -20 Pa.
            change[column] = -2 * step;
            const std::vector<double> below = residual_after(flow, change);
            // The matrix holds the negative derivative of the residual, as a Newton solve for the
            // increments needs it. Multiplied by the change of -2 steps it gives the residual
            // above minus the one below, without a change of sign.
            jacobian.multiply(change, predicted);
            // Back to the start, so that the next column is differenced about the same state.
            change[column] = step;
            residual_after(flow, change);

            for (std::size_t row = 0; row < predicted.size(); ++row) {
                const double actual = above[row] - below[row];
                EXPECT_NEAR(predicted[row], actual,
                            1e-3 * std::abs(actual) + noise[row % equations])
                    << "row " << row << ", column " << column;
            }
        }
    }

    /// Warms and compresses the first element, and accepts that as the step.
    void accept_a_change(FlowSystem& flow) {
        ASSERT_FALSE(flow.assemble(first).failure);
        std::vector<double> change(flow.residual().size());
        change[variable::pressure] = 1e5;
        change[variable::temperature] = 2;
        // Kept for a test that repeats the step and expects this residual again.
        last_residual = residual_after(flow, change);
        flow.accept_step(later);
    }

    // Declared before model, whose initializer refers to it.
    Rig rig{5};
    FlowModel& model = rig.model;
    test::Scratch scratch;
    // The two moments differ in the iteration alone, 1 and 2; step, time and step length are the
    // same.
    const Moment first{2, 1, 1000, 100};
    const Moment later{2, 2, 1000, 100};
    std::vector<double> last_residual;
};

TEST_F(Column, JacobianAgreesWithDifferencesOfTheResidual) {
    add_wells();
    exchange_heat_with_beds();
    // Joins two elements that are not neighbours in the row, with the higher index first, so the
    // matrix gets blocks away from its diagonal band.
    model.mesh.connections.push_back({2, 0, -4, 2.0, 2.0, 1.0, 0.0, 0.5});
    expect_consistent_jacobian();

    // Three equations leave out the energy balance. The confining beds stay switched on from the
    // first half, and the message checked at the end is expected in the output.
    model.options.dimensions = {.equations = 3, .diffusion = true};
    model.options.flux.diffusivity = {{{1e-5, 0, 1e-5}, {1e-7, 1e-7, 1e-7}, {}}};
    model.options.flux.diffusion_weighting = FluxOptions::DiffusionWeighting::by_phase;
    model.options.flux.permeability_weighting = FluxOptions::PermeabilityWeighting::harmonic;
    expect_consistent_jacobian();
    EXPECT_THAT(scratch.flow_out.text(), HasSubstr(" ERRONEOUS CALL TO SUBROUTINE QLOSS\n"));
}

TEST_F(Column, AcceptingAStepAdvancesTheVariablesAndThePores) {
    // Half of each increment is applied: 1e5 Pa and 2 degrees become 5e4 Pa and 1 degree. The
    // pores then grow by 1e-9 * 5e4 = 5e-5 for the pressure and 1e-5 * 1 for the temperature.
    model.options.newton.weight = 0.5;
    FlowSystem flow = started();
    accept_a_change(flow);
    EXPECT_EQ(flow.state().primary[0], (PrimaryVariables{1.005e7, 0.05, 0.01, 51}));
    EXPECT_THAT(flow.state().medium.porosity[0], close_to(0.2 * (1 + 5e-5 + 1e-5)));
    EXPECT_EQ(flow.results(later).increments[0][variable::pressure], 5e4);
    EXPECT_EQ(flow.field().elements[0].pressure, 1.005e7);
}

TEST_F(Column, TheOldLevelIsTheConvergedState) {
    // Without connections or wells the residual is the change in accumulation alone, so it
    // vanishes exactly when old and new level come from the same state.
    model.mesh.connections.clear();
    model.options.reactive.mode = ReactiveOptions::Mode::with_flow_feedback;
    FlowSystem flow = started();
    accept_a_change(flow);

    flow.begin_step();
    // Belongs between begin_step and begin_attempt. The porosity passed in is the current one, so
    // the rebuilt level has to equal what the next assembly computes.
    flow.rebuild_old_accumulation(flow.medium().porosity);
    flow.begin_attempt();
    EXPECT_EQ(flow.assemble(first).largest.value, 0);
}

TEST_F(Column, ARepeatKeepsTheOldLevelAndAReductionReturnsToIt) {
    exchange_heat_with_beds();
    // Keeps the porosity independent of pressure and temperature, so that accepting the step does
    // not alter the pores that the repeat starts from.
    for (Rock& rock : model.rocks) rock.compressibility = rock.expansivity = 0;
    FlowSystem flow = started();
    ASSERT_FALSE(flow.assemble(first).failure);
    const std::vector<double> at_start(flow.residual().begin(), flow.residual().end());
    accept_a_change(flow);
    scratch.folder.replace(std::array{*flow.draft_confining_beds()});
    EXPECT_THAT(scratch.text_of("TABLE"), Not(::testing::StartsWith(" 0.0000")));

    // The repeat starts from the accepted variables but still measures against the old level,
    // hence the very residual of the last iteration.
    flow.begin_repeat();
    ASSERT_FALSE(flow.assemble(first).failure);
    EXPECT_THAT(last_residual, ::testing::ElementsAreArray(flow.residual()));

    // Disturbs a value that restore has to bring back, beside the primary variables; otherwise the
    // first residual could not return.
    flow.medium().porosity[1] = 0.1;
    ASSERT_FALSE(flow.restore(first));
    flow.begin_attempt();
    ASSERT_FALSE(flow.assemble(first).failure);
    // Equal to float precision, where the comparison after the repeat is exact.
    EXPECT_THAT(at_start,
                ::testing::Pointwise(::testing::FloatEq(),
                                     std::vector(flow.residual().begin(), flow.residual().end())));
    scratch.folder.replace(std::array{*flow.draft_confining_beds()});
    EXPECT_THAT(scratch.text_of("TABLE"), ::testing::StartsWith(" 0.0000"));
}

TEST_F(Column, ACorrectedSaturationLeavesTheSolidItsRoomAndTheJacobianSound) {
    FlowSystem flow = started();
    ASSERT_FALSE(flow.assemble(first).failure);
    const std::vector before(flow.jacobian().values().begin(), flow.jacobian().values().end());

    // The solid keeps its 0.05, so the gas takes the rest: 1 - 0.05 - 0.6499 = 0.3001. So small a
    // shift may move the matrix entries by one percent at most.
    flow.set_liquid_saturation(1, 0.6499);  // from 0.65, beside 0.05 of solid
    EXPECT_THAT(flow.results(first).fluid(1).phases[phase::gas].saturation, close_to(0.3001));
    ASSERT_FALSE(flow.assemble(first).failure);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_THAT(flow.jacobian().values()[i], test::relatively_near(before[i], 1e-2)) << i;
    }
}

TEST_F(Column, ModifiersScaleTheCapillaryPressureOnceAnAssembly) {
    model.mesh.modifiers_in_effect = true;
    // Element 1 is active and element 2 is not, yet both are observed and both must show the
    // scaled pressure.
    model.mesh.active_count = 2;
    model.watched.gas_observations = {1, 2};
    for (Element& element : model.mesh.elements) element.permeability_modifier = 4;
    // The linear curve gives -2e4 * (1 - 0.6) / (1 - 0.2) = -1e4 Pa. A modifier of 4 divides that
    // by its square root, to -5e3 Pa; scaling it again in the second assembly would leave -2.5e3
    // Pa.
    rig.state.primary[1] = rig.state.primary[2];  // 0.6 of liquid gives -1e4 Pa before the scaling
    FlowSystem flow = started();
    for (int step = 0; step < 2; ++step) ASSERT_FALSE(flow.assemble(first).failure);

    TextBuffer file;
    print_gas_observation_records(file, flow.conditions({}));
    EXPECT_THAT(file.text(), ::testing::MatchesRegex("(A[^\n]* -0.50000E\\+04 [^\n]*\n){2}"));
}

TEST_F(Column, FailuresNameTheirElement) {
    // The table ends at 1050, within the step from 1000 to 1100, so the source has no rate for the
    // whole step and the failure carries its element.
    rig.add_source(2, Source::Kind::heat).table = {{0, 1050}, {1, 1}, {}};
    FlowSystem flow = started();
    EXPECT_EQ(flow.assemble(first).failure.value().element, 2U);

    std::vector<double> change(flow.residual().size());
    // Four variables to an element, so this is the temperature of element 1, raised from 55.3 to
    // 155.3 degrees, which the fluid properties refuse.
    change[4 + variable::temperature] = 100;
    flow.add_increments(change);
    EXPECT_EQ(flow.update_fluid(later).value().element, 1U);
}

TEST_F(Column, AssemblyPrintsItsStagesInOrder) {
    exchange_heat_with_beds();
    model.options.print.assembly = 3;
    model.options.print.confining_beds = 3;
    ASSERT_FALSE(started().assemble(first).failure);
    std::size_t place = 0;
    for (const char* piece :
         {"\n\n $$$$$$$$$$ SUBROUTINE MULTI $$$$$$$$$$   ---   [KCYC,ITER] = [   2,  1]\n\n",
          " ===== ACCUMULATION TERMS =====   MASS BALANCES FIRST, ENERGY BALANCE LAST\n\n       AT "
          "ELEMENT *A   1*    0.",
          "      TEMPERATURE =  0.40000E+02   HEAT CONDUCTIVITY =  0.20000E+01",
          "      DIFFUSIVITY =  0.80000E-06\n",
          " SUBROUTINE QLOSS   -----   (KCYC,ITER) = (   2,  1)\n ELEMENT *A   1*   ---   FLOH= "
          "-0.",
          "  DPPDT= ", "\n\n ===== RESIDUALS ====="}) {
        // Each search begins where the last piece was found, so a piece printed too early is
        // missed and the test fails. The 40 degrees are those of the last element, and the
        // diffusivity is 2 / (2500 * 1000) = 8e-7 from the rock of the rig.
        place = scratch.flow_out.text().find(piece, place);
        ASSERT_NE(place, std::string::npos) << piece;
    }
}

TEST_F(Column, RadionuclidesNeedTheirHalfLives) {
    model.module.name = FluidModule::Name::nuctra;
    // The refusal comes as an exception while the flow system is set up, before any assembly, and
    // the printed message must be out by then.
    EXPECT_THAT(test::error_of([&] { started(); }), HasSubstr("half-lives"));
    EXPECT_THAT(scratch.flow_out.text(),
                HasSubstr("\nEEEEEEE  INPUT ERROR.  RADIONUCLIDE TRANSPORT"));
}

}  // namespace
}  // namespace quarzel::flow
