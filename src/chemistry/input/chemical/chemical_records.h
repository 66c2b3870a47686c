// The records of chemical.inp as they are written, and their echo in chemical.out.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "chemistry/input/input_file.h"

namespace quarzel::chemistry {

struct NameRecord {
    Name name;
};

struct MechanismRecord {
    struct Power {
        Name species;
        double exponent = 0;
    };
    double k25 = 0;
    double activation_energy = 0;
    std::vector<Power> powers;
};

/// The records of one direction of a kinetic mineral.
struct RateRecords {
    enum Option { ph_dependence = 1, species_mechanisms = 2, from_dissolution = 5 };
    struct Precipitation {
        double seed_volume_fraction = 0;
        int affinity_form = 0;
    };

    RateLaw law;  // without its pH dependence and its mechanisms
    int option = 0;
    std::optional<Precipitation> precipitation;
    std::array<double, 4> ph{};  // pH1, na, pH2, nb
    std::vector<MechanismRecord> mechanisms;
};

struct MineralRecords {
    Name name;
    int kinetic_flag = 0;    // ikin
    int direction = 0;       // idispre
    int solid_solution = 0;  // issid
    int dry_out_slot = 0;
    std::optional<RateRecords> dissolution;
    std::optional<RateRecords> precipitation;
    Threshold threshold;
};

struct DecayRecord {
    Name name;
    double decay_constant = 0;
};

struct CationRecord {
    Name name;
    int master_flag = 0;
    int convention = 0;
    double coefficient = 0;
};

struct ConstraintRecord {
    Name name;
    int type = 0;  // icon
    double guess = 0;
    double value = 0;
    Name phase;
    double target = 0;
};

/// A mineral with its share of the solid, or a gas with its pressure.
struct AmountRecord {
    Name name;
    double amount = 0;
};

struct SurfaceAreaRecord {
    double grain_radius = 0;
    double area = 0;
    int unit = 0;
};

struct SorptionRecord {
    Name name;
    double kd = 0;
    double density_or_retardation = 0;
};

void echo(Printer& out, const NameRecord& record);
void echo(Printer& out, const MineralRecords& mineral);  // its first record
void echo(Printer& out, const RateRecords& rate);
void echo(Printer& out, const Threshold& threshold);
void echo(Printer& out, const DecayRecord& record);
void echo(Printer& out, const CationRecord& record);
void echo(Printer& out, const ConstraintRecord& record);
void echo(Printer& out, const AmountRecord& record);
void echo(Printer& out, const SurfaceAreaRecord& record);
void echo(Printer& out, const SorptionRecord& record);

/// The record that closes a list, "*", holds placeholders, and no range applies to them.
inline Range unless_closing(const Name& name, const Range& range) {
    return name.text == "*" ? Range::any() : range;
}

/// The next record of a list, echoed, or nothing after the echo of the closing "*".
template <typename ReadEntry>
auto next_echoed(InputFile& file, std::string_view list, ReadEntry read_entry) {
    return file.next_entry(list, [&](FreeRecord& record) {
        auto entry = read_entry(record);
        echo(file.echo(), entry);
        return entry;
    });
}

/// The most names that a list may hold, and what the reports say of a longer one.
struct ListLimit {
    std::string_view list;
    std::size_t most = 0;
    std::string_view message;  // the limit follows it
    bool echo_shows_limit = false;

    /// Stops the run if `name` comes after `count` others and that is the most.
    void check(InputLogs logs, std::size_t count, const Name& name) const;
    Error exceeded_by(const Name& name) const;
};

}  // namespace quarzel::chemistry
