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
/// NWBLK, NWCMP and NWMIN: how many blocks, components (or species) and minerals are written in
/// time.
constexpr Range listed_blocks_range = Range::whole(0, 70);
constexpr Range written_species_range = Range::whole(0, 70);
constexpr Range written_minerals_range = Range::whole(0, 32);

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

/// SLMINCH: a block takes part in the transport and the chemistry only while its liquid saturation
/// lies above it, so 1 leaves no block wet enough.
constexpr Range min_saturation_range = {
    {.low = 0, .high = 1, .high_included = false, .meaning = "a liquid saturation"}};
/// DISTMIN: the shortest distance between two blocks, m.
constexpr Range min_distance_range = Range::at_least(0);
/// STRMAX: the largest ionic strength that the chemistry accepts, mol/kg; a blank field reads as 0,
/// and leaves no water that can be speciated.
constexpr Range max_ionic_strength_range = Range::above(0);

ConstraintsRecord read_constraints(Reader& in, Printer& out) {
    Record record = after_comment(in, "the constraints");
    echo_heading(out, "Constraints for chemistry solver:", 33);
    ConstraintsRecord constraints;
    constraints.min_saturation = record.real(e10_4, "SLMINCH", min_saturation_range);
    constraints.min_distance = record.real(e10_4, "DISTMIN", min_distance_range);
    constraints.max_ionic_strength = record.real(e10_4, "STRMAX", max_ionic_strength_range);
    record.real(e10_4, "not used");
    echo(out, constraints);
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

/// DIFUN: the aqueous diffusion coefficient, m2/s.
constexpr Range diffusivity_range = Range::at_least(0);
/// DIFUNG: the gas diffusion coefficient, m2/s; a negative one is computed in each block from its
/// temperature and pressure.
constexpr Range gas_diffusivity_range = {
    {.high = 0, .high_included = false, .meaning = "computed in each block"},
    {.low = 0, .meaning = "the coefficient in m2/s"}};

WeightingRecord read_weighting(Reader& in, Printer& out) {
    Record record = after_comment(in, "the weighting parameters");
    echo_heading(out, "Data to weighting parameters:", 27, ":");
    const WeightingRecord weighting{within(record.real(f10_0, "WTIME"), 1.0, 1.0),
                                    within(record.real(f10_0, "WUPC"), 1.0, 1.0),
                                    record.real(e10_3, "DIFUN", diffusivity_range),
                                    record.real(e10_3, "DIFUNG", gas_diffusivity_range)};
    echo(out, weighting);
    return weighting;
}

/// ITSQMX: the most passes of transport and chemistry in a step; the non-iterative scheme makes
/// one, whatever the record says. At or below 0 no change is measured, and a step ends after its
/// first pass, or its second where TOLSQ is below 0.
constexpr Range sequential_passes_range = {
    {.high = 0, .meaning = "one pass, or two where TOLSQ is below 0"},
    {.low = 1, .meaning = "the most passes"}};
/// ITCHMX: the Newton iterations of the chemistry.
constexpr Range chemistry_iterations_range = Range::at_least(1);
/// ITADMX: the passes of the surface complexation, which the diffuse-layer model alone makes.
constexpr Range surface_iterations_range = Range::at_least(0);
/// TOLSQ: the relative change that ends the passes of a step; below 0 none does, and every pass
/// is made.
constexpr Range sequential_tolerance_range = {
    {.high = 0, .high_included = false, .meaning = "every pass is made"},
    {.low = 0, .meaning = "a relative change"}};
/// ADSTOL: the relative change that ends the passes of the surface complexation.
constexpr Range tolerance_range = Range::at_least(0);
/// SSTOLC and SSTOLR: the relative changes of a quasi-steady state; at or below 0 either one
/// leaves the state untested.
constexpr Range steady_tolerance_range = {
    {.high = 0, .meaning = "no test"},
    {.low = 0, .low_included = false, .meaning = "a relative change"}};
/// CHEMTOL: the relative change below which the chemistry has converged; none is below 0. A water
/// of chemical.inp takes its one iteration under ITCHMX 1 whatever its change, but a block never
/// does, and with CHEMTOL 0 the chemistry of every block would fail.
constexpr Range chemistry_tolerance_range = Range::above(0);

ConvergenceRecord read_convergence(Reader& in, Printer& out, int scheme) {
    Record record = after_comment(in, "the convergence criteria");
    echo_heading(out, "Data to convergence criteria:", 27, ":");
    ConvergenceRecord convergence;
    convergence.sequential = {record.integer(5, "ITSQMX", sequential_passes_range),
                              record.real(e10_3, "TOLSQ", sequential_tolerance_range)};
    convergence.chemistry = {record.integer(5, "ITCHMX", chemistry_iterations_range),
                             record.real(e10_3, "CHEMTOL", chemistry_tolerance_range)};
    convergence.surface = {record.integer(5, "ITADMX", surface_iterations_range),
                           record.real(e10_3, "ADSTOL", tolerance_range)};
    convergence.steady_concentration = record.real(e10_3, "SSTOLC", steady_tolerance_range);
    convergence.steady_rate = record.real(e10_3, "SSTOLR", steady_tolerance_range);
    if (scheme == non_iterative) convergence.sequential.iterations = 1;
    echo(out, convergence);
    return convergence;
}

OutputRecord read_output_control(Reader& in, Printer& out) {
    Record record = after_comment(in, "the output control");
    echo_heading(out, "Data to writing control variables:", 33);
    OutputRecord output{record.integer(5, "NWFREQ"),
                        record.integer(5, "NWBLK", listed_blocks_range),
                        record.integer(5, "NWCMP", written_species_range),
                        record.integer(5, "NWMIN", written_minerals_range),
                        record.integer(5, "IWCOMT"),
                        record.integer(5, "ICONFLAG"),
                        record.integer(5, "MINFLAG"),
                        record.where()};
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

/// What a list of five-column fields lists, and the count that the output record gives of them.
struct Counted {
    std::string_view count_name;  // NWCMP
    std::string_view things;      // components
    Location counted_at;
    std::string_view thing;  // component: one of them, where it differs

    std::string of(int count) const {
        const bool one = count == 1 && !thing.empty();
        return std::to_string(count) + ' ' + std::string(one ? thing : things);
    }
};

/// A list of five-column fields. It takes one line even when it is empty, and each line is echoed
/// under the heading, but for an empty line of a list that is echoed only where it has fields.
struct FieldList {
    std::string_view what;
    int per_line;
    std::string_view echo_layout;
    bool echoed_when_empty = true;
};

Error miscounted(const Record& record, const FieldList& list, int count, const Counted& counted,
                 std::string_view given) {
    return record.error(std::string(counted.count_name) + " on line " +
                        std::to_string(counted.counted_at.line) + " names " + counted.of(count) +
                        ", but the list " + std::string(list.what) + " gives " +
                        std::string(given));
}

/// A field past the counted ones on the last line is one that the count leaves out: the list is
/// longer than its count. A count of 0 leaves the whole list aside, which is warned of.
template <typename ReadField>
void read_fields(Reader& in, Printer& out, const FieldList& list, const Counted& counted, int count,
                 ReadField read_field) {
    in.next(list.what);
    int left = count;
    do {
        Record record = in.next(list.what);
        std::vector<decltype(read_field(record))> line(std::clamp(left, 0, list.per_line));
        for (auto& field : line) field = read_field(record);
        for (int rest = std::ssize(line); rest < list.per_line; ++rest) {
            if (is_blank(record.text(5))) continue;
            if (count > 0) throw miscounted(record, list, count, counted, "more");
            in.warn("lists left aside by a count of 0", record.where(),
                    std::string(counted.count_name) + " on line " +
                        std::to_string(counted.counted_at.line) + " is 0, so the list " +
                        std::string(list.what) + " is not read");
            break;
        }
        if (!line.empty() || list.echoed_when_empty) out.print(list.echo_layout, line);
        left -= list.per_line;
    } while (left > 0);
}

/// A blank field past the last name of a line is one that the list does not give: no block of the
/// mesh has a blank name, and the count is then larger than the list.
std::vector<std::size_t> read_listed_blocks(Reader& in, Printer& out, int count,
                                            const Counted& counted,
                                            std::span<const Element> elements) {
    const FieldList list{"the time-series blocks", 15, "\n Elements for writing in time: {15A5}"};
    std::vector<std::pair<std::string, Location>> names;
    // No element has a blank name: a blank past the last name is a block that the list does not
    // give, and the count is then larger than the list.
    read_fields(in, out, list, counted, count, [&](Record& record) {
        if (record.rest_is_blank()) {
            throw miscounted(record, list, count, counted, std::to_string(names.size()));
        }
        return names.emplace_back(record.text(5), record.where()).first;
    });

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

/// A blank field past the last index of a line is one that the list does not give: 0 is never an
/// index, and the count is then larger than the list.
std::vector<OutputIndex> read_indices(Reader& in, Printer& out, const FieldList& list, int count,
                                      const Counted& counted) {
    std::vector<OutputIndex> indices;
    read_fields(in, out, list, counted, count, [&](Record& record) {
        if (record.rest_is_blank()) {
            throw miscounted(record, list, count, counted, std::to_string(indices.size()));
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
    solute.options.output.blocks = read_listed_blocks(
        in, out, output.block_count, {"NWBLK", "blocks", output.where, "block"}, elements);
    solute.written_species = read_indices(
        in, out, {"IWCMP", 15, "\n Components for writing: {15I5}"}, output.species_count,
        {"NWCMP", output.totals == 1 ? "components" : "species", output.where,
         output.totals == 1 ? "component" : ""});
    solute.written_minerals =
        read_indices(in, out, {"IWMIN", 20, "\n Minerals for writing: {20I5}", false},
                     output.mineral_count, {"NWMIN", "minerals", output.where, "mineral"});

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
