/*
 * Builds and runs small one-dimensional columns for the transport tests. The decks turn their
 * fields into input text, the constructor lays out a saturated row of blocks, and tests adjust
 * both before start() writes the files and creates the run. From then on, couple() hands the
 * current flow and medium to the run at each step, so changes to those two still take effect,
 * while changes to the decks no longer do. The progress record moves on only when a step is
 * accepted. Lookups by species name let tests compare amounts with hand calculations.
 */
#include "transport/support/column.h"

#include <algorithm>

namespace quarzel::test {
namespace {

// Writes the waters one after another, numbered from 1. Initial and boundary waters come from
// separate calls, so both lists start at 1. Each water must have at least as many totals as the
// deck has solutes, in the same order.
std::string water_records(const ChemicalDeck& deck,
                          const std::vector<ChemicalDeck::Water>& waters) {
    std::string text;
    for (std::size_t i = 0; i < waters.size(); ++i) {
        const auto record = [&](const std::string& name, int constraint, double value) {
            // The value goes into both number fields, with 15 decimals so that the rounding stays
            // far below the tolerances of the tests.
            text += formatted("'{A}' {I1,2E24.15}", name, constraint, value, value) + " ' ' 0.0\n";
        };
        text += std::to_string(i + 1) + " 25.0\nprimaries\n";
        record("H2O", 1, 1);
        // The deck gives a pH, the record an activity: pH 7 becomes 1e-7.
        record("H+", 3, std::pow(10.0, -waters[i].ph));
        for (std::size_t j = 0; j < deck.solutes.size(); ++j) {
            record(deck.solutes[j], 1, waters[i].totals[j]);
        }
        text += "'*' 0 0.0 0.0 ' ' 0.0\n";
    }
    return text;
}

// A deck describes at most one zone of a kind, so the count follows from whether its text is
// empty.
std::string zone_count(const std::string& zone) {
    return zone.empty() ? "0\n" : "1\n";
}

// Gives 0 for a primary that does not take part, so callers can sum over reactions without
// checking first.
double share_of(const chemistry::Reaction& reaction, std::size_t primary) {
    for (const chemistry::Term& term : reaction.terms) {
        if (term.primary == primary) return term.coefficient;
    }
    return 0;
}

}  // namespace

// The numbers stand in fixed columns, so field widths and the blanks inside the literals are part
// of the format. The section order is fixed as well.
std::string SoluteDeck::text() const {
    TextBuffer out;
    out.print("'Column'\noptions\n{3I5} 0.00{5I5}", scheme, 1, solver, gases_transported, 0,
              medium_change, feedback, 0);
    out.line("constraints\n     1.e-3        0.        6.        1.");
    out.line("files\nthermo.dat\niter.dat\naqueous.dat\nsolid.dat\ngas.dat\nseries.dat");
    out.print("weighting\n{2F10.3,2E10.3}", time_weight, upstream_weight, diffusivity,
              gas_diffusivity);
    out.print("convergence\n{I5}     1.e-4{I5}     1.e-9  200    1.e-10{2E10.3}", max_passes,
              max_iterations, steady_tolerance, steady_tolerance);
    out.print("output\n{I5}    1    1    0    1    1    0", interval);
    out.line("blocks\nB   1\ncomponents\n    3\nminerals\n");
    out.line("default zones\n    1    1    1    1    1    1    1    1");
    out.line("zones\n" + zones + "\nexternal gas\n" + external_gas + "\nend");
    return out.text();
}

// Lists are closed by a '*' record even when they are empty, so a deck can leave out minerals,
// gases or cations and still be readable.
std::string ChemicalDeck::text() const {
    std::string text = "Column\n\n\nPRIMARY SPECIES\n'H2O'\n'H+'\n";
    for (const std::string& name : solutes) text += "'" + name + "'\n";
    text += "'*'\n'MINERALS'\n" + minerals + "'*' 0 0 0 0\nGASES\n" + gases + "'*'\n";
    text += "SURFACE COMPLEXES\n" + surface_complexes + "'*'\n";
    // The model number belongs to the surface complexes and is left out with them; otherwise it
    // would stand where the next heading is due.
    if (!surface_complexes.empty()) text += std::to_string(surface_model) + "\n";
    text += "SORPTION AND DECAY\n" + sorbing + "'*' 0.0\n";
    text += "EXCHANGEABLE CATIONS\nname\n" + cations + "'*' 0 0 0.0\n";

    text += "\nWATERS\n" + std::to_string(initial_waters.size()) + " " +
            std::to_string(boundary_waters.size()) + "\n";
    text += water_records(*this, initial_waters) + water_records(*this, boundary_waters);

    text +=
        "\nMINERAL ZONES\n" + zone_count(mineral_zone) + "1\nname\n" + mineral_zone + "'*' 0.0 0\n";
    text += "\nGAS ZONES\n" + zone_count(gas_zone);
    // An empty gas zone needs a filler line in place of the header and the closing record.
    text += gas_zone.empty() ? "none\n" : "1\nname\n" + gas_zone + "'*' 0.0\n";
    text += "\n'PERMEABILITY ZONES'\n1\n1\nlaw\n3 0.0 0.0\n";
    text += "\n'SURFACE ZONES'\n" + zone_count(surface_zone) + "zone\n" + surface_zone;
    text += "\nSORPTION ZONES\n" + zone_count(sorption_zone) + "1\nname\n" + sorption_zone +
            "'*' 0.0 0.0\n";
    return text + "\nEXCHANGE ZONES\n" + zone_count(exchange_zone) + "zone\n" + exchange_zone +
           "\n'end'\n";
}

// A rock with minerals, surface complexes, linear sorption and exchange together, so that a
// balance over it tests them at once. The boundary water is more acid than the initial one and has
// a hundred times its zinc. Totals follow the order of the solutes. Magnesium sorbs linearly, zinc
// on the surface, sodium and calcium on the exchanger.
ChemicalDeck carbonate_rock(int surface_model) {
    return {.solutes = {"Ca+2", "Mg+2", "Na+", "Zn+2", "HCO3-", "Cl-", "XOH"},
            .initial_waters = {{7.5, {1e-3, 5e-4, 1e-2, 1e-6, 2e-3, 1.1e-2, 1e-10}}},
            .boundary_waters = {{4.5, {1e-4, 1e-4, 5e-2, 1e-4, 5e-2, 5e-2, 1e-10}}},
            .minerals =
                "'Calcite' 0 0 0 0\n0.0 0.0 0.0\n"
                "'Dolomite' 1 1 0 0\n1e-10 0 1.0 1.0 0.0 0.0 0.0 0.0\n",
            .mineral_zone = "'Calcite' 0.001 0\n'Dolomite' 0.05 0\n0.0 1e5 2\n",
            .surface_complexes = "'XOH2+'\n'XO-'\n'XOZn+'\n",
            .surface_zone = "1 100.0 1e-3\n",
            .surface_model = surface_model,
            .sorbing = "'Mg+2' 0.0\n",
            .sorption_zone = "'Mg+2' 0.1 2.65\n",
            .cations = "'Na+' 1 1 1.0\n'Ca+2' 0 1 0.4\n",
            .exchange_zone = "1 0.1\n"};
}

// Takes at least one block, since the connections number one fewer. The cross-section is 1 m2, so
// a block's volume equals its length.
Column::Column(std::size_t blocks, double block_length) {
    constexpr Permeability permeability{1e-12, 1e-12, 1e-12};
    model.rocks = {
        {.name = "SAND ", .porosity = porosity, .permeability = permeability, .tortuosity = 1}};
    model.options.reactive.mode = ReactiveOptions::Mode::with_flow_feedback;
    model.options.reactive.extra_output = 1;
    model.mesh.active_count = blocks;
    for (std::size_t n = 0; n < blocks; ++n) {
        // The number is padded to four places, giving names such as 'B   1', which the zone
        // records and output searches of the tests spell out.
        model.mesh.elements.push_back({.name = formatted("B{I4}", n + 1), .volume = block_length});
        // A connection joins a block to the one before it, which the first block lacks.
        if (n == 0) continue;
        model.mesh.connections.push_back({.first = n - 1,
                                          .second = n,
                                          .direction_code = 1,
                                          .first_distance = block_length / 2,
                                          .second_distance = block_length / 2,
                                          .area = 1});
    }
    flow.elements.assign(
        blocks,
        {.pressure = 1e5, .temperature = 25, .liquid_saturation = 1, .liquid_density = density});
    flow.connections.assign(blocks - 1, {.advection_area_factor = 1, .diffusion_area_factor = 1});
    medium = {std::vector(blocks, porosity), std::vector(blocks, permeability)};
}

// A positive argument drives liquid from the first block towards the last; the flow record has the
// opposite sign for that direction.
void Column::set_flux(double flux) {
    for (ConnectionFlow& connection : flow.connections) {
        connection.darcy_flux[phase::aqueous] = -flux;
    }
}

// Injects at the first block the mass that it takes out at the last, so the water in between stays
// constant. A flux of 1e-6 m/s over 1 m2 is 1.1e-3 kg/s at a density of 1100. Call it before
// start(), so that the run is built with the sources.
void Column::pump_through(double flux) {
    const double rate = flux * density;
    set_flux(flux);
    add_source(0, Source::Kind::mass, {.rate = rate});
    add_source(flow.elements.size() - 1, Source::Kind::deliverability,
               {.rate = -rate, .liquid_production = rate});
}

// Source n of the model and source n of the flow describe the same source, so the two lists have
// to grow together.
void Column::add_source(std::size_t block, Source::Kind kind, const SourceFlow& rates) {
    model.sources.push_back({.element = block, .kind = kind, .component = component::water});
    flow.sources.push_back(rates);
}

// The order matters: the run is constructed from the files in the scratch folder and from the
// solvers, so both must exist first.
void Column::start() {
    scratch.write("thermo.dat", project_text("data/thermo.dat"));
    scratch.write("solute.inp", solute.text());
    scratch.write("chemical.inp", chemical.text());
    solvers_.emplace(
        solvers::set_up_solvers(model.options, model.mesh, scratch.files(), solver_log_));
    run = std::make_unique<transport::ReactiveTransport>(scratch.files(), model, flow, medium,
                                                         progress, *solvers_);
}

// Requires that the earlier column has been started. The time in the inchem text and the saved
// time are set to the same value, because a reader that finds them different refuses the file.
// Progress is copied before start(), which passes it to the new run.
void Column::continue_from(const Column& earlier) {
    scratch.write("inchem", earlier.run->draft_save(earlier.progress.time).text);
    progress = earlier.progress;
    progress.saved_time = earlier.progress.time;
    start();
}

transport::StepResult Column::couple(double step_length) {
    const Moment moment{progress.step + 1, 2, progress.time + step_length, step_length};
    transport::StepResult result =
        run->couple({.moment = moment, .printed = printed, .flow_iterations = 2}, flow, medium);
    // When the flow has to be repeated, step and time stay put, and the next call attempts the
    // same step again.
    if (!result.repeat_flow) {
        progress.step = moment.step;
        // Takes the time the run arrived at instead of adding up the step length here.
        progress.time = run->state().time;
    }
    return result;
}

// Counts accepted steps, so a repeated one does not use up the number asked for. Returns the
// result of the last step, or a default one if there were no steps to take.
transport::StepResult Column::advance(double step_length, int steps) {
    transport::StepResult result;
    for (const int last = progress.step + steps; progress.step < last;) {
        result = couple(step_length);
    }
    return result;
}

// A name that is not found yields the number of species, which is no valid index, so tests must
// ask for species of their deck.
std::size_t Column::primary(const std::string& name) const {
    const auto& species = run->model().system.species;
    const auto found = std::ranges::find(species, name, &chemistry::AqueousSpecies::name);
    return static_cast<std::size_t>(found - species.begin());
}

// Total moles of a primary in the column, in whatever form it is held. Amounts are gathered per
// litre of medium and then multiplied by 1000 * volume. For example, 1.1e-3 mol per litre of water
// at porosity 0.25, fully saturated, is 2.75e-4 mol per litre of medium, or 0.0275 mol in a block
// of 0.1 m3.
double Column::stock(const std::string& name) const {
    const chemistry::ChemicalSystem& system = run->model().system;
    const transport::GridState& state = run->state();
    const std::size_t j = primary(name);
    double moles = 0;
    for (std::size_t n = 0; n < state.blocks.size(); ++n) {
        const chemistry::BlockState& b = state.blocks[n];
        // Dissolved totals are per litre of water and need porosity and saturation; the residue is
        // per litre of medium already and counts in wet blocks too.
        double amount =
            state.porosity[n] * state.fluid[n].liquid_saturation * b.total[j] + b.residue[j];
        for (std::size_t m = 0; m < b.mineral.size(); ++m) {
            // One mole of mineral holds as many moles of the primary as its reaction's coefficient
            // says.
            amount += share_of(system.minerals[m].reaction, j) * b.mineral[m];
        }
        for (std::size_t i = 0; i < b.sorbed.size(); ++i) {
            // Complexes and exchanged cations are scaled by the block's surface basis, not by its
            // present water content, so they still count when the block is dry.
            amount += share_of(system.surface_complexes[i].reaction, j) * state.surface_basis[n] *
                      b.sorbed[i];
        }
        for (std::size_t i = 0; i < b.exchanged.size(); ++i) {
            // Cations are matched by their primary's index, as the exchanger keeps a list of its
            // own order.
            if (system.exchanger.cations[i].primary == j) {
                amount += state.surface_basis[n] * b.exchanged[i];
            }
        }
        for (std::size_t i = 0; i < system.sorbing_components.size(); ++i) {
            if (system.sorbing_components[i].primary == j) amount += state.linearly_sorbed[n][i];
        }
        moles += 1000 * model.mesh.elements[n].volume * amount;
    }
    return moles;
}

}  // namespace quarzel::test
