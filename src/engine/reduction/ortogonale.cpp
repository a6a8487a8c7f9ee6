/*
 * Picks reduced columns for a system's conditioned columns so that, where a pass runs to its end,
 * each group of k numbers taken from any conditioned column lies inside some reduced column.
 * "Veloce" runs the general reduction, then a completion pass that appends each conditioned column
 * with a group no reduced column holds yet. "Accurata" is a greedy cover that keeps taking the
 * column with the most groups not yet held. It uses an inverted index of group ranks with columns
 * filed by score, or else rescans every column with a key set. Both write s.Ridotte, report
 * through the callback, which can stop the run, and turn memory exhaustion into a failed outcome
 * with Ridotte emptied.
 */
#include "engine/reduction/ortogonale.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "engine/core/formato.h"
#include "engine/reduction/chiavi.h"
#include "engine/reduction/combinazioni.h"
#include "engine/reduction/conclusione.h"
#include "engine/reduction/sottoinsiemi.h"

namespace quintora {
namespace {

// Text shared by both modes for the error and, after the prefix, the message of a failed run.
const char* const MemoriaEsaurita = "Memoria esaurita";

// Incidences (columns × groups per column) above which "Accurata" scores by rescanning with the key
// set instead of keeping every score up to date: the index would not fit in memory.
constexpr std::uint64_t LimiteIncidenze = 300'000'000;

// True only when each of columns 1..n holds six numbers in 1..90, strictly ascending. The subset
// bits and the group ranks rely on this order, so either test failing sends the caller to the
// slower plain path.
bool ColonneValide(const TabellaColonne& t, std::int32_t n) {
    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint8_t* p = t.colonna(c);
        for (int i = 0; i < 6; ++i) {
            if (p[i] < 1 || p[i] > 90) return false;
            if (i > 0 && p[i] <= p[i - 1]) return false;
        }
    }
    return true;
}

// ---- "Veloce" ----

// The completion pass by flags, as plainly as it reads: used when a column set is not six ascending
// numbers 1..90 a column, which the subset bits need.
bool ContenutoPiano(const std::vector<std::uint8_t>& ridotte, const std::uint8_t* gruppo, int k) {
    // Counts, in each reduced column, the numbers that are among the group's. Six positions can be
    // flagged, so the group counts as held as soon as one column has at least k of them.
    bool flag[256] = {};
    for (int i = 0; i < k; ++i) flag[gruppo[i]] = true;
    for (std::size_t r = 0; r < ridotte.size(); r += 6) {
        int n = 0;
        for (int i = 0; i < 6; ++i) n += flag[ridotte[r + static_cast<std::size_t>(i)]];
        if (n >= k) return true;
    }
    return false;
}

// The k-subsets of six positions, in lexicographic order.
struct Gruppi {
    // C(6,k) is at most C(6,3) = 20, so 20 rows fit every k from 0 to 6.
    std::array<std::array<std::uint8_t, 6>, 20> pos{};
    int quanti = 0;
    explicit Gruppi(int k) {
        std::array<int, 7> p{};
        for (int i = 1; i <= k; ++i) p[static_cast<std::size_t>(i)] = i;
        for (;;) {
            for (int i = 1; i <= k; ++i) pos[static_cast<std::size_t>(quanti)][static_cast<std::size_t>(i - 1)] = static_cast<std::uint8_t>(p[static_cast<std::size_t>(i)] - 1);
            ++quanti;
            // Advances p[1..k] to the next combination. Example, k=2: (1,2) becomes (1,3), and
            // after (1,6) comes (2,3), because p[2] has reached 6-2+2.
            int i = k;
            while (i >= 1 && p[static_cast<std::size_t>(i)] >= 6 - k + i) --i;
            if (i == 0) return;
            ++p[static_cast<std::size_t>(i)];
            for (int j = i + 1; j <= k; ++j) p[static_cast<std::size_t>(j)] = p[static_cast<std::size_t>(j - 1)] + 1;
        }
    }
};

// Works on a byte copy of the reduced columns, appending to it. s.Ridotte is replaced only at the
// end and only if something was added, so a stop partway still keeps the columns appended before
// it.
EsitoRiduzione Completamento(Sistema& s, int k, EsitoRiduzione esito, const CallbackAvanzamento& avanzamento) {
    const std::int32_t n = s.NumCondizionate;
    std::vector<std::uint8_t> ridotte(s.Ridotte.dati(), s.Ridotte.dati() + s.Ridotte.byteUsati());
    // Subset bits are used only when both tables hold valid ascending columns. Otherwise each
    // group is checked by the plain scan over every reduced column, which is slower.
    const bool veloce = ColonneValide(s.Condizionate, n) && ColonneValide(s.Ridotte, s.Ridotte.capacita());
    std::optional<InsiemeSottoinsiemi> insieme;
    if (veloce) {
        insieme.emplace(k);
        for (std::size_t r = 0; r < ridotte.size(); r += 6) insieme->aggiungi(ridotte.data() + r);
    }
    const Gruppi gruppi(k);
    esito.barra.massimo = n;
    bool aggiunte = false;
    for (std::int32_t c = 1; c <= n; ++c) {
        // The callback runs every 100 columns, so a stop is noticed at most 99 columns late.
        if (c % 100 == 0) {
            esito.barra.valore = c;
            esito.barra.esaminate = c;
            esito.barra.accettate = static_cast<std::int32_t>(ridotte.size() / 6);
            esito.barra.soloBarra = false;
            if (avanzamento && avanzamento(esito.barra)) s.Interrompi = true;
            if (s.Interrompi) {
                esito.stato = StatoRiduzione::Interrotta;
                break;
            }
        }
        const std::uint8_t* col = s.Condizionate.colonna(c);
        bool tutti;
        if (insieme) {
            tutti = insieme->contieneTutti(col);
        } else {
            tutti = true;
            // Stops at the first group no reduced column holds. One missing group is enough to
            // append the column.
            for (int g = 0; g < gruppi.quanti && tutti; ++g) {
                std::uint8_t gruppo[6];
                for (int i = 0; i < k; ++i) gruppo[i] = col[gruppi.pos[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)]];
                tutti = ContenutoPiano(ridotte, gruppo, k);
            }
        }
        if (!tutti) {
            ridotte.insert(ridotte.end(), col, col + 6);
            // The appended column's groups go into the set at once, so later columns sharing them
            // are not appended as well.
            if (insieme) insieme->aggiungi(col);
            aggiunte = true;
        }
    }
    if (aggiunte) {
        TabellaColonne nuova(6);
        if (!nuova.dimensiona(static_cast<std::int32_t>(ridotte.size() / 6))) throw std::bad_alloc();
        std::memcpy(nuova.colonna(1), ridotte.data(), ridotte.size());
        s.Ridotte = std::move(nuova);
    }
    return esito;
}

// ---- "Accurata" ----

// A set of column indices 0..n-1 that finds its smallest member quickly: one bit per index and two
// levels of summary words above it.
class IndiciOrdinati {
public:
    // Three levels: l0_ holds one bit per index, l1_ one bit per nonempty l0_ word, and l2_ one
    // bit per nonempty l1_ word. Example: index 5000 is bit 8 of l0_[78], bit 14 of l1_[1] and bit
    // 1 of l2_[0].
    explicit IndiciOrdinati(std::size_t n)
        : l0_((n + 63) / 64), l1_((l0_.size() + 63) / 64), l2_((l1_.size() + 63) / 64) {}
    void metti(std::size_t i) {
        l0_[i >> 6] |= bit(i);
        l1_[i >> 12] |= bit(i >> 6);
        l2_[i >> 18] |= bit(i >> 12);
    }
    void togli(std::size_t i) {
        // An upper bit is cleared only once the word below it has become zero. This keeps every
        // set upper bit pointing at a word that still has a member.
        if ((l0_[i >> 6] &= ~bit(i)) != 0) return;
        if ((l1_[i >> 12] &= ~bit(i >> 6)) != 0) return;
        l2_[i >> 18] &= ~bit(i >> 12);
    }
    // The smallest member, -1 when empty.
    std::int64_t primo() const {
        // Only the l2_ words are scanned in order. Below the first nonzero one, each level's
        // lowest set bit leads straight to the smallest member.
        for (std::size_t a = 0; a < l2_.size(); ++a) {
            if (!l2_[a]) continue;
            const std::size_t b = a * 64 + static_cast<std::size_t>(std::countr_zero(l2_[a]));
            const std::size_t c = b * 64 + static_cast<std::size_t>(std::countr_zero(l1_[b]));
            return static_cast<std::int64_t>(c * 64 + static_cast<std::size_t>(std::countr_zero(l0_[c])));
        }
        return -1;
    }

private:
    static std::uint64_t bit(std::size_t i) { return std::uint64_t{1} << (i & 63); }
    std::vector<std::uint64_t> l0_, l1_, l2_;
};

class Copertura {
public:
    Copertura(Sistema& s, int k, const CallbackAvanzamento& cb, EsitoRiduzione& esito)
        : s_(s), k_(k), cb_(cb), esito_(esito), m_(s.NumCondizionate) {}

    // False when the run was stopped.
    bool esegui(std::int64_t stima, std::vector<std::int32_t>& tenute);

private:
    bool progresso(std::int64_t tenute, std::int64_t stima);

    Sistema& s_;
    const int k_;
    const CallbackAvanzamento& cb_;
    EsitoRiduzione& esito_;
    const std::int32_t m_;
};

bool Copertura::progresso(std::int64_t tenute, std::int64_t stima) {
    // The share of the estimate kept, scaled to 99 and capped at 100. Example: 40 kept of an
    // estimate of 200 gives 19.8, shown as 20. The bar never moves back.
    const double p = std::min(100.0, std::nearbyint(static_cast<double>(tenute) / static_cast<double>(stima) * 99.0));
    if (p > static_cast<double>(esito_.barra.valore)) esito_.barra.valore = static_cast<std::int64_t>(p);
    esito_.barra.accettate = static_cast<std::int32_t>(tenute);
    esito_.barra.soloBarra = false;
    if (cb_ && cb_(esito_.barra)) s_.Interrompi = true;
    return !s_.Interrompi;
}

bool Copertura::esegui(std::int64_t stima, std::vector<std::int32_t>& tenute) {
    // The numbers in use, renumbered 1..u so that the groups' ranks stay small.
    std::array<std::uint8_t, 91> nuovo{};
    // nuovo first flags each number that occurs, then holds its rank among them. Example: if only
    // 3, 7 and 12 occur, they become 1, 2 and 3.
    for (std::int32_t c = 1; c <= m_; ++c)
        for (int i = 0; i < 6; ++i) nuovo[s_.Condizionate.colonna(c)[i]] = 1;
    int u = 0;
    for (int v = 1; v <= 90; ++v)
        if (nuovo[static_cast<std::size_t>(v)]) nuovo[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(++u);
    // Group ranks run from 0 to C(u,k)-1. For k up to 5 and u up to 90 this fits the 32-bit ranks
    // stored below.
    const std::uint64_t numGruppi = binomiali.c[static_cast<std::size_t>(u)][static_cast<std::size_t>(k_)];
    const Gruppi gruppi(k_);
    const int perColonna = gruppi.quanti;
    const std::uint64_t incidenze = static_cast<std::uint64_t>(m_) * static_cast<std::uint64_t>(perColonna);

    // The groups of every column as ranks, column by column.
    std::vector<std::uint32_t> rango(incidenze);
    std::vector<std::uint32_t> inizio(numGruppi + 1, 0);
    for (std::int32_t c = 0; c < m_; ++c) {
        const std::uint8_t* col = s_.Condizionate.colonna(c + 1);
        for (int g = 0; g < perColonna; ++g) {
            std::uint64_t r = 0;
            for (int t = 0; t < k_; ++t)
                r += binomiali.c[static_cast<std::size_t>(nuovo[col[gruppi.pos[static_cast<std::size_t>(g)][static_cast<std::size_t>(t)]]] - 1)][static_cast<std::size_t>(t + 1)];
            rango[static_cast<std::size_t>(c) * static_cast<std::size_t>(perColonna) + static_cast<std::size_t>(g)] = static_cast<std::uint32_t>(r);
            // Counts each rank's columns one slot ahead, so that the prefix sum below turns
            // inizio[r] into where rank r's columns start.
            ++inizio[r + 1];
        }
        if ((c + 1) % 1000 == 0 && cb_) {
            esito_.barra.esaminate = c + 1;
            esito_.barra.soloBarra = false;
            if (cb_(esito_.barra)) s_.Interrompi = true;
            if (s_.Interrompi) return false;
        }
    }
    for (std::uint64_t g = 0; g < numGruppi; ++g) inizio[g + 1] += inizio[g];
    // The columns holding each group, in ascending order.
    std::vector<std::int32_t> colonne(incidenze);
    {
        // Counting sort into colonne. Columns are placed in ascending order within each rank
        // because c runs upward.
        std::vector<std::uint32_t> pos(inizio.begin(), inizio.end() - 1);
        for (std::int32_t c = 0; c < m_; ++c)
            for (int g = 0; g < perColonna; ++g)
                colonne[pos[rango[static_cast<std::size_t>(c) * static_cast<std::size_t>(perColonna) + static_cast<std::size_t>(g)]]++] = c;
    }

    // Every column starts with all its groups new; a column is filed under its score.
    std::vector<std::uint8_t> punteggio(static_cast<std::size_t>(m_), static_cast<std::uint8_t>(perColonna));
    std::vector<IndiciOrdinati> livelli;
    livelli.reserve(static_cast<std::size_t>(perColonna) + 1);
    for (int l = 0; l <= perColonna; ++l) livelli.emplace_back(static_cast<std::size_t>(m_));
    for (std::int32_t c = 0; c < m_; ++c) livelli[static_cast<std::size_t>(perColonna)].metti(static_cast<std::size_t>(c));
    std::vector<bool> usata(static_cast<std::size_t>(m_), false);
    std::vector<bool> presente(numGruppi, false);

    int alto = perColonna;
    for (;;) {
        while (alto > 0 && livelli[static_cast<std::size_t>(alto)].primo() < 0) --alto;
        // Every unused column has score 0, meaning every group of every column is held, and the
        // cover is complete.
        if (alto == 0) break;
        // Takes the column with the highest score, the lowest index winning ties.
        const auto scelta = static_cast<std::int32_t>(livelli[static_cast<std::size_t>(alto)].primo());
        livelli[static_cast<std::size_t>(alto)].togli(static_cast<std::size_t>(scelta));
        usata[static_cast<std::size_t>(scelta)] = true;
        // Columns are kept 1-based, as TabellaColonne numbers them.
        tenute.push_back(scelta + 1);
        for (int g = 0; g < perColonna; ++g) {
            const std::uint32_t r = rango[static_cast<std::size_t>(scelta) * static_cast<std::size_t>(perColonna) + static_cast<std::size_t>(g)];
            // A group already held lowered its columns' scores when it first became held. Skipping
            // it here keeps each score equal to the count of groups still new.
            if (presente[r]) continue;
            presente[r] = true;
            // Each unused column holding the newly held group drops one level. Distinct numbers
            // give distinct groups, so no column is lowered twice for one rank.
            for (std::uint32_t i = inizio[r]; i < inizio[r + 1]; ++i) {
                const std::int32_t c = colonne[i];
                if (usata[static_cast<std::size_t>(c)]) continue;
                std::uint8_t& p = punteggio[static_cast<std::size_t>(c)];
                livelli[p].togli(static_cast<std::size_t>(c));
                --p;
                livelli[p].metti(static_cast<std::size_t>(c));
            }
        }
        if (!progresso(static_cast<std::int64_t>(tenute.size()), stima)) return false;
    }
    return true;
}

// The plain cover: every selection step rescans every column with the key set.
// Used when the index of the fast cover would not fit, or the columns are not six ascending numbers.
bool CoperturaConChiavi(Sistema& s, int k, std::int64_t stima, const CallbackAvanzamento& cb, EsitoRiduzione& esito,
                        std::vector<std::int32_t>& tenute) {
    // Numbers are sorted within each column into a separate table before any subsets are counted,
    // so the key set never sees an unsorted column.
    const std::int32_t m = s.NumCondizionate;
    InsiemeChiavi chiavi(InsiemeChiavi::CapacitaIniziale);
    TabellaColonne ordinate(6);
    if (!ordinate.dimensiona(m)) throw std::bad_alloc();
    for (std::int32_t c = 1; c <= m; ++c) {
        std::int16_t v[7] = {0};
        for (int r = 1; r <= 6; ++r) v[r] = static_cast<std::int16_t>(s.Condizionate(r, c));
        OrdinaColonna(v);
        for (int r = 1; r <= 6; ++r) ordinate.imposta(r, c, v[r]);
    }
    std::vector<bool> usata(static_cast<std::size_t>(m) + 1, false);
    auto fermo = [&]() {
        esito.barra.soloBarra = false;
        if (cb && cb(esito.barra)) s.Interrompi = true;
        return s.Interrompi;
    };
    // Each round scores every unused column afresh and keeps the best, the first on ties. This
    // costs a full scan per kept column.
    while (!s.Interrompi) {
        std::int32_t migliore = 0, punti = -1;
        for (std::int32_t i = 1; i <= m; ++i) {
            if (i % 1000 == 0) {
                esito.barra.esaminate = i;
                if (fermo()) return false;
            }
            if (usata[static_cast<std::size_t>(i)]) continue;
            const std::int32_t p = chiavi.ContaSottoinsiemiNuovi(ordinate, i, k);
            if (p > punti) { punti = p; migliore = i; }
        }
        // Stops when no unused column adds a new group, which means everything is held.
        if (migliore == 0 || punti <= 0) break;
        usata[static_cast<std::size_t>(migliore)] = true;
        tenute.push_back(migliore);
        chiavi.RegistraSottoinsiemi(ordinate, migliore, k);
        const double p = std::min(100.0, std::nearbyint(static_cast<double>(tenute.size()) / static_cast<double>(stima) * 99.0));
        if (p > static_cast<double>(esito.barra.valore)) esito.barra.valore = static_cast<std::int64_t>(p);
        esito.barra.accettate = static_cast<std::int32_t>(tenute.size());
        if (fermo()) return false;
    }
    return !s.Interrompi;
}

// Copies the kept columns, given by 1-based index, into a new reduced table in the order they were
// kept.
void ScriviRidotte(Sistema& s, const std::vector<std::int32_t>& tenute) {
    TabellaColonne nuova(6);
    if (!nuova.dimensiona(static_cast<std::int32_t>(tenute.size()))) throw std::bad_alloc();
    for (std::size_t i = 0; i < tenute.size(); ++i)
        std::memcpy(nuova.colonna(static_cast<std::int32_t>(i + 1)), s.Condizionate.colonna(tenute[i]), 6);
    s.Ridotte = std::move(nuova);
}

} // namespace

// Example: indice 2 gives 4 points, or 3 when not at 100%.
int PuntiOrtogonali(const OpzioniOrtogonale& o) { return o.indice + 2 - (o.nonAl100 ? 1 : 0); }

std::string DescrizioneOrtogonale(const OpzioniOrtogonale& o) {
    // Example: indice 1 at 100% reads "N-3 ortogonale (3 punti), al 100%". The points shown here
    // do not drop for "non al 100%".
    return "N-" + std::to_string(4 - o.indice) + " ortogonale (" + std::to_string(o.indice + 2) + " punti)" +
           (o.nonAl100 ? ", non al 100%" : ", al 100%");
}

std::int64_t StimaColonneAccurata(std::int32_t condizionate, int k) {
    // Estimated kept columns: condizionate × a[k] × f, with f falling as the count grows. Example:
    // 10000 columns and k=5 give f=1 and 850. The result is clamped to 1..condizionate and used
    // only for the progress bar.
    static const double a[7] = {0, 0.0026 / 5, 0.0052 / 4, 0.012 / 3, 0.045 / 2, 0.085 / 1, 0.5};
    if (condizionate < 1) return 1;
    k = std::clamp(k, 1, 6);
    const double f = std::clamp(std::sqrt(10000.0 / condizionate), 0.4, 1.6);
    const double e = std::nearbyint(condizionate * a[k] * f);
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(e), 1, condizionate);
}

EsitoRiduzione RiduciOrtogonaleVeloce(Sistema& s, std::int16_t puntiRidotti, const ParametriRiduzione& parametri,
                                      const CallbackAvanzamento& avanzamento) {
    // One point is run as a reduction at two, with no completion afterwards. Every other value is
    // completed at its own k.
    std::int16_t soglia = puntiRidotti == 1 ? 2 : puntiRidotti;
    EsitoRiduzione esito = RiduciSistema(s, soglia, 3, parametri, avanzamento);
    if (puntiRidotti == 1 || esito.stato == StatoRiduzione::Interrotta || s.Interrompi) {
        if (s.Interrompi) esito.stato = StatoRiduzione::Interrotta;
        return esito;
    }
    try {
        return Completamento(s, puntiRidotti, esito, avanzamento);
    } catch (const std::bad_alloc&) {
        // An emptied table means a failed run leaves no partial result behind.
        s.Ridotte.svuota(6);
        esito.stato = StatoRiduzione::Fallita;
        esito.errore = MemoriaEsaurita;
        esito.messaggio = std::string(PrefissoErrore) + MemoriaEsaurita;
        return esito;
    }
}

EsitoRiduzione RiduciOrtogonaleAccurata(Sistema& s, std::int16_t d, const CallbackAvanzamento& avanzamento) {
    EsitoRiduzione esito;
    esito.barra.massimo = 100;
    const std::int32_t m = s.NumCondizionate;
    if (m < 1) return esito;
    // The caller passes 6 minus the points, so k comes back to the points, clamped to 1..6.
    const int k = std::clamp(6 - d, 1, 6);
    const std::int64_t stima = StimaColonneAccurata(m, k);
    std::vector<std::int32_t> tenute;
    bool finita = false;
    try {
        Copertura veloce(s, k, avanzamento, esito);
        const std::uint64_t incidenze = static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(Combinazioni(6, k));
        // The indexed cover needs ranks that fit, an index under the size limit and ascending
        // columns 1..90. Six-number groups, or anything else, go to the rescanning cover.
        if (k <= 5 && incidenze <= LimiteIncidenze && ColonneValide(s.Condizionate, m))
            finita = veloce.esegui(stima, tenute);
        else
            finita = CoperturaConChiavi(s, k, stima, avanzamento, esito, tenute);
        // Written even after a stop. The caller then empties Ridotte when s.Interrompi is set.
        ScriviRidotte(s, tenute);
    } catch (const std::bad_alloc&) {
        s.Ridotte.svuota(6);
        esito.stato = StatoRiduzione::Fallita;
        esito.errore = MemoriaEsaurita;
        esito.messaggio = std::string(PrefissoErrore) + MemoriaEsaurita;
        return esito;
    }
    if (!finita) {
        esito.stato = StatoRiduzione::Interrotta;
        return esito;
    }
    // Reaching here means the cover finished, so the bar is filled to its maximum of 100.
    esito.barra.valore = esito.barra.massimo;
    return esito;
}

EsitoRiduzione EseguiRiduzioneOrtogonale(Sistema& s, ParametriRiduzione& parametri, const OpzioniOrtogonale& o,
                                         const CallbackAvanzamento& avanzamento) {
    // Clears the stop flag before the run, so a stop from an earlier run does not end this one at
    // once.
    s.SistemaSalvato = false;
    s.Interrompi = false;
    s.DescrizioneSistema = DescrizioneOrtogonale(o);
    parametri.LivelloCompressione = o.nonAl100 ? 10 : 5;
    parametri.RiduzioneAl100 = !o.nonAl100;
    s.PercentualiCalcolate = false;
    const int punti = PuntiOrtogonali(o);
    EsitoRiduzione esito = o.accurata
                               ? RiduciOrtogonaleAccurata(s, static_cast<std::int16_t>(6 - punti), avanzamento)
                               : RiduciOrtogonaleVeloce(s, static_cast<std::int16_t>(punti), parametri, avanzamento);
    // Checked after either mode returns, since a stop may have come through the callback in either
    // one.
    if (s.Interrompi) {
        // Only what this run made is given up: the development stays.
        esito.stato = StatoRiduzione::Interrotta;
        s.Ridotte.svuota(6);
        s.ImpostaPannello(3, PannelloRidotteVuoto);
        s.ImpostaPannello(4, TestoCostoSistema(s));
        return esito;
    }
    s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(s.NumCondizionate));
    esito.esito = ConclusioneRiduzione(s);
    return esito;
}

} // namespace quintora
