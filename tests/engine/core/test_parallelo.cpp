#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>
#if defined(__linux__)
#include <sched.h>
#endif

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
    EXPECT_EQ(ThreadCalcolo(), ProcessoriUtilizzabili());
    EXPECT_GE(ProcessoriUtilizzabili(), 1);
    EXPECT_LE(ProcessoriUtilizzabili(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    prova::ConThread tre(3);
    EXPECT_EQ(ThreadCalcolo(), 3);
}

#if defined(__linux__)
// A process allowed one processor (taskset, a container) runs one thread, whatever the machine has.
TEST(Parallelo, OneUsableProcessorMeansOneThread) {
    cpu_set_t prima;
    ASSERT_EQ(sched_getaffinity(0, sizeof(prima), &prima), 0);
    int uno = 0;
    while (!CPU_ISSET(uno, &prima)) ++uno;
    cpu_set_t solo;
    CPU_ZERO(&solo);
    CPU_SET(uno, &solo);
    ASSERT_EQ(sched_setaffinity(0, sizeof(solo), &solo), 0);
    const int processori = ProcessoriUtilizzabili(), thread = ThreadCalcolo();
    ASSERT_EQ(sched_setaffinity(0, sizeof(prima), &prima), 0);
    EXPECT_EQ(processori, 1);
    EXPECT_EQ(thread, 1);
}
#endif

TEST(Parallelo, TheProcessorsOfAControlGroupsQuotaAreRoundedUp) {
    struct Caso { const char* cpuMax; std::optional<int> atteso; };
    const Caso v2[] = {{"max 100000\n", std::nullopt}, {"100000 100000\n", 1}, {"150000 100000\n", 2},
                       {"50000 100000", 1}, {"800000 100000\n", 8}, {"", std::nullopt}, {"cento mille", std::nullopt},
                       {"0 100000", std::nullopt}, {"100000 0", std::nullopt},
                       // Near the 64-bit limit: no overflow; more processors than any machine has is no limit.
                       {"9223372036854775807 9223372036854775807", 1}, {"9223372036854775807 4611686018427387904", 2},
                       {"104857600000 100000", 1 << 20}, {"104857600001 100000", std::nullopt},
                       {"9223372036854775807 100000", std::nullopt}, {"9223372036854775807 1", std::nullopt},
                       {"99999999999999999999 100000", std::nullopt}};
    for (const Caso& c : v2) EXPECT_EQ(ProcessoriCgroup2(c.cpuMax), c.atteso) << c.cpuMax;
    struct Caso1 { const char* quota; const char* periodo; std::optional<int> atteso; };
    const Caso1 v1[] = {{"-1\n", "100000\n", std::nullopt}, {"250000\n", "100000\n", 3}, {"100000", "100000", 1},
                        {"", "", std::nullopt}, {"9223372036854775807\n", "100000\n", std::nullopt},
                        {"9223372036854775806\n", "9223372036854775807\n", 1}};
    for (const Caso1& c : v1) EXPECT_EQ(ProcessoriCgroup1(c.quota, c.periodo), c.atteso) << c.quota << "/" << c.periodo;
}

// Threads the system refuses to start leave their parts to the threads that started (the calling
// one at least): every part still runs once, over the same range, split after split.
TEST(Parallelo, ThreadsThatCannotStartLeaveTheirPartsToTheOthers) {
    for (int avviabili : {0, 1, 2}) {
        prova::ConThreadAvviabili limite(avviabili);
        Squadra squadra(5);
        for (int giro = 0; giro < 50; ++giro) {
            std::vector<std::int64_t> da(5, -1), a(5, -1);
            squadra.dividi(1000, [&](int p, std::int64_t inizio, std::int64_t fine) {
                EXPECT_EQ(da[static_cast<std::size_t>(p)], -1) << avviabili;
                da[static_cast<std::size_t>(p)] = inizio;
                a[static_cast<std::size_t>(p)] = fine;
            });
            for (std::size_t p = 0; p < 5; ++p) {
                EXPECT_EQ(da[p], static_cast<std::int64_t>(p) * 200) << avviabili << " parte " << p;
                EXPECT_EQ(a[p], static_cast<std::int64_t>(p + 1) * 200) << avviabili << " parte " << p;
            }
        }
    }
}

// A lack of memory in a part run on another thread reaches the caller, and the team goes on.
TEST(Parallelo, ALackOfMemoryOnAnotherThreadReachesTheCaller) {
    Squadra squadra(2);
    const std::thread::id chiamante = std::this_thread::get_id();
    std::atomic<bool> altroIniziato{false};
    EXPECT_THROW(squadra.dividi(2, [&](int, std::int64_t, std::int64_t) {
        if (std::this_thread::get_id() == chiamante) {
            // The caller takes a part, then waits for the other thread to take the other.
            while (!altroIniziato.load()) std::this_thread::yield();
            return;
        }
        altroIniziato = true;
        throw std::bad_alloc();
    }), std::bad_alloc);
    EXPECT_TRUE(altroIniziato.load());
    {
        prova::ConMemoriaNegata negata(2);
        std::atomic<int> eseguite{0};
        EXPECT_THROW(squadra.dividi(2, [&](int, std::int64_t, std::int64_t) { ++eseguite; }), std::bad_alloc);
        EXPECT_EQ(eseguite.load(), 1);
    }
    std::atomic<int> eseguite{0};
    squadra.dividi(2, [&](int, std::int64_t, std::int64_t) { ++eseguite; });
    EXPECT_EQ(eseguite.load(), 2);
}

// A split inside a part would wait for threads busy with that part: it is refused.
TEST(Parallelo, ASplitInsideAPartIsRefused) {
    Squadra squadra(2), altra(2);
    for (Squadra* interna : {&squadra, &altra}) {
        EXPECT_THROW(squadra.dividi(4, [&](int, std::int64_t, std::int64_t) {
            interna->dividi(4, [](int, std::int64_t, std::int64_t) {});
        }), std::logic_error);
    }
}

// What a split runs lives on its caller's stack (the function given to dividi(), and the wrapper a
// test's fault puts in front of it): once the split has ended, however it ended, the team points at
// none of it, so that nothing can reach a dead object after the split. A thread of the team that
// wakes after the split has ended (the calling thread took every part) finds nothing to run, and
// the next split runs its own work only.
TEST(Parallelo, AfterASplitTheTeamPointsAtNoWorkOfIt) {
    Squadra squadra(4);
    EXPECT_TRUE(squadra.senzaLavoro());
    const auto parti = [&](int quante) {
        std::atomic<int> eseguite{0};
        squadra.dividi(quante, quante, [&](int, std::int64_t, std::int64_t) { ++eseguite; });
        return eseguite.load();
    };
    EXPECT_EQ(parti(4), 4);
    EXPECT_TRUE(squadra.senzaLavoro()) << "after a split into parts";
    EXPECT_EQ(parti(1), 1);
    EXPECT_TRUE(squadra.senzaLavoro()) << "after a split run on the calling thread alone";
    EXPECT_THROW(squadra.dividi(4, [](int p, std::int64_t, std::int64_t) {
        if (p == 3) throw std::runtime_error("guasto");
    }), std::runtime_error);
    EXPECT_TRUE(squadra.senzaLavoro()) << "after a part failed";
    {
        // The fault goes through a wrapper on the stack of the split.
        prova::ConMemoriaNegata negata(2);
        EXPECT_THROW(parti(4), std::bad_alloc);
        EXPECT_TRUE(squadra.senzaLavoro()) << "after a test's fault";
    }
    EXPECT_THROW(squadra.dividi(4, [&](int, std::int64_t, std::int64_t) {
        squadra.dividi(2, [](int, std::int64_t, std::int64_t) {});
    }), std::logic_error);
    EXPECT_TRUE(squadra.senzaLavoro()) << "after a split refused inside a part";
    // Splits one after the other: each runs its own parts once, whichever thread wakes late.
    for (int giro = 0; giro < 200; ++giro) {
        std::vector<int> visti(4, 0);
        squadra.dividi(4, [&, giro](int p, std::int64_t, std::int64_t) { visti[static_cast<std::size_t>(p)] += giro + 1; });
        EXPECT_EQ(visti, std::vector<int>(4, giro + 1)) << giro;
        ASSERT_TRUE(squadra.senzaLavoro()) << giro;
    }
    {
        prova::ConThreadAvviabili nessuno(0);
        Squadra sola(3);
        std::atomic<int> eseguite{0};
        sola.dividi(3, [&](int, std::int64_t, std::int64_t) { ++eseguite; });
        EXPECT_EQ(eseguite.load(), 3);
        EXPECT_TRUE(sola.senzaLavoro()) << "with no thread started";
    }
}
