#include "engine/checking/percentuali.h"

#include <algorithm>
#include <vector>

#include "engine/conditions/valutatore.h"
#include "engine/core/parallelo.h"

namespace quintora {

namespace {

// Counts of reduced columns by score (0..6) against one draw.
using Punteggi = std::array<std::int32_t, 7>;

// Scores the R reduced columns `d` (six bytes each) against the numbers w[0..k-1]; `flag` is all
// zero before and after.
void ContaPunteggi(const std::uint8_t* d, std::int32_t R, const std::int16_t* w, int k,
                   std::array<std::uint8_t, 256>& flag, Punteggi& c) {
    for (int i = 0; i < k; ++i) flag[static_cast<std::uint8_t>(w[i])] = 1;
    c.fill(0);
    for (std::int32_t j = 0; j < R; ++j, d += 6) ++c[static_cast<std::size_t>(flag[d[0]] + flag[d[1]] + flag[d[2]] + flag[d[3]] + flag[d[4]] + flag[d[5]])];
    for (int i = 0; i < k; ++i) flag[static_cast<std::uint8_t>(w[i])] = 0;
}

// Reduced columns scored by one thread before the draws wait to be scored together.
inline constexpr std::int64_t LavoroLotto = std::int64_t{1} << 22;
// Below this many reduced columns scored a thread, a batch is scored on fewer threads.
inline constexpr std::int64_t LavoroMinimo = std::int64_t{1} << 16;

// The running figures of one phase. Indices are categories 2..6.
struct Fase {
    explicit Fase(std::int32_t ridotte) { m.fill(ridotte); }
    std::array<std::int32_t, 7> m{};  // least counts, starting at R
    std::array<std::int32_t, 7> M{};  // greatest counts
    std::array<std::int32_t, 7> B{};  // draws by best score
    std::int32_t N = 0;
};

class Calcolo {
public:
    Calcolo(Sistema& s, const ParametriCondizioni& p, FigurePercentuali& f, const RichiamiPercentuali& r)
        : s_(s), p_(p), f_(f), r_(r), R_(s.Ridotte.capacita()), thread_(ThreadCalcolo()),
          lotto_(static_cast<std::size_t>(std::clamp<std::int64_t>(LavoroLotto * thread_ / std::max(R_, 1), 1, 1 << 16))) {}

    EsitoPercentuali esegui() {
        const std::int32_t salvato = s_.NumCondizionate;
        n_ = s_.NumeroNumeri;
        if (r_.fase) r_.fase(1);
        const bool finita = s_.SviluppoDaRifare ? sinistraSviluppando() : sinistraDalleCondizionate();
        if (!finita) {
            s_.NumCondizionate = salvato;
            return EsitoPercentuali::Interrotto;
        }
        if (s_.SviluppoDaRifare) {
            s_.NumCondizionate = salvato;
            s_.PercentualiCalcolate = true;
        }
        for (int k = 5; k >= 2; --k) {
            if (r_.fase) r_.fase(7 - k);
            const bool ok = destra(k);
            if (!ok) {
                s_.NumCondizionate = salvato;
                return EsitoPercentuali::Interrotto;
            }
            s_.PercentualiCalcolate = true;
        }
        s_.NumCondizionate = salvato;
        s_.PercentualiCalcolate = true;
        return EsitoPercentuali::Completo;
    }

private:
    // One draw of k numbers (6: the left panel) against every reduced column. With one thread it is
    // scored and counted at once; with more, the draws wait until a batch is full (or the phase
    // ends), are scored on every thread, and are counted in their order.
    void valuta(Fase& x, const std::int16_t* w, int k) {
        if (thread_ == 1) {
            Punteggi c;
            ContaPunteggi(s_.Ridotte.dati(), R_, w, k, flag_, c);
            conta(x, k, c);
            return;
        }
        attesa_.insert(attesa_.end(), w, w + k);
        if (attesa_.size() >= lotto_ * static_cast<std::size_t>(k)) svuota(x, k);
    }

    // Scores the waiting draws on every thread, each its own share, then counts them in order.
    void svuota(Fase& x, int k) {
        const auto n = static_cast<std::int64_t>(attesa_.size() / static_cast<std::size_t>(k));
        punti_.resize(static_cast<std::size_t>(n));
        const auto parti = static_cast<int>(std::clamp<std::int64_t>(n * R_ / LavoroMinimo, 1, thread_));
        squadra_.dividi(n, parti, [&](int, std::int64_t da, std::int64_t a) {
            std::array<std::uint8_t, 256> flag{};
            for (std::int64_t i = da; i < a; ++i)
                ContaPunteggi(s_.Ridotte.dati(), R_, &attesa_[static_cast<std::size_t>(i * k)], k, flag, punti_[static_cast<std::size_t>(i)]);
        });
        for (Punteggi& c : punti_) conta(x, k, c);
        attesa_.clear();
        punti_.clear();
    }

    void conta(Fase& x, int k, Punteggi& c) {
        if (k == 6) contaSinistra(x, c);
        else contaDestra(x, k, c);
    }

    // A progress point every 500 items; false when the computation is to stop.
    bool passo() {
        ++fatti_;
        if (++contatore_ < PassoProgressoPercentuali) return true;
        contatore_ = 0;
        const bool avanti = r_.progresso ? r_.progresso(s_, fatti_) : true;
        return avanti && !s_.Interrompi;
    }

    // One scored draw of the left panel.
    void contaSinistra(Fase& x, Punteggi& c) {
        ++x.N;
        for (int k = 5; k >= 2; --k) x.M[k] = std::max(x.M[k], c[k]);
        int b = 0;
        for (int i = 6; i >= 3 && b == 0; --i)
            if (c[i] >= 1) b = i;
        if (b != 0) {
            for (int i = b; i >= 2; --i)
                if (c[i] == 0) c[i] = x.m[i];
            ++x.B[b];
        } else if (c[2] >= 1) {
            ++x.B[2];
        }
        // The least counts: from the top category down, stopping at the first one that this draw
        // reaches with a count not above the least so far.
        for (int i = 6; i >= 2; --i) {
            if (c[i] > x.m[i]) continue;
            x.m[i] = c[i];
            if (c[i] > 0) break;
        }
    }

    // One scored draw of the right panel's row k.
    static void contaDestra(Fase& x, int k, const Punteggi& c) {
        ++x.N;
        x.M[k] = std::max(x.M[k], c[k]);
        if (c[k] >= 1) ++x.B[k];
        if (c[k] <= x.m[k]) x.m[k] = c[k];
    }

    void scriviSinistra(Fase& x) {
        if (!attesa_.empty()) svuota(x, 6);
        if (x.N == 0) {
            // No column passes the conditions: nothing to measure.
            for (auto& riga : f_.sinistra) riga = RigaPercentuale{true, 0, 0, 0};
            return;
        }
        const double N = x.N;
        f_.sinistra[0] = RigaPercentuale{true, 100.0 * x.B[6] / N, 0, 1};
        std::int64_t vinte = x.B[6];
        for (int k = 5; k >= 2; --k) {
            vinte += x.B[k];
            f_.sinistra[static_cast<std::size_t>(6 - k)].percentuale = x.m[k] >= 1 ? 100.0 : 100.0 * static_cast<double>(vinte) / N;
        }
        for (int k = 5; k >= 2; --k) {
            if (x.M[k] < x.m[k]) x.m[k] = x.M[k];
            auto& riga = f_.sinistra[static_cast<std::size_t>(6 - k)];
            riga.calcolata = true;
            riga.da = x.m[k];
            riga.a = x.M[k];
        }
        for (int i = 6; i >= 2; --i)
            if (x.m[i] > 0) {
                f_.garanziaColonne = x.m[i];
                f_.garanziaPunti = i;
                break;
            }
    }

    bool sinistraDalleCondizionate() {
        Fase x(R_);
        attesa_.clear();
        std::int16_t w[6];
        for (std::int32_t j = 1; j <= s_.NumCondizionate; ++j) {
            if (!passo()) return false;
            const std::uint8_t* c = s_.Condizionate.colonna(j);
            for (int i = 0; i < 6; ++i) w[i] = c[i];
            valuta(x, w, 6);
        }
        scriviSinistra(x);
        return true;
    }

    // The forecast walked as the development walks it, the evaluator deciding each column.
    bool sinistraSviluppando() {
        Fase x(R_);
        attesa_.clear();
        Sistema& s = s_;
        const auto& np = s.NumeriPronostico;
        const int n = n_;
        s.NumEsaminate = 0;
        s.NumCondizionate = 0;
        for (s.Indice1 = 1; s.Indice1 <= n - 5; ++s.Indice1)
            for (s.Indice2 = static_cast<std::int16_t>(s.Indice1 + 1); s.Indice2 <= n - 4; ++s.Indice2)
                for (s.Indice3 = static_cast<std::int16_t>(s.Indice2 + 1); s.Indice3 <= n - 3; ++s.Indice3)
                    for (s.Indice4 = static_cast<std::int16_t>(s.Indice3 + 1); s.Indice4 <= n - 2; ++s.Indice4)
                        for (s.Indice5 = static_cast<std::int16_t>(s.Indice4 + 1); s.Indice5 <= n - 1; ++s.Indice5)
                            for (s.Indice6 = static_cast<std::int16_t>(s.Indice5 + 1); s.Indice6 <= n; ++s.Indice6) {
                                ++s.NumEsaminate;
                                const std::int16_t indici[6] = {s.Indice1, s.Indice2, s.Indice3, s.Indice4, s.Indice5, s.Indice6};
                                for (int i = 0; i < 6; ++i) s.ColonnaCorrente[static_cast<std::size_t>(i + 1)] = np[static_cast<std::size_t>(indici[i])];
                                if (ValutaCondizioni(s, p_)) {
                                    ++s.NumCondizionate;
                                    valuta(x, &s.ColonnaCorrente[1], 6);
                                }
                                if (!passo()) return false;
                            }
        scriviSinistra(x);
        return true;
    }

    // Phases 2..5: every set of k forecast positions, the first k of Indice1..5 as positions.
    bool destra(int k) {
        Sistema& s = s_;
        Fase x(R_);
        x.m[k] = R_;
        attesa_.clear();
        s.ColonnaCorrente.fill(0);
        s.NumEsaminate = 0;
        s.NumCondizionate = 0;
        std::int16_t* indici[5] = {&s.Indice1, &s.Indice2, &s.Indice3, &s.Indice4, &s.Indice5};
        const int n = n_;
        auto& riga = f_.destra[static_cast<std::size_t>(5 - k)];
        if (n >= k) {
            for (int i = 0; i < k; ++i) *indici[i] = static_cast<std::int16_t>(i + 1);
            for (;;) {
                ++s.NumEsaminate;
                for (int i = 0; i < k; ++i)
                    s.ColonnaCorrente[static_cast<std::size_t>(i + 1)] = s.NumeriPronostico[static_cast<std::size_t>(*indici[i])];
                ++s.NumCondizionate;
                valuta(x, &s.ColonnaCorrente[1], k);
                if (!passo()) return false;
                // The next set in lexicographic order.
                int i = k - 1;
                while (i >= 0 && *indici[i] == n - k + i + 1) --i;
                if (i < 0) break;
                ++*indici[i];
                for (int q = i + 1; q < k; ++q) *indici[q] = static_cast<std::int16_t>(*indici[q - 1] + 1);
            }
        }
        if (!attesa_.empty()) svuota(x, k);
        riga.calcolata = true;
        riga.percentuale = x.N == 0 ? 0.0 : (x.m[k] >= 1 ? 100.0 : 100.0 * x.B[k] / x.N);
        if (x.M[k] < x.m[k]) x.m[k] = x.M[k];
        riga.da = x.N == 0 ? 0 : x.m[k];
        riga.a = x.M[k];
        return true;
    }

    Sistema& s_;
    const ParametriCondizioni& p_;
    FigurePercentuali& f_;
    const RichiamiPercentuali& r_;
    const std::int32_t R_;
    int n_ = 0;
    const int thread_;
    Squadra squadra_{thread_};
    const std::size_t lotto_;   // draws scored together when more than one thread scores them
    std::array<std::uint8_t, 256> flag_{};
    std::vector<std::int16_t> attesa_;   // the draws waiting for their scores, k numbers each
    std::vector<Punteggi> punti_;         // ... and their scores
    std::int64_t fatti_ = 0;
    int contatore_ = 0;
};

} // namespace

std::int32_t CalcolaCombinazioniMassime(const Sistema& s, int k) {
    if (k < 2 || k > 6) return 0;
    return static_cast<std::int32_t>(Combinazioni(s.dimensionePronostico(), k));
}

std::int64_t MassimoPercentuali(const Sistema& s) {
    if (s.SviluppoDaRifare) return Combinazioni(s.dimensionePronostico(), 6);
    std::int64_t totale = 0;
    for (int k = 6; k >= 2; --k) totale += CalcolaCombinazioniMassime(s, k);
    return totale;
}

EsitoPercentuali CalcolaPercentualiVincita(Sistema& s, const ParametriCondizioni& p, FigurePercentuali& figure,
                                           const RichiamiPercentuali& richiami) {
    figure = FigurePercentuali{};
    CalcolaIntegrali(s);  // NumeroNumeri follows the forecast
    return Calcolo(s, p, figure, richiami).esegui();
}

} // namespace quintora
