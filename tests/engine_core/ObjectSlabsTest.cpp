// The slabs behind template instances: blocks of every size stay apart and aligned, across as many
// chunks (and arenas of them) as a crowd of thousands takes, and freed ones are handed out again.
#include "engine/core/ObjectSlabs.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace engine;

TEST(ObjectSlabs, BlocksOfEverySizeStayApartAlignedAndAreReused) {
    struct Case {
        std::size_t size, align, count;
    };
    // Small parts, cache-line objects in numbers that fill several arenas, and blocks too large to
    // be packed with the others.
    const std::vector<Case> cases{{24, 8, 5000}, {320, 64, 20000}, {4000, 16, 700}, {300000, 64, 12}};
    ObjectSlabs slabs;
    const uint32_t kind = slabs.KindOf("Crowd");
    struct Taken {
        uint32_t slab;
        unsigned char* p;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Taken> taken;
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case& k = cases[c];
        const uint32_t slab = slabs.SlabFor(kind, static_cast<uint32_t>(c), k.size, k.align);
        for (size_t i = 0; i < k.count; ++i) {
            auto* p = static_cast<unsigned char*>(slabs.Take(slab));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % k.align, 0u) << "size " << k.size;
            const auto mark = static_cast<unsigned char>(taken.size() * 7 + 1);
            std::memset(p, mark, k.size);
            taken.push_back({slab, p, k.size, mark});
        }
    }
    auto intact = [](const Taken& t) {
        for (std::size_t b = 0; b < t.size; ++b)
            if (t.p[b] != t.mark) return false;
        return true;
    };
    for (const Taken& t : taken) ASSERT_TRUE(intact(t)) << "a block overlaps another (size " << t.size << ")";

    // Every other block back, then as many again: the freed ones come back, the kept ones are untouched.
    std::set<unsigned char*> freed;
    for (size_t i = 0; i < taken.size(); i += 2) {
        freed.insert(taken[i].p);
        slabs.Give(taken[i].slab, taken[i].p);
    }
    for (size_t i = 0; i < taken.size(); i += 2) {
        auto* p = static_cast<unsigned char*>(slabs.Take(taken[i].slab));
        EXPECT_EQ(freed.count(p), 1u) << "a slab took new memory while it had freed blocks";
        std::memset(p, 0xee, taken[i].size);
    }
    for (size_t i = 1; i < taken.size(); i += 2) ASSERT_TRUE(intact(taken[i])) << "a reused block overlaps a kept one";
}
