/*
 * Prints the records of solute.inp back as readable text, turning their codes into words. The
 * functions only print and change no record, so peek_file_names can run the first of them into a
 * buffer that it drops, and the reading proper can run them again. What they show is the record as
 * the reader left it, with its replacements of values out of range.
 */
#include "chemistry/input/solute/solute_records.h"

#include <cmath>

namespace quarzel::chemistry {
namespace {

// Indexed by ISEQIT, so the order of the texts is the numbering: 2, the third, is the scheme that
// read_convergence holds to one pass.
constexpr std::array<std::string_view, 4> scheme_lines{
    "Using full sequential iterative approach\n    between transport and chemistry (not flow)",
    "Using sequential partly-iterative approach\n    between transport and chemistry (not flow)",
    "Using sequential non-iterative approach",
    "Using full sequential iterative approach\n    between transport, chemistry, and flow"};

// Indexed by IPORPERM. read_options turns a code outside 0 to 3 into 0, so a 4 is echoed as no
// calculation.
constexpr std::array<std::string_view, 4> medium_change_lines{
    "Not calculating porosity and permeability changes due to mineral dis/pre",
    "Calculate porosity and permeability changes and affect fluid flow ",
    "Monitor porosity and permeability changes but do not affect fluid flow ",
    "Calculate porosity and permeability changes and update liquid saturation due to porosity "
    "changes "};

// Indexed by IRXSRC. Each text is only the start of a sentence that the options echo completes
// with "considered in the flow simulation".
constexpr std::array<std::string_view, 3> feedback_lines{"CO2 and H2O reaction sources are not",
                                                         "CO2 reaction sources are",
                                                         "CO2 and H2O reaction sources are"};

// The sign of COURFAC selects what is limited and its size is the limit: 0.5 prints "and gas" and
// 0.50, while -0.5 leaves the gas out and prints the same 0.50.
void echo_courant_limit(Printer& out, double factor) {
    if (factor == 0) {
        out.line("  No Courant number limitation on transport time steps");
    } else {
        out.print("  Transport time steps for aq. species {A}limited by {F5.2} x  Courant number",
                  factor > 0 ? "and gas " : "", std::abs(factor));
    }
}

std::string_view speciation_print_text(int option) {
    if (option == 0) return "each grid block and each time step:  No";
    if (option == 1) return "each grid block and each time step:  Yes";
    return "specified grid blocks and specified times";
}

}  // namespace

// The caller gives the number of stars; it is not taken from the title. `after` follows them
// directly, so 27 and ":" print 27 stars and a colon.
void echo_heading(Printer& out, std::string_view title, int stars, std::string_view after) {
    out.print("\n {A}\n {A,A}", title, std::string(stars, '*'), after);
}

void echo_title(Printer& out, std::string_view title) {
    out.print(" {A82}\n\n{17X}****** Writing solute transport Input ******\n", title);
}

void echo(Printer& out, const OptionsRecord& record) {
    // at() throws on an index outside the table, so a record that did not pass through
    // read_options must keep its codes in range too.
    out.print("  {A}", scheme_lines.at(record.scheme));
    out.print("  Initializing boundary & recharge input solution: {A}",
              record.speciate_boundaries == 1 ? "Yes" : "no");
    out.line("  Iterative solver");
    echo_courant_limit(out, record.courant_factor);
    out.print("  Number of gaseous species for transport={I3}", record.transported_gases);
    out.print("  Print chemical speciation results at {A}",
              speciation_print_text(record.speciation_print));
    out.print("  {A}", medium_change_lines.at(record.medium_change));
    out.print("  {A} considered in the flow simulation (only for CARBWA or BRINA module)",
              feedback_lines.at(record.feedback));
    // Only 0 means analytical, the same test that decode makes: a code of -1 is echoed as
    // numerical and run that way.
    out.print("  Calculate derivatives of mineral kinetic rates by      {A} method",
              record.rate_derivatives == 0 ? "analytical" : "numerical");
}

void echo(Printer& out, const ConstraintsRecord& record) {
    out.print(
        "  Minimum liquid saturation = {E10.4}\n"
        "  Minimum inter-block distance = {E10.4}\n"
        "  Maximum stoichiometric ionic strength = {E10.4}",
        record.min_saturation, record.min_distance, record.max_ionic_strength);
}

// read_file_names calls this before it rejects a blank name, so the echo still shows the line that
// stopped the run.
void echo(Printer& out, const FileRecord& record) {
    out.print("  {A20,A60}", record.name, record.remark);
}

// A WTIME or WUPC outside 0 to 1 has become 1 by now, so 1.5 shows as 1.00. DIFUNG keeps its sign,
// which carries a meaning.
void echo(Printer& out, const WeightingRecord& record) {
    out.print("  {2F10.2,2E10.3}   ! WTIME,WUPC,DIFUN,DIFUNG", record.time_weight,
              record.upstream_weight, record.diffusivity, record.gas_diffusivity);
}

// The arguments must keep the order of the layout. The last two lines share one text: SSTOLC comes
// first, then SSTOLR. With ISEQIT 2 the first number is 1, whatever ITSQMX was.
void echo(Printer& out, const ConvergenceRecord& record) {
    out.print(
        "  Maximum iterations for solving transport    ={I5}\n"
        "  Relative tolerance for solving transport    ={E10.3}\n"
        "  Maximum iterations for whole chemical system={I5}\n"
        "  Relative tolerance for whole chemical system={E10.3}\n"
        "  (absolute mass action tolerance set at min. 1.E-6)\n"
        "  Maximum iterations for solving adsorption   ={I5}\n"
        "  Relative tolerance for solving adsorption   ={E10.3}\n"
        "  Rel. con. change tolerance for steady-state   ={E10.3}\n"
        "  Rel. con. change tolerance for steady-state   ={E10.3}",
        record.sequential.iterations, record.sequential.tolerance, record.chemistry.iterations,
        record.chemistry.tolerance, record.surface.iterations, record.surface.tolerance,
        record.steady_concentration, record.steady_rate);
}

// These are the numbers before decode interprets them: an NWFREQ of -5 shows as -5, though the
// interval becomes 5.
void echo(Printer& out, const OutputRecord& record) {
    out.print(
        "  Writing frequency in time           ={I5}\n"
        "  Number of nodes for writing in time ={I5}\n"
        "  Number of components for writing    ={I5}\n"
        "  Number of minerals for writing    ={I5}\n"
        "  IWCOMT(=1: component con. =0: species con.)={I5}\n"
        "  ICONFLAG(1=mol/l, 0=mol/kg H2O)={I5}\n"
        "  MINFLAG(0=Change in mol/m3, 1=Change in volume fraction,  2=current volume fraction, )"
        "{I5}",
        record.interval, record.block_count, record.species_count, record.mineral_count,
        record.totals, record.per_litre, record.mineral_unit);
}

// The array fills the eight I5 fields in the order of the zone enum, which must stay that of the
// headings. Twelve blanks and a width of 5 end the first number in column 17, under the last
// letter of IZIW.
void echo_default_zones(Printer& out, const ZoneNumbers& defaults) {
    echo_heading(out, "Default values for chemical zones:", 33);
    out.print("{13X}IZIW IZBW IZMI IZGS IZAD IZEX IZPP IZKD\n{12X,8(' ----')}\n{12X,8I5}",
              defaults);
}

// Row n takes its name from elements[n], so there must be at least as many elements as zones, in
// the same order.
void echo_zones(Printer& out, std::span<const Element> elements,
                std::span<const ZoneNumbers> zones) {
    echo_heading(out, "Data for chemical zones:", 23);
    out.print("   ELEM INDX IZIW IZBW IZMI IZGS IZAD IZEX IZPP IZKD\n  {10(' ----')}");
    // Nine integers follow the name: the block's index, counted from 1, and its eight zone
    // numbers.
    const Layout row("  {A5,9I5}");
    for (std::size_t n = 0; n < zones.size(); ++n) {
        out.print(row, elements[n].name, n + 1, zones[n]);
    }
}

}  // namespace quarzel::chemistry
