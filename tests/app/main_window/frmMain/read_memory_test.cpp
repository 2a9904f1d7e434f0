// Reading a file costs memory in proportion to its bytes, whatever they hold: a file of bare
// CRs is millions of empty lines, and every reader that walks lines (the import's stock files,
// list files, the faction registry, ReadTextLine) must not pay for each one. The program's
// own heap is counted here by replacing operator new, so the figure is exact and does not
// depend on the allocator or a sanitizer.
#include <atomic>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <new>

#include "app/main_window/frmMain/stock_import.h"
#include "app/project_store/txtReadWrite.h"
#include "program_folder.h"

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Counted(void* p)
{
    if (!p)
        throw std::bad_alloc();
    const std::size_t live = g_live += malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Uncounted(void* p)
{
    if (p) {
        g_live -= malloc_usable_size(p);
        std::free(p);
    }
}

} // namespace

void* operator new(std::size_t n)
{
    return Counted(std::malloc(n ? n : 1));
}
void* operator new[](std::size_t n)
{
    return Counted(std::malloc(n ? n : 1));
}
void* operator new(std::size_t n, std::align_val_t a)
{
    const auto align = static_cast<std::size_t>(a);
    return Counted(std::aligned_alloc(align, (n + align - 1) / align * align));
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return operator new(n, a);
}
void operator delete(void* p) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p) noexcept
{
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Uncounted(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    Uncounted(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    Uncounted(p);
}

namespace {

using mainwin_test::ProgramFolderTest;
using namespace quorvel;

constexpr std::size_t kBytes = 4 << 20;

// The most the heap held beyond what it held before, while `read` ran.
std::size_t PeakOf(const std::function<void()>& read)
{
    const std::size_t before = g_live.load();
    g_peak = before;
    read();
    return g_peak.load() - before;
}

class ReadMemory : public ProgramFolderTest {};

TEST_F(ReadMemory, AFileOfBareLineEndsCostsAboutItsSize)
{
    const char* const kEmpathy = "[RepChangeEffects]\r\ngroup = Alpha\r\n";
    const char* const kProperties = "[FactionProps]\r\nnpc_ship = zx_ship\r\n";
    const char* const kWorld = "[Group]\r\nids_name = 1\r\nrep = 0.5, zx_beta\r\n";
    struct Case {
        const char* name;
        const char* file; // the file of CRs, below the program folder
        std::function<void()> read;
    };
    const auto import = [] { ImportStockFaction("zx_alpha", Language::German); };
    const Case cases[] = {
        {"import: empathy file", "data/emphaty/original_factions/zx_alpha", import},
        {"import: properties file", "data/faction_prop/original_factions/zx_alpha", import},
        {"import: initial-world file", "data/initialworld/original_factions/zx_alpha", import},
        {"list file", "projects/Mod/faction_prop/Shiplist_zx_alpha.lst",
         [] {
             EXPECT_TRUE(LoadListFromFile(FactionListFile(FactionList::Ship, "zx_alpha")).empty());
         }},
        {"faction registry", "projects/Mod/misc/factions.ini",
         [] { EXPECT_TRUE(LoadFactionList()->empty()); }},
        {"ReadTextLine", "projects/Mod/misc/notes.txt",
         [] { EXPECT_EQ(ReadTextLine(ActiveProjectFolder() / "misc" / "notes.txt", 1000), ""); }},
    };
    const std::string lineEnds(kBytes, '\r');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutStock("zx_alpha", kEmpathy, kProperties, kWorld);
        m_tmp.Put(c.file, lineEnds);
        SetActiveProject("Mod");
        const std::size_t peak = PeakOf(c.read);
        // The bytes read, a copy the store may keep, and room for the rest.
        EXPECT_LE(peak, 3 * kBytes) << peak / kBytes << " times the file";
        m_tmp.Put(c.file, "");
    }
}

} // namespace
