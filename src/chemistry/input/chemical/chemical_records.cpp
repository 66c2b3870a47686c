/*
 * Writes the records of the chemical input back to the echo file in fixed columns or free format,
 * and stops the run when a list grows too long. The echo overloads are what next_echoed() calls
 * right after reading an entry, so a new kind of list entry needs its own overload. ListLimit
 * reports to both logs before it throws.
 */
#include "chemistry/input/chemical/chemical_records.h"

#include "records/text.h"

namespace quarzel::chemistry {
namespace {

void echo_mechanism(Printer& out, const MechanismRecord& mechanism) {
    std::string line = formatted("{9X,E14.4,F10.4,I5}", mechanism.k25, mechanism.activation_energy,
                                 mechanism.powers.size());
    // The gap separates the count from the first species and is left out when there is none.
    if (!mechanism.powers.empty()) line += "    ";
    for (const auto& power : mechanism.powers) {
        line += formatted("  {A15,F10.4}", power.species.text, power.exponent);
    }
    out.line(line);
}

}  // namespace

void echo(Printer& out, const NameRecord& record) {
    out.print_free(shown(record.name.text));
}

void echo(Printer& out, const MineralRecords& mineral) {
    out.print_free(shown(mineral.name.text), mineral.kinetic_flag, mineral.direction);
}

// The option decides what follows the first line: the four pH values, or the number of mechanisms
// and a line for each. Other options add nothing of their own.
void echo(Printer& out, const RateRecords& rate) {
    const RateLaw& law = rate.law;
    // The columns do not follow the order of the fields in RateLaw: eta comes before theta, and b
    // before a.
    std::string line = formatted("{E10.3,I5,6F10.3}", law.k25, rate.option, law.eta, law.theta,
                                 law.activation_energy, law.b, law.a, law.c);
    // Only a precipitation record has these two values, and they continue the same line.
    if (const auto& more = rate.precipitation) {
        line += formatted("{E10.4,I3}", more->seed_volume_fraction, more->affinity_form);
    }
    out.line(line);
    if (rate.option == RateRecords::ph_dependence) out.print("{4F10.4}", rate.ph);
    if (rate.option == RateRecords::species_mechanisms) out.print("{I10}", rate.mechanisms.size());
    for (const MechanismRecord& mechanism : rate.mechanisms) echo_mechanism(out, mechanism);
}

void echo(Printer& out, const Threshold& threshold) {
    out.print("{3F10.3}", threshold.base, threshold.lower_temperature, threshold.upper_temperature);
}

void echo(Printer& out, const DecayRecord& record) {
    out.print_free(shown(record.name.text), record.decay_constant);
}

void echo(Printer& out, const CationRecord& record) {
    out.print(" {A17,I3,11X,I3,10X,F6.2}", record.name.text, record.master_flag, record.convention,
              record.coefficient);
}

// The phase and the target of the constraint are not part of this line.
void echo(Printer& out, const ConstraintRecord& record) {
    out.print(" {A8,I1,8X,E10.4,8X,E10.4}", record.name.text, record.type, record.guess,
              record.value);
}

void echo(Printer& out, const AmountRecord& record) {
    out.print(" {A15,E10.4}", record.name.text, record.amount);
}

void echo(Printer& out, const SurfaceAreaRecord& record) {
    out.print("{2E12.4,I5}", record.grain_radius, record.area, record.unit);
}

void echo(Printer& out, const SorptionRecord& record) {
    out.print(" {A15,2E10.4}", record.name.text, record.kd, record.density_or_retardation);
}

// To be called before the entry is added. With a most of 10, a count of 9 lets the tenth name in,
// and a count of 10 stops the run at the eleventh.
void ListLimit::check(InputLogs logs, std::size_t count, const Name& name) const {
    if (count < most) return;
    const std::string with_limit = formatted("{A,I3}", message, most);
    // The run log gets the limit in either case; the echo only where the list asks for it.
    logs.echo.line(echo_shows_limit ? with_limit : message);
    logs.run_log.line(with_limit);
    throw exceeded_by(name);
}

// Carries the location of the surplus name, so that the error points at its record.
Error ListLimit::exceeded_by(const Name& name) const {
    return {name.where, in_quotes(name.text) + " is one more than the " + std::to_string(most) +
                            ' ' + std::string(list) + " allowed"};
}

}  // namespace quarzel::chemistry
