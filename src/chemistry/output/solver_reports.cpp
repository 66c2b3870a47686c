/*
 * Turns the outcomes of the chemical solvers into messages, and decides which of them end the run.
 * A failure that the run can survive is printed and control returns; for a fatal one, whatever the
 * logs, the dump or the console are to hold is written first, and then an Error is thrown with the
 * reason. Warnings that a block may raise again and again pass through the repeat counter of the
 * printer they go to, keyed by message and element.
 */
#include "chemistry/output/solver_reports.h"

#include <string>
#include <string_view>

#include "chemistry/reactions/cation_exchange.h"

namespace quarzel::chemistry {
namespace {

// Equal to the {A12} of the printed message, so names that look alike in print count as the same
// message.
constexpr std::size_t name_width = 12;  // of a species in the message of a negative concentration

void warn_of_shortfall(SolverReports reports, const BlockLabel& block, const Shortfall& shortfall,
                       double temperature) {
    Printer& run_log = reports.run_log;
    // The key leaves out the type of test, so the shortfalls of an element count together whatever
    // their kind.
    if (!reports.files.folder.repeats_on(run_log).admit("Warning: chemistry did not converge",
                                                        RepeatedMessages::in_element(block.name))) {
        return;
    }
    struct Wording {
        std::string_view type, subject, error;
    };
    // The wording for any test that is neither mass action nor mass balance.
    Wording wording{"relative", "Species", "Relative"};
    if (shortfall.test == Shortfall::Test::mass_action) {
        wording = {"absolute", "Mineral", "Mass action"};
    } else if (shortfall.test == Shortfall::Test::mass_balance) {
        wording = {"mass bal", "Species", "Mass balance"};
    }
    run_log.print(
        "\n  Warning: chemistry did not converge at node {A5} (routine NEWTONEQ), "
        "Non-convergence type: {R10}  Node temperature (C): {F10.2}  Liq.sat.: {E10.5}",
        block.name, wording.type, temperature, block.liquid_saturation);
    run_log.print(
        "  {A}: {A10} {A} error ={E10.4}  Tolerance= {E10.4}"
        "  Program execution was not aborted.  Check results!",
        wording.subject, shortfall.name, wording.error, shortfall.error, shortfall.tolerance);
}

void announce_singular_matrix(SolverReports reports) {
    for (Printer* out : {&reports.run_log, &reports.files.flow_out}) {
        out->print_free("Singular Matrix in Chemical Solver, STOP");
    }
}

/// Tells the console and returns the reason for the Error.
std::string announce(Printer& console, const ExchangeFailure& failure) {
    if (failure.cause == ExchangeFailure::Cause::not_a_cation) {
        console.print("\n\n\nerror: check charge of exchageable cations");
        return "an exchanged species has no positive charge";
    }
    if (failure.cause == ExchangeFailure::Cause::master_coefficient) {
        console.line("error:check exchange coef.for primary ads.");
        return "the exchange coefficient of the master cation must be 1";
    }
    // Nothing goes to the console here; the Error alone tells of it.
    if (failure.cause == ExchangeFailure::Cause::coefficient_not_positive) {
        return "every exchange coefficient must be above 0";
    }
    // Any other cause ends here and prints its roots before the reason is returned.
    console.print("{3E14.3}\nerror or ambiguity in ion exchange calc.", failure.roots);
    return "the cation exchange has no single solution";
}

}  // namespace

void report_block(SolverReports reports, const BlockLabel& block, const BlockOutcome& outcome,
                  const Speciation& speciation) {
    // A block may repeat these at every iteration of every pass.
    WorkingFolder& folder = reports.files.folder;
    // Runs before the status is looked at, so a block that converged in the end still reports its
    // negative primaries.
    for (const std::size_t primary : outcome.negative_primaries) {
        const std::string& name = reports.system.species[primary].name;
        const std::string kind =
            "Error: Negative concentration for species " + name.substr(0, name_width);
        for (Printer* out : {&reports.files.console, &reports.run_log}) {
            // Each printer has its own counter, so a message held back from one can still reach
            // the other.
            if (!folder.repeats_on(*out).admit(kind, RepeatedMessages::in_element(block.name)))
                continue;
            out->print("  Error: Negative concentration for species {A12}", name);
        }
    }
    // Asks admit once for each failure, so three failures can print the message up to three times.
    for (int failure = 0; failure < outcome.surface_failures; ++failure) {
        if (!folder.repeats_on(reports.run_log)
                 .admit("ERROR (convergence problem): Reduce time increment",
                        RepeatedMessages::in_element(block.name))) {
            continue;
        }
        reports.run_log.print(
            "\n  ERROR (convergence problem): Reduce time increment\n"
            "    or adjust convergence criteria regarding solving adsorption");
    }
    const auto in_block = [&] { return " in element " + std::string(block.name); };
    switch (outcome.status) {
        // Too saline is no failure here: neither status prints anything or stops the run.
        case BlockOutcome::Status::converged:
        case BlockOutcome::Status::too_saline:
            break;
        case BlockOutcome::Status::not_converged:
            warn_of_shortfall(reports, block, outcome.shortfall, speciation.temperature);
            break;
        case BlockOutcome::Status::singular:
            announce_singular_matrix(reports);
            // The dump has to come before the throw, because the message of the Error sends the
            // reader to chdump.out.
            reports.dump.dump(block, speciation, outcome.iterations);
            reports.files.folder.write_held_reports();
            throw Error("the chemical equations are singular" + in_block() + "; see chdump.out");
        case BlockOutcome::Status::exchange_failed:
            // announce runs while the message is being built, so its console text comes before the
            // Error.
            throw Error(announce(reports.files.console, outcome.exchange_failure) + in_block());
    }
}

void report_water(SolverReports reports, const WaterLabel& label, const SpeciatedWater& water,
                  const Location& where) {
    const bool singular = water.status == SpeciatedWater::Status::singular;
    const bool converged = water.status == SpeciatedWater::Status::converged;
    if (singular) {
        announce_singular_matrix(reports);
    } else if (!converged) {
        reports.run_log.print(
            "\n  ERROR (convergence problem in initialization of water composition)\n"
            "     Please adjust convergence criteria regarding chemical iteration\n"
            "   and initial guess of concentration of primary species");
    }
    // Solved or not, the water is dumped, and before any throw below.
    reports.dump.dump(label, water.speciation, water.iterations);
    std::string above_limit;
    // The same text serves as a warning for a water that converged and as part of the Error for
    // one that did not.
    if (const auto limit = water.ionic_strength_limit_exceeded) {
        above_limit =
            "its ionic strength, " +
            std::string(trimmed(formatted("{1PE10.3}", water.speciation.ionic_strength))) +
            " mol/kg, lies above STRMAX of solute.inp, " + shortest_text(*limit);
    }
    // A converged water above the limit only brings a warning and the run goes on; one within the
    // limit says nothing.
    if (converged) {
        if (above_limit.empty()) return;
        return reports.files.folder.warnings().add(
            "waters above the largest ionic strength", where,
            label.text() + ": " + above_limit +
                "; its activity coefficients keep the values of a lower one, and the chemistry "
                "passes over every block whose ionic strength lies above it");
    }
    // Not a refusal of the input: the dumps and the run log show how the solver failed.
    reports.files.folder.write_held_reports();
    const std::string failed = "the speciation of " + label.text() +
                               (singular ? " has singular equations" : " does not converge");
    // An exceeded limit changes the advice: it points at STRMAX and the totals instead of the
    // guesses and constraints.
    if (!above_limit.empty()) {
        throw Error(where, failed + ": " + above_limit +
                               ", and its activity coefficients stop there; raise STRMAX or check "
                               "its totals, and see chdump.out");
    }
    throw Error(where, failed + "; check its guesses and constraints, and see chdump.out");
}

void require_solved(SolverReports reports, const InitialExchanger& exchanger,
                    const Location& where) {
    if (exchanger.failure) throw Error(where, announce(reports.files.console, *exchanger.failure));
}

void require_solved(SolverReports reports, const InitialSurface& surface, const Location& where) {
    if (surface.converged) return;
    // The run log gets the advice on what to adjust; the Error names only the failure.
    reports.run_log.print(
        "\n  ERROR (convergence problem) in initilization of adsorption\n"
        "    adjust convergence criteria regarding solving adsorption");
    reports.files.folder.write_held_reports();
    throw Error(where, "the initial surface complexation does not converge");
}

// A warning and no stop. It bypasses the repeat counters, so each call prints it once per cation
// to both the console and the run log.
void warn_of_uncounted_cations(SolverReports reports) {
    // These are indices of primaries, which come first among the species, so they serve for the
    // species list directly.
    for (const std::size_t primary : CationExchange(reports.system).uncounted_cations()) {
        for (Printer* out : {&reports.files.console, &reports.run_log}) {
            out->print(
                "  Warning: {A} takes up none of the exchange capacity, so the exchanger holds too "
                "much.  Choose a univalent master.",
                reports.system.species[primary].name);
        }
    }
}

}  // namespace quarzel::chemistry
