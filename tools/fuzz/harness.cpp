/*
 * Runs a reader of the program on one damaged input inside a temporary folder. The entry point
 * makes the folder, hands the text to the target's read_damaged and accepts an Error as a normal
 * outcome. The helpers put sound seed files around the damaged one, then read, load and echo as
 * far as the target needs. The seeds are shared by all inputs, while each input gets a folder of
 * its own.
 */
#include "harness.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "input/output/echo.h"
#include "input/problem.h"

namespace quarzel::fuzz {
namespace {

std::filesystem::path make_temporary_folder() {
    // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds the
    // real name.
    std::string path = std::filesystem::temp_directory_path() / "quarzel-fuzz-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
    return path;
}

/// A missing seed ends the program: it must not pass for a refusal of the input.
Seeds read_seeds() noexcept {
    // The texts below follow the order of the fields of Seeds, which take them by position.
    const WorkingFolder folder(QUARZEL_ROOT "/tools/fuzz/seeds");
    return {folder.text_of("wells/flow.inp"), folder.text_of("wells/Ftab1"),
            folder.text_of("coupled/solute.inp"), folder.text_of("coupled/chemical.inp"),
            folder.text_of(QUARZEL_ROOT "/data/thermo.dat")};
}

input::FlowInput read_flow_inp(const std::string& text, Scratch& scratch) {
    scratch.write("Ftab1", seeds().wellbore_table);
    Reader in("flow.inp", text);
    return input::read_flow_input(in, scratch.files());
}

void load_and_echo(const input::FlowInput& deck, Scratch& scratch) {
    input::print_echo(deck, input::load_problem(deck, scratch.files()), scratch.files());
}

}  // namespace

// path_ is declared before folder_, so the folder exists when folder_ is built from it.
Scratch::Scratch() : path_(make_temporary_folder()) {}

Scratch::~Scratch() {
    std::filesystem::remove_all(path_);
}

void Scratch::write(const std::string& name, const std::string& text) const {
    folder_.replace(name, text);
}

const Seeds& seeds() {
    static const Seeds texts = read_seeds();
    return texts;
}

void load_flow_problem(const std::string& flow_inp, Scratch& scratch) {
    const input::FlowInput deck = read_flow_inp(flow_inp, scratch);
    if (!deck.bypass_simulation) load_and_echo(deck, scratch);
}

void load_wells_with(const std::string& name, const std::string& text, Scratch& scratch) {
    input::FlowInput deck = read_flow_inp(seeds().wells_flow_inp, scratch);
    deck.origins.erase(name);
    // INCON is read by name or by position; let the input choose.
    if (name == "INCON") deck.initial.by_name = text.size() % 2 == 0;
    // Written only after the seed deck is read, since read_flow_inp puts the sound Ftab1 in the
    // folder and would overwrite a damaged one.
    scratch.write(name, text);
    load_and_echo(deck, scratch);
}

FlowModel coupled_model() {
    FlowModel model{.rocks = {{.name = "SAND ", .porosity = 0.1, .permeability = {1e-13, 1e-13}}}};
    for (const char* name : {"B   1", "B   2", "B   3", "B   4", "B   5"}) {
        model.mesh.elements.push_back({.name = name});
    }
    return model;
}

chemistry::ChemistryInput read_coupled_chemistry(const std::string& chemical_inp,
                                                 Scratch& scratch) {
    // All three files must be in the folder before read_chemistry_input runs.
    scratch.write("solute.inp", seeds().solute_inp);
    scratch.write("chemical.inp", chemical_inp);
    scratch.write("thermo.dat", seeds().database);
    const FlowModel model = coupled_model();
    const std::size_t count = model.mesh.elements.size();
    const ElementFlow flow{.liquid_saturation = 0.8, .liquid_density = 1100};
    const Rock& rock = model.rocks.front();
    // One entry for each of the five elements, all with the porosity and permeability of SAND.
    const Medium medium{std::vector(count, rock.porosity), std::vector(count, rock.permeability)};
    return chemistry::read_chemistry_input(scratch.files(), model, medium,
                                           std::vector(count, flow));
}

}  // namespace quarzel::fuzz

/// The entry point of libFuzzer. Any exception but Error escapes and counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made outside the try, so a failure to create the folder is not taken for a refusal.
    quarzel::fuzz::Scratch scratch;
    try {
        quarzel::fuzz::read_damaged({data, data + size}, scratch);
    } catch (const quarzel::Error&) {
        // A refusal is a sound answer to damaged input.
    }
    return 0;
}
