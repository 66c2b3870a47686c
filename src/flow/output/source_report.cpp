/*
 * Reports on sources and wells: their flow rates, the terms of each phase, the iterations of a
 * well and its failures. The failure messages have no level test, while the other reports start at
 * a print level of their own. The phase lines carry running sums, so the line of the last phase
 * shows the total. Everything goes to flow_out except the warning about a value outside its table,
 * which goes to the console.
 */
#include "flow/output/source_report.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "properties/output/printed_viscosity.h"

namespace quarzel::flow {
namespace {

// The level from which the phase lines and the well iterations are printed.
constexpr int detail_level = 5;

// The three values fill the permeability, VIS and D columns in this order, and the layouts of all
// three phase reports depend on it.
std::array<double, 3> flow_properties(const FluidProperties& fluid, std::size_t p) {
    return {fluid.phases[p].relative_permeability, properties::printed_viscosity(fluid, p),
            fluid.phases[p].density};
}

/// Every iteration of a well that stays outside its table may say so.
void print_if_outside(RunFiles files, const Source& well, std::string_view symbol, double value,
                      const std::vector<double>& axis) {
    // Both ends count as inside: on an axis from 1 to 10, the value 10 prints nothing. The test
    // for an empty axis must come first, because front and back need an element. The axis has to
    // be ascending.
    if (axis.empty() || (value >= axis.front() && value <= axis.back())) return;
    Printer& console = files.console;
    const std::string kind = "&&& WF &&& " + std::string(symbol) + " IS OUTSIDE THE RANGE";
    // The symbol is part of kind, so g and h are put to admit as different messages, with the well
    // named apart. Nothing is printed when it refuses.
    if (!files.folder.repeats_on(console).admit(kind, "for source '" + well.name + "'")) return;
    console.print(" &&& WF &&&   {A} = {E12.6} IS OUTSIDE THE RANGE ({E12.6},{E12.6})   &&&&&&&&&&",
                  symbol, value, axis.front(), axis.back());
}

}  // namespace

void SourceReport::heading(const Moment& moment) const {
    if (level_ < 1) return;
    files_.flow_out.print(
        "\n QQQQQQQQQQ SUBROUTINE QU QQQQQQQQQQQQQQQQQQQQ --- [KCYC,ITER] = [{I4},{I3}]",
        moment.step, moment.iteration);
}

void SourceReport::source_line(const Source& source, const SourceFlow& flow) const {
    if (level_ < 2) return;
    files_.flow_out.print(
        " ELEMENT {A5}   SOURCE {A5}   ---   FLOW RATE = {E12.6}   SPECIFIC ENTHALPY = {E12.6}\n"
        " FNP1 = {E12.6}   FNP2 = {E12.6}   FNP3 = {E12.6}   FNP4 = ",
        source.element_name, source.name, flow.rate, flow.enthalpy, flow.flowing_fraction);
}

void SourceReport::phases_at_given_rate(std::size_t set, const FluidProperties& fluid,
                                        const ByPhase<double>& weights) const {
    if (level_ < detail_level) return;
    double total = 0;
    for (std::size_t p = 0; p < phase::count; ++p) {
        // FFS is the sum so far: weights of 0.25 and 0.75 show 0.25, then 1.
        total += weights[p];
        files_.flow_out.print(
            " M={I2} NP={I1} K={E12.6} VIS={E12.6} D={E12.6} FF={E12.6} FFS={E12.6}", set + 1,
            p + 1, flow_properties(fluid, p), weights[p], total);
    }
}

void SourceReport::phases_on_deliverability(std::size_t set, const FluidProperties& fluid,
                                            const ByPhase<double>& drawdowns,
                                            const ByPhase<double>& rates) const {
    if (level_ < detail_level) return;
    double total = 0;
    for (std::size_t p = 0; p < phase::count; ++p) {
        // GN has the opposite sign to FF: rates of 3 and 2 show -3, then -5.
        total -= rates[p];
        files_.flow_out.print(
            " M={I2} NP={I1} K={E12.6} VIS={E12.6} D={E12.6} DELP={E12.6} FF={E12.6} GN={E12.6}",
            set + 1, p + 1, flow_properties(fluid, p), drawdowns[p], rates[p], total);
    }
}

void SourceReport::phases_against_wellhead(std::size_t set, const FluidProperties& fluid,
                                           const ByPhase<double>& weights) const {
    if (level_ < detail_level) return;
    double total = 0;
    double heat = 0;
    for (std::size_t p = 0; p < phase::count; ++p) {
        total += weights[p];
        // The products of weight and enthalpy are summed without dividing by the weights, so the
        // result is the mean enthalpy of the mixture only if the weights add up to 1.
        heat += weights[p] * fluid.phases[p].enthalpy;
        files_.flow_out.print(
            " M={I2} NP={I1} kr={E12.6} VIS={E12.6} D={E12.6} FF={E12.6} FFS={E12.6} egffs={E12.6}",
            set + 1, p + 1, flow_properties(fluid, p), weights[p], total, heat);
    }
}

void SourceReport::well_iteration(const WellIterate& iterate) const {
    if (level_ < detail_level) return;
    files_.flow_out.print(
        " IG={I2}   Pwb={E12.6}   Gwell={E12.6}   Gres={E12.6}   dPwb/dG ={E12.6}   RG ={E12.6}",
        iterate.number, iterate.bottomhole.pressure, iterate.wellbore_rate, iterate.reservoir_rate,
        iterate.bottomhole.slope, iterate.mismatch());
}

void SourceReport::time_outside_table(const Source& source, const Moment& moment,
                                      double time) const {
    // The table of times must not be empty, since its first and last entries are read here.
    files_.flow_out.print(" {E12.6} IS OUTSIDE THE RANGE  ({E11.4},{E11.4})", time,
                          source.table.times.front(), source.table.times.back());
    files_.flow_out.print(
        " AT KCYC = {I4} EXCEED GENERATION TIME TABLE AT ELEMENT {A5} (SOURCE {A5})"
        " -- WILL REDUCE DELTE",
        moment.step, source.element_name, source.name);
}

void SourceReport::well_failure(const Source& well, const Moment& moment,
                                const WellSolution& solution, double enthalpy) const {
    const WellIterate& last = solution.last;
    // A lack of convergence gets its own message and returns; any other outcome is reported below
    // as leaving the table.
    if (solution.outcome == WellSolution::Outcome::not_converged) {
        files_.flow_out.print(
            " at KCYC = {I4}, element {A5} (source {A5}) no convergence for Pwb = {E12.6}"
            "   Gres = {E12.6}   Gwel = {E12.6}",
            moment.step, well.element_name, well.name, last.bottomhole.pressure,
            last.reservoir_rate, last.wellbore_rate);
        return;
    }
    // The wellbore must be set at this point, as both axes are read through it. Neither, one or
    // both of these calls may print.
    print_if_outside(files_, well, "g", last.wellbore_rate, well.wellbore->rates);
    print_if_outside(files_, well, "h", enthalpy, well.wellbore->enthalpies);
    files_.flow_out.print(
        " at KCYC = {I4} exceed *WFLO* table data at element {A5} (source {A5})"
        " -- will reduce DELTEX",
        moment.step, well.element_name, well.name);
}

}  // namespace quarzel::flow
