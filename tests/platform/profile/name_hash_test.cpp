// The INI tables place names by a keyed hash: names crafted to pile up under an unkeyed hash
// anyone can compute spread out, and names that fold alike still meet.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/names.h"
#include "platform/profile/ini_index.h"
#include "platform/profile/name_hash.h"

namespace {

using namespace platform::profile;
namespace files = platform::files;

// The tables' former, unkeyed hash of a name folded.
std::uint32_t FormerHash(std::string_view name)
{
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(files::FoldCase(c))) * 1099511628211ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

constexpr std::size_t kSlots = 4096; // a table of 2,048 names
constexpr std::size_t kNames = 2048;

// Names whose former home slots in a table of kSlots all lie in its first 64, found by trying.
std::vector<std::string> CraftedNames()
{
    std::vector<std::string> names;
    for (unsigned n = 0; names.size() < kNames; ++n) {
        std::string name = "Fc_" + std::to_string(n);
        if ((FormerHash(name) & (kSlots - 1)) < 64)
            names.push_back(std::move(name));
    }
    return names;
}

// How many probes inserting every name into a linearly probed table of kSlots takes.
std::size_t ProbesToInsert(const std::vector<std::string>& names,
                           std::uint64_t (*hash)(std::string_view))
{
    std::vector<bool> used(kSlots);
    std::size_t probes = 0;
    for (const std::string& name : names) {
        std::size_t at = hash(name) & (kSlots - 1);
        for (++probes; used[at]; ++probes)
            at = (at + 1) & (kSlots - 1);
        used[at] = true;
    }
    return probes;
}

std::uint64_t Hash(std::string_view name)
{
    return FoldedNameHash(name);
}

std::uint64_t Former(std::string_view name)
{
    return FormerHash(name);
}

TEST(NameHash, NamesCraftedAgainstTheFormerHashDoNotCluster)
{
    const std::vector<std::string> names = CraftedNames();
    // They do pile up as crafted: a run the whole table long, walked by every insertion.
    ASSERT_GT(ProbesToInsert(names, Former), kNames * kNames / 4);

    std::set<std::size_t> homes;
    for (const std::string& name : names)
        homes.insert(FoldedNameHash(name) & (kSlots - 1));
    // 2,048 random picks of 4,096 slots hit about 1,611 of them.
    EXPECT_GT(homes.size(), 1400u);
    // Linear probing at half full takes about 1.5 probes per name.
    EXPECT_LT(ProbesToInsert(names, Hash), 3 * kNames);
}

TEST(NameHash, TheKeyDecidesTheHash)
{
    // Names that collide in the low bits under one key do not under another.
    std::vector<std::string> colliding;
    for (unsigned n = 0; colliding.size() < 64; ++n) {
        std::string name = "k" + std::to_string(n);
        if ((FoldedNameHash(name, 1, 2) & 0xFFF) == 0)
            colliding.push_back(std::move(name));
    }
    std::set<std::uint64_t> homes;
    for (const std::string& name : colliding)
        homes.insert(FoldedNameHash(name, 3, 4) & 0xFFF);
    EXPECT_GT(homes.size(), 56u);
}

TEST(NameHash, NamesThatFoldAlikeHashAlike)
{
    struct Case {
        const char* name;
        std::string a, b;
        bool same;
    };
    // clang-format off
    const Case cases[] = {
        {"ASCII letters",            "Main",          "mAIN",          true},
        {"Latin-1 letters",          "Caf\xE9",       "CAF\xC9",       true},
        {"s with caron",             "\x9Ako",        "\x8Ako",        true},
        {"y with diaeresis",         "\xFFys",        "\x9Fys",        true},
        {"eight bytes and more",     "long_name_Of_a_faction", "LONG_NAME_of_A_FACTION", true},
        {"division and times signs", "\xF7x",         "\xD7x",         false},
        {"a byte more",              "name",          "name ",         false},
        {"empty and a NUL",          std::string(),   std::string(1, '\0'), false},
        {"NULs of other lengths",    std::string(7, '\0'), std::string(8, '\0'), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoldedNameHash(c.a) == FoldedNameHash(c.b), c.same);
        EXPECT_EQ(FoldedNameHash(c.a, 5, 6) == FoldedNameHash(c.b, 5, 6), c.same);
    }
}

// The index over crafted names finds every section and key in any letter case, and a
// repeated section in another case still counts as a repeat.
TEST(NameHash, IndexOfCraftedNamesFindsEveryName)
{
    const std::vector<std::string> names = CraftedNames();
    std::string text;
    for (const std::string& name : names)
        text += "[" + name + "]\r\n" + name + "=v_" + name + "\r\n";
    text += "[" + files::FoldCase(names[7]) + "]\r\nlater=1\r\n";
    const auto index = ParseIni(text);
    ASSERT_EQ(index->SectionCount(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string folded = files::FoldCase(name);
        EXPECT_EQ(index->FindValue(folded, folded), "v_" + name);
        EXPECT_FALSE(index->FindValue(folded, "LATER"));
    }
    EXPECT_EQ(index->FindSection("FC_NONE"), nullptr);
}

} // namespace
