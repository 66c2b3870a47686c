/*
 * Prints a row for each source that has an element, and a line of totals under each deliverability
 * well with more than one such layer. One WellTotals gathers the current well while the loop goes
 * through the list, so layers are summed together only if they stand next to each other and share
 * a name. The flows in results.sources are read by the same index as the model's sources.
 */
#include <vector>

#include "flow/output/page.h"
#include "flow/output/tables.h"

namespace quarzel::flow {
namespace {

constexpr double least_productivity_index = 1e-16;  // m3; below it a well is shut

/// The sums over the layers of a well.
struct WellTotals {
    std::size_t layers = 0;
    double rate = 0;
    double heat = 0;
    double salt = 0;
    double co2 = 0;

    // Heat, salt and CO2 are weighted by the rate, so that print can divide by the total rate:
    // layers of -2 kg/s at 1e6 J/kg and -1 kg/s at 4e5 J/kg give -2.4e6 W over -3 kg/s, or 8e5
    // J/kg.
    void add(const Results& results, std::size_t source) {
        const SourceFlow& flow = results.sources[source];
        ++layers;
        rate += flow.rate;
        heat += flow.rate * flow.enthalpy;
        salt += flow.rate * results.source_fraction(source, component::salt);
        co2 += flow.rate * results.source_fraction(source, component::co2);
    }

    void print(Printer& out, const std::string& name) const {
        // A well whose layers are all idle has sums of zero too; dividing by 1 prints zeros
        // instead of NaN.
        const double divisor = rate == 0 ? 1 : rate;
        out.print(" ***** SOURCE  <{A5}>  ***** {E12.6}   {E12.6} {E12.6} {E12.6}\n", name, rate,
                  heat / divisor, salt / divisor, co2 / divisor);
    }
};

std::vector<double> columns_of(const Results& results, std::size_t index) {
    const Source& source = results.now.model.sources[index];
    const SourceFlow& flow = results.sources[index];
    std::vector<double> columns{flow.enthalpy, results.source_fraction(index, component::salt),
                                results.source_fraction(index, component::co2)};
    // An injection does not draw on the phases of the element, so its row ends here; a rate of
    // zero goes on.
    if (flow.rate > 0) return columns;
    columns.push_back(flow.flowing_fraction[phase::gas]);
    columns.push_back(flow.flowing_fraction[phase::aqueous]);
    if (source.kind == Source::Kind::deliverability &&
        source.productivity_index > least_productivity_index) {
        columns.push_back(flow.bottomhole_pressure);
    }
    return columns;
}

// The length is tested first, so the last source does not read past the end.
bool has_further_layer(const std::vector<Source>& sources, std::size_t index) {
    return index + 1 < sources.size() && sources[index + 1].kind == Source::Kind::deliverability &&
           sources[index + 1].name == sources[index].name;
}

}  // namespace

void print_source_table(Printer& out, const Results& results) {
    const TableHeading heading{
        " ELEMENT SOURCE INDEX      GENERATION RATE     ENTHALPY     FF(NaCl)     FF(CO2)"
        "      FF(GAS)      FF(aq.)       P(WB)\n"
        "{29X}(kg/s) OR (W)      (J/kg){59X}(Pa)",
        54};
    const Layout row("  {A5,3X,A5,3X,I2,10X,E12.6,2X,6(1X,E12.6)}");
    print_page_heading(out, results.now);
    out.print(heading.lines);
    out.line();

    const std::vector<Source>& sources = results.now.model.sources;
    WellTotals well;
    for (std::size_t j = 0; j < sources.size(); ++j) {
        const Source& source = sources[j];
        if (source.element) {
            heading.repeat_before(out, j);
            out.print(row, source.element_name, source.name, j + 1, results.sources[j].rate,
                      columns_of(results, j));
        }
        if (source.kind != Source::Kind::deliverability) continue;
        if (source.element) well.add(results, j);
        // Layers A, A, B print a total after the second A and then start afresh; B alone prints
        // none.
        if (has_further_layer(sources, j)) continue;
        if (well.layers > 1) well.print(out, source.name);
        well = {};
    }
    print_separator(out);
}

}  // namespace quarzel::flow
