/*
 * Checks the editing operations on a CurveState, whose live points are the entries from 0 to
 * lastpoint, with -1 for an empty list. Two helpers carry most tests: one builds a state by
 * appending points, the other reads the live entries back as a vector, so a test edits a list and
 * compares it whole. Operations that can be refused return false and must then leave the state
 * alone. Entries past lastpoint are kept rather than erased, and several tests depend on what is
 * still stored there.
 */
#include "curvestate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CurveState withpoints(const std::vector<TPoint>& points)
{
    CurveState s;
    // A default state has lastpoint 0, which already counts one point, so it is set to -1 for the
    // first append to land on index 0. The result of appendpoint is not checked here, so pass at
    // most maxpoints points.
    s.lastpoint = -1;
    for (TPoint p : points)
        appendpoint(s, p.X, p.Y);
    return s;
}

// Copies only the live entries: lastpoint is an index, so there are lastpoint + 1 of them, and -1
// gives an empty vector.
std::vector<TPoint> pointsof(const CurveState& s)
{
    return {s.points.begin(), s.points.begin() + s.lastpoint + 1};
}

// Fills the list to its capacity with points (i, 2i), so that each entry tells its own index.
CurveState full()
{
    CurveState s;
    s.lastpoint = -1;
    for (int i = 0; i < maxpoints; ++i)
        EXPECT_TRUE(appendpoint(s, i, 2 * i));
    return s;
}

constexpr TPoint A{10, 11}, B{20, 21}, C{30, 31}, D{40, 41};

} // namespace

TEST(CurveState, StartsWithNumbersZeroNothingPickedAndParamsFilled)
{
    CurveState s;
    EXPECT_TRUE(s.adding);
    // Index 0, not -1: a fresh state counts one point, which is why the helpers reset it.
    EXPECT_EQ(s.lastpoint, 0);
    EXPECT_EQ(s.order, 0);
    EXPECT_EQ(s.grabbed, 0);
    EXPECT_EQ(s.delpoint, 0);
    EXPECT_EQ(s.savedpoint, (TPoint{0, 0}));
    for (int i = 0; i < maxknots; ++i)
        EXPECT_EQ(s.params[i], i);
}

TEST(CurveState, AppendHolds201PointsNot200)
{
    CurveState s = full();
    EXPECT_EQ(s.lastpoint, 200);
    EXPECT_EQ(s.points[200], (TPoint{200, 400}));
    // A refused append must write nothing: neither the count nor the entry at index 200 may
    // change.
    EXPECT_FALSE(appendpoint(s, 7, 7));
    EXPECT_EQ(s.lastpoint, 200);
    EXPECT_EQ(s.points[200], (TPoint{200, 400}));
}

TEST(CurveState, HitTest)
{
    struct Case {
        std::vector<TPoint> points;
        TPoint mouse;
        // Empty means no hit, which has to stay distinct from a hit on index 0.
        std::optional<int> hit;
    };
    const std::vector<Case> cases = {
        {{{50, 50}}, {50, 50}, std::nullopt},                 // one point: picking needs two
        {{{50, 50}, {90, 90}}, {50, 50}, 0},
        {{{50, 50}, {90, 90}}, {51, 49}, 0},                  // within one pixel on each axis
        {{{50, 50}, {90, 90}}, {52, 50}, std::nullopt},       // two pixels right misses
        {{{50, 50}, {90, 90}}, {50, 48}, std::nullopt},
        {{{90, 90}, {50, 50}, {51, 50}}, {51, 50}, 1},        // lowest index of those in reach
        {{{-5, -5}, {0, 0}}, {-4, -6}, 0},                    // negative coordinates
        {{{2147483647, 0}, {0, 0}}, {2147483647, 0}, 0},      // no overflow at the limit
    };
    for (const Case& c : cases) {
        const CurveState s = withpoints(c.points);
        EXPECT_EQ(hittest(s, c.mouse.X, c.mouse.Y), c.hit) << c.mouse.X << "," << c.mouse.Y;
    }
}

TEST(CurveState, ClosePolygonCopiesTheFirstPoint)
{
    CurveState s = withpoints({A, B, C});
    EXPECT_TRUE(closepolygon(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A, B, C, A}));
}

// clearall only sets lastpoint to -1, so points[0] still holds A. Closing copies points[0] to the
// next free index, here 0 itself, and the count goes from 0 to 1.
TEST(CurveState, ClosePolygonOnAnEmptyListRevivesTheStaleFirstEntry)
{
    CurveState s = withpoints({A, B});
    clearall(s);
    EXPECT_TRUE(closepolygon(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A}));

    // With no point ever stored, entry 0 is still the zero the state starts with, so closing
    // produces the origin.
    CurveState fresh;
    fresh.lastpoint = -1;
    EXPECT_TRUE(closepolygon(fresh));
    EXPECT_EQ(pointsof(fresh), (std::vector<TPoint>{{0, 0}}));
}

TEST(CurveState, ClearAllKeepsEverythingButTheCount)
{
    CurveState s = withpoints({A, B, C});
    s.order = 3;
    s.delpoint = 2;
    s.grabbed = 1;
    s.savedpoint = D;
    clearall(s);
    EXPECT_EQ(s.lastpoint, -1);
    EXPECT_EQ(s.order, 3);
    EXPECT_EQ(s.delpoint, 2);
    EXPECT_EQ(s.grabbed, 1);
    EXPECT_EQ(s.savedpoint, D);
    // Entry 1 lies beyond the count now, yet its contents survive.
    EXPECT_EQ(s.points[1], B);
}

TEST(CurveState, RemovalsShiftDownInOrder)
{
    CurveState s = withpoints({A, B, C, D});
    EXPECT_TRUE(removelast(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A, B, C}));
    EXPECT_TRUE(removefirst(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{B, C}));

    // Nothing is left to shift when the only point goes; lastpoint just drops from 0 to -1.
    CurveState one = withpoints({A});
    EXPECT_TRUE(removefirst(one));
    EXPECT_EQ(one.lastpoint, -1);
}

// removeat keeps the removed point in savedpoint and leaves delpoint alone, so reinsert can open a
// gap at the same index and put B back between A and C.
TEST(CurveState, RemoveAtThenReinsertRestoresTheList)
{
    CurveState s = withpoints({A, B, C, D});
    setdelpoint(s, 1);
    EXPECT_TRUE(removeat(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A, C, D}));
    EXPECT_EQ(s.savedpoint, B);
    EXPECT_TRUE(reinsert(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A, B, C, D}));
    // No history: every call inserts another copy.
    EXPECT_TRUE(reinsert(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A, B, B, C, D}));
}

TEST(CurveState, RemoveAtTheLastIndexAndReinsertAtTheEnd)
{
    CurveState s = withpoints({A, B, C});
    setdelpoint(s, 2);
    EXPECT_TRUE(removeat(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A, B}));
    EXPECT_TRUE(reinsert(s));  // delpoint == lastpoint + 1: appends
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{A, B, C}));
}

// savedpoint starts as (0, 0) and reinsert does not ask whether a removal took place, so the
// origin goes in at index 0.
TEST(CurveState, ReinsertBeforeAnyRemovalInsertsOrigin)
{
    CurveState s = withpoints({A, B});
    setdelpoint(s, 0);
    EXPECT_TRUE(reinsert(s));
    EXPECT_EQ(pointsof(s), (std::vector<TPoint>{{0, 0}, A, B}));
}

// removeat accepts delpoint from 0 to lastpoint, reinsert from 0 to lastpoint + 1 and only while
// there is room. With three points, 3 is therefore too high for the first and 4 for the second.
TEST(CurveState, OperationsOutsideTheirPreconditionChangeNothing)
{
    struct Case {
        const char* name;
        CurveState start;
        bool (*operation)(CurveState&);
    };
    // Takes the state by value, so the shared starting states stay unmodified between cases.
    auto at = [](CurveState s, int delpoint) { s.delpoint = delpoint; return s; };
    const CurveState empty = withpoints({});
    const CurveState three = withpoints({A, B, C});
    const std::vector<Case> cases = {
        {"removelast on empty", empty, removelast},
        {"removefirst on empty", empty, removefirst},
        {"closepolygon on full", full(), closepolygon},
        {"reinsert on full", at(full(), 0), reinsert},
        {"removeat below 0", at(three, -1), removeat},
        {"removeat above lastpoint", at(three, 3), removeat},
        {"reinsert below 0", at(three, -1), reinsert},
        {"reinsert above lastpoint + 1", at(three, 4), reinsert},
        {"removeat on empty", at(empty, 0), removeat},
    };
    for (const Case& c : cases) {
        CurveState s = c.start;
        EXPECT_FALSE(c.operation(s)) << c.name;
        EXPECT_EQ(s.lastpoint, c.start.lastpoint) << c.name;
        // Compares the whole array, not just the live part, so a shift begun before the refusal
        // would show even past lastpoint.
        EXPECT_EQ(s.points, c.start.points) << c.name;
        EXPECT_EQ(s.savedpoint, c.start.savedpoint) << c.name;
    }
}

// The order is the degree plus one, held between 1 and the number of points. For 5 points, degree
// 9 would need order 10, so the order becomes 5 and the text "4" is returned.
TEST(CurveState, SetDegreeClamps)
{
    struct Case {
        int points;
        std::int32_t value;
        std::int32_t order;
        // The corrected degree as text, or empty when the value was taken as given.
        std::optional<std::string> writeback;
    };
    const std::vector<Case> cases = {
        {5, 2, 3, std::nullopt},
        {5, 9, 5, "4"},
        {5, -3, 1, "0"},
        {5, 0, 1, std::nullopt},
        {5, 4, 5, std::nullopt},
        {5, 2147483647, 5, "4"},        // value + 1 must not overflow
        {5, -2147483647 - 1, 1, "0"},
        {0, 3, 4, std::nullopt},        // no points: the lower clamp only
        {0, -1, 1, "0"},
        {0, 0, 1, std::nullopt},
        {0, 2147483647, 2147483647, std::nullopt},
        {201, 300, 201, "200"},
    };
    for (const Case& c : cases) {
        // Only the number of points matters to the clamp, so their coordinates are left at the
        // default.
        CurveState s = withpoints(std::vector<TPoint>(c.points));
        const auto writeback = setdegree(s, c.value);
        EXPECT_EQ(s.order, c.order) << c.points << " points, " << c.value;
        EXPECT_EQ(writeback, c.writeback) << c.points << " points, " << c.value;
    }
}

TEST(CurveState, SetDegreeWritebackSettlesInOneRoundWithNoPoints)
{
    CurveState s = withpoints({});
    auto writeback = setdegree(s, -5);
    ASSERT_EQ(writeback, "0");
    // Feeding the corrected text back gives no further correction, so a field that reports its own
    // change cannot loop.
    EXPECT_EQ(setdegree(s, 0), std::nullopt);
    EXPECT_EQ(s.order, 1);
}
