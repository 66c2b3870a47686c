// Two runs that should have come to the same state.
#pragma once

#include "runs/support/deck.h"

namespace quarzel::test {

/// Pressure, temperature and porosity within a share of their values, and the saturations and mass
/// fractions within that share of one.
inline void expect_same_state(const Deck& deck, const Deck& reference, double share) {
    const std::vector<SavedElement> found = deck.saved();
    const std::vector<SavedElement> expected = reference.saved();
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_EQ(deck.saved_time(), reference.saved_time());
    for (std::size_t n = 0; n < found.size(); ++n) {
        SCOPED_TRACE(found[n].name);
        EXPECT_THAT(found[n].porosity, relatively_near(expected[n].porosity, share));
        for (std::size_t j = 0; j < variable::count; ++j) {
            const double value = expected[n].primary[j];
            const double scale = j == variable::salt || j == variable::co2 ? 1 : value;
            EXPECT_NEAR(found[n].primary[j], value, share * scale) << "variable " << j + 1;
        }
    }
}

}  // namespace quarzel::test
