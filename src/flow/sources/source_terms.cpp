/*
 * Adds the sinks and sources to the linear system, once per assembly. add_to takes them in list
 * order and passes each acting one to add: the two kinds of well find their own rates, the others
 * take a constant or tabulated one. Flows that do not depend on the element go in through
 * Item::add_fixed, productions of its own fluid through Item::add_production. The caller must keep
 * the flows between iterations, since they hold the bottomhole pressures; start_rates_ keeps the
 * last solved rates of the wellhead wells.
 */
#include "flow/sources/source_terms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "flow/sources/production.h"
#include "flow/sources/time_table.h"
#include "flow/sources/wellbore.h"

namespace quarzel::flow {
namespace {

// The first guess for a well against a wellhead pressure, positive for production, until a
// solution replaces it.
constexpr double first_well_rate = 10;  // kg/s

// Heat sources need the heat equation, and volume sources have none at all. The element is tested
// before it is dereferenced.
bool acts(const Source& source, const FlowModel& model) {
    const bool has_equation = source.kind == Source::Kind::heat
                                  ? model.options.dimensions.with_heat()
                                  : source.kind != Source::Kind::volume;
    return has_equation && source.element && model.mesh.is_active(*source.element);
}

/// The number of sources, from this one on, that are the layers of one well.
std::size_t layer_count(const Source& source) {
    if (source.kind != Source::Kind::deliverability) return 1;
    // The sign of row_count does not matter here: 3 and -3 both give 3 layers, and 0 gives 1.
    return static_cast<std::size_t>(std::max(std::llabs(source.row_count), 1LL));
}

/// A rate, or the heat that it carries, that is not finite ends the run: no shorter step can cure
/// it. The message is put together only then, for this runs in every assembly.
void require_finite(const Source& source, const SourceFlow& flow, bool carries_enthalpy) {
    const bool finite_rate = std::isfinite(flow.rate);
    const bool finite_enthalpy = !carries_enthalpy || std::isfinite(flow.enthalpy);
    // The product needs its own test, because two finite factors can overflow: 1e200 times 1e200
    // is infinite.
    const bool finite_heat = !carries_enthalpy || std::isfinite(flow.rate * flow.enthalpy);
    if (finite_rate && finite_enthalpy && finite_heat) return;

    const std::string subject =
        "source '" + source.name + "' in " + to_string(source.where) + " has ";
    const std::string unit = source.kind == Source::Kind::heat ? " W" : " kg/s";
    // A bad rate or enthalpy also spoils the product, so the factors are named first and the last
    // message is left for an overflow of two finite ones.
    if (!finite_rate) {
        throw Error(subject + "the rate " + shortest_text(flow.rate) + unit +
                    ", which is not a finite number");
    }
    if (!finite_enthalpy) {
        throw Error(subject + "the enthalpy " + shortest_text(flow.enthalpy) +
                    " J/kg, which is not a finite number");
    }
    throw Error(subject + "the rate " + shortest_text(flow.rate) + " kg/s and the enthalpy " +
                shortest_text(flow.enthalpy) + " J/kg, whose product is not a finite number");
}

// Must pass before correct_for_gravity, which relies on each layer being in the list and having an
// element. The count comes from the first layer alone.
void check_layers(std::span<const Source> from_well_on) {
    const Source& well = from_well_on.front();
    const std::size_t count = layer_count(well);
    const std::string claim = "well '" + well.name + "' has " + std::to_string(count) + " layers";
    if (count > from_well_on.size()) {
        throw Error(well.where, claim + ", but the list of sources ends before the last of them");
    }
    // Taking the first `count` sources is valid only after the size test above.
    for (const Source& layer : from_well_on.first(count)) {
        if (!layer.element) {
            throw Error(layer.where,
                        claim + ", but element '" + layer.element_name + "' is not in the mesh");
        }
    }
}

}  // namespace

/// One source in one assembly.
struct SourceTerms::Item {
    LinearSystem& system;
    const Conditions& now;
    std::size_t index;
    std::size_t element;
    // The flows of all sources, not just of this one, because the first layer of a well also sets
    // the pressures of the layers after it.
    std::span<SourceFlow> all_flows;

    const Source& source() const { return now.model.sources[index]; }
    SourceFlow& flow() const { return all_flows[index]; }
    const ElementFluid& fluid() const { return now.fluids[element]; }
    // Set 0 is the working state; one more set follows for each equation.
    std::size_t set_count() const { return system.equations() + 1; }

    ByPhase<double> weights(const FluidProperties& set) const {
        return phase_weights(set, now.model.options.sources.produced_fluid);
    }

    /// Turns flows into the element into terms of its residuals.
    ByEquation<double> terms_of(ByEquation<double> inflows) const {
        // The residuals are per volume of the element and fall with inflow. With a time factor of
        // 10 and 100 m3, an inflow of -5 kg/s adds 0.5.
        const double factor = now.time_factor() / now.model.mesh.elements[element].volume;
        for (double& inflow : inflows) inflow *= -factor;
        return inflows;
    }

    /// Adds flows that do not depend on the element's state.
    void add_fixed(const ByEquation<double>& inflows) const {
        const ByEquation<double> terms = terms_of(inflows);
        const std::span<double> residual = system.residual_of(element);
        // The residual's own length bounds the loop, so terms beyond the equations of the system
        // are dropped.
        for (std::size_t l = 0; l < residual.size(); ++l) residual[l] += terms[l];
    }

    /// Adds a production that `produce` gives for each parameter set, and records the last.
    /// Adds nothing, and returns false, when it gives none for one of them.
    template <typename Produce>
    bool add_production(const Produce& produce) const {
        TermsBySet terms{};
        for (std::size_t set = 0; set < set_count(); ++set) {
            const FluidProperties& properties = parameter_set(fluid(), set);
            const std::optional<SourceFlow> produced = produce(set, properties);
            // Leaves before system.add, so a source that fails in any set has put nothing into the
            // system.
            if (!produced) return false;
            terms[set] = terms_of(produced_flows(*produced, properties));
            // After the loop this is the flow of the last set, not of the working state, so
            // callers must not read the working-state rate of a solved well from it.
            flow() = *produced;
        }
        system.add(element, terms, fluid().perturbation);
        return true;
    }
};

// Keeps the order and number of the model's sources, since add_to reads both by one index. The
// input enthalpy set here stays in use for an injection unless a table replaces it.
std::vector<SourceFlow> idle_source_flows(const FlowModel& model) {
    std::vector<SourceFlow> flows;
    flows.reserve(model.sources.size());
    for (const Source& source : model.sources) {
        flows.push_back(
            {.enthalpy = source.enthalpy, .bottomhole_pressure = source.bottomhole_pressure});
    }
    return flows;
}

// Every source gets a start rate, whatever its kind, so that the index of a source also finds its
// start rate.
SourceTerms::SourceTerms(const FlowModel& model, RunFiles files)
    : report_(model.options.print.sources, files),
      versions_(files.versions),
      start_rates_(model.sources.size(), first_well_rate) {}

std::optional<ElementFailure> SourceTerms::add_to(LinearSystem& system, const Conditions& now,
                                                  std::span<SourceFlow> flows) {
    if (flows.empty()) return std::nullopt;
    versions_.note("QU", "add the sinks and sources to the flow equations");
    report_.heading(now.moment);
    std::optional<ElementFailure> first_failure;
    for (std::size_t j = 0; j < flows.size(); ++j) {
        const Source& source = now.model.sources[j];
        if (!acts(source, now.model)) {
            // A source that does not act is printed with its input values, and its entry in the
            // flows is left as it was.
            report_.source_line(source, {.rate = source.rate, .enthalpy = source.enthalpy});
            continue;
        }
        // acts has already made sure that the source has an element, so the fallback of 0 is not
        // taken.
        if (auto failure = add({system, now, j, source.element.value_or(0), flows})) {
            if (!first_failure) first_failure = std::move(failure);
            // A failed wellhead well does not end the loop, so the others can still report their
            // failures in the same assembly; a time outside a table does end it. The first failure
            // is returned either way.
            if (source.kind != Source::Kind::wellhead_pressure) break;
        }
        report_.source_line(source, flows[j]);
    }
    return first_failure;
}

std::optional<ElementFailure> SourceTerms::add(const Item& item) {
    const Source::Kind kind = item.source().kind;
    if (kind == Source::Kind::wellhead_pressure) return add_wellhead_well(item);
    if (kind == Source::Kind::deliverability) {
        add_deliverability_well(item);
        return std::nullopt;
    }

    // Comes first, because the test for finite values and the terms below read the rate and
    // enthalpy that it stores.
    if (auto failure = look_up_rate(item)) return failure;
    // Such a production takes the enthalpy of the element's fluid, so the stored enthalpy is not
    // used and need not be finite.
    const bool produced_as_found = item.flow().rate < 0 && !item.source().enthalpy_flag;
    require_finite(item.source(), item.flow(), kind != Source::Kind::heat && !produced_as_found);
    if (kind == Source::Kind::heat) {
        ByEquation<double> inflows{};
        // The rate of a heat source is already in W and goes straight into the heat balance.
        inflows[equation::heat] = item.flow().rate;
        item.add_fixed(inflows);
    } else {
        add_mass_source(item);
    }
    return std::nullopt;
}

std::optional<ElementFailure> SourceTerms::look_up_rate(const Item& item) {
    const Source& source = item.source();
    // Fewer than two times span no interval to interpolate in, so the constant rate applies.
    if (source.table.times.size() < 2) {
        item.flow().rate = source.rate;
        return std::nullopt;
    }

    const Moment& moment = item.now.moment;
    versions_.note("TTAB", "take the rate of a step from a time table");
    versions_.note("FINDL", "find a time in a table");
    // Tested before tabulated_rate, so that no rate is looked up for a step that leaves the table.
    if (const auto time = time_outside(source.table, moment.time, moment.step_length)) {
        report_.time_outside_table(source, moment, *time);
        return ElementFailure{item.element, "the time " + shortest_text(*time) +
                                                " s is outside the table of source '" +
                                                source.name + "' in " + to_string(source.where)};
    }

    const auto interpolation = item.now.model.options.sources.interpolation;
    if (interpolation == SourceOptions::Interpolation::linear) {
        versions_.note("QINTER", "interpolate a tabulated rate");
        if (source.enthalpy_flag) versions_.note("HINTER", "interpolate a tabulated enthalpy");
    }
    const TabulatedRate tabulated =
        tabulated_rate(source.table, interpolation, moment.time, moment.step_length);
    item.flow().rate = tabulated.rate;
    // In all other cases the flow keeps the enthalpy that it already had.
    if (source.enthalpy_flag && source.kind == Source::Kind::mass) {
        item.flow().enthalpy = tabulated.enthalpy;
    }
    return std::nullopt;
}

void SourceTerms::add_mass_source(const Item& item) {
    const Source& source = item.source();
    SourceFlow& flow = item.flow();
    if (flow.rate < 0 && !source.enthalpy_flag) {
        versions_.note("PHAS", "find the composition of the fluid produced at a given rate");
        // The rate is captured by value, because add_production overwrites the item's flow after
        // each set.
        item.add_production([&, rate = flow.rate](std::size_t set, const FluidProperties& fluid) {
            const ByPhase<double> weights = item.weights(fluid);
            report_.phases_at_given_rate(set, fluid, weights);
            return production(fluid, weights, rate);
        });
        return;
    }

    // Counted as a positive amount: water at -3 kg/s gives 3, while an injection or another
    // component gives 0.
    flow.liquid_production = source.component == component::water ? std::max(0.0, -flow.rate) : 0;
    ByEquation<double> inflows{};
    inflows[source.component] = flow.rate;
    // Injected fluid brings its given enthalpy: 2 kg/s at 1e5 J/kg add 2e5 W.
    inflows[equation::heat] = flow.rate * flow.enthalpy;
    item.add_fixed(inflows);
}

void SourceTerms::add_deliverability_well(const Item& item) {
    const FlowModel& model = item.now.model;
    const std::size_t layers = layer_count(item.source());
    // The pressures of the layers are set in the first iteration and then held, so they do not
    // shift while the step is being solved. The first layer does this for the whole well, before
    // add_to reaches the others.
    if (layers > 1 && item.now.moment.iteration == 1) {
        check_layers(std::span(model.sources).subspan(item.index));
        versions_.note("GCOR", "correct the pressures of a layered well for gravity");
        correct_for_gravity(item.now, std::span(model.sources).subspan(item.index, layers),
                            item.all_flows.subspan(item.index, layers));
    }

    versions_.note("PHASD", "find the production of a well on deliverability");
    // Copied before the loop, because add_production replaces the flow that holds it.
    const double bottomhole_pressure = item.flow().bottomhole_pressure;
    item.add_production([&](std::size_t set, const FluidProperties& fluid) {
        const ByPhase<double> drawdown = drawdowns(fluid, bottomhole_pressure);
        const double index = productivity_index(model, item.source(), fluid);
        ByPhase<double> rates = item.weights(fluid);
        // With mobility weights the units work out to kg/s: 5e6 s/m2 times 1e-12 m3 times 2e5 Pa
        // is 1 kg/s.
        for (std::size_t p = 0; p < phase::count; ++p) rates[p] *= index * drawdown[p];
        report_.phases_on_deliverability(set, fluid, drawdown, rates);

        // Subtracted from zero, so that an idle well does not print a minus sign.
        SourceFlow produced = production(fluid, rates, 0 - sum(rates));
        // production does not fill in the pressure; without this line the recorded flow would lose
        // the value that the next iteration starts from.
        produced.bottomhole_pressure = bottomhole_pressure;
        return produced;
    });
}

std::optional<ElementFailure> SourceTerms::add_wellhead_well(const Item& item) {
    versions_.note("PHASF", "find the production of a well against a wellhead pressure");
    versions_.note("WF", "interpolate in a table of flowing wellbore pressures");
    const Source& well = item.source();
    // Read once, so that the search for each parameter set begins at the same rate.
    const double start_rate = start_rates_[item.index];
    WellIterate at_working_state;

    const auto produce = [&](std::size_t set,
                             const FluidProperties& fluid) -> std::optional<SourceFlow> {
        const ByPhase<double> weights = item.weights(fluid);
        report_.phases_against_wellhead(set, fluid, weights);
        // The productivity is the rate per Pa of drawdown for all phases together. The call with a
        // rate of 0 serves only to get the mean enthalpy, which does not depend on the rate.
        const WellInflow inflow{
            .pressure = fluid.pressure,
            .productivity = productivity_index(item.now.model, well, fluid) * sum(weights),
            .enthalpy = production(fluid, weights, 0).enthalpy};
        const WellSolution solution = solve_well_rate(
            *well.wellbore, inflow, start_rate,
            [this](const WellIterate& iterate) { report_.well_iteration(iterate); });
        // One set without a solution is enough to give up the well: the empty result makes
        // add_production return false.
        if (solution.outcome != WellSolution::Outcome::converged) {
            report_.well_failure(well, item.now.moment, solution, inflow.enthalpy);
            return std::nullopt;
        }
        // The later sets have perturbed fluids, so only the first gives the rate and pressure to
        // report.
        if (set == 0) at_working_state = solution.last;
        return production(fluid, weights, solution.last.reservoir_rate);
    };
    if (!item.add_production(produce)) {
        return ElementFailure{item.element, "well '" + well.name + "' in " + to_string(well.where) +
                                                " finds no rate within its wellbore table " +
                                                well.wellbore->file_name};
    }
    // Replaces the values that add_production recorded from the last parameter set with those of
    // the working state.
    item.flow().rate = at_working_state.reservoir_rate;
    item.flow().bottomhole_pressure = at_working_state.bottomhole.pressure;
    // The sign is turned to match first_well_rate: a well that produces at -12 kg/s starts its
    // next search at 12. After a failure the earlier start rate remains.
    start_rates_[item.index] = -at_working_state.reservoir_rate;
    return std::nullopt;
}

}  // namespace quarzel::flow
