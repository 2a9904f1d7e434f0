// Times the INI tables with names a file could be made of to defeat them: random names
// beside names whose slots cluster under the tables' former unkeyed hash (a copy of it is
// below; the names are found by trying). Three figures, each the median of `runs` runs:
// parsing 100,000 sections, the first look-up among the 100,000 keys of one section, and
// LoadFactionList over a registry of 50,000 factions. Not a test: run it by hand,
// e.g. build/bin/bench_ini_names [runs].
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/project_store/modFunctions.h"
#include "app/project_store/project_paths.h"
#include "platform/files/files.h"
#include "platform/files/names.h"
#include "platform/profile/ini_index.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace files = platform::files;
namespace profile = platform::profile;

constexpr std::size_t kSections = 100000;
constexpr std::size_t kKeys = 100000;
constexpr std::size_t kFactions = 50000;
volatile std::size_t g_keep;

// The tables' former hash of a name folded.
std::uint32_t FormerHash(std::string_view name)
{
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(files::FoldCase(c))) * 1099511628211ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::string Base36(std::uint64_t n)
{
    std::string out;
    do {
        out.push_back("0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
        n /= 36;
    } while (n);
    return out;
}

std::vector<std::string> RandomNames(std::size_t count)
{
    std::mt19937_64 random(42);
    std::vector<std::string> names;
    for (std::size_t n = 0; n < count; ++n)
        names.push_back("r" + Base36(random() >> 8));
    return names;
}

// Names whose former home slots all lie within the first 1,024 of any table of up to 2^18
// slots: each table below puts them in one run that every insertion and look-up walks.
std::vector<std::string> CraftedNames(std::size_t count)
{
    std::vector<std::string> names;
    for (std::uint64_t n = 0; names.size() < count; ++n) {
        std::string name = "c" + Base36(n);
        if ((FormerHash(name) & 0x3FFFF) < 1024)
            names.push_back(std::move(name));
    }
    return names;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string SectionsFile(const std::vector<std::string>& names, std::size_t count)
{
    std::string text;
    for (std::size_t n = 0; n < count; ++n)
        text += "[" + names[n] + "]\r\ngrp=Group " + std::to_string(n) + "\r\nRep=0.5\r\n";
    return text;
}

double TimeParse(const std::string& text)
{
    return Seconds([&] { g_keep = profile::ParseIni(text)->SectionCount(); });
}

double TimeFirstKey(const std::vector<std::string>& names)
{
    std::string text = "[Keys]\r\n";
    for (std::size_t n = 0; n < kKeys; ++n)
        text += names[n] + "=" + std::to_string(n) + "\r\n";
    const auto index = profile::ParseIni(std::move(text));
    const profile::IniIndex::Section* section = index->FindSection("KEYS");
    const std::string wanted = files::FoldCase(names[kKeys / 2]);
    return Seconds([&] { g_keep = index->FindKey(*section, wanted)->begin; });
}

double TimeLoadFactionList(const std::string& text)
{
    files::WriteFile(quorvel::FactionRegistryFile(), text);
    return Seconds([&] {
        if (const auto rows = quorvel::LoadFactionList())
            g_keep = rows->size();
    });
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    char pattern[] = "/tmp/qv_bench_XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    quorvel::SetProgramFolder(pattern);
    for (const char* rel : {"projects", "projects/Bench", "projects/Bench/misc"})
        ::mkdir((std::string(pattern) + "/" + rel).c_str(), 0777);
    quorvel::SetActiveProject("Bench");

    const std::vector<std::string> randomNames = RandomNames(kSections);
    const std::vector<std::string> craftedNames = CraftedNames(kSections);
    struct Kind {
        const char* name;
        const std::vector<std::string>& names;
        std::vector<double> parse, firstKey, factions;
    };
    Kind kinds[] = {{"random", randomNames, {}, {}, {}}, {"crafted", craftedNames, {}, {}, {}}};
    for (int run = 0; run < runs; ++run) {
        for (Kind& kind : kinds) {
            kind.parse.push_back(TimeParse(SectionsFile(kind.names, kSections)));
            kind.firstKey.push_back(TimeFirstKey(kind.names));
            kind.factions.push_back(TimeLoadFactionList(SectionsFile(kind.names, kFactions)));
        }
    }

    std::printf("INI tables, names random vs crafted against the former hash (median of %d)\n",
                runs);
    for (const Kind& kind : kinds) {
        std::printf("  %-8s parse %zu sections %8.3f s   first of %zu keys %8.3f s   "
                    "LoadFactionList of %zu %8.3f s\n",
                    kind.name, kSections, Median(kind.parse), kKeys, Median(kind.firstKey),
                    kFactions, Median(kind.factions));
    }

    nftw(
        pattern, [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); },
        16, FTW_DEPTH | FTW_PHYS);
    return 0;
}
