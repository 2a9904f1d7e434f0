#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::profile {

// The hash by which the INI tables place a name: names that fold alike (files::FoldCase) hash
// alike. Keyed with a secret drawn once per process, so that no file can be made of names
// that pile up in one run of a table: the tables probe linearly, and names clustered under a
// hash anyone can compute made every parse and look-up walk the whole run.
std::uint64_t FoldedNameHash(std::string_view name);

// The same hash under a key of the caller's, for a test that holds one fixed.
std::uint64_t FoldedNameHash(std::string_view name, std::uint64_t key0, std::uint64_t key1);

// For the standard containers keyed by folded names.
struct FoldedNameHasher {
    std::size_t operator()(std::string_view name) const { return FoldedNameHash(name); }
    std::size_t operator()(const std::string& name) const { return FoldedNameHash(name); }
};

} // namespace platform::profile
