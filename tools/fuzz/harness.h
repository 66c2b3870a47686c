// What the fuzz targets share. A target defines `read_damaged`; the harness calls it for each
// input.
#pragma once

#include <filesystem>
#include <string>

#include "chemistry/input/chemistry_input.h"
#include "input/flow_input.h"
#include "records/run_files.h"

namespace quarzel::fuzz {

/// A temporary working folder. What would go to the console, flow.out and VERS stays in memory.
class Scratch {
public:
    Scratch();
    ~Scratch();

    void write(const std::string& name, const std::string& text) const;
    RunFiles files() { return {folder_, printed_, printed_, versions_}; }
    Printer& printer() { return printed_; }

private:
    std::filesystem::path path_;
    WorkingFolder folder_{path_};
    TextBuffer printed_;
    VersionLog versions_{printed_};
};

/// Gives the text to the target's reader. It may throw Error, and nothing else.
void read_damaged(const std::string& text, Scratch& scratch);

/// The sound files that go with the damaged one.
struct Seeds {
    std::string wells_flow_inp;
    std::string wellbore_table;
    std::string solute_inp;
    std::string chemical_inp;
    std::string database;
};
/// Read once, at the first call.
const Seeds& seeds();

/// Reads a flow.inp, loads its side files and echoes it all.
void load_flow_problem(const std::string& flow_inp, Scratch& scratch);
/// The same for the seed "wells", with one of the files that it loads replaced.
void load_wells_with(const std::string& name, const std::string& text, Scratch& scratch);

/// The blocks of the seed "coupled", as far as the chemical input looks at them.
FlowModel coupled_model();
/// Reads the chemical input of that seed, with this chemical.inp.
chemistry::ChemistryInput read_coupled_chemistry(const std::string& chemical_inp, Scratch& scratch);

}  // namespace quarzel::fuzz
