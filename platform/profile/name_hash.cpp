/*
 * Computes a keyed 64-bit SipHash-1-3 of a name after folding each byte with files::FoldCase, so
 * names that fold alike hash alike. The one-argument form uses a key pair that DrawKey makes once
 * per process and ProcessKey caches. The three-argument form takes the key from its caller.
 */
#include "name_hash.h"

#include <chrono>
#include <random>
#include <sys/random.h>

#include "platform/files/names.h"

namespace platform::profile {

namespace {

struct Key {
    std::uint64_t k0, k1;
};

// From the system's random source; a clock and an address when that fails (a sandbox without
// the call), which still leaves nothing a file could be made against ahead of time.
Key DrawKey()
{
    Key key{};
    // Only a full 16-byte draw is used; a short or failed call falls through to the mix below
    // instead of keeping a half-filled key.
    if (::getrandom(&key, sizeof key, 0) == static_cast<ssize_t>(sizeof key))
        return key;
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Two device draws become the high and low 32 bits and are XORed with the clock tick; the
    // second half mixes in the stack address of `key` in place of the clock.
    key.k0 = (std::uint64_t{device()} << 32 | device()) ^ now;
    key.k1 = (std::uint64_t{device()} << 32 | device()) ^ reinterpret_cast<std::uintptr_t>(&key);
    return key;
}

const Key& ProcessKey()
{
    // A function-local static, so the key is drawn at the first hash, and the language runs that
    // initialization once even across threads.
    static const Key key = DrawKey();
    return key;
}

constexpr std::uint64_t Rotl(std::uint64_t x, int bits)
{
    // `bits` must lie in 1..63, as every constant passed in Round does; 0 would shift by 64.
    return (x << bits) | (x >> (64 - bits));
}

// SipHash-1-3 over the bytes folded.
struct Sip {
    std::uint64_t v0, v1, v2, v3;

    void Round()
    {
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    }
    void Take(std::uint64_t word)
    {
        // One round per message word, the 1 of SipHash-1-3.
        v3 ^= word;
        Round();
        v0 ^= word;
    }
};

std::uint64_t FoldedWord(const char* bytes, std::size_t count)
{
    std::uint64_t word = 0;
    // Little-endian packing puts byte i in bits 8i..8i+7, so `count` must not exceed 8.
    for (std::size_t i = 0; i < count; ++i)
        word |= std::uint64_t{static_cast<unsigned char>(files::FoldCase(bytes[i]))} << (8 * i);
    return word;
}

} // namespace

std::uint64_t FoldedNameHash(std::string_view name, std::uint64_t key0, std::uint64_t key1)
{
    Sip sip{key0 ^ 0x736f6d6570736575ull, key1 ^ 0x646f72616e646f6dull,
            key0 ^ 0x6c7967656e657261ull, key1 ^ 0x7465646279746573ull};
    const char* data = name.data();
    // The length rounded down to a multiple of 8: an 11-byte name gives 8, so one full word and a
    // 3-byte tail.
    const std::size_t whole = name.size() & ~std::size_t{7};
    for (std::size_t i = 0; i < whole; i += 8)
        sip.Take(FoldedWord(data + i, 8));
    // The tail word holds the remaining 0..7 bytes, with the length mod 256 in its top byte; an
    // empty name gives a tail word of 0.
    sip.Take(FoldedWord(data + whole, name.size() - whole) | std::uint64_t{name.size()} << 56);
    // Finalization sets the marker in v2 and runs three rounds, the 3 of SipHash-1-3.
    sip.v2 ^= 0xff;
    for (int i = 0; i < 3; ++i)
        sip.Round();
    return sip.v0 ^ sip.v1 ^ sip.v2 ^ sip.v3;
}

std::uint64_t FoldedNameHash(std::string_view name)
{
    const Key& key = ProcessKey();
    return FoldedNameHash(name, key.k0, key.k1);
}

} // namespace platform::profile
