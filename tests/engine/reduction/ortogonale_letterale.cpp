/*
 * Builds reduced sets of six-number columns with plain nested loops, so the results are easy to
 * follow. CompletamentoOrtogonaleLetterale adds any conditioned column that has a group of k
 * positions not yet covered. AccurataLetterale greedily picks the column that brings the most
 * unseen sorted k-groups. SviluppoRidottoLetterale walks every G-combination of a prediction and
 * packs groups into columns. The working columns are 1-based arrays with slot 0 unused, and they
 * are turned into 0-based Col values at the end.
 */
#include "ortogonale_letterale.h"

#include <algorithm>
#include <array>
#include <set>

namespace quintora::prova {
namespace {

// Every k-subset of positions 1..6 in lexicographic order.
std::vector<std::vector<int>> Posizioni(int k) {
    // Starts from {1..k}. It finds the rightmost slot below its maximum 6-k+i+1, raises it and
    // resets the slots after it. For k=2 this gives {1,2},{1,3}…{5,6}, which is 15 subsets. For
    // k=0 it returns one empty subset.
    std::vector<std::vector<int>> tutte;
    std::vector<int> p(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) p[static_cast<std::size_t>(i)] = i + 1;
    for (;;) {
        tutte.push_back(p);
        int i = k - 1;
        while (i >= 0 && p[static_cast<std::size_t>(i)] == 6 - k + i + 1) --i;
        if (i < 0) return tutte;
        ++p[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < k; ++j) p[static_cast<std::size_t>(j)] = p[static_cast<std::size_t>(j - 1)] + 1;
    }
}

// Counts the group values present in c. It is true only when every value is found.
bool ContieneGruppo(const Col& c, const std::vector<int>& gruppo) {
    int n = 0;
    for (int v : gruppo) n += std::count(c.begin(), c.end(), v) > 0;
    return n >= static_cast<int>(gruppo.size());
}

} // namespace

// Groups keep position order, not sorted order. The first uncovered group appends the whole column
// and stops checking it, so later columns are tested against the grown set. The columns given in
// ridotte stay at the front.
std::vector<Col> CompletamentoOrtogonaleLetterale(const std::vector<Col>& condizionate, std::vector<Col> ridotte, int k) {
    const auto posizioni = Posizioni(k);
    for (const Col& c : condizionate) {
        for (const auto& p : posizioni) {
            std::vector<int> gruppo;
            for (int i : p) gruppo.push_back(c[static_cast<std::size_t>(i - 1)]);
            const bool contenuto = std::any_of(ridotte.begin(), ridotte.end(), [&](const Col& r) { return ContieneGruppo(r, gruppo); });
            if (!contenuto) {
                ridotte.push_back(c);
                break;
            }
        }
    }
    return ridotte;
}

// Groups come from a sorted copy, so the same numbers in any order give one key. A column scores
// one point for each key not yet in chiavi. The strict > lets the lowest index win a tie. The loop
// stops when no column is left or the best one adds nothing.
std::vector<Col> AccurataLetterale(const std::vector<Col>& condizionate, int k) {
    const auto posizioni = Posizioni(k);
    std::set<std::vector<int>> chiavi;
    std::vector<bool> usata(condizionate.size(), false);
    std::vector<Col> ridotte;
    auto gruppi = [&](const Col& c) {
        Col o = c;
        std::sort(o.begin(), o.end());
        std::vector<std::vector<int>> g;
        for (const auto& p : posizioni) {
            std::vector<int> gr;
            for (int i : p) gr.push_back(o[static_cast<std::size_t>(i - 1)]);
            g.push_back(gr);
        }
        return g;
    };
    for (;;) {
        int migliore = -1, punti = -1;
        for (std::size_t i = 0; i < condizionate.size(); ++i) {
            if (usata[i]) continue;
            int p = 0;
            for (const auto& g : gruppi(condizionate[i])) p += chiavi.count(g) == 0;
            if (p > punti) { punti = p; migliore = static_cast<int>(i); }
        }
        if (migliore < 0 || punti <= 0) return ridotte;
        usata[static_cast<std::size_t>(migliore)] = true;
        ridotte.push_back(condizionate[static_cast<std::size_t>(migliore)]);
        for (const auto& g : gruppi(condizionate[static_cast<std::size_t>(migliore)])) chiavi.insert(g);
    }
}

// Needs pron to hold at least six values, because the first closed column is pron[0..5]. Groups
// are every G-combination of pron indices in lexicographic order, stored with a 0 in slot 0.
std::vector<Col> SviluppoRidottoLetterale(const std::vector<int>& pron, int G) {
    const int n = static_cast<int>(pron.size());
    // The groups, as the development writes them.
    std::vector<std::vector<int>> gruppi;
    {
        std::vector<int> p(static_cast<std::size_t>(G));
        for (int i = 0; i < G; ++i) p[static_cast<std::size_t>(i)] = i;
        for (;;) {
            std::vector<int> g{0};
            for (int i : p) g.push_back(pron[static_cast<std::size_t>(i)]);
            gruppi.push_back(g);
            int i = G - 1;
            while (i >= 0 && p[static_cast<std::size_t>(i)] == n - G + i) --i;
            if (i < 0) break;
            ++p[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < G; ++j) p[static_cast<std::size_t>(j)] = p[static_cast<std::size_t>(j - 1)] + 1;
        }
    }
    std::vector<std::array<int, 7>> chiuse;
    chiuse.push_back({0, pron[0], pron[1], pron[2], pron[3], pron[4], pron[5]});
    std::array<int, 7> col{};
    // r is the next free slot of col, from 1 to 6. A value of 7 means the column is full and must
    // be closed.
    int r = 1;
    // True when every one of the G group values appears in c[1..fino].
    auto contiene = [&](const std::array<int, 7>& c, int fino, const std::vector<int>& g) {
        for (int i = 1; i <= G; ++i) {
            bool t = false;
            for (int q = 1; q <= fino; ++q) t = t || c[static_cast<std::size_t>(q)] == g[static_cast<std::size_t>(i)];
            if (!t) return false;
        }
        return true;
    };
    auto tra = [&](int fino, int v) {
        for (int q = 1; q <= fino; ++q)
            if (col[static_cast<std::size_t>(q)] == v) return true;
        return false;
    };
    // For each w, any repeat later in the column is replaced by pron[w-1]. Values are then copied
    // in ascending order by scanning 1..90, and col and r are reset.
    auto chiudi = [&]() {
        for (int w = 1; w <= 6; ++w)
            for (int a = 1; a <= 6; ++a)
                for (int b = 1; b <= 6; ++b)
                    if (b != a && col[static_cast<std::size_t>(a)] == col[static_cast<std::size_t>(b)]) col[static_cast<std::size_t>(b)] = pron[static_cast<std::size_t>(w - 1)];
        std::array<int, 7> o{};
        int q = 0;
        for (int v = 1; v <= 90; ++v)
            for (int i = 1; i <= 6; ++i)
                if (col[static_cast<std::size_t>(i)] == v) o[static_cast<std::size_t>(++q)] = v;
        chiuse.push_back(o);
        col = {};
        r = 1;
    };
    const int K = static_cast<int>(gruppi.size());
    for (int e = 1; e <= K; ++e) {
        const auto& g = gruppi[static_cast<std::size_t>(e - 1)];
        bool skip = false;
        // A group already inside a closed column needs no slot.
        for (const auto& c : chiuse) skip = skip || contiene(c, 6, g);
        if (skip) continue;
        if (r == 1) {
            for (int i = 1; i <= G; ++i) col[static_cast<std::size_t>(i)] = g[static_cast<std::size_t>(i)];
            r = G + 1;
        } else {
            // Adds the group's last value, or its second-to-last if the last is already present.
            // It then fills from the group's tail until the group fits. If slot 6 is reached
            // without the group, --e makes the next pass retry it in a fresh column.
            col[static_cast<std::size_t>(r)] = tra(r - 1, g[static_cast<std::size_t>(G)]) ? g[static_cast<std::size_t>(G - 1)] : g[static_cast<std::size_t>(G)];
            for (;;) {
                if (contiene(col, r, g)) { ++r; break; }
                if (r == 6) { --e; r = 7; break; }
                ++r;
                for (int i = G; i >= 1; --i)
                    if (!tra(r - 1, g[static_cast<std::size_t>(i)])) { col[static_cast<std::size_t>(r)] = g[static_cast<std::size_t>(i)]; break; }
                if (r == 6) {
                    if (!contiene(col, 6, g)) --e;
                    r = 7;
                    break;
                }
            }
        }
        // When the group ends on the prediction's last value and room is left, the next slot takes
        // the first pron value above col[G-1], or above 0 when G<2.
        if (g[static_cast<std::size_t>(G)] == pron.back() && r < 7) {
            int v = G >= 2 ? col[static_cast<std::size_t>(G - 1)] : 0;
            for (int x : pron)
                if (x > v) { v = x; break; }
            col[static_cast<std::size_t>(r)] = v;
            ++r;
        }
        if (r == 7) chiudi();
    }
    // A partial column left over has its empty slots filled with pron[0]. chiudi then replaces
    // those repeats.
    if (col[1] != 0) {
        for (int i = 1; i <= 6; ++i)
            if (col[static_cast<std::size_t>(i)] == 0) col[static_cast<std::size_t>(i)] = pron[0];
        chiudi();
    }
    std::vector<Col> out;
    for (const auto& c : chiuse) {
        Col x{};
        // Drops slot 0 and narrows each value to uint8_t.
        for (int i = 0; i < 6; ++i) x[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(i + 1)]);
        out.push_back(x);
    }
    return out;
}

} // namespace quintora::prova
