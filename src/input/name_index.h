#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarzel::input {

/// Finds rocks or elements by name. Of several with one name, the first is found.
class NameIndex {
public:
    template <typename Named>
    explicit NameIndex(const std::vector<Named>& items) {
        indices_.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) indices_.emplace(items[i].name, i);
    }

    std::optional<std::size_t> find(const std::string& name) const {
        const auto found = indices_.find(name);
        if (found == indices_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::unordered_map<std::string, std::size_t> indices_;
};

}  // namespace quarzel::input
