/*
 * Prints two tables with one row per connection: the flows of heat, fluid and components, and the
 * diffusive flows. Both start a page with print_page_heading, then call repeat_before ahead of
 * every row so that a long table gets its column names again. The rows name the two elements of a
 * connection by looking up its indices in the mesh.
 */
#include <string>
#include <vector>

#include "flow/output/page.h"
#include "flow/output/tables.h"

namespace quarzel::flow {
namespace {

/// One column for each component under each of the phase labels.
TableHeading diffusion_heading(const std::vector<std::string>& phase_labels) {
    // Names, labels and rows must line up: the two element names take 12 characters, and so does
    // each column after them. A label column is 3 + 3 + 2 + 3 + 1 characters, which holds only for
    // phase labels of three characters and component numbers of one digit.
    std::string names = " ELEM1 ELEM2";
    std::string labels = "{12X}";
    for (const std::string& phase_label : phase_labels) {
        for (std::size_t k = 1; k <= component::count; ++k) {
            names += "  PHASE COMP";
            labels += "{3X}" + phase_label + "{2X}-" + std::to_string(k) + "-{1X}";
        }
    }
    return {names + '\n' + labels, 53};
}

}  // namespace

void print_connection_table(Printer& out, const Results& results) {
    const TableHeading heading{
        " ELEM1  ELEM2 INDEX   FLOH{6X}FLOH/FLOF{7X}FLOF{7X}FLO(NaCl){4X}FLO(CO2)     "
        "FLO(GAS)     FLO(aq.)     VEL(GAS)    VEL(LIQ.)\n"
        "{22X}(W){8X}(J/kg){8X}(kg/s){7X}(kg/s){7X}(kg/s){7X}(kg/s){7X}(kg/s)       (m/s){7X}(m/s)",
        54};
    const Layout row("{R6,R7,I4,7(1X,E12.6),2(1X,E11.5)}");
    print_page_heading(out, results.now);
    out.print(heading.lines);
    out.line();

    const Mesh& mesh = results.now.model.mesh;
    for (std::size_t n = 0; n < mesh.connections.size(); ++n) {
        const Connection& connection = mesh.connections[n];
        const ConnectionFlow& flow = results.connections[n];
        // This is a net flow, so a gas flow of 0.2 against an aqueous flow of -0.2 gives 0.
        const double fluid = flow.mass[phase::gas] + flow.mass[phase::aqueous];
        heading.repeat_before(out, n);
        // Without net fluid flow FLOH/FLOF is printed as 0, which avoids a division by zero.
        out.print(row, mesh.elements[connection.first].name, mesh.elements[connection.second].name,
                  n + 1, flow.heat, fluid == 0 ? 0 : flow.heat / fluid, fluid,
                  results.component_flow(n, component::salt),
                  results.component_flow(n, component::co2), flow.mass[phase::gas],
                  flow.mass[phase::aqueous], flow.pore_velocity[phase::gas],
                  flow.pore_velocity[phase::aqueous]);
    }
    print_separator(out);
}

void print_diffusion_table(Printer& out, const Results& results) {
    const FlowModel& model = results.now.model;
    const bool by_phase =
        model.options.flux.diffusion_weighting == FluxOptions::DiffusionWeighting::by_phase;
    const TableHeading heading =
        by_phase ? diffusion_heading({"-1-", "-2-", "-3-"}) : diffusion_heading({"all"});
    const Layout row(" {A5} {A5,10(1X,E11.5)}");
    print_page_heading(out, results.now);
    out.print(" MASS FLOW RATES (KG/S) FROM DIFFUSION\n");
    out.print(heading.lines);
    out.line();

    for (std::size_t n = 0; n < model.mesh.connections.size(); ++n) {
        const std::string& first = model.mesh.elements[model.mesh.connections[n].first].name;
        const std::string& second = model.mesh.elements[model.mesh.connections[n].second].name;
        heading.repeat_before(out, n);
        if (by_phase) {
            out.print(row, first, second, results.diffusion[n]);
        } else {
            // Under the single label "all" there is one group of columns, filled from the aqueous
            // entry.
            out.print(row, first, second, results.diffusion[n][phase::aqueous]);
        }
    }
    out.print(" {131('@')}");
}

}  // namespace quarzel::flow
