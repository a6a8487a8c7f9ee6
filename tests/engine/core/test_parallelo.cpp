#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/core/parallelo.h"
#include "support/thread_prova.h"

using namespace quintora;

TEST(Parallelo, ThePartsCoverTheRangeOnceInOrderAndDifferByAtMostOne) {
    struct Caso { std::int64_t n; int parti; int eseguite; };
    const Caso casi[] = {{10, 1, 1}, {10, 3, 3}, {10, 10, 10}, {3, 8, 3}, {1, 8, 1}, {1'000'003, 7, 7}, {0, 4, 0}};
    for (const Caso& c : casi) {
        std::vector<std::int64_t> da(static_cast<std::size_t>(c.parti), -1), a(static_cast<std::size_t>(c.parti), -1);
        std::atomic<int> eseguite{0};
        Dividi(c.n, c.parti, [&](int p, std::int64_t inizio, std::int64_t fine) {
            da[static_cast<std::size_t>(p)] = inizio;
            a[static_cast<std::size_t>(p)] = fine;
            ++eseguite;
        });
        ASSERT_EQ(eseguite.load(), c.eseguite) << c.n << "/" << c.parti;
        std::int64_t atteso = 0;
        for (int p = 0; p < c.eseguite; ++p) {
            EXPECT_EQ(da[static_cast<std::size_t>(p)], atteso) << c.n << "/" << c.parti << " parte " << p;
            const std::int64_t lunga = a[static_cast<std::size_t>(p)] - da[static_cast<std::size_t>(p)];
            EXPECT_TRUE(lunga == c.n / c.eseguite || lunga == c.n / c.eseguite + 1) << c.n << "/" << c.parti << " parte " << p;
            atteso = a[static_cast<std::size_t>(p)];
        }
        EXPECT_EQ(atteso, c.n);
    }
}

TEST(Parallelo, AnErrorOfAnyPartReachesTheCallerAfterEveryPartHasEnded) {
    for (int guasta : {0, 2}) {
        std::atomic<int> finite{0};
        EXPECT_THROW(Dividi(4, 4,
                            [&](int p, std::int64_t, std::int64_t) {
                                if (p == guasta) throw std::runtime_error("guasto");
                                ++finite;
                            }),
                     std::runtime_error)
            << guasta;
        EXPECT_EQ(finite.load(), 3) << guasta;
    }
}

TEST(Parallelo, TheThreadCountFollowsTheMachineUnlessSet) {
    {
        prova::ConThread uno(1);
        EXPECT_EQ(ThreadCalcolo(), 1);
    }
    EXPECT_EQ(ThreadCalcolo(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    prova::ConThread tre(3);
    EXPECT_EQ(ThreadCalcolo(), 3);
}
