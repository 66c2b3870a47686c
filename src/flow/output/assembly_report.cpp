/*
 * Writes the warnings and tables of the assembly to the given printer. The two warnings have no
 * level test, while the heading and the tables return at once if options.print.assembly is below
 * their limit. Both tables walk the active elements only and print one line for each, with the
 * numbers in the order of the equations.
 */
#include "flow/output/assembly_report.h"

#include <span>

namespace quarzel::flow {
namespace {

// Both tables share this layout; how many values are passed to it depends on the equations solved.
constexpr const char* element_line = "       AT ELEMENT *{A5}*   {8(1X,E12.6)}";

}  // namespace

void print_missing_half_life(Printer& out) {
    out.print(
        "\nEEEEEEE  INPUT ERROR.  RADIONUCLIDE TRANSPORT REQUIRES NON-ZERO "
        "VALUES FOR THE HALF-LIVES (FE(33) AND FE(41)).   EEEEEE\n");
}

void print_co2_shortage(Printer& out, const std::string& element, int step) {
    out.line("   --> from step " + std::to_string(step) +
             " on, minerals take up more CO2 than the flow holds (element " + element + "):");
    out.line("       SMco2 will exceed what the flow has lost");
}

void print_assembly_heading(Printer& out, const Variant& variant, const Conditions& now) {
    // With vapour_and_gas diffusion the heading appears from level 1 on; the other variants wait
    // until level 2, where the residuals start.
    const bool own_heading = variant.diffusion == Variant::Diffusion::vapour_and_gas;
    const int least = own_heading ? print_level::vapour_air_heading : print_level::residuals;
    if (now.model.options.print.assembly < least) return;
    out.print("\n {A}   ---   [KCYC,ITER] = [{I4},{I3}]\n",
              own_heading ? "$$$$$$$$ SUBROUTINE MULTI_KVP $$$$$$$$"
                          : "$$$$$$$$$$ SUBROUTINE MULTI $$$$$$$$$$",
              now.moment.step, now.moment.iteration);
}

void print_accumulation(Printer& out, const Accumulation& accumulation, const Conditions& now) {
    if (now.model.options.print.assembly < print_level::accumulation) return;
    out.print(" ===== ACCUMULATION TERMS =====   MASS BALANCES FIRST, ENERGY BALANCE LAST\n");
    const Layout line(element_line);
    const Layout line_with_decay("       AT ELEMENT *{A5}*   {5(1X,E20.14)}");
    for (std::size_t n = 0; n < now.model.mesh.active_count; ++n) {
        const std::string& name = now.model.mesh.elements[n].name;
        const ByEquation<double> terms = accumulation.terms(now, n, now.fluids[n].base);
        // Only the leading entries, one for each equation solved, are printed. The equations must
        // not outnumber the entries of terms, as the span does not check it.
        const std::span<const double> solved(terms.data(), now.model.options.dimensions.equations);
        if (const std::optional<Decay> decay = accumulation.decay(now, n)) {
            out.print(line_with_decay, name, solved, decay->parent);
        } else {
            out.print(line, name, solved);
        }
    }
}

void print_residuals(Printer& out, const LinearSystem& system, const Conditions& now) {
    if (now.model.options.print.assembly < print_level::residuals) return;
    out.print("\n ===== RESIDUALS =====   MASS BALANCES FIRST, ENERGY BALANCE LAST\n");
    const Layout line(element_line);
    const std::span<const double> residual = system.residual;
    for (std::size_t n = 0; n < now.model.mesh.active_count; ++n) {
        // The residuals lie end to end, one block per element: with 4 equations, element 2 takes
        // entries 8 to 11. The vector must therefore hold at least active_count blocks.
        out.print(line, now.model.mesh.elements[n].name,
                  residual.subspan(n * system.equations(), system.equations()));
    }
}

}  // namespace quarzel::flow
