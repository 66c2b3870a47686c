// A small deck that has every kind of record, for the tests of the chemical input.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chemistry/input/chemistry_input.h"
#include "support/scratch.h"

namespace quarzel::test {

// Block names take five characters, blanks included, so "B   5B   1" is two names side by side.
// The columns matter: a replacement text should keep their widths. NOONE is a zone record for a
// block that the mesh of ChemistryDeck does not have, and the file names listed here have to agree
// with the keys of its texts.
inline constexpr const char* full_solute_input = R"('Five blocks' and a remark
options
    0    0    1  -50    1    2    0    2    1
constraints
     1.e-4      0.02        6.        1.
files
thermo.dat          the database
iter.dat
aqueous.dat
solid.dat
gas.dat
series.dat
weighting
       1.5       0.8     1.e-9       -1.
convergence
    7    0.0001  400     1.e-9  200     1.e-8     1.e-3     1.e-2
output
    3    2    2    1    0    1    2
blocks
B   5B   1
components
    2    9
minerals
    3
default zones
    1    1    1    1    1    1    1    1
zones
B   2    1    2    2    0    0    2    0    0    0   -1
NOONE    0    0    9    9    9    9    9    9    9    9
B   5    0    0    0    9    9    9    9    9    9    9

external gas
B   3       10.       0.5

end
)";

// Some records are there for their oddity. Br-, Cs+ and Rb+ are not among the primary species,
// Calcite is listed both as an equilibrium and as a kinetic mineral, and the waters are numbered
// 1, 2 and 7, with a gap. Tests alter single records through ChemistryDeck::change, so a text that
// occurs more than once needs enough of its surroundings to be told apart.
inline constexpr const char* full_chemical_input = R"(Every kind of record


PRIMARY SPECIES
'H2O'
'H+'
'Ca+2'
'Na+'
'HCO3-'
'Cl-'
'SiO2(aq)'
'XOH'
'*'
'aqueous kinetics'
0
'*'
'aqueous complexes'
'CO2(aq)'
'OH-'
'CO3-2'
'*'
MINERALS
'Calcite' 0 0 0 0
0.5 -1.0 0.0
'Halite' 0 0 0 1
0.0 0.0 0.0
'Quartz' 1 3 1 0
1.e-14 2 1.5 2.5 87.7 0.1 0.2 0.3
1
3.e-11 65.0 2 'H+' 0.5 'CO2(aq)' 0.25
2.e-14 1 3.5 4.5 50.0 0.4 0.5 0.6 1.e-6 1
4.0 0.3 9.0 0.7
1.0 50.0 150.0
'Calcite' 2 1 2 4
1.e-6 0 /
'Chalcedony' 1 2 1 0
1.e-12 5 1.0 1.0 60.0 0.0 0.0 0.0 0.0 0
0.0 0.0 0.0
'*' 0 0 0 0
GASES
'CO2(g)'
'*'
SURFACE COMPLEXES
'XOH2+'
'XO-'
'*'
0
SORPTION AND DECAY
'Cl-' 1.e-9
'Cs+' 0.0
'Na+' 0.0
'*' 0.0
EXCHANGEABLE CATIONS
name, master, convention, coefficient
'Ca+2' 0 2 0.4
'Na+' 1 1 1.0
'*' 0 0 0.0

WATERS
2 1
1 25.0
name, constraint, guess, value, phase, target
'H2O' 1 1.0 1.0 ' ' 0.0
'H+' 3 1.e-7 1.e-7 ' ' 0.0
'Ca+2' 1 1.e-3 1.e-3 ' ' 0.0
'Na+' 1 2.e-3 2.e-3 ' ' 0.0
'HCO3-' 1 1.e-3 1.e-3 ' ' 0.0
'Cl-' 1 3.e-3 3.e-3 ' ' 0.0
'SiO2(aq)' 1 1.e-4 1.e-4 ' ' 0.0
'XOH' 1 0.0 1.e-10 ' ' 0.0
'Br-' 1 1.0 1.0 ' ' 0.0
'*' 0 0.0 0.0 ' ' 0.0
2 60.0
name, constraint, guess, value, phase, target
'H2O' 1 1.0 2.0 ' ' 0.0
'H+' 3 1.e-6 1.e-6 ' ' 0.0
'Ca+2' 2 1.e-2 0.0 'Calcite' -0.5
'Na+' 1 0.1 0.2 ' ' 0.0
'HCO3-' 2 1.e-2 0.0 'CO2(g)' -1.0
'Cl-' 4 0.1 0.0 ' ' 0.0
'SiO2(aq)' 2 1.e-4 0.0 'Quartz' 0.25
'XOH' 1 0.0 1.e-10 ' ' 0.0
'*' 0 0.0 0.0 ' ' 0.0
7 25.0
name, constraint, guess, value, phase, target
'H2O' 1 1.0 2.0 ' ' 0.0
'H+' 3 1.e-5 1.e-5 ' ' 0.0
'Ca+2' 1 1.e-3 4.e-3 ' ' 0.0
'Na+' 1 1.e-3 6.e-3 ' ' 0.0
'HCO3-' 1 1.e-3 8.e-3 ' ' 0.0
'Cl-' 1 1.e-3 2.e-3 ' ' 0.0
'SiO2(aq)' 1 1.e-4 1.e-4 ' ' 0.0
'XOH' 1 0.0 0.0 ' ' 0.0
'*' 0 0.0 0.0 ' ' 0.0

MINERAL ZONES
1
1
name, share of the solid, unused
'Quartz' 0.4 1
0.001 10.0 0
'Calcite' 0.2 1
0.0 100.0 1
'*' 0.0 0

GAS ZONES
2
1
name, pressure
'CO2(g)' 2.0
'*' 0.0
2
name, pressure
'CO2(g)' 0.0
'*' 0.0

'PERMEABILITY ZONES'
1
1
law, a1, a2
5 0.05 2.0

'SURFACE ZONES'
1
zone, surface, sites
1 100.0 1.e-3

SORPTION ZONES
1
1
name, Kd, density or retardation
'Na+' 0.3 2.65
'Rb+' 0.0 1.0
'*' 0.0 0.0

EXCHANGE ZONES
1
zone, capacity
1 2.0

'end'
)";

/// Five blocks "B   1" to "B   5" of a rock with porosity 0.1, with a fifth of their pores filled
/// by gas.
struct ChemistryDeck {
    ChemistryDeck() {
        // The names have to match those in the block and zone records character by character,
        // inner blanks included.
        for (const char* name : {"B   1", "B   2", "B   3", "B   4", "B   5"}) {
            model.mesh.elements.push_back({.name = name});
        }
    }

    // Changes add up over calls and touch this deck's own copy, not the shared constants. A file
    // name that is not in texts makes at() throw.
    void change(const std::string& file, const std::string& old_text, const std::string& new_text) {
        texts.at(file) = replaced(texts.at(file), old_text, new_text);
    }

    chemistry::ChemistryInput read() {
        // The files are written anew on each call, so a test may change a text and read again. An
        // entry added to texts becomes a further file.
        for (const auto& [name, text] : texts) scratch.write(name, text);
        // Counted at the time of reading, so that flow, porosity and permeability keep one entry
        // per block if a test has altered the mesh.
        const std::size_t count = model.mesh.elements.size();
        const ElementFlow flow{.liquid_saturation = 0.8, .liquid_density = 1100};
        const Medium medium{std::vector(count, rock.porosity),
                            std::vector(count, rock.permeability)};
        // Assigned here and not in the constructor, so that a test can still alter rock before
        // reading; it also replaces whatever rocks the model held.
        model.rocks = {rock};
        return chemistry::read_chemistry_input(scratch.files(), model, medium,
                                               std::vector(count, flow));
    }

    std::string error() {
        return error_of([&] { read(); });
    }

    Scratch scratch;
    Rock rock{.name = "SAND ", .porosity = 0.1, .permeability = {1e-13, 1e-13, 1e-14}};
    FlowModel model;
    // The database is the project's own data file, so a change to that file reaches the tests that
    // use this deck.
    std::map<std::string, std::string> texts{{"solute.inp", full_solute_input},
                                             {"chemical.inp", full_chemical_input},
                                             {"thermo.dat", project_text("data/thermo.dat")}};
};

}  // namespace quarzel::test
