// The records of solute.inp as they are written, and their echo in solute.out.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/mesh.h"
#include "records/error.h"
#include "records/printer.h"

namespace quarzel::chemistry {

inline constexpr RealForm e10_3{10, 3};

struct OptionsRecord {
    int scheme = 0;               // ISEQIT
    int speciate_boundaries = 0;  // IBWINIT
    int solver = 0;               // ITRSOLV
    double courant_factor = 0;    // COURFAC
    int transported_gases = 0;    // ngas1
    int speciation_print = 0;     // ISPECPR
    int medium_change = 0;        // IPORPERM
    int feedback = 0;             // IRXSRC
    int rate_derivatives = 0;     // IRATEDER
    FieldPlace feedback_field;    // where IRXSRC stands
};

struct ConstraintsRecord {
    double min_saturation = 0;      // SLMINCH
    double min_distance = 0;        // DISTMIN
    double max_ionic_strength = 0;  // STRMAX
};

struct FileRecord {
    std::string name;
    std::string remark;
    Location where;
};

struct FileRecords {
    FileRecord database, iterations, aqueous_plot, solid_plot, gas_plot, time_series;
};

struct WeightingRecord {
    double time_weight = 0;      // WTIME
    double upstream_weight = 0;  // WUPC
    double diffusivity = 0;      // DIFUN
    double gas_diffusivity = 0;  // DIFUNG
};

struct ConvergenceRecord {
    struct Limit {
        int iterations = 0;
        double tolerance = 0;
    };
    Limit sequential;                 // ITSQMX, TOLSQ
    Limit chemistry;                  // ITCHMX, CHEMTOL
    Limit surface;                    // ITADMX, ADSTOL
    double steady_concentration = 0;  // SSTOLC
    double steady_rate = 0;           // SSTOLR
};

struct OutputRecord {
    int interval = 0;       // NWFREQ
    int block_count = 0;    // NWBLK
    int species_count = 0;  // NWCMP
    int mineral_count = 0;  // NWMIN
    int totals = 0;         // IWCOMT
    int per_litre = 0;      // ICONFLAG
    int mineral_unit = 0;   // MINFLAG
    Location where;
};

namespace zone {
/// The kinds of zone, in the order of their columns: IZIW, IZBW, IZMI, IZGS, IZAD, IZEX, IZPP,
/// IZKD.
enum : std::size_t {
    initial_water,
    boundary_water,
    minerals,
    gases,
    surface,
    exchange,
    permeability,
    sorption,
    count
};
}  // namespace zone

using ZoneNumbers = std::array<int, zone::count>;
/// Where each zone number of a block was given: its zone record, or the default record.
using ZonePlaces = std::array<Location, zone::count>;

/// A blank line, the title and a row of so many asterisks.
void echo_heading(Printer& out, std::string_view title, int stars, std::string_view after = {});

void echo_title(Printer& out, std::string_view title);
void echo(Printer& out, const OptionsRecord& record);
void echo(Printer& out, const ConstraintsRecord& record);
void echo(Printer& out, const FileRecord& record);
void echo(Printer& out, const WeightingRecord& record);
void echo(Printer& out, const ConvergenceRecord& record);
void echo(Printer& out, const OutputRecord& record);
void echo_default_zones(Printer& out, const ZoneNumbers& defaults);
void echo_zones(Printer& out, std::span<const Element> elements,
                std::span<const ZoneNumbers> zones);

}  // namespace quarzel::chemistry
