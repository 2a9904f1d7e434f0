/*
 * Checks the Coordinates collection. Add takes Y before X and hands back the same element it
 * stores. Item finds an element by a position counted from 1, given as an integer or a double, and
 * returns null for any other position or for a string. Remove raises error 9 for a missing
 * position and error 5 for a string key, and leaves the count as it was. Removing shifts later
 * elements down one place, and iteration follows the order of Add.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "controls/private/Coordinate.h"
#include "platform/errors/run_time_error.h"
#include "tests/support/error_of.h"

namespace {

using kolvetra::Coordinates;
using platform::com::Variant;

using testing_support::ErrorOf;

TEST(Coordinates, AddTakesYFirstAndSharesTheElement)
{
    Coordinates c;
    const auto added = c.Add(1, 2);
    EXPECT_EQ(added->X, 2);
    EXPECT_EQ(added->Y, 1);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(Variant(std::int32_t(1))), added);
    // The caller and the collection hold one object.
    added->X = 7;
    EXPECT_EQ(c.Item(Variant(1.0))->X, 7);
}

TEST(Coordinates, ItemOfAMissingPositionOrKeyIsNone)
{
    Coordinates c;
    c.Add(1, 2);
    EXPECT_EQ(c.Item(Variant(std::int32_t(2))), nullptr);
    EXPECT_EQ(c.Item(Variant(std::int32_t(0))), nullptr);
    EXPECT_EQ(c.Item(Variant("first")), nullptr);
    EXPECT_EQ(c.Item(Variant(1e20)), nullptr);
}

TEST(Coordinates, RemoveOfAMissingPositionOrKeyRaises)
{
    Coordinates c;
    EXPECT_EQ(ErrorOf([&] { c.Remove(Variant(std::int32_t(1))); }), 9);
    c.Add(1, 2);
    EXPECT_EQ(ErrorOf([&] { c.Remove(Variant("first")); }), 5);
    EXPECT_EQ(c.Count(), 1);
}

TEST(Coordinates, RemoveClosesTheGapAndWalkingKeepsTheOrderOfAdd)
{
    Coordinates c;
    // Since Y comes first, Add(0, i) gives the element X i, so X runs 1 to 4.
    for (int i = 1; i <= 4; ++i)
        c.Add(0, i);
    c.Remove(Variant(std::int32_t(2)));
    std::vector<double> xs;
    for (const auto& e : c)
        xs.push_back(e->X);
    EXPECT_EQ(xs, (std::vector<double>{1, 3, 4}));
    // Position 2 held X 2 before the removal; the element with X 3 has moved up into it.
    EXPECT_EQ(c.Item(Variant(std::int32_t(2)))->X, 3);
}

} // namespace
