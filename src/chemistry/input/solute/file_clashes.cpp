/*
 * Stops a run whose chosen file names would make it write over its own files. protect_database
 * looks at the database alone and needs no flow model, while refuse_file_clashes compares every
 * name in the records with the fixed files of the run and with each other. Both go through refuse,
 * which throws an error placed at the record that names the file.
 */
#include "chemistry/input/solute/file_clashes.h"

#include <filesystem>
#include <vector>

#include "chemistry/input/solute/solute_input.h"

namespace quarzel::chemistry {
namespace {

namespace fs = std::filesystem;

/// Where writing to the path would end up, even through a link to a file that is not there yet.
fs::path destination(fs::path path) {
    // The limit ends the walk when links lead round in a circle.
    constexpr int most_links = 40;
    std::error_code failure;
    for (int i = 0; i < most_links && fs::is_symlink(path, failure); ++i) {
        // A relative target counts from the folder of the link, so out/a pointing to b becomes
        // out/b. An absolute target replaces the whole path.
        path = path.parent_path() / fs::read_symlink(path, failure);
    }
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, failure), failure);
    return failure ? path.lexically_normal() : resolved;
}

bool same_file(const fs::path& first, const fs::path& second) {
    std::error_code absent;
    // equivalent also recognises hard links, whose paths differ, but fails when a file is absent.
    // The comparison of destinations covers outputs that do not exist yet.
    return fs::equivalent(first, second, absent) || destination(first) == destination(second);
}

std::vector<std::string> fixed_inputs(const FlowModel& model) {
    std::vector<std::string> names{"flow.inp", "MESH",  "MINC",   "GENER",      "INCON",
                                   "CO2TAB",   "TABLE", "inchem", "solute.inp", "chemical.inp"};
    for (const Source& source : model.sources) {
        if (source.wellbore) names.push_back(source.wellbore->file_name);
    }
    return names;
}

std::vector<std::string> fixed_outputs(const FlowModel& model) {
    std::vector<std::string> names{"flow.out",   "SAVE",       "VERS",         "LINEQ",
                                   "GASOBS.DAT", "solute.out", "chemical.out", "runlog.out",
                                   "chdump.out", "savechem"};
    if (!model.watched.elements.empty()) names.emplace_back("FOFT");
    if (!model.watched.connections.empty()) names.emplace_back("COFT");
    if (!model.watched.sources.empty()) names.emplace_back("GOFT");
    // The levels build on each other: 2 gives mbalance.out, min_SI.out and rctn_rate.out, and 3
    // adds rct_sfarea.out.
    const int extra = model.options.reactive.extra_output;
    if (extra > 0) names.insert(names.end(), {"mbalance.out", "min_SI.out"});
    if (extra > 1) names.emplace_back("rctn_rate.out");
    if (extra > 2) names.emplace_back("rct_sfarea.out");
    return names;
}

void refuse(const WorkingFolder& folder, const FileRecord& file,
            const std::vector<std::string>& others, const std::string& role) {
    for (const std::string& other : others) {
        if (!same_file(folder.path_of(file.name), folder.path_of(other))) continue;
        throw Error(file.where,
                    formatted("'{A}' is the same file as {A}, {A} of the run; choose another name",
                              file.name, other, role));
    }
}

}  // namespace

void protect_database(const WorkingFolder& folder) {
    const auto named = peek_file_names(folder);
    // With no names to peek at, or no database on disk, there is nothing to protect yet.
    if (!named || !folder.exists(named->database.name)) return;
    refuse(folder, named->database,
           {"flow.out", "VERS", "LINEQ", "GASOBS.DAT", "MESH", "MINC", "GENER", "INCON", "SAVE",
            "TABLE"},
           "an output");
}

void refuse_file_clashes(const WorkingFolder& folder, const FileRecords& named,
                         const FlowModel& model) {
    std::vector<std::string> outputs = fixed_outputs(model);
    refuse(folder, named.database, outputs, "an output");

    std::vector<std::string> inputs = fixed_inputs(model);
    // The database counts as an input here, so that none of the outputs below can take its place.
    inputs.push_back(named.database.name);
    for (const FileRecord& output : {named.iterations, named.aqueous_plot, named.solid_plot,
                                     named.gas_plot, named.time_series}) {
        refuse(folder, output, inputs, "an input");
        refuse(folder, output, outputs, "another output");
        // Added only after its own checks, or it would clash with itself. Each output is thus
        // compared with the ones before it, which covers every pair once.
        outputs.push_back(output.name);
    }
}

}  // namespace quarzel::chemistry
