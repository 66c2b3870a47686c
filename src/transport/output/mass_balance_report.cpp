/*
 * Compares what each component brought into the system with what is found there now, and prints
 * the result as two tables. One list of balances is built first from the running input and output,
 * the initial stock and a fresh stock of the given state, and both tables are printed from it, so
 * their figures agree. Nothing is stored between reports.
 */
#include "transport/output/mass_balance_report.h"

#include <string_view>
#include <vector>

#include "model/units.h"

namespace quarzel::transport {
namespace {

constexpr const char* rule = " {93('-')}";

struct ComponentBalance {
    // Refers to the text in the system's species list, so a balance must not outlive that system.
    std::string_view name;
    double input = 0;
    double output = 0;
    Stock initial;
    Stock current;
};

std::vector<ComponentBalance> listed_components(ReactiveModel model, const MassBalance& balance,
                                                const GridState& state) {
    const chemistry::SpecialSpecies& special = model.system.special;
    const std::vector<Stock> current = take_stock(model, state);
    std::vector<ComponentBalance> listed;
    for (std::size_t j = 0; j < current.size(); ++j) {
        // These four species get no row. Skipping them here, rather than while printing, keeps
        // both tables to the same components, while j still indexes the full lists of the balance.
        if (j == special.electron || j == special.surface_site || j == special.hydrogen_ion ||
            j == special.water) {
            continue;
        }
        listed.push_back({model.system.species[j].name, balance.input()[j], balance.output()[j],
                          balance.initial()[j], current[j]});
    }
    return listed;
}

void print_totals(Printer& out, const std::vector<ComponentBalance>& components) {
    out.print_free("                       Total Moles    ");
    out.print(rule);
    out.print(
        "  Component     Input    Output        Initial           Current             Residual\n"
        "{35X}Aqueous Solid+gas Aqueous  Solid+gas   Tot(mol) Max(mol/m3)");
    out.print(rule);
    // The eight number fields match the eight values below; a new column needs a change in the
    // heading, the layout and the arguments together.
    const Layout row("{2X,A10,8E10.3}");
    for (const ComponentBalance& c : components) {
        out.print(row, c.name, c.input, c.output, c.initial.aqueous, c.initial.solid_and_gas,
                  c.current.aqueous, c.current.solid_and_gas, c.current.residue,
                  c.current.largest_residue);
    }
    out.print(rule);
}

void print_differences(Printer& out, const std::vector<ComponentBalance>& components) {
    out.print_free("            Total Moles and Mass Balances     ");
    out.print(
        "{14X} Input+Initial  Output+Current Difference   RelDiff%   DSol/liq%  Tdry/Tvol(mol/m3)");
    out.print(rule);
    const Layout row("{1X,A10,2X,E12.4,4X,E12.4,4E13.4}");
    for (const ComponentBalance& c : components) {
        // Everything supplied, against everything found below. With an input of 2, an initial
        // stock of 10, an output of 1 and a current stock of 11.12, the sums are 12 and 12.12, the
        // difference is 0.12 and the relative one 1 percent. A positive difference means more was
        // found than supplied.
        const double given = c.input + c.initial.aqueous + c.initial.solid_and_gas;
        const double found = c.output + c.current.aqueous + c.current.solid_and_gas;
        const double solid_gain = c.current.solid_and_gas - c.initial.solid_and_gas;
        // What the liquid gave up is the input less the rise of the dissolved amount. With an
        // input of 2 and a fall from 10 to 9 it is 3; a solid gain of 3.03 then shows as 1
        // percent.
        const double liquid_loss = c.input - (c.current.aqueous - c.initial.aqueous);
        // The mean is taken over the volume that has a residue, and is 0 where there is none.
        const double mean_residue =
            c.current.residue_volume > 0 ? c.current.residue / c.current.residue_volume : 0;
        out.print(row, c.name, given, found, found - given, 100 * (found - given) / given,
                  100 * (solid_gain / liquid_loss - 1), mean_residue);
    }
    out.print(rule);
}

}  // namespace

void print_mass_balance(Printer& out, ReactiveModel model, const MassBalance& balance,
                        const GridState& state) {
    const std::vector<ComponentBalance> components = listed_components(model, balance, state);
    out.print("\n\n Mass (mol) balance for the whole system at time{E12.5} days:\n",
              state.time / seconds_per_day);
    print_totals(out, components);
    out.line();
    print_differences(out, components);
}

}  // namespace quarzel::transport
