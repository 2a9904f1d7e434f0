/*
 * Maps a font face name to a family for drawing. A listed name, compared without case, becomes the
 * first of its candidates found among installed families, or its first candidate when none is
 * installed; any other name passes through unchanged. Each listed name's choice is cached, so the
 * installed families are queried at most once per listed name.
 */
#include "platform/gdi/font_family.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>

#include <QFontDatabase>
#include <QStringList>

namespace platform::gdi {

namespace {

struct Replacement {
    const char* original;
    std::initializer_list<const char*> installed; // first installed one wins
};

const Replacement kReplacements[] = {
    {"MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"Tahoma", {"DejaVu Sans Condensed", "Liberation Sans", "DejaVu Sans"}},
    {"Lucida Console", {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
};

bool SameName(const std::string& a, const char* b)
{
    // The two-range std::equal also requires equal lengths, so a prefix never matches; bytes go
    // through unsigned char because tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

std::string FirstInstalled(const Replacement& r)
{
    const QStringList families = QFontDatabase::families();
    for (const char* candidate : r.installed) {
        if (families.contains(QString::fromLatin1(candidate), Qt::CaseInsensitive))
            return candidate;
    }
    // With none installed, the first candidate is still returned, so a listed name always maps to
    // one of its candidates.
    return *r.installed.begin();
}

} // namespace

std::string DrawingFamily(const std::string& name)
{
    for (const Replacement& r : kReplacements) {
        if (!SameName(name, r.original))
            continue;
        // The program installs no fonts of its own, so what is installed is looked up once per
        // name: each bar repaint creates a font.
        static std::map<const Replacement*, std::string> chosen;
        // Keyed by the table entry's address, which stays fixed because the table is a static
        // array.
        auto it = chosen.find(&r);
        if (it == chosen.end())
            it = chosen.emplace(&r, FirstInstalled(r)).first;
        return it->second;
    }
    return name;
}

} // namespace platform::gdi
