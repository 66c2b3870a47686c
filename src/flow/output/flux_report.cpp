/*
 * Prints the terms that make up the flow through each interface. print_flux_terms goes through the
 * interfaces and, for each, through the flux sets: first the base state, then the sets perturbed
 * on the first side, then those perturbed on the second. Each set gets its own FluxSetReport, on
 * which print_heading must be called before print_phase, because the flow totals start there and
 * grow phase by phase. The print level decides how far down this goes.
 */
#include "flow/output/flux_report.h"

#include <array>
#include <string_view>

#include "flow/connections/heat_flow.h"
#include "flow/connections/vapour_diffusion.h"
#include "flow/output/assembly_report.h"
#include "properties/output/printed_viscosity.h"

namespace quarzel::flow {
namespace {

/// Prints one flux set of one interface, and sums its flows as it goes.
class FluxSetReport {
public:
    // Set 0 is the base state. With 4 equations, sets 1 to 4 perturb the first side and sets 5 to
    // 8 the second, so set 6 gives first_set_ 0 and second_set_ 2. Members are initialised in the
    // order of their declaration, so dimensions_ and both set numbers must stay declared ahead of
    // first_ and second_.
    FluxSetReport(Printer& out, const FluxRules& rules, const Conditions& now,
                  const Interface& face, std::size_t flux_set)
        : out_(out),
          rules_(rules),
          now_(now),
          face_(face),
          flux_set_(flux_set),
          dimensions_(now.model.options.dimensions),
          first_set_(flux_set <= dimensions_.equations ? flux_set : 0),
          second_set_(flux_set > dimensions_.equations ? flux_set - dimensions_.equations : 0),
          first_(parameter_set(now.fluids[face.first.element], first_set_)),
          second_(parameter_set(now.fluids[face.second.element], second_set_)) {}

    void print_heading();
    void print_phase(std::size_t phase);

private:
    std::size_t block_length() const { return dimensions_.phase_parameters() + component::count; }
    std::array<std::size_t, 2> offsets(std::size_t phase) const;
    void add(const ByEquation<double>& flows);
    void add_diffusion(std::size_t phase);
    void print_diffusion(std::size_t phase, std::size_t component,
                         const ComponentDiffusion& diffusion);
    void print_side(int number, const FluidProperties& fluid, std::size_t phase);
    std::string_view index_label() const;

    // The report keeps references, so the printer, rules, conditions and interface must outlive
    // it.
    Printer& out_;
    const FluxRules& rules_;
    const Conditions& now_;
    const Interface& face_;
    std::size_t flux_set_;
    Dimensions dimensions_;
    std::size_t first_set_;
    std::size_t second_set_;
    const FluidProperties& first_;
    const FluidProperties& second_;
    // Running totals by equation, over the phases handled so far.
    ByEquation<double> flows_{};
};

/// Where the two phase blocks begin in the printout of all secondary parameters, taken as one list.
std::array<std::size_t, 2> FluxSetReport::offsets(std::size_t phase) const {
    // A parameter set is made of the phase blocks and 2 more entries, and each element has
    // equations + 1 sets. With 3 phases, a block of 9 and 4 equations, a set is 29 long, so set 1
    // of element 2 begins at (2 * 5 + 1) * 29 = 319 and its phase 1 at 328.
    const std::size_t set_length = phase::count * block_length() + 2;
    const auto offset = [&](const InterfaceEnd& end, std::size_t set) {
        return (end.element * (dimensions_.equations + 1) + set) * set_length +
               phase * block_length();
    };
    return {offset(face_.first, first_set_), offset(face_.second, second_set_)};
}

void FluxSetReport::add(const ByEquation<double>& flows) {
    for (std::size_t l = 0; l < equation::count; ++l) flows_[l] += flows[l];
}

void FluxSetReport::print_heading() {
    // Variants without a pressure gradient print the indices only and leave the heat total at 0.
    if (!rules_.variant.pressure_gradient) {
        out_.print("\n   *** FLUX NO.{I3}  SECONDARY INDICES ({I5},{I5})", flux_set_ + 1,
                   offsets(0));
        return;
    }
    // Conducted and radiated heat is the starting value. This is an assignment, so running it
    // after a phase would wipe out the heat summed by then.
    flows_[equation::heat] = conducted_and_radiated_heat(rules_, face_, first_, second_);
    out_.print(
        "\n   *** FLUX NO.{I3}  SECONDARY INDICES ({I5},{I5}){15X}"
        "      P1 = {E12.6}  P2 = {E12.6}    DPX = {E12.6}",
        flux_set_ + 1, offsets(0), first_.pressure, second_.pressure,
        (second_.pressure - first_.pressure) * face_.inverse_length);
    out_.print(
        "{21X}       CONI = {E12.6}    T1 = {E12.6}    T2 = {E12.6} DTX = {E12.6}   FNK1 = {E12.6}",
        interface_conductivity(rules_, face_, first_, second_), first_.temperature,
        second_.temperature, (second_.temperature - first_.temperature) * face_.inverse_length,
        flows_[equation::heat]);
}

void FluxSetReport::print_phase(std::size_t phase) {
    // The advection is built on the base states even in a perturbed set; only the flow is
    // evaluated with first_ and second_.
    const Advection advection(rules_, face_, phase, now_.fluids[face_.first.element].base,
                              now_.fluids[face_.second.element].base);
    const PhaseFlow flow = advection.flow(first_, second_);
    // Both parts must be added before FLOW TERMS is printed. Diffusion comes first, so the heat
    // total shown by print_diffusion does not yet hold the flow carried by this phase.
    add_diffusion(phase);
    add(flow.carried);

    // PERI falls back to the harmonic mean of the two permeabilities when the phase does not flow.
    out_.print(
        "{9X}NP ={I2}     SECONDARY {A} ({I5},{I5}){15X}    PER1 = {E12.6} PER2= {E12.6}   PERI = "
        "{E12.6}",
        phase + 1, index_label(), offsets(phase), flow.first_permeability, flow.second_permeability,
        flow.flows ? flow.interface_permeability
                   : face_.harmonic_mean(flow.first_permeability, flow.second_permeability));
    print_side(1, first_, phase);
    print_side(2, second_, phase);
    const std::string mobility_line =
        formatted("       DMOBI= {E12.6}  RHOX = {E12.6}    DR = {E12.6}  FNPM = {E12.6}",
                  flow.mobility, flow.density, flow.gradient, flow.mass);
    out_.line(rules_.variant.heat ? mobility_line + formatted(" HNPM= {E12.6}", flow.enthalpy)
                                  : mobility_line);
    out_.print("     * FLOW TERMS{8(1X,E12.6)}", flows_);
}

/// The odd spelling belongs to the layout.
std::string_view FluxSetReport::index_label() const {
    return rules_.variant.diffusion == Variant::Diffusion::multiphase ? "INDICEsasS" : "INDICES";
}

void FluxSetReport::print_side(int number, const FluidProperties& fluid, std::size_t phase) {
    const PhaseProperties& in = fluid.phases[phase];
    // Each label takes its own side number, so number is passed again before every value.
    out_.print(
        "       S{I1}   = {E12.6}  REL{I1} = {E12.6}  VIS{I1} = {E12.6}  RHO{I1} = {E12.6}"
        "  H{I1} = {E12.6}  PCAP{I1} = {E12.6}",
        number, in.saturation, number, in.relative_permeability, number,
        properties::printed_viscosity(fluid, phase), number, in.density, number, in.enthalpy,
        number, in.capillary_pressure);
}

void FluxSetReport::add_diffusion(std::size_t phase) {
    // Vapour diffusion is tied to the gas phase, so the loop over phases adds it at most once per
    // set. The test uses the base states, which keeps its answer the same for all sets of an
    // interface.
    if (rules_.variant.diffusion == Variant::Diffusion::vapour_and_gas && phase == phase::gas &&
        vapour_can_diffuse(rules_, face_, now_.fluids[face_.first.element].base,
                           now_.fluids[face_.second.element].base)) {
        add(vapour_diffusion(rules_, face_, first_, second_));
    }
    if (rules_.variant.diffusion != Variant::Diffusion::multiphase || !dimensions_.diffusion) {
        return;
    }
    for (std::size_t k = 0; k < component::count; ++k) {
        const auto diffusion = diffuse(rules_, face_, phase, k, first_, second_);
        if (!diffusion) continue;
        flows_[k] += diffusion->mass;
        flows_[equation::heat] += diffusion->heat;
        // Perturbed sets add their diffusion to the totals too, but only the base set prints the
        // details.
        if (flux_set_ == 0) print_diffusion(phase, k, *diffusion);
    }
}

void FluxSetReport::print_diffusion(std::size_t phase, std::size_t component,
                                    const ComponentDiffusion& diffusion) {
    if (rules_.options.diffusion_weighting == FluxOptions::DiffusionWeighting::by_phase) {
        out_.print(
            "\n phase #{I2}   component #{I2}   dico1={E12.6}   dico2={E12.6}   dico={E12.6}   "
            "dxr={E12.6}",
            phase + 1, component + 1, diffusion.conductance, diffusion.interface_conductance,
            diffusion.gradient);
        return;
    }
    out_.print(
        "\n k={I1}  dico1l     dico2l       dico1g       dico2g        hgl         dico1"
        "        dico2         dico         dxr\n{9(1X,E12.6)}",
        component + 1, diffusion.liquid_conductance, diffusion.gas_conductance,
        diffusion.partition_slope, diffusion.conductance, diffusion.interface_conductance,
        diffusion.gradient);
    if (!rules_.variant.vapour_heat_without_enhancement) return;
    // The last number is the heat total with this component already in it, since add_diffusion
    // adds before it prints.
    out_.print(
        "    fdiff         s1g          s2g          hv1          hv2         gdiff       "
        "f(nk1,m)\n"
        "{7(1X,E12.6)}",
        diffusion.mass, first_.phases[phase::gas].saturation, second_.phases[phase::gas].saturation,
        first_.gas_pressure, second_.gas_pressure, diffusion.heat, flows_[equation::heat]);
}

}  // namespace

void print_flux_terms(Printer& out, const ConnectionTerms& connections, const Conditions& now) {
    const int level = now.model.options.print.assembly;
    if (level < print_level::connections) return;
    const FluxRules rules = connections.rules(now);
    const std::vector<Element>& elements = now.model.mesh.elements;
    const std::size_t flux_sets = 2 * now.model.options.dimensions.equations + 1;
    const Layout heading(
        "\n ***** CONNECTION #{I5}   ELEMENTS ({A5},{A5})  ***  (DELT/V1) = {E12.6}"
        "   (DELT/V2) = {E12.6}");

    for (const Interface& face : connections.interfaces()) {
        out.print(heading, face.connection + 1, elements[face.first.element].name,
                  elements[face.second.element].name, now.time_factor() * face.first.inverse_volume,
                  now.time_factor() * face.second.inverse_volume);
        for (std::size_t set = 0; set < flux_sets; ++set) {
            // Levels 4 and 5 give the connection line only, 6 adds the heading of the base set, 7
            // its phases, 8 the headings of the perturbed sets and 9 their phases. Later sets
            // never need a lower level than earlier ones, so the loop can stop at the first that
            // fails.
            const int heading_level =
                set == 0 ? print_level::base_flux : print_level::perturbed_fluxes;
            if (level < heading_level) break;
            FluxSetReport report(out, rules, now, face, set);
            report.print_heading();
            if (level == heading_level) continue;
            for (std::size_t p = 0; p < phase::count; ++p) report.print_phase(p);
        }
    }
}

}  // namespace quarzel::flow
