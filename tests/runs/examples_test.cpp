// Every folder of examples/ runs as it stands.
#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

/// The benchmarks are slow, and have tests of their own that run them unchanged.
std::vector<std::string> example_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(project_path("examples"))) {
        const std::string name = entry.path().filename();
        if (entry.is_directory() && !name.ends_with("-benchmark")) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

std::string as_test_name(const ::testing::TestParamInfo<std::string>& example) {
    std::string name = example.param;
    std::ranges::replace(name, '-', '_');
    return name;
}

class Example : public ::testing::TestWithParam<std::string> {};

TEST_P(Example, RunsToAFiniteState) {
    Deck deck("examples/" + GetParam());
    EXPECT_TRUE(deck.has("README.md"));
    deck.run();
    EXPECT_GT(deck.saved_time(), 0);
    for (const SavedElement& element : deck.saved()) {
        EXPECT_TRUE(std::isfinite(element.porosity)) << element.name;
        for (const double value : element.primary) {
            EXPECT_TRUE(std::isfinite(value)) << element.name;
        }
    }
    EXPECT_EQ(deck.warnings(), "");

    // Nothing that the program wrote gives a warning when it is read back.
    deck.prepare_restart();
    deck.set_end_time(deck.saved_time() * 1.0001);  // a step or two more, in ten columns
    deck.run();
    EXPECT_EQ(deck.warnings(), "");
}

INSTANTIATE_TEST_SUITE_P(Each, Example, ::testing::ValuesIn(example_names()), as_test_name);

}  // namespace
}  // namespace quarzel::test
