// A deck with chemistry: its options in solute.inp, and the results that only such a run has.
#pragma once

#include <string>
#include <vector>

#include "runs/support/deck.h"

namespace quarzel::test {

/// The whole numbers in the first section of solute.inp, by their place in the record.
enum class SoluteOption {
    scheme = 0,         // ISEQIT
    solver = 2,         // ITRSOLV
    gases = 4,          // ngas1
    dumps = 5,          // ISPECPR
    medium_change = 6,  // IPORPERM
    feedback = 7,       // IRXSRC
};

/// The decks give their files the same names: aqueous.dat, solid.dat, series.dat.
class ReactiveDeck : public Deck {
public:
    using Deck::Deck;

    void set(SoluteOption option, int value);
    /// Runs the deck, and expects runlog.out to hold no complaint.
    void run_cleanly();

    Table final_water() const { return zones("aqueous.dat").back(); }
    Table final_solids() const { return zones("solid.dat").back(); }
    /// The rows of one block in the time series.
    Table series(const std::string& block) const;
    /// The values of the section of savechem whose heading holds the text, block after block.
    std::vector<double> saved_section(const std::string& heading) const;
};

}  // namespace quarzel::test
