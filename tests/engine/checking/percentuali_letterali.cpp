/*
 * Computes the left and right win figures by brute force. Conta scores one set of numbers against
 * every reduced column, and Sottoinsiemi lists the k-number sets of the forecast for the right
 * panel. PercentualiLetterali folds those counts into minimums, maximums and hit tallies per
 * score. The left minimums are updated draw by draw, so they depend on the order of the draws.
 */
#include "percentuali_letterali.h"

#include <algorithm>

namespace quintora::prova {

namespace {

// c[j] = the reduced columns sharing exactly j numbers with the draw w.
std::array<std::int32_t, 7> Conta(const std::vector<int>& w, const std::vector<Sei>& ridotte) {
    std::array<std::int32_t, 7> c{};
    for (const Sei& r : ridotte) {
        int comuni = 0;
        for (int x : r)
            for (int y : w)
                if (x == y) ++comuni;
        ++c[static_cast<std::size_t>(comuni)];
    }
    return c;
}

// Every k-subset of v in lexicographic order.
void Sottoinsiemi(const std::vector<int>& v, std::size_t k, std::size_t da, std::vector<int>& parziale,
                  std::vector<std::vector<int>>& tutti) {
    if (parziale.size() == k) {
        tutti.push_back(parziale);
        return;
    }
    for (std::size_t i = da; i < v.size(); ++i) {
        parziale.push_back(v[i]);
        Sottoinsiemi(v, k, i + 1, parziale, tutti);
        parziale.pop_back();
    }
}

} // namespace

FigurePercentuali PercentualiLetterali(const std::vector<Sei>& sinistra, const std::vector<int>& pronostico,
                                       const std::vector<Sei>& ridotte) {
    FigurePercentuali f;
    const auto R = static_cast<std::int32_t>(ridotte.size());
    // ---- left ----
    {
        // m is the running minimum of columns per score and starts at R; M is the maximum; B
        // counts draws by their best score.
        std::int32_t m[7], M[7] = {}, B[7] = {};
        for (auto& x : m) x = R;
        const auto N = static_cast<std::int32_t>(sinistra.size());
        for (const Sei& w : sinistra) {
            auto c = Conta(std::vector<int>(w.begin(), w.end()), ridotte);
            for (int k = 5; k >= 2; --k)
                if (c[k] > M[k]) M[k] = c[k];
            int b = 0;
            if (c[6] >= 1) b = 6;
            else if (c[5] >= 1) b = 5;
            else if (c[4] >= 1) b = 4;
            else if (c[3] >= 1) b = 3;
            if (b != 0) {
                // Levels below the best score where no column matches take the current minimum, so
                // they cannot pull it down to zero; M was already taken from the raw counts above.
                for (int i = b; i >= 2; --i)
                    if (c[i] == 0) c[i] = m[i];
                B[b] += 1;
            } else if (c[2] >= 1) {
                B[2] += 1;
            }
            // Descends from 6, lowering minimums, and stops at the first level whose count is
            // positive and not above its minimum; a count above the minimum is skipped and the
            // next level is tried.
            int i = 6;
            while (i >= 2) {
                if (c[i] <= m[i]) {
                    m[i] = c[i];
                    if (c[i] > 0) break;
                }
                i -= 1;
            }
        }
        if (N == 0) {
            for (auto& r : f.sinistra) r = RigaPercentuale{true, 0, 0, 0};
        } else {
            f.sinistra[0] = RigaPercentuale{true, 100.0 * B[6] / N, 0, 1};
            for (int k = 5; k >= 2; --k) {
                std::int64_t somma = 0;
                for (int q = 6; q >= k; --q) somma += B[q];
                // Example with seven numbers, all seven draws and the column {1..6}: B[6]=1 and
                // B[5]=6, so six points is 1/7 = 14.29, and each lower m[k] is 1, giving 100.
                f.sinistra[static_cast<std::size_t>(6 - k)].percentuale = m[k] >= 1 ? 100.0 : 100.0 * static_cast<double>(somma) / N;
            }
            // Clipping comes after the 100 test: in that example m[4..2] are 1 but M[4..2] are 0,
            // so those rows show 0..0 while still reading 100.
            for (int k = 5; k >= 2; --k)
                if (M[k] < m[k]) m[k] = M[k];
            for (int k = 5; k >= 2; --k) {
                auto& r = f.sinistra[static_cast<std::size_t>(6 - k)];
                r.calcolata = true;
                r.da = m[k];
                r.a = M[k];
            }
            for (int i = 6; i >= 2; --i)
                if (m[i] > 0) {
                    f.garanziaColonne = m[i];
                    f.garanziaPunti = i;
                    break;
                }
        }
    }
    // ---- right ----
    for (int k = 5; k >= 2; --k) {
        std::vector<std::vector<int>> insiemi;
        std::vector<int> parziale;
        Sottoinsiemi(pronostico, static_cast<std::size_t>(k), 0, parziale, insiemi);
        std::int32_t m = R, M = 0, B = 0;
        for (const auto& w : insiemi) {
            const auto c = Conta(w, ridotte);
            if (c[k] > M) M = c[k];
            // B counts the k-sets that lie wholly in some reduced column; with one column {1..6}
            // and seven numbers, 6 of the 21 five-sets do, giving 28.57.
            if (c[k] >= 1) ++B;
            if (c[k] <= m) m = c[k];
        }
        auto& r = f.destra[static_cast<std::size_t>(5 - k)];
        const auto N = static_cast<double>(insiemi.size());
        r.calcolata = true;
        r.percentuale = insiemi.empty() ? 0 : (m >= 1 ? 100.0 : 100.0 * B / N);
        if (M < m) m = M;
        r.da = insiemi.empty() ? 0 : m;
        r.a = M;
    }
    return f;
}

} // namespace quintora::prova
