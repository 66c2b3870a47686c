// The manual walks through two examples, and quotes them whole.
#include <sstream>

#include "support/scratch.h"

namespace quarzel::test {
namespace {

/// The lines of all fenced blocks of a chapter.
std::string quoted_in(const std::string& chapter) {
    std::istringstream lines(project_text("docs/manual/" + chapter));
    std::string quoted;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "```") {
            inside = !inside;
        } else if (inside) {
            quoted += line + '\n';
        }
    }
    return quoted;
}

TEST(Manual, QuotesTheExamplesAsTheyStand) {
    EXPECT_EQ(quoted_in("flow-deck.md"), project_text("examples/co2-injection/flow.inp"));

    const std::string column = "examples/reactive-column/";
    EXPECT_EQ(quoted_in("chemistry-deck.md"), project_text(column + "flow.inp") +
                                                  project_text(column + "chemical.inp") +
                                                  project_text(column + "solute.inp"));
}

}  // namespace
}  // namespace quarzel::test
