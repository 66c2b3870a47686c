/*
 * Keeps the running table of iteration counts and repeats its milestones in the run log. Each
 * step's statistics go through observe, which holds on to the largest chemistry count and the
 * block it belongs to, and write prints a row and starts a new interval by clearing that count. A
 * step must be observed before its row is written, or its maximum is not in that row.
 */
#include "transport/output/iteration_file.h"

#include <utility>

#include "model/units.h"
#include "transport/output/numbering.h"

namespace quarzel::transport {
namespace {

constexpr const char* rule = " {106('-')}";

void print_legend(Printer& file) {
    file.line(
        "\n\n          ---- Modelling Progress and Iteration Messages ----\n\n\n"
        " Meaning of variables in following table:\n"
        "   ITERFL  = Iterations to solve flow\n"
        "   ITERSQ  = Sequential iterations (TR/CH or FL/TR/CH)\n"
        "   MAXITCH = Maximum iterations to solve chemistry\n"
        "   AVGITCH= Average iterations to solve chemistry\n"
        "   MAXITAD = Maximum iterations to solve adsorption\n"
        "   AVGITAD= Average iterations to solve adsorption\n"
        "   DELTA-T = Current time step (days)\n"
        "\n"
        "     STEP   Time(yr)   ITERFL ITERSQ MAXITCH AVGITCH MAXITAD AVGITAD Delta-t(day)"
        "  Dt limit       Maxitch ID");
    file.print(rule);
}

// Without any solves the mean is 0 rather than a division by zero. The sum is a double, so 7
// iterations in 2 solves give 3.5.
double mean(double sum, int count) {
    return count > 0 ? sum / count : 0;
}

}  // namespace

void IterationFile::observe(const StepStatistics& statistics) {
    // A tie keeps the earlier block. After counts of 5, 9 and 9 the name is still that of the
    // second step.
    if (statistics.most_iterations <= most_iterations_) return;
    most_iterations_ = statistics.most_iterations;
    if (statistics.hardest_block) hardest_block_ = mesh_.elements[*statistics.hardest_block].name;
}

void IterationFile::write(const FlowStep& step, double time, const StepStatistics& statistics) {
    const int number = step.moment.step;
    // The exchange comes first in the condition so that the flag is set on any first call,
    // whatever its step number. Step 0 prints the legend again even if the table has already
    // begun.
    if (!std::exchange(started_, true) || number == 0) {
        versions_.note("WRITE_ITER", "Write iteration information",
                       "WRITE_ITER  1.0   30 July      2003");
        // Here the maximum comes from the statistics at hand, not from what observe has gathered.
        most_iterations_ = statistics.most_iterations;
        print_legend(file_);
    }
    const double years = time / seconds_per_year;
    file_.print("{1X,I8,1X,E13.6,I6,I6,I7,F9.3,I6,F9.3,2X,E11.5,2X,A16,2X,A5}", number, years,
                step.flow_iterations, statistics.transport_passes, most_iterations_,
                mean(statistics.iterations, statistics.solves), statistics.surface.most,
                mean(statistics.surface.sum, statistics.surface.solves),
                step.moment.step_length / seconds_per_day, step.limit, hardest_block_);
    // Step 0 counts as a tenth step too. The test sees only steps that are written, so step 20 is
    // absent from the run log if no row was asked for it.
    if (number % 10 == 0) {
        run_log_.print("\n  Time step = {I8}\n  Time (yr) = {E12.6}", number, years);
    }
    // Clearing only the count is enough for the next interval: any later count above 0 wins in
    // observe, and the old name stays until a block replaces it.
    most_iterations_ = 0;
}

void IterationFile::write(const SteadyJump& jump, double time) {
    for (Printer* out : {&file_, &run_log_}) {
        out->print(
            "\n  A chemical steady-state is reached until time{E11.4}days.\n"
            "     Only update mineral phases(Block={I5},    Mineral={I5})",
            time / seconds_per_day, number_of(jump.block), number_of(jump.mineral));
    }
    file_.print(rule);
}

}  // namespace quarzel::transport
