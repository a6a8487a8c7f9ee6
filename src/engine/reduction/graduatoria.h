#pragma once
// The ranking of a greedy cover's candidates: their scores kept as bounds that only go down, the
// best candidate found by sweeping the bounds level by level (`Graduatoria`), and the candidates
// split into parts searched best bound first, on one thread or many, with the same result as one
// search (`GraduatoriaDivisa`).
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/parallelo.h"
#include "engine/reduction/memoria_grande.h"

namespace quintora::copertura {

// The candidates' scores, which only ever go down, kept per candidate, per block of 64 and per group
// of 64 blocks. Each value is an upper bound of the score (the score itself once the scores are kept
// exact); a score is recounted only when its bound could beat the best one found so far.
// `primoMaggiore` finds the first candidate from a position on whose score exceeds a value, which is
// how a scan in position order meets its successive best scores. Scores that never pass 255 are
// kept in bytes (`Punto`), a quarter of the memory to sweep.

// Writes the scores of the candidates quali[0..n-1] (n <= 64, ascending) to valori. With more than
// one thread it is called from several threads at once, each with candidates of its own.
using Valutazione = std::function<void(const std::int32_t* quali, int n, std::int32_t* valori)>;

// The scores of the candidates base .. base + quanti - 1, searched on one thread.
template <class Punto> class alignas(64) Graduatoria {
public:
    // Scores every candidate (on the calling thread: a part of a split can't split again).
    Graduatoria(std::int32_t base, std::int32_t quanti, const Valutazione& valuta)
        : base_(base), m_(quanti), valuta_(valuta) {
        cache_.resize(static_cast<std::size_t>(quanti));
        blocco_.assign(static_cast<std::size_t>((quanti + 63) / 64), 0);
        gruppo_.assign((blocco_.size() + 63) / 64, 0);
        std::array<std::int32_t, 64> quali, valori;
        for (std::size_t b = 0; b < blocco_.size(); ++b) {
            const auto da = static_cast<std::int32_t>(b * 64);
            const int n = std::min<std::int32_t>(64, quanti - da);
            for (int k = 0; k < n; ++k) quali[static_cast<std::size_t>(k)] = base_ + da + k;
            valuta_(quali.data(), n, valori.data());
            for (int k = 0; k < n; ++k) cache_[static_cast<std::size_t>(da + k)] = static_cast<Punto>(valori[static_cast<std::size_t>(k)]);
            blocco_[b] = massimoBlocco(b);
        }
        for (std::size_t g = 0; g < gruppo_.size(); ++g) gruppo_[g] = massimoGruppo(g);
    }

    // Positions from here on are the part's own, 0 .. quanti - 1.
    std::int32_t base() const { return base_; }
    std::int32_t quanti() const { return m_; }

    // No candidate of the part scores more.
    std::int32_t limite() const {
        return livello_ >= 0 ? livello_ : limiteGruppi();
    }

    // From now on the caller keeps every score exact through decrementa() and escludi().
    void rendiEsatta() { esatta_ = true; }
    void decrementa(std::int32_t j) { --cache_[static_cast<std::size_t>(j)]; }
    // Candidate j scores 0 from now on (the caller's valuta must say so too).
    void escludi(std::int32_t j) { cache_[static_cast<std::size_t>(j)] = 0; }

    // A score found by part `parte` of several, as one number: higher is better, and of equal
    // scores the earlier part's.
    static std::uint64_t Precedenza(std::int32_t punteggio, std::uint32_t parte) {
        return std::uint64_t{static_cast<std::uint32_t>(punteggio)} << 32 | (0xFFFFFFFFu - parte);
    }

    // The candidate from `da` on with the highest score, the first of equal ones; -1 when none from
    // `da` on scores, or, being part `parte` of several, none can beat the best the other parts
    // have found (`soglia`, as a Precedenza; while the search runs, other threads may raise it). The
    // search sweeps the positions once per score level, from the highest bound down: every
    // candidate the sweep of a level has passed scores less than that level, so the next choice at
    // the same level is searched only from the last one on. `da` never goes back while any
    // candidate scores.
    std::int32_t migliore(std::int32_t da, std::int32_t& punteggio, const std::atomic<std::uint64_t>* soglia = nullptr,
                          std::uint32_t parte = 0) {
        if (livello_ < 0) {
            livello_ = std::max(0, limiteGruppi());
            cursore_ = da;
        }
        cursore_ = std::max(cursore_, da);
        while (livello_ > 0) {
            if (soglia != nullptr && Precedenza(livello_, parte) < soglia->load(std::memory_order_relaxed)) return -1;
            const std::int32_t j = primoMaggiore(cursore_, livello_ - 1, punteggio);
            if (j >= 0) {
                cursore_ = j;
                return j;
            }
            // No candidate from the sweep's start on scores more than the highest bound left.
            livello_ = std::min(livello_ - 1, limiteGruppi());
            cursore_ = da;
        }
        return -1;
    }

    // The first candidate j >= da whose score is greater than v, -1 when there is none.
    std::int32_t primoMaggiore(std::int32_t da, std::int32_t v, std::int32_t& punteggio) {
        if (da >= m_) return -1;
        std::size_t b = static_cast<std::size_t>(da / 64);
        if (bloccoSopra(b, v)) {
            anticipaDopo(b, v);
            const std::int32_t j = cercaBlocco(b, da, v, punteggio);
            if (j >= 0) return j;
        }
        for (++b; b < blocco_.size(); ++b) {
            const std::size_t g = b / 64;
            if (b % 64 == 0 && gruppo_[g] <= v) {
                b += 63;
                continue;
            }
            if (bloccoSopra(b, v)) {
                anticipaDopo(b, v);
                const std::int32_t j = cercaBlocco(b, static_cast<std::int32_t>(b * 64), v, punteggio);
                if (j >= 0) return j;
            }
            if (b % 64 == 63 || b + 1 == blocco_.size()) gruppo_[g] = massimoGruppo(g);
        }
        return -1;
    }

    // Called with the first position (of all candidates) of a block whose candidates are about to
    // be recounted.
    void anticipazione(std::function<void(std::int32_t)> anticipa) { anticipa_ = std::move(anticipa); }

private:
    // Whether a candidate of block b may score more than v.
    bool bloccoSopra(std::size_t b, std::int32_t v) const { return blocco_[b] > v; }

    // The highest bound of the groups (0: no candidate).
    std::int32_t limiteGruppi() const { return gruppo_.empty() ? 0 : *std::max_element(gruppo_.begin(), gruppo_.end()); }

    // While block b is searched, the memory of the next block that the search may enter is fetched.
    void anticipaDopo(std::size_t b, std::int32_t v) const {
        if (!anticipa_ || esatta_) return;
        const std::size_t fine = std::min(blocco_.size(), b + 8);
        for (std::size_t x = b + 1; x < fine; ++x)
            if (bloccoSopra(x, v)) {
                anticipa_(base_ + static_cast<std::int32_t>(x * 64));
                return;
            }
    }

    // The candidates of block b from da on whose bound passes v, one bit each.
    std::uint64_t maggiori(std::size_t b, std::int32_t da, std::int32_t v) const {
        const std::size_t inizio = b * 64;
        const int n = static_cast<int>(std::min<std::size_t>(64, cache_.size() - inizio));
        const std::uint64_t m = n == 64 && v >= 0 ? Maggiori64(cache_.data() + inizio, v) : Maggiori(cache_.data() + inizio, n, v);
        return m & (~std::uint64_t{0} << (static_cast<std::size_t>(da) - inizio));
    }
    static std::uint64_t Maggiori(const Punto* c, int n, std::int32_t v) {
        std::uint64_t m = 0;
        for (int k = 0; k < n; ++k) m |= static_cast<std::uint64_t>(std::int32_t{c[k]} > v) << k;
        return m;
    }
    // The same over 64 bounds, v >= 0.
    static std::uint64_t Maggiori64(const Punto* c, std::int32_t v) {
#if defined(__SSE2__)
        std::uint64_t m = 0;
        if constexpr (sizeof(Punto) == 1) {
            if (v >= 255) return 0;
            // x > v exactly when x minus v, stopping at 0, is not 0.
            const __m128i soglia = _mm_set1_epi8(static_cast<char>(v));
            const __m128i zero = _mm_setzero_si128();
            for (int k = 0; k < 64; k += 16) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + k));
                const auto nulli = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(x, soglia), zero)));
                m |= std::uint64_t{~nulli & 0xFFFFu} << k;
            }
        } else {
            static_assert(sizeof(Punto) == 4);
            const __m128i soglia = _mm_set1_epi32(v);
            for (int k = 0; k < 64; k += 4) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + k));
                m |= std::uint64_t{static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(x, soglia))))} << k;
            }
        }
        return m;
#else
        return Maggiori(c, 64, v);
#endif
    }

    std::int32_t cercaBlocco(std::size_t b, std::int32_t da, std::int32_t v, std::int32_t& punteggio) {
        const auto inizio = static_cast<std::int32_t>(b * 64);
        std::uint64_t m = maggiori(b, da, v);
        if (m != 0 && !esatta_) {
            // Every candidate of the block that could pass v is recounted at once, its memory
            // fetched ahead; those after the one found keep a tighter bound.
            std::array<std::int32_t, 64> quali, valori;
            int n = 0;
            for (std::uint64_t r = m; r != 0; r &= r - 1) quali[static_cast<std::size_t>(n++)] = base_ + inizio + std::countr_zero(r);
            valuta_(quali.data(), n, valori.data());
            for (int k = 0; k < n; ++k)
                cache_[static_cast<std::size_t>(quali[static_cast<std::size_t>(k)] - base_)] = static_cast<Punto>(valori[static_cast<std::size_t>(k)]);
            m = maggiori(b, da, v);
        }
        if (m != 0) {
            const std::int32_t j = inizio + std::countr_zero(m);
            punteggio = cache_[static_cast<std::size_t>(j)];
            return j;
        }
        blocco_[b] = massimoBlocco(b);
        return -1;
    }

    std::int32_t massimoBlocco(std::size_t b) const {
        const std::size_t da = b * 64, a = std::min(cache_.size(), da + 64);
        Punto x = cache_[da];
        for (std::size_t k = da + 1; k < a; ++k) x = std::max(x, cache_[k]);
        return x;
    }
    std::int32_t massimoGruppo(std::size_t g) const {
        const std::size_t da = g * 64, a = std::min(blocco_.size(), da + 64);
        std::int32_t x = 0;
        for (std::size_t b = da; b < a; ++b) x = std::max(x, blocco_[b]);
        return x;
    }

    std::int32_t base_;
    std::int32_t m_;
    const Valutazione& valuta_;
    std::function<void(std::int32_t)> anticipa_;
    bool esatta_ = false;
    std::vector<Punto, Grande<Punto>> cache_;
    Posizioni blocco_;
    Posizioni gruppo_;
    std::int32_t livello_ = -1;   // no candidate from the sweep's start on scores more
    std::int32_t cursore_ = 0;    // none from the sweep's start up to here scores as much
};

// The candidates split into consecutive parts, a few per thread, each searched on its own: the
// best candidate is the best of the parts' best ones, the first of equal ones, as a single search
// over all of them would find it. A part stops searching once another part has found a higher score
// than any left to it. On one thread too the parts are searched best bound first, each stopping
// early: the search recounts fewer candidates than a single sweep over all of them.
template <class Punto> class GraduatoriaDivisa {
public:
    // Parts are whole groups of 64 blocks of 64 candidates.
    static constexpr std::int32_t MinimoParte = 64 * 64;
    // More parts than threads even out the work of the threads.
    static constexpr std::int32_t PartiPerThread = 8;

    // A search may be shared out among the threads once it has run `lavoroParallelo`, or at once
    // after a search of twice that; see RegolazioniCopertura and limite_.
    GraduatoriaDivisa(std::int32_t quanti, Valutazione valuta, Squadra& squadra, std::chrono::microseconds lavoroParallelo,
                      std::int32_t partiSulChiamante)
        : valuta_(std::move(valuta)), squadra_(squadra), lavoroParallelo_(lavoroParallelo),
          partiSulChiamante_(static_cast<std::size_t>(std::max(0, partiSulChiamante))), limite_(lavoroParallelo_) {
        const std::int32_t gruppi = std::max<std::int32_t>(1, (quanti + MinimoParte - 1) / MinimoParte);
        const std::int32_t parti = std::min(PartiPerThread * squadra.thread(), gruppi);
        dimensione_ = (gruppi + parti - 1) / parti * MinimoParte;
        parti_.resize(static_cast<std::size_t>(std::max<std::int32_t>(1, (quanti + dimensione_ - 1) / dimensione_)));
        esiti_.resize(parti_.size());
        // Each thread scores the candidates of its own part.
        squadra_.dividi(static_cast<std::int64_t>(parti_.size()), static_cast<int>(parti_.size()),
                        [&](int, std::int64_t da, std::int64_t a) {
                            for (std::int64_t p = da; p < a; ++p) {
                                const auto base = static_cast<std::int32_t>(p) * dimensione_;
                                parti_[static_cast<std::size_t>(p)].emplace(base, std::min(dimensione_, quanti - base), valuta_);
                            }
                        });
    }
    GraduatoriaDivisa(const GraduatoriaDivisa&) = delete;
    GraduatoriaDivisa& operator=(const GraduatoriaDivisa&) = delete;

    void rendiEsatta() {
        esatta_ = true;
        for (auto& p : parti_) p->rendiEsatta();
    }
    void decrementa(std::int32_t j) { parte(j).decrementa(j - parte(j).base()); }
    void escludi(std::int32_t j) { parte(j).escludi(j - parte(j).base()); }
    void anticipazione(const std::function<void(std::int32_t)>& anticipa) {
        for (auto& p : parti_) p->anticipazione(anticipa);
    }
    // See Graduatoria::migliore.
    std::int32_t migliore(std::int32_t da, std::int32_t& punteggio) {
        if (parti_.size() == 1) return parti_[0]->migliore(da, punteggio);
        std::atomic<std::uint64_t> soglia{0};
        const auto cerca = [&](std::size_t p) {
            Graduatoria<Punto>& g = *parti_[p];
            Esito& e = esiti_[p];
            e.j = -1;
            if (da >= g.base() + g.quanti()) return;   // a part behind the search
            const auto parte = static_cast<std::uint32_t>(p);
            e.j = g.migliore(std::max(0, da - g.base()), e.punteggio, &soglia, parte);
            if (e.j < 0) return;
            const std::uint64_t precedenza = Graduatoria<Punto>::Precedenza(e.punteggio, parte);
            std::uint64_t s = soglia.load(std::memory_order_relaxed);
            while (s < precedenza && !soglia.compare_exchange_weak(s, precedenza, std::memory_order_relaxed)) {}
        };
        // The parts whose bounds are highest first: the best candidate most likely lies there, and
        // once it is found the other parts have little left to recount. Whoever searches takes the
        // next part nobody has taken yet, so that a thread meeting much work in one part does not
        // hold the others up.
        ordine_.resize(parti_.size());
        std::iota(ordine_.begin(), ordine_.end(), std::size_t{0});
        std::stable_sort(ordine_.begin(), ordine_.end(),
                         [&](std::size_t a, std::size_t b) { return parti_[a]->limite() > parti_[b]->limite(); });
        std::atomic<std::size_t> prossima{0};
        const int thread = squadra_.thread();
        if (thread == 1) {
            for (std::size_t p : ordine_) cerca(p);
            return scelta(punteggio);
        }
        const auto inizio = std::chrono::steady_clock::now();
        // A search that follows a long one is shared at once; any other begins on this thread
        // (exact scores are only compared) and hands the parts left to every thread once it has
        // run long enough.
        const bool condivisa = !esatta_ && (lavoroParallelo_.count() == 0 || lavoro_ >= limite_ * 2);
        if (!condivisa) {
            for (std::size_t fatte = 1; prossima < ordine_.size(); ++fatte) {
                cerca(ordine_[prossima++]);
                if (esatta_) continue;
                if (partiSulChiamante_ > 0 ? fatte == partiSulChiamante_
                                           : std::chrono::steady_clock::now() - inizio >= limite_)
                    break;
            }
            lavoro_ = std::chrono::steady_clock::now() - inizio;
            if (prossima == ordine_.size()) return scelta(punteggio);
        }
        // The parts left shared out. The processor time the threads spent searching is what the
        // parts took as on one thread, however late the threads woke.
        std::atomic<std::int64_t> cercato{0};
        const auto condivisione = std::chrono::steady_clock::now();
        squadra_.dividi(thread, thread, [&](int, std::int64_t, std::int64_t) {
            std::size_t k = prossima.fetch_add(1, std::memory_order_relaxed);
            if (k >= ordine_.size()) return;
            const auto prima = TempoProcessoreThread();
            for (; k < ordine_.size(); k = prossima.fetch_add(1, std::memory_order_relaxed)) cerca(ordine_[k]);
            cercato.fetch_add((TempoProcessoreThread() - prima).count(), std::memory_order_relaxed);
        });
        const auto durata = std::chrono::steady_clock::now() - condivisione;
        const auto lavoro = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::nanoseconds(cercato.load()));
        lavoro_ = (condivisione - inizio) + lavoro;
        misura(durata, lavoro);
        return scelta(punteggio);
    }

    // See Graduatoria::primoMaggiore.
    std::int32_t primoMaggiore(std::int32_t da, std::int32_t v, std::int32_t& punteggio) {
        for (auto p = static_cast<std::size_t>(std::max(0, da) / dimensione_); p < parti_.size(); ++p) {
            Graduatoria<Punto>& g = *parti_[p];
            const std::int32_t j = g.primoMaggiore(std::max(0, da - g.base()), v, punteggio);
            if (j >= 0) return g.base() + j;
        }
        return -1;
    }

private:
    struct Esito {
        std::int32_t j = -1;
        std::int32_t punteggio = 0;
    };
    // Whether sharing a search pays depends on the machine, on how busy it is and on the cover: at
    // 5 points most searches take a few tens of microseconds, less than waking the threads costs,
    // and the odd long one can't be told from the search before it; at 3 and 4 points they take
    // milliseconds. So it is measured: a shared search gains what its parts took the threads in
    // processor time (as on one thread) less the time it took. While the shared searches gain (a
    // running mean), the searches are shared after `limite_` and at once after one of twice that,
    // and the limit halves, down to `lavoroParallelo`; while they lose it doubles, up to
    // LimiteMassimo, so that fewer and longer searches are shared.
    void misura(std::chrono::steady_clock::duration durata, std::chrono::steady_clock::duration lavoro) {
        if (partiSulChiamante_ > 0) return;   // the tests' own way of handing parts on
        guadagno_ += (std::chrono::duration<double>(lavoro - durata).count() - guadagno_) / 8;
        const std::chrono::steady_clock::duration massimo = std::max<std::chrono::steady_clock::duration>(lavoroParallelo_, LimiteMassimo);
        limite_ = guadagno_ < 0 ? std::min(limite_ * 2, massimo) : std::max<std::chrono::steady_clock::duration>(limite_ / 2, lavoroParallelo_);
    }
    static constexpr std::chrono::milliseconds LimiteMassimo{5};
    // The best of the parts' best candidates, the first of equal ones.
    std::int32_t scelta(std::int32_t& punteggio) const {
        std::int32_t j = -1;
        for (std::size_t p = 0; p < parti_.size(); ++p)
            if (esiti_[p].j >= 0 && (j < 0 || esiti_[p].punteggio > punteggio)) {
                j = parti_[p]->base() + esiti_[p].j;
                punteggio = esiti_[p].punteggio;
            }
        return j;
    }
    Graduatoria<Punto>& parte(std::int32_t j) { return *parti_[static_cast<std::size_t>(j / dimensione_)]; }

    Valutazione valuta_;
    Squadra& squadra_;
    const std::chrono::steady_clock::duration lavoroParallelo_;
    const std::size_t partiSulChiamante_;
    bool esatta_ = false;
    // What the last search took as on one thread (at first: much).
    std::chrono::steady_clock::duration lavoro_ = std::chrono::hours{1};
    std::chrono::steady_clock::duration limite_;   // a search begun on this thread is shared after this
    double guadagno_ = 0;   // of the shared searches, in seconds (a running mean)
    std::int32_t dimensione_ = 1;
    std::vector<std::optional<Graduatoria<Punto>>> parti_;
    std::vector<Esito> esiti_;
    std::vector<std::size_t> ordine_;   // the parts in the order the threads take them
};

} // namespace quintora::copertura
