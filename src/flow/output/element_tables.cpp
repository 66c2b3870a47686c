/*
 * Prints two tables with one row per element: the state of the fluid, and the primary variables
 * with their increments and the data on phase mobility. Both read the fluid properties through
 * Results and call repeat_before ahead of each row to renew the column names. The loops take every
 * element of the mesh, not only the active ones.
 */
#include "flow/output/page.h"
#include "flow/output/tables.h"

namespace quarzel::flow {

void print_element_table(Printer& out, const Results& results) {
    const TableHeading heading{
        " ELEM. INDEX   "
        "P{9X}T{7X}SG{10X}SS{9X}XNACL{7X}YH2OG{7X}XCO2aq{7X}PCAP{7X}k-red.{6X}DG{7X}DL\n"
        "{14X}(Pa){4X}(deg-C){64X}(Pa){16X}(kg/m3){4X}(kg/m3)",
        45};
    const Layout row(" {A5,I4,1X,E11.5,1X,F6.2,7(1X,E11.5),F8.2,2X,F8.2}");
    // No page heading is printed here, unlike in the increment table, so this table follows
    // directly on whatever was printed before it.
    out.print(heading.lines);
    out.line();

    const std::vector<Element>& elements = results.now.model.mesh.elements;
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const FluidProperties& fluid = results.fluid(n);
        const PhaseProperties& gas = fluid.phases[phase::gas];
        const PhaseProperties& liquid = fluid.phases[phase::aqueous];
        heading.repeat_before(out, n);
        // XNACL is shown as 0 when there is no liquid, whatever mass fraction the aqueous phase
        // still carries.
        out.print(row, elements[n].name, n + 1, results.pressure(n), fluid.temperature,
                  gas.saturation, fluid.phases[phase::solid].saturation,
                  liquid.saturation > 0 ? liquid.mass_fraction[component::salt] : 0.0,
                  gas.mass_fraction[component::water], liquid.mass_fraction[component::co2],
                  liquid.capillary_pressure, fluid.permeability_reduction, gas.density,
                  liquid.density);
    }
    print_separator(out);
}

void print_increment_table(Printer& out, const Results& results) {
    const TableHeading heading{
        " ELEM.  INDEX   X2{10X}X3{10X}DX1{9X}DX2{9X}DX3{9X}DX4{8X}K(GAS)      K(LIQ.){4X}"
        "VIS(GAS)    VIS(LIQ.)\n"
        "{111X}(Pa s)      (Pa s)",
        54};
    const Layout row(" {A5,I6,10(1X,E11.5)}");
    print_page_heading(out, results.now);
    out.print(heading.lines);

    const std::vector<Element>& elements = results.now.model.mesh.elements;
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const PrimaryVariables& primary = results.now.state.primary[n];
        const PhaseProperties& gas = results.fluid(n).phases[phase::gas];
        const PhaseProperties& liquid = results.fluid(n).phases[phase::aqueous];
        heading.repeat_before(out, n);
        // The layout takes ten numbers: two primary variables, the increments for DX1 to DX4, and
        // four phase values.
        out.print(row, elements[n].name, n + 1, primary[variable::salt], primary[variable::co2],
                  results.increments[n], gas.relative_permeability, liquid.relative_permeability,
                  gas.viscosity, liquid.viscosity);
    }
    print_separator(out);
}

}  // namespace quarzel::flow
