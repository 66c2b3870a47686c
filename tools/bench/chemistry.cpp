// Times the chemical Newton iteration on the system of the carbonate benchmark: ten primaries with
// their complexes, three minerals and an exchanger with four cations.

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "chemistry/block_solver.h"
#include "chemistry/input/chemical/system_input.h"
#include "chemistry/water_solver.h"
#include "records/working_folder.h"
#include "timing.h"

namespace {

using namespace quarzel;
using namespace quarzel::chemistry;

// Counts the calls of the operator new defined below. It is a plain number without
// synchronisation, so it suits a program of one thread.
long allocations = 0;

constexpr const char* system_text = R"(Carbonate rock


PRIMARY SPECIES
'H2O'
'H+'
'Ca+2'
'Mg+2'
'Na+'
'K+'
'SiO2(aq)'
'HCO3-'
'SO4-2'
'Cl-'
'*'
'MINERALS'
'Calcite' 0 0 0 0
0 0 0
'Dolomite' 0 0 0 0
0 0 0
'Chalcedony' 0 0 0 0
0 0 0
'*' 0 0 0 0
GASES
'*'
SURFACE COMPLEXES
'*'
SORPTION AND DECAY
'*' 0
EXCHANGEABLE CATIONS
name, master, convention, coefficient
'Na+' 1 1 1.0
'K+' 0 1 0.2
'Ca+2' 0 1 0.4
'Mg+2' 0 1 0.5
'*' 0 0 0
)";

// The text above names the species, minerals and cations, and their thermodynamic data come from
// the database. What the reading reports goes to a buffer that is not looked at.
ChemicalSystem carbonate_system() {
    TextBuffer unread;
    VersionLog versions(unread);
    Reader chemical("chemical.inp", system_text);
    Reader database = WorkingFolder(QUARZEL_ROOT "/data").read("thermo.dat");
    return read_chemical_system(chemical, database, {unread, unread, unread}, versions);
}

// The values follow the order of the primary species in the text above, one for each of the ten,
// so a species added there needs a value here.
Speciation pore_water(const ChemicalSystem& system, const SolverLimits& limits) {
    std::vector<Constraint> constraints;
    for (const double value :
         {water_molality, 4e-8, 1.5e-3, 6e-4, 5e-3, 3e-4, 1.8e-4, 3e-3, 1e-3, 4.7e-3}) {
        constraints.push_back({Constraint::Kind::total, value, value});
    }
    // The second primary, H+, is set by its activity instead of a total: 4e-8 is a pH of 7.4.
    constraints[1].kind = Constraint::Kind::activity;
    return speciate_water(system, limits, 25, constraints).speciation;
}

}  // namespace

// Replaces the global operator for the whole program, including the standard containers, so memory
// taken inside the solver is counted too.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc and has to go back through free, here and in
// the sized form.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

int main() {
    const ChemicalSystem system = carbonate_system();
    SolverLimits limits{.max_iterations = 400, .tolerance = 1e-6, .max_ionic_strength = 6};
    const Speciation water = pore_water(system, limits);

    const std::vector<double> minerals{5e-3, 1e-3, 2e-2};
    BlockProblem block{.porosity = 0.25, .exchange_capacity = 0.125};
    std::vector<double> total = water.total;
    const InitialExchanger exchanger = equilibrate_exchanger(
        system, water, block.exchange_capacity, block.porosity, block.liquid_saturation);
    // The exchanger is first brought to equilibrium with the water, and what it holds is then
    // added to the totals. Without this the cations on the exchanger would have to come out of the
    // water.
    for (std::size_t j = 0; j < exchanger.exchanged.size(); ++j) {
        total[system.exchanger.cations[j].primary] += exchanger.exchanged[j];
    }
    block.total = total;
    block.molality = water.molality;
    block.mineral = minerals;

    // No iteration meets a tolerance of 0, and those after the fourth make one activity pass.
    limits.tolerance = 0;
    long allocated = 0;
    // The solver takes its limits when it is built, so each iteration count gets a new one. The
    // counter is read after that, which leaves the memory of the set-up out.
    const auto seconds_for = [&](int iterations) {
        limits.max_iterations = iterations;
        BlockSolver solver(system, limits);
        const long before = allocations;
        const double seconds = bench::seconds_per_call(1000, [&] { solver.solve(block); });
        allocated += allocations - before;
        return seconds;
    };
    const double first_four = seconds_for(4);
    // Both runs contain the same first four iterations and the same start, so the difference holds
    // just the 20 later ones. If 4 took 10 us and 24 took 50 us, a later one would cost 2 us.
    const double later = (seconds_for(24) - first_four) / 20;

    std::printf("%zu primaries, %zu complexes; the first four iterations take %.2f us each\n",
                system.primary_count, system.complexes.size(), first_four / 4 * 1e6);
    bench::report("chemical Newton iteration with one activity pass", later * 1e6, 2, "us");
    bench::report("allocations while solving blocks", static_cast<double>(allocated), 0, "");
    // An allocation during the solves fails the run, whereas a missed time target is only printed.
    return allocated == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
