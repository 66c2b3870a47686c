/*
 * Writes labelled tables of the numbers inside a coupled step: the transport and gas equations,
 * the block states and the chemistry's first guess. The exported functions choose what is shown
 * and in which order, while the helpers above them walk blocks, matrix entries, sources or
 * connections and print each in turn. The model, the step and the arrays are only read. Arrays
 * come in two index orders, known[component][block] and sources[block][component], and the lambdas
 * passed to print_by_block hide that difference from the loop.
 */
#include "transport/output/debug_prints.h"

#include <string_view>
#include <vector>

#include "chemistry/medium/permeability.h"
#include "transport/output/numbering.h"

namespace quarzel::transport {
namespace {

using chemistry::BlockState;

// The member pointer selects which list of a block is printed, so one loop serves the totals, the
// molalities and the minerals, for the old state as well as the new one.
void print_by_block(Printer& out, std::string_view label, const GridState& state,
                    std::vector<double> BlockState::*values) {
    out.line(label);
    const Layout row("{5E12.4}");
    for (const BlockState& block : state.blocks) out.print(row, block.*values);
}

/// `value` takes a block and a component.
template <typename Function>
void print_by_block(Printer& out, std::string_view label, const Array2d& by_component,
                    Function value) {
    // `by_component` only sets the size of the table: its rows are the components, and the length
    // of its first row is the number of blocks. It therefore needs at least one component. The
    // numbers themselves come from `value`, which may read a different array.
    out.line(label);
    const Layout row("{7E12.4}");
    std::vector<double> values(by_component.rows());
    for (std::size_t n = 0; n < by_component[0].size(); ++n) {
        // The buffer is reused for each block and wholly overwritten here, so nothing carries over
        // from the block before.
        for (std::size_t j = 0; j < values.size(); ++j) values[j] = value(n, j);
        out.print(row, values);
    }
}

void print_matrix(Printer& out, std::string_view label, const solvers::BlockMatrix& matrix) {
    out.line(label);
    const Layout row("{I6,I6,E12.4}");
    for (const solvers::Entry& entry : matrix.entries()) {
        // Entries keep their stored order, and both indexes are shifted to count from 1: the entry
        // at row 0, column 3 is shown as 1 and 4.
        out.print(row, entry.row + 1, entry.column + 1, entry.value);
    }
}

/// IGTYPE: the components, then heat, then the wells.
std::size_t type_code(const Source& source) {
    // A mass source gets its component's number from 1. Other kinds get component::count plus the
    // value of their enumerator, so reordering Source::Kind changes the printed codes. With two
    // components, a mass source of component 1 gives 2 and a kind whose value is 1 gives 3.
    if (source.kind == Source::Kind::mass) return source.component + 1;
    return component::count + static_cast<std::size_t>(source.kind);
}

void print_blocks_and_sources(Printer& out, ReactiveModel model, const CoupledStep& step) {
    out.line("\n      PHIOLD         PHI       SLOLD          SL         VOL     izonebw");
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        // The first four columns are pairs, old value before new, porosity first and then liquid
        // saturation.
        out.print("{5E12.4,I12}", step.old.porosity[n], step.now.porosity[n],
                  step.old.fluid[n].liquid_saturation, step.now.fluid[n].liquid_saturation,
                  model.volume(n), model.settings[n].boundary_zone);
    }
    out.line("\n       GRID        LCOM      G(source)");
    // The model's sources say where and what, and the step's sources give the rate. They are
    // matched by position alone, so both lists must have the same order, and the step's must be at
    // least as long. A source without an element shows 0 as its block.
    for (std::size_t k = 0; k < model.flow.sources.size(); ++k) {
        const Source& source = model.flow.sources[k];
        out.print("{2I10,E12.4}", number_of(source.element), type_code(source),
                  step.flow.sources[k].rate);
    }
}

void print_velocities(Printer& out, std::string_view label, const FlowField& flow,
                      ByPhase<double> ConnectionFlow::*velocity) {
    out.line(label);
    for (const ConnectionFlow& connection : flow.connections) {
        out.print("{2E12.4}", (connection.*velocity)[phase::gas],
                  (connection.*velocity)[phase::aqueous]);
    }
}

}  // namespace

void print_transport_equations(Printer& out, ReactiveModel model, const CoupledStep& step,
                               const Array2d& known, const solvers::BlockMatrix& matrix) {
    print_blocks_and_sources(out, model, step);
    print_by_block(out, "\n------utold(i,n)----", step.old, &BlockState::total);
    // `known` is stored by component, so the lambda swaps the indexes to give one row per block.
    print_by_block(out, "\n   ---rhand---", known, [&](auto n, auto j) { return known[j][n]; });
    out.print("\n   ----ub----");
    out.print("{5E12.4}", model.first_boundary_water);

    double density = 0;  // of the liquid at the last sink or source
    for (const Source& source : model.flow.sources) {
        // A source without an element leaves the value as it is. For sources at element 4, at none
        // and at element 7 the density of element 7 is shown; for 4 and then none it is that of
        // element 4. Without any element it stays 0.
        if (source.element) density = kilograms_per_litre(step.now.fluid[*source.element]);
    }
    out.print("\n nel  NPRi      DELTEX      TIMETOT     vliqw\n{2I5,3E12.4}", model.block_count(),
              model.system.primary_count, step.length(), step.now.time, density);
    print_velocities(out, "\ndar  vel_gas      vel_liquid", step.flow, &ConnectionFlow::darcy_flux);
    print_velocities(out, "\nPor  vel_gas      vel_liquid", step.flow,
                     &ConnectionFlow::pore_velocity);
    print_matrix(out, "   iRN  ICN      CO------MATRIX-----", matrix);
}

void print_gas_equations(Printer& out, const CoupledStep& step, const solvers::BlockMatrix& matrix,
                         std::span<const double> known) {
    print_matrix(out, "   iRN  ICN    CO-MATRIX for gaseous", matrix);
    out.line("   right-hand side for gaseous species");
    out.print("{5E12.4}", known);
    out.line("    I,   sg1(i),phi(i),PFUG(I,1)");
    // `known` holds one value per block, and its length sets the number of rows. The gas
    // saturation is what the liquid leaves of 1, so 0.75 is shown as 0.25. Saturation and porosity
    // are the new ones, but the pressure is the old one of the first gas, so each block's list of
    // gases must not be empty.
    for (std::size_t n = 0; n < known.size(); ++n) {
        out.print("{I5,3E12.4}", n + 1, 1 - step.now.fluid[n].liquid_saturation,
                  step.now.porosity[n], step.old.blocks[n].gas_pressure.front());
    }
}

void print_before_transport(Printer& out, const Array2d& sources, const Array2d& known) {
    print_by_block(out, "   ---rsource---", known, [&](auto n, auto j) { return sources[n][j]; });
    print_by_block(out, "   ---rhand in COUPLE---", known,
                   [&](auto n, auto j) { return known[j][n]; });
    // The sum is formed only for printing, with each array read in its own order: known[0][2] =
    // 3.0 and sources[2][0] = 0.5 show 3.5 as the first value of the third block.
    print_by_block(out, "   ---ut in COUPLE before transport ---", known,
                   [&](auto n, auto j) { return known[j][n] + sources[n][j]; });
}

void print_after_transport(Printer& out, ReactiveModel model, const CoupledStep& step) {
    const chemistry::ChemicalSystem& system = model.system;
    // The ten values must follow the order of the ten names in the heading, since nothing else
    // ties them together.
    out.print(" npri,naqx,nmin,ngas,nads,nexc,ne,nw,nh,NEQC\n{10I5}", system.primary_count,
              system.complexes.size(), system.minerals.size(), system.gases.size(),
              system.surface_complexes.size(), system.exchanger.cations.size(),
              number_of(system.special.electron), number_of(system.special.water),
              number_of(system.special.hydrogen_ion), model.block_count());
    print_by_block(out, "------utold(i,n)----", step.old, &BlockState::total);
    print_by_block(out, "------ut(i,n)----", step.now, &BlockState::total);
    print_by_block(out, "------c(i,n)----", step.now, &BlockState::molality);
    print_by_block(out, "------pre(i,n)----", step.now, &BlockState::mineral);
}

void print_first_guess(Printer& out, std::size_t block, const chemistry::BlockProblem& posed) {
    // The molalities hold the primary species first and the others behind them, and the number of
    // totals marks the border. With 4 totals and 10 molalities, the first 4 go under cp and the
    // remaining 6 under cs.
    const std::size_t primaries = posed.total.size();
    const Layout row("{5E12.4}");
    out.print("grid block{I5}\n        --- cp ----  ", block + 1);
    out.print(row, posed.molality.first(primaries));
    out.line("        --- U2 ----  ");
    out.print(row, posed.total);
    out.line("        --- cs ----  ");
    out.print(row, posed.molality.subspan(primaries));
}

void print_new_medium(Printer& out, ReactiveModel model, const Medium& medium) {
    // Factors of 1 stand for an unscaled capillary pressure, so the list has one value per block
    // even when the option is off.
    std::vector<double> scales(model.block_count(), 1.0);
    if (model.flow.options.reactive.scale_capillary_pressure) {
        for (std::size_t n = 0; n < scales.size(); ++n) {
            scales[n] = chemistry::capillary_scale({medium.porosity[n], medium.permeability[n]},
                                                   model.flow.rock_of(n));
        }
    }
    out.print_free("new porosity");
    out.print_free(medium.porosity);
    out.print_free("new permeability");
    out.print_free(medium.permeability);
    out.print_free("Capillary Pressure factor");
    out.print_free(scales);
}

}  // namespace quarzel::transport
