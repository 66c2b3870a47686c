// What the tests of all folders share: a scratch folder, the project's files, and matchers.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "records/run_files.h"

namespace quarzel::test {

using ::testing::HasSubstr;
using ::testing::Not;

/// A path in the source tree, such as "data/CO2TAB".
std::filesystem::path project_path(const std::string& relative);
std::string project_text(const std::string& relative);

/// The message of the Error that the action throws, or "no error".
std::string error_of(const std::function<void()>& action);

/// The text with the first `old_text` replaced, which must be there.
std::string replaced(std::string text, const std::string& old_text, const std::string& new_text);

/// Matches a number within a share of the expected one.
inline auto relatively_near(double expected, double share) {
    return ::testing::DoubleNear(expected, share * std::abs(expected));
}

/// A temporary working folder whose console, flow.out and VERS are kept in memory.
class Scratch {
public:
    Scratch();
    ~Scratch();

    void write(const std::string& name, const std::string& text) { folder.replace(name, text); }
    /// The file as it stands, after the open reports have been written out.
    std::string text_of(const std::string& name);
    RunFiles files() { return {folder, console, flow_out, versions}; }

    const std::filesystem::path path;
    TextBuffer warnings;  // standard error's warnings about the input
    WorkingFolder folder{path, &warnings};
    TextBuffer console;
    TextBuffer flow_out;
    TextBuffer vers;
    VersionLog versions{vers};
};

}  // namespace quarzel::test
