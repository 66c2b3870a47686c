#include "chemistry/input/solute/solute_input.h"

#include <algorithm>
#include <cstdlib>

#include "chemistry/input/solute/block_records.h"
#include "records/free_record.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr RealForm f10_0{10, 0};
constexpr int non_iterative = 2;  // ISEQIT
constexpr int max_listed_blocks = 70;
constexpr int max_written_species = 70;
constexpr int max_written_minerals = 32;

/// The value if it lies between 0 and `most`, and else the fallback.
template <typename T>
T within(T value, T most, T fallback) {
    return value >= 0 && value <= most ? value : fallback;
}

/// Every section begins with a line of comment.
Record after_comment(Reader& in, std::string_view expected) {
    in.next(expected);
    return in.next(expected);
}

OptionsRecord read_options(Reader& in, Printer& out) {
    Record record = after_comment(in, "the options");
    echo_heading(out, "Options for controlling chemical calculations:", 43);
    OptionsRecord options;
    options.scheme = within(record.integer(5, "ISEQIT"), 3, non_iterative);
    options.speciate_boundaries = within(record.integer(5, "IBWINIT"), 1, 0);
    options.solver = record.integer(5, "ITRSOLV");
    options.courant_factor = record.real({5, 2}, "COURFAC");
    options.transported_gases = std::max(record.integer(5, "ngas1"), 0);
    options.speciation_print = record.integer(5, "ISPECPR");
    options.medium_change = within(record.integer(5, "IPORPERM"), 3, 0);
    options.feedback = within(record.integer(5, "IRXSRC"), 2, 0);
    options.feedback_field = record.last_field();
    options.rate_derivatives = record.integer(5, "IRATEDER");
    if (options.solver == 1 || options.solver > 6) options.solver = 5;
    echo(out, options);
    return options;
}

ConstraintsRecord read_constraints(Reader& in, Printer& out) {
    Record record = after_comment(in, "the constraints");
    echo_heading(out, "Constraints for chemistry solver:", 33);
    ConstraintsRecord constraints;
    constraints.min_saturation = record.real(e10_4, "SLMINCH");
    const FieldPlace min_saturation = record.last_field();
    constraints.min_distance = record.real(e10_4, "DISTMIN");
    constraints.max_ionic_strength = record.real(e10_4, "STRMAX");
    const FieldPlace max_ionic_strength = record.last_field();
    record.real(e10_4, "not used");
    echo(out, constraints);
    // A block takes part in the transport and the chemistry only while its liquid saturation lies
    // above SLMINCH.
    if (constraints.min_saturation >= 1) {
        throw min_saturation.error("a minimum liquid saturation of " +
                                   shortest_text(constraints.min_saturation) +
                                   " leaves no block wet enough to react or to carry solutes; it "
                                   "must lie below 1");
    }
    if (constraints.max_ionic_strength <= 0) {
        throw max_ionic_strength.error(
            "a largest ionic strength of " + shortest_text(constraints.max_ionic_strength) +
            " leaves no water that can be speciated; it must lie above 0, and a blank field reads "
            "as 0");
    }
    return constraints;
}

FileRecords read_file_names(Reader& in, Printer& out) {
    in.next("the file names");
    echo_heading(out, "Input and output file names:", 27);
    const auto next = [&](const std::string& role) {
        Record record = in.next("the name of the " + role);
        FileRecord file{std::string(trimmed(record.text(20))), record.text(60), in.where()};
        echo(out, file);
        if (file.name.empty()) throw record.error("columns 1-20: the " + role + " has no name");
        return file;
    };
    return {next("database"),        next("iteration file"), next("aqueous plot file"),
            next("solid plot file"), next("gas plot file"),  next("time-series file")};
}

/// The records up to the file names.
struct Head {
    OptionsRecord options;
    ConstraintsRecord constraints;
    FileRecords files;
};

Head read_head(Reader& in, Printer& out) {
    echo_title(out, FreeRecord(in, "the title").text("STITLE"));
    return {read_options(in, out), read_constraints(in, out), read_file_names(in, out)};
}

WeightingRecord read_weighting(Reader& in, Printer& out) {
    Record record = after_comment(in, "the weighting parameters");
    echo_heading(out, "Data to weighting parameters:", 27, ":");
    const WeightingRecord weighting{within(record.real(f10_0, "WTIME"), 1.0, 1.0),
                                    within(record.real(f10_0, "WUPC"), 1.0, 1.0),
                                    record.real(e10_3, "DIFUN"), record.real(e10_3, "DIFUNG")};
    echo(out, weighting);
    return weighting;
}

ConvergenceRecord read_convergence(Reader& in, Printer& out, int scheme) {
    Record record = after_comment(in, "the convergence criteria");
    echo_heading(out, "Data to convergence criteria:", 27, ":");
    ConvergenceRecord convergence{{record.integer(5, "ITSQMX"), record.real(e10_3, "TOLSQ")},
                                  {record.integer(5, "ITCHMX"), record.real(e10_3, "CHEMTOL")},
                                  {record.integer(5, "ITADMX"), record.real(e10_3, "ADSTOL")},
                                  record.real(e10_3, "SSTOLC"),
                                  record.real(e10_3, "SSTOLR")};
    if (scheme == non_iterative) convergence.sequential.iterations = 1;
    echo(out, convergence);
    return convergence;
}

OutputRecord read_output_control(Reader& in, Printer& out) {
    Record record = after_comment(in, "the output control");
    echo_heading(out, "Data to writing control variables:", 33);
    const auto count = [&](const std::string& name, int most) {
        const int value = record.integer(5, name);
        if (value > most) throw record.error(name + " cannot be above " + std::to_string(most));
        return value;
    };
    OutputRecord output{record.integer(5, "NWFREQ"),         count("NWBLK", max_listed_blocks),
                        count("NWCMP", max_written_species), count("NWMIN", max_written_minerals),
                        record.integer(5, "IWCOMT"),         record.integer(5, "ICONFLAG"),
                        record.integer(5, "MINFLAG"),        record.where()};
    echo(out, output);
    return output;
}

SoluteOptions decode(const Head& head, const WeightingRecord& weighting,
                     const ConvergenceRecord& convergence) {
    const OptionsRecord& options = head.options;
    return {
        .limits = {.max_iterations = convergence.chemistry.iterations,
                   .tolerance = convergence.chemistry.tolerance,
                   .max_surface_iterations = convergence.surface.iterations,
                   .surface_tolerance = convergence.surface.tolerance,
                   .max_ionic_strength = head.constraints.max_ionic_strength,
                   .min_saturation = head.constraints.min_saturation,
                   .numerical_rate_derivatives = options.rate_derivatives != 0,
                   .gases_transported = options.transported_gases > 0,
                   .transported_gas_count = options.transported_gases},
        .coupling = {.scheme = static_cast<CouplingOptions::Scheme>(options.scheme),
                     .max_passes = convergence.sequential.iterations,
                     .tolerance = convergence.sequential.tolerance,
                     .medium_change =
                         static_cast<CouplingOptions::MediumChange>(options.medium_change),
                     .feedback = static_cast<ReactionFeedback>(options.feedback),
                     .courant_factor = options.courant_factor,
                     .steady_concentration_tolerance = convergence.steady_concentration,
                     .steady_rate_tolerance = convergence.steady_rate},
        .transport = {.solver = options.solver,
                      .time_weight = weighting.time_weight,
                      .upstream_weight = weighting.upstream_weight,
                      .diffusivity = weighting.diffusivity,
                      .gas_diffusivity = weighting.gas_diffusivity,
                      .min_distance = head.constraints.min_distance},
    };
}

OutputOptions decode(const OutputRecord& output, int speciation_print) {
    return {
        .interval = std::abs(output.interval),
        .totals = output.totals == 1,
        .per_litre = output.per_litre == 1,
        .mineral_unit = static_cast<OutputOptions::MineralUnit>(within(output.mineral_unit, 2, 0)),
        .speciation_dump =
            static_cast<OutputOptions::SpeciationDump>(within(speciation_print, 2, 0)),
    };
}

/// A list of five-column fields. It takes one line even when it is empty, and each line is echoed
/// under the heading.
struct FieldList {
    std::string_view what;
    int per_line;
    std::string_view echo_layout;
};

template <typename ReadField>
void read_fields(Reader& in, Printer& out, const FieldList& list, int count, ReadField read_field) {
    in.next(list.what);
    do {
        Record record = in.next(list.what);
        std::vector<decltype(read_field(record))> line(std::clamp(count, 0, list.per_line));
        for (auto& field : line) field = read_field(record);
        out.print(list.echo_layout, line);
        count -= list.per_line;
    } while (count > 0);
}

std::vector<std::size_t> read_listed_blocks(Reader& in, Printer& out, int count,
                                            std::span<const Element> elements) {
    std::vector<std::pair<std::string, Location>> names;
    read_fields(
        in, out, {"the time-series blocks", 15, "\n Elements for writing in time: {15A5}"}, count,
        [&](Record& record) { return names.emplace_back(record.text(5), record.where()).first; });

    std::vector<std::size_t> blocks;
    for (const auto& [name, where] : names) {
        std::size_t after = elements.size();  // of two blocks with one name, the last counts
        while (after > 0 && elements[after - 1].name != name) --after;
        if (after == 0) {
            out.print("\n Error: Grid block  {A5}  is not found in the MESH", name);
            throw Error(where, "time-series block '" + name + "' is not in the mesh");
        }
        blocks.push_back(after - 1);
    }
    return blocks;
}

/// What a list of indices lists, and the count that the output record gives of them.
struct Counted {
    std::string_view count_name;  // NWCMP
    std::string_view things;      // components
    Location counted_at;
};

/// A blank field past the last index of a line is one that the list does not give: 0 is never an
/// index, and the count is then larger than the list.
std::vector<OutputIndex> read_indices(Reader& in, Printer& out, const FieldList& list, int count,
                                      const Counted& counted) {
    std::vector<OutputIndex> indices;
    read_fields(in, out, list, count, [&](Record& record) {
        if (record.rest_is_blank()) {
            throw record.error(std::string(counted.count_name) + " on line " +
                               std::to_string(counted.counted_at.line) + " names " +
                               std::to_string(count) + ' ' + std::string(counted.things) +
                               ", but the list " + std::string(list.what) + " gives " +
                               std::to_string(indices.size()));
        }
        indices.push_back({record.integer(5, list.what), record.where()});
        return indices.back().number;
    });
    return indices;
}

std::vector<std::size_t> checked(const std::vector<OutputIndex>& indices, std::size_t count,
                                 const std::string& field, const std::string& things) {
    std::vector<std::size_t> places;
    for (const auto& [number, where] : indices) {
        if (number < 1 || static_cast<std::size_t>(number) > count) {
            throw Error(where, formatted("{A} is {A}, but the system has {A} {A}", field,
                                         std::to_string(number), std::to_string(count), things));
        }
        places.push_back(number - 1);
    }
    return places;
}

}  // namespace

SoluteInput read_solute_input(Reader& in, std::span<const Element> elements, Printer& out) {
    const Head head = read_head(in, out);
    const WeightingRecord weighting = read_weighting(in, out);
    const ConvergenceRecord convergence = read_convergence(in, out, head.options.scheme);
    SoluteInput solute{.options = decode(head, weighting, convergence),
                       .speciate_boundary_waters = head.options.speciate_boundaries == 1,
                       .feedback_field = head.options.feedback_field,
                       .files = head.files};

    const OutputRecord output = read_output_control(in, out);
    solute.options.output = decode(output, head.options.speciation_print);
    solute.options.output.blocks = read_listed_blocks(in, out, output.block_count, elements);
    solute.written_species = read_indices(
        in, out, {"IWCMP", 15, "\n Components for writing: {15I5}"}, output.species_count,
        {"NWCMP", output.totals == 1 ? "components" : "species", output.where});
    if (output.mineral_count > 0) {
        solute.written_minerals =
            read_indices(in, out, {"IWMIN", 20, "\n Minerals for writing: {20I5}"},
                         output.mineral_count, {"NWMIN", "minerals", output.where});
    } else {
        after_comment(in, "IWMIN");
    }

    BlockZones zones = read_block_zones(in, out, elements);
    solute.zones = std::move(zones.numbers);
    solute.zone_places = std::move(zones.places);
    solute.zone_defaults = std::move(zones.defaults);
    solute.options.external_gas = read_external_gas(in, out, elements);
    out.line();
    out.line(" end");
    return solute;
}

std::optional<FileRecords> peek_file_names(const WorkingFolder& folder) {
    try {
        Reader in = folder.read("solute.inp");
        TextBuffer unused_echo;
        return read_head(in, unused_echo).files;
    } catch (const Error&) {
        return std::nullopt;  // the reading proper reports it, after the echo of what came before
    }
}

SoluteOptions options_for(const SoluteInput& solute, const ChemicalSystem& system) {
    SoluteOptions options = solute.options;
    OutputOptions& output = options.output;
    output.species =
        output.totals
            ? checked(solute.written_species, system.primary_count, "IWCMP", "components")
            : checked(solute.written_species, system.species.size(), "IWCMP", "aqueous species");
    output.minerals = checked(solute.written_minerals, system.minerals.size(), "IWMIN", "minerals");
    return options;
}

}  // namespace quarzel::chemistry
