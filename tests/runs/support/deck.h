// Whole decks: set one up in a scratch folder, run it, and read its results as a user would.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "model/fluid.h"
#include "support/scratch.h"

namespace quarzel::test {

/// An element as MESH holds it.
struct MeshElement {
    double volume;  // m3
    double x, z;    // m
};

/// An element as SAVE holds it.
struct SavedElement {
    std::string name;
    double porosity;
    std::array<double, 3> permeability;
    PrimaryVariables primary;

    /// Zero unless both fluids are present.
    double two_phase_gas_saturation() const { return std::max(primary[variable::co2] - 10, 0.0); }
    double solid_saturation() const { return std::max(primary[variable::salt] - 10, 0.0); }
};

/// One "Balances for entire system" of flow.out. Amounts are in kg, and heat in J.
struct Balance {
    double time;  // s
    ByPhase<double> volume;
    ByPhase<ByEquation<double>> in_phase;
    ByEquation<double> total;
};

/// One zone of a plot file, or any other table with named columns.
struct Table {
    double years = 0;
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;

    std::vector<double> column(const std::string& name) const;
};

class Deck {
public:
    /// An empty folder, but for the shipped CO2TAB and thermo.dat.
    Deck();
    /// The same with a copy of a folder of the project, such as "examples/line-source".
    explicit Deck(const std::string& folder);

    void write(const std::string& file, const std::string& text) { scratch_.write(file, text); }
    /// Replaces the first `old_text` of a file, which must be there.
    void edit(const std::string& file, const std::string& old_text, const std::string& new_text);
    /// TIMAX, in s.
    void set_end_time(double time);
    /// RE1.
    void set_newton_tolerance(double share);
    /// MOP(number).
    void set_option(int number, int digit);
    bool has(const std::string& file) const { return scratch_.folder.exists(file); }
    std::string text_of(const std::string& file) const { return scratch_.folder.text_of(file); }
    const std::filesystem::path& path() const { return scratch_.path; }

    /// Throws Error where the program would exit with a failure.
    void run(FluidModule module = {});
    std::string console() const { return scratch_.console.text(); }
    /// What the run said on standard error before it ended, if it ended with an error.
    std::string warnings() const { return scratch_.warnings.text(); }
    /// Makes SAVE and savechem the initial state of the next run.
    void prepare_restart();

    std::vector<MeshElement> mesh() const;
    std::vector<SavedElement> saved() const;
    double saved_time() const;
    /// In the order of printing: the initial state first.
    std::vector<Balance> balances() const;
    /// The zones of a plot file, in the order of their times.
    std::vector<Table> zones(const std::string& file) const;
    /// A file of tab-separated columns under one line of names.
    Table table(const std::string& file) const;
    /// The reals of each line of the last table in flow.out under a heading that begins so, such as
    /// " ELEM. INDEX": a row for each element or connection.
    std::vector<std::vector<double>> last_printed(const std::string& heading) const;

private:
    /// Writes over a record of block PARAM. Records and columns count from 1.
    void set_parameter(int record, std::size_t column, const std::string& text);

    Scratch scratch_;
};

}  // namespace quarzel::test
