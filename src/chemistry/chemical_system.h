// The species and reactions of a run, as chemical.inp selects them from the database.
// Names are stored without trailing blanks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarzel::chemistry {

/// So many moles of one primary species.
struct Term {
    std::size_t primary = 0;  // icps, icpm, icpg, icpa
    double coefficient = 0;   // stqs, stqm, stqg, stqa
};

/// log K = a ln T + b + c T + d/T + e/T^2, with T in kelvin (aks, akm, akg, aka).
struct LogKFit {
    double a = 0, b = 0, c = 0, d = 0, e = 0;
};

/// One unit of a species breaking up into primary species.
struct Reaction {
    std::vector<Term> terms;
    LogKFit log_k;
};

struct AqueousSpecies {
    std::string name;     // aqnam: pnam, then snam
    double ion_size = 0;  // azero, angstrom; above 100 it holds a salting-out coefficient
    double charge = 0;    // zchg
};

/// The supersaturation, in log10 units, below which a mineral does not precipitate.
struct Threshold {
    double base = 0;               // sithr, sithk
    double lower_temperature = 0;  // sst1, sstk1, degrees C: the threshold shrinks above this ...
    double upper_temperature = 0;  // sst2, sstk2: ... to a hundredth here
};

/// A rate that rises in acid and in basic water.
struct PhDependence {
    double acid_activity = 0;   // aH1, of H+
    double acid_slope = 0;      // na
    double basic_activity = 0;  // aH2, of H+
    double basic_slope = 0;     // nb
};

/// A term of a rate constant that depends on the activities of aqueous species.
struct Mechanism {
    struct Power {
        std::size_t species = 0;
        double exponent = 0;
    };
    double k25 = 0;                // mol/(m2 s)
    double activation_energy = 0;  // Ea, kJ/mol
    std::vector<Power> powers;
};

/// The rate of a kinetic mineral in one direction.
struct RateLaw {
    double k25 = 0;                // mol/(m2 s)
    double activation_energy = 0;  // Ea, kJ/mol
    double theta = 1;              // the inner exponent of the affinity term
    double eta = 1;                // the outer one
    double a = 0, b = 0, c = 0;    // the factor 10^(a T + b + c/T)
    std::optional<PhDependence> ph_dependence;
    std::vector<Mechanism> mechanisms;
};

struct Kinetics {
    enum class Affinity { power_law, logarithmic };                       // ikin
    enum class Direction { dissolution_only, precipitation_only, both };  // idispre

    Affinity affinity = Affinity::power_law;
    Direction direction = Direction::dissolution_only;
    RateLaw dissolution;
    RateLaw precipitation;
    bool precipitation_from_dissolution = false;  // option 5: the dissolution constant over K
    bool steep_precipitation = false;             // affinity form 1: Omega^theta - Omega^(-2 theta)
    double seed_volume_fraction = 0;              // xkpar
    std::optional<std::size_t> equilibrium_twin;  // xkrate: the equilibrium mineral of this name
};

struct Mineral {
    std::string name;             // mnam
    double molar_volume = 0;      // vmol, dm3/mol
    double molecular_weight = 0;  // wmol, g/mol
    Reaction reaction;
    Threshold threshold;
    std::optional<Kinetics> kinetics;  // none at equilibrium
};

struct Gas {
    std::string name;               // gnam
    double molecular_weight = 0;    // gprop, g/mol
    double molecular_diameter = 0;  // gprop, angstrom
    Reaction reaction;
};

struct SurfaceComplex {
    std::string name;   // anam
    double charge = 0;  // zads
    Reaction reaction;
};

enum class SurfaceModel { mass_action, diffuse_layer };  // iadmod 0, 2

struct Exchanger {
    enum class Convention { gaines_thomas, vanselow, gapon };  // iexconv 1, 2, 3
    struct Cation {
        std::size_t primary = 0;  // ixexc; its name is xnam
        double coefficient = 1;   // xkexc
    };
    std::vector<Cation> cations;
    std::size_t master = 0;  // nexmas, among the cations
    Convention convention = Convention::gaines_thomas;
};

/// A component with linear sorption or first-order decay (kdnam).
struct SorbingComponent {
    std::size_t primary = 0;
    double decay_constant = 0;        // decay, 1/s; negative selects the temperature law
    double decay_a = 0, decay_b = 0;  // decaya, decayb, of that law
};

/// The species that the chemistry treats in a way of their own.
struct SpecialSpecies {
    using Index = std::optional<std::size_t>;

    // Among the aqueous species.
    std::size_t water = 0;  // nw, always a primary
    Index hydrogen_ion;     // nh
    Index electron;         // ne
    Index oxygen;           // no2aq
    Index hydrogen;         // nh2aq
    Index surface_site;     // nxoh
    Index strong_site;      // nsxoh
    Index carbon;           // nco2aq, a primary
    // Among the gases.
    Index co2_gas, h2_gas, ch4_gas, h2s_gas, so2_gas;  // nco2g, nh2g, nch4g, nh2sg, nso2g
};

struct ChemicalSystem {
    std::vector<AqueousSpecies> species;  // the primaries, then the complexes
    std::size_t primary_count = 0;        // npri
    std::vector<Reaction> complexes;      // naqx; complex k is species[primary_count + k]
    std::vector<Mineral> minerals;        // nmin: those at equilibrium, then the kinetic ones
    std::size_t equilibrium_count = 0;    // nmeq
    std::vector<std::vector<std::size_t>> solid_solutions;  // issmem: the minerals of each
    std::vector<std::size_t> dry_out_minerals;              // idrymin, in the order of their slots
    std::vector<Gas> gases;
    std::vector<SurfaceComplex> surface_complexes;
    SurfaceModel surface_model = SurfaceModel::mass_action;
    Exchanger exchanger;
    std::vector<SorbingComponent> sorbing_components;  // at most one for a primary (ikd)
    std::vector<std::string> sorption_names;           // kdnam, those that are no primary included
    SpecialSpecies special;
    int aqueous_kinetics_count = 0;  // nakin
    double lowest_temperature = 0;   // tdbmin, degrees C: the range of the log K fits
    double highest_temperature = 0;  // tdbmax

    std::size_t kinetic_count() const { return minerals.size() - equilibrium_count; }  // nmkin

    /// XOH or S_XOH. The free sites of a surface are counted per litre of liquid, like the
    /// complexes that they form, and not per kilogram of water.
    bool is_surface_site(std::size_t primary) const {
        return primary == special.surface_site || primary == special.strong_site;
    }

    /// A special species, if the system has it as a primary and not as a complex.
    SpecialSpecies::Index as_primary(SpecialSpecies::Index index) const {
        return index && *index < primary_count ? index : std::nullopt;
    }
};

/// Moles in a kilogram of water.
inline constexpr double water_molality = 55.50868;
/// The density in kg/dm3 of the grains that exchange and sorb, whatever the rock.
inline constexpr double sorbent_density = 2.65;
/// Moles of a mineral or a species, in a litre or a kilogram, that count as none.
inline constexpr double negligible_amount = 1e-30;

/// The gas constant in L bar/(mol K).
inline constexpr double gas_constant = 0.0831456;

}  // namespace quarzel::chemistry
