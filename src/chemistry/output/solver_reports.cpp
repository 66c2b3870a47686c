#include "chemistry/output/solver_reports.h"

#include <algorithm>
#include <string>

#include "chemistry/reactions/cation_exchange.h"

namespace quarzel::chemistry {
namespace {

void warn_of_shortfall(Printer& runlog, const BlockLabel& block, const Shortfall& shortfall,
                       double temperature) {
    struct Wording {
        std::string_view type, subject, error;
    };
    Wording wording{"relative", "Species", "Relative"};
    if (shortfall.test == Shortfall::Test::mass_action) {
        wording = {"absolute", "Mineral", "Mass action"};
    } else if (shortfall.test == Shortfall::Test::mass_balance) {
        wording = {"mass bal", "Species", "Mass balance"};
    }
    runlog.print(
        "\n  Warning: chemistry did not converge at node {A5} (routine NEWTONEQ), "
        "Non-convergence type: {R10}  Node temperature (C): {F10.2}  Liq.sat.: {E10.5}",
        block.name, wording.type, temperature, block.liquid_saturation);
    runlog.print(
        "  {A}: {A10} {A} error ={E10.4}  Tolerance= {E10.4}"
        "  Program execution was not aborted.  Check results!",
        wording.subject, shortfall.name, wording.error, shortfall.error, shortfall.tolerance);
}

void announce_singular_matrix(SolverReports reports) {
    for (Printer* out : {&reports.runlog, &reports.files.flow_out}) {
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
    if (failure.cause == ExchangeFailure::Cause::coefficient_not_positive) {
        return "every exchange coefficient must be above 0";
    }
    console.print("{3E14.3}\nerror or ambiguity in ion exchange calc.", failure.roots);
    return "the cation exchange has no single solution";
}

bool has_species_mechanisms(const ChemicalSystem& system) {
    return std::any_of(system.minerals.begin(), system.minerals.end(), [](const Mineral& mineral) {
        return mineral.kinetics && !(mineral.kinetics->dissolution.mechanisms.empty() &&
                                     mineral.kinetics->precipitation.mechanisms.empty());
    });
}

void note_speciation_units(VersionLog& versions) {
    versions.note("DH_HKF81", "Calculate activity coefficients and the activity of water");
    versions.note("CS_CP", "Calculate concentrations of aqueous complexes");
}

void note_saturation_unit(VersionLog& versions) {
    versions.note("CMQ_CP", "Calculate saturation indices of minerals and gases");
}

void note_constants_unit(VersionLog& versions) {
    versions.note("ASSIGN", "Calculate equilibrium constants at the current temperature");
}

void note_rate_units(VersionLog& versions, const ChemicalSystem& system, std::string_view unit) {
    versions.note(unit, "Calculate rates of kinetic minerals");
    if (has_species_mechanisms(system)) {
        versions.note("RATE_SPECIES", "Calculate rate constants that depend on aqueous species");
    }
}

}  // namespace

void report_block(SolverReports reports, const BlockLabel& block, const BlockOutcome& outcome,
                  const Speciation& speciation) {
    for (const std::size_t primary : outcome.negative_primaries) {
        for (Printer* out : {&reports.files.console, &reports.runlog}) {
            out->print("  Error: Negative concentration for species {A12}",
                       reports.system.species[primary].name);
        }
    }
    for (int failure = 0; failure < outcome.surface_failures; ++failure) {
        reports.runlog.print(
            "\n  ERROR (convergence problem): Reduce time increment\n"
            "    or adjust convergence criteria regarding solving adsorption");
    }
    const auto in_block = [&] { return " in element " + std::string(block.name); };
    switch (outcome.status) {
        case BlockOutcome::Status::converged:
        case BlockOutcome::Status::too_saline:
            break;
        case BlockOutcome::Status::not_converged:
            warn_of_shortfall(reports.runlog, block, outcome.shortfall, speciation.temperature);
            break;
        case BlockOutcome::Status::singular:
            announce_singular_matrix(reports);
            reports.dump.dump(block, speciation, outcome.iterations);
            throw Error("the chemical equations are singular" + in_block() + "; see chdump.out");
        case BlockOutcome::Status::exchange_failed:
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
        reports.runlog.print(
            "\n  ERROR (convergence problem in initialization of water composition)\n"
            "     Please adjust convergence criteria regarding chemical iteration\n"
            "   and initial guess of concentration of primary species");
    }
    reports.dump.dump(label, water.speciation, water.iterations);
    if (converged) return;
    throw Error(where, std::string("the speciation of ") +
                           (label.boundary ? "boundary" : "initial") + " water " +
                           std::to_string(label.type) +
                           (singular ? " has singular equations" : " does not converge") +
                           "; check its guesses and constraints, and see chdump.out");
}

void require_solved(SolverReports reports, const InitialExchanger& exchanger,
                    const Location& where) {
    if (exchanger.failure) throw Error(where, announce(reports.files.console, *exchanger.failure));
}

void require_solved(SolverReports reports, const InitialSurface& surface, const Location& where) {
    if (surface.converged) return;
    reports.runlog.print(
        "\n  ERROR (convergence problem) in initilization of adsorption\n"
        "    adjust convergence criteria regarding solving adsorption");
    throw Error(where, "the initial surface complexation does not converge");
}

void warn_of_uncounted_cations(SolverReports reports) {
    for (const std::size_t primary : CationExchange(reports.system).uncounted_cations()) {
        for (Printer* out : {&reports.files.console, &reports.runlog}) {
            out->print(
                "  Warning: {A} takes up none of the exchange capacity, so the exchanger holds too "
                "much.  Choose a univalent master.",
                reports.system.species[primary].name);
        }
    }
}

void report_zero_pivot(SolverReports reports, const BlockLabel& block, const Speciation& speciation,
                       int iterations) {
    for (Printer* out : {&reports.files.flow_out, &reports.runlog}) {
        out->print(
            "\n{5X}******** WARNING ********\n"
            "{2X}COMPUTATIONAL SINGULARITY IN CHEMICAL SOLVER (IV(N) = 0.0)\n"
            "{8X}-- EXECUTION ABORTED --\n");
    }
    reports.dump.dump(block, speciation, iterations);
    throw Error("zero pivot in the chemical equations of element " + std::string(block.name));
}

IterationObserver iteration_printer(Printer& runlog, const SolverLimits& limits, std::size_t block,
                                    double gas_saturation, double density) {
    if (block != 0 && block != 6) return {};
    const int transported = limits.transported_gas_count;
    return [=, &runlog](const IterationTrace& trace) {
        const Speciation& state = trace.speciation;
        const std::size_t primaries = state.total.size();
        const auto first_of = [](const std::vector<double>& by_gas) {
            return by_gas.empty() ? 0.0 : by_gas.front();
        };
        runlog.print_free("grid block in Newtoneq,iterch");
        runlog.print("{2I5}", block + 1, trace.iteration);
        runlog.print_free("ngas1 npri nmat nsatg         sg2      CG(1) ");
        runlog.print("{4I5,E12.4,2E11.3}", transported, primaries, trace.unknowns,
                     trace.active_gases, gas_saturation, first_of(state.gas_pressure));
        runlog.print_free("      cmg(1)      errmax        dliq        vliq");
        runlog.print("{4E11.3}", first_of(state.gas_amount), trace.largest_change, density / 1000,
                     1.0);

        const auto print_table = [&](std::string_view label, std::span<const double> values) {
            runlog.print_free(label);
            runlog.print("{5E12.4}", values);
        };
        std::vector<double> unknowns = state.molality;
        unknowns[trace.water] = state.water_mass;
        print_table("        --- cp ----  ", std::span(unknowns).first(primaries));
        print_table("        --- U2 ----  ", state.total);
        print_table("        ---tt ----  ", state.given_total);
        print_table("        --- cs ----  ", std::span(unknowns).subspan(primaries));
    };
}

void note_water_units(VersionLog& versions, const ChemicalSystem& system) {
    note_constants_unit(versions);
    versions.note("NRINIT", "Solve the speciation of an initial or boundary water");
    note_speciation_units(versions);
    note_saturation_unit(versions);
    note_rate_units(versions, system, "CR_CP");
    versions.note("JACOBINIT", "Assemble the equations of a water's constraints");
}

void note_exchange_unit(VersionLog& versions) {
    versions.note("CX_CT", "Calculate concentrations of exchanged cations");
}

void note_block_units(VersionLog& versions, const ChemicalSystem& system,
                      const SolverLimits& limits) {
    note_constants_unit(versions);
    versions.note("NEWTONEQ", "Solve the chemical system of a grid block");
    note_speciation_units(versions);
    if (system.equilibrium_count > 0 || !system.gases.empty()) note_saturation_unit(versions);
    if (!system.exchanger.cations.empty()) {
        note_exchange_unit(versions);
        versions.note("DCX_DCP", "Evaluate derivatives for cation exchange");
    }
    if (system.kinetic_count() > 0 && limits.numerical_rate_derivatives) {
        note_rate_units(versions, system, "CR_CP_NUM");
        versions.note("DCR_DCP_NUM", "Evaluate derivatives of kinetic rates by differences");
    } else if (system.kinetic_count() > 0) {
        note_rate_units(versions, system, "CR_CP");
    }
    versions.note("JACOBEQ", "Assemble the chemical equations of a grid block");
}

}  // namespace quarzel::chemistry
