// A row of blocks with a hand-made flow field, and the input files of its chemistry.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "transport/reactive_transport.h"

namespace quarzel::test {

/// The options of solute.inp that the tests vary.
struct SoluteDeck {
    int scheme = 2;
    int solver = 5;
    int gases_transported = 0;
    int medium_change = 0;
    int feedback = 0;
    double time_weight = 1;
    double upstream_weight = 1;
    double diffusivity = 0;
    double gas_diffusivity = 0;
    int max_passes = 1;
    int max_iterations = 200;
    double steady_tolerance = 0;
    int interval = 1;
    std::string zones;         // records of single blocks
    std::string external_gas;  // records

    std::string text() const;
};

/// The lists of chemical.inp, as records. A water gives the totals of the solutes in mol/kg.
struct ChemicalDeck {
    struct Water {
        double ph = 7;
        std::vector<double> totals;
    };
    std::vector<std::string> solutes = {"Na+", "Cl-"};  // the primaries after H2O and H+
    std::vector<Water> initial_waters = {{7, {1e-3, 1e-3}}};
    std::vector<Water> boundary_waters = initial_waters;
    std::string minerals, mineral_zone;
    std::string gases, gas_zone;
    std::string surface_complexes, surface_zone;
    int surface_model = 0;
    std::string sorbing, sorption_zone;
    std::string cations, exchange_zone;

    std::string text() const;
};

/// Sodium chloride water with calcite at equilibrium, kinetic dolomite, an exchanger, a surface
/// that binds zinc, and linear sorption of magnesium. An acid water is injected.
ChemicalDeck carbonate_rock(int surface_model = 2);

/// Blocks "B   1", "B   2" ... of 1 m2 section, full of water at rest. Change the public members
/// before `start`; `flow` may also change between steps.
class Column {
public:
    static constexpr double porosity = 0.25;
    static constexpr double density = 1100;  // kg/m3: far enough from 1 kg/L to show in the units

    explicit Column(std::size_t blocks, double block_length = 0.1);

    /// Sets the Darcy flux from the first block towards the last, m/s.
    void set_flux(double flux);
    /// The same flux, fed by a source of water in the first block and taken by a well in the last.
    void pump_through(double flux);
    void add_source(std::size_t block, Source::Kind kind, const SourceFlow& rates);

    /// Starts a run, or a further one when `progress` is past step 0.
    void start();
    /// Starts a run from what an earlier one would save now, as SAVE and savechem.
    void continue_from(const Column& earlier);
    /// One call of the coupling, for the step that `progress` has reached.
    transport::StepResult couple(double step_length);
    /// Whole steps, with the flow repeated unchanged as often as the coupling asks.
    transport::StepResult advance(double step_length, int steps = 1);

    std::size_t primary(const std::string& name) const;
    const chemistry::BlockState& block(std::size_t n) const { return run->state().blocks[n]; }
    double total(std::size_t n, const std::string& name) const {
        return block(n).total[primary(name)];
    }
    /// The moles of a component in all blocks, wherever it is held, counted from the state.
    double stock(const std::string& name) const;

    Scratch scratch;
    SoluteDeck solute;
    ChemicalDeck chemical;
    FlowModel model;
    FlowField flow;
    Medium medium;
    Progress progress;
    bool printed = false;
    std::unique_ptr<transport::ReactiveTransport> run;

private:
    TextBuffer solver_log_;
    std::optional<solvers::SolverContext> solvers_;
};

}  // namespace quarzel::test
