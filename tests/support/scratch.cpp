/*
 * Supplies what tests in several folders use: a temporary working folder that is removed with its
 * owner, access to the project's own files, and small helpers for errors and text.
 */
#include "support/scratch.h"

#include <cstdlib>
#include <stdexcept>

namespace quarzel::test {
namespace {

std::filesystem::path make_temporary_folder() {
    std::string name = std::filesystem::temp_directory_path() / "quarzel-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so they must end the name and the buffer
    // must be writable.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
    return name;
}

}  // namespace

std::filesystem::path project_path(const std::string& relative) {
    return std::filesystem::path(QUARZEL_ROOT) / relative;
}

std::string project_text(const std::string& relative) {
    return WorkingFolder(QUARZEL_ROOT).text_of(relative);
}

std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

std::string replaced(std::string text, const std::string& old_text, const std::string& new_text) {
    const std::size_t place = text.find(old_text);
    // Throwing keeps a test from going on with unchanged input.
    if (place == std::string::npos) throw std::logic_error("no \"" + old_text + "\" to replace");
    return text.replace(place, old_text.size(), new_text);
}

Scratch::Scratch() : path(make_temporary_folder()) {}

Scratch::~Scratch() {
    std::filesystem::remove_all(path);
}

std::string Scratch::text_of(const std::string& name) {
    // Reports may still hold text in their buffers, which a direct read would miss.
    folder.flush();
    return folder.text_of(name);
}

}  // namespace quarzel::test
