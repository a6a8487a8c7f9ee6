/*
 * Enumerates every six-position combination of the forecast numbers in lexicographic order and
 * keeps those that pass the active conditions, either in the Condizionate store or through a
 * caller callback. Motore builds per-position 128-bit masks and per-pattern tables once. A
 * recursion over five levels then updates a per-level Stato incrementally, and at each level it
 * either counts a whole subtree as rejected or descends. The sixth place is settled a whole row at
 * a time by intersecting masks. Without tolerance, a rejection from kinds 11 or 8 adds a whole
 * block of columns in one step and unwinds the recursion to that level. Progress points copy
 * counters and positions into the Sistema and can stop the run; EseguiSviluppo sizes and resets
 * the store around the walk, and SviluppaPronostico lists plain k-combinations with no conditions.
 */
#include "engine/development/sviluppo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/conditions/valutatore.h"
#include "engine/core/formato.h"

namespace quintora {

// The store writes a column as the low six bytes of a word.
static_assert(std::endian::native == std::endian::little);

namespace {

// A set of forecast positions (bits 1..90 of 128).
struct Maschera {
    // Bits 0..63 live in a and bits 64..127 in b; forecast position x is bit x.
    std::uint64_t a = 0, b = 0;

    // Each branch avoids shifting a 64-bit word by 64 or more; for example sotto(70) is all of a
    // plus the low 6 bits of b.
    static Maschera sotto(int k) {   // bits [0, k)
        if (k <= 0) return {};
        if (k < 64) return {(std::uint64_t{1} << k) - 1, 0};
        if (k == 64) return {~std::uint64_t{0}, 0};
        if (k < 128) return {~std::uint64_t{0}, (std::uint64_t{1} << (k - 64)) - 1};
        return {~std::uint64_t{0}, ~std::uint64_t{0}};
    }
    // Inclusive on both ends: intervallo(3, 5) is sotto(6) & ~sotto(3), bits 3, 4 and 5, and da >
    // fino gives the empty mask.
    static Maschera intervallo(int da, int fino) {   // bits da..fino
        if (da > fino) return {};
        return sotto(fino + 1) & ~sotto(da);
    }
    // i must lie in 0..127.
    static Maschera bit(int i) {
        return i < 64 ? Maschera{std::uint64_t{1} << i, 0} : Maschera{0, std::uint64_t{1} << (i - 64)};
    }
    Maschera operator&(Maschera o) const { return {a & o.a, b & o.b}; }
    Maschera operator|(Maschera o) const { return {a | o.a, b | o.b}; }
    Maschera operator~() const { return {~a, ~b}; }
    Maschera& operator&=(Maschera o) { a &= o.a; b &= o.b; return *this; }
    Maschera& operator|=(Maschera o) { a |= o.a; b |= o.b; return *this; }
    bool vuota() const { return (a | b) == 0; }
    bool ha(int i) const { return i < 64 ? ((a >> i) & 1u) != 0 : ((b >> (i - 64)) & 1u) != 0; }
    int conta() const { return std::popcount(a) + std::popcount(b); }
    // Lowest set bit, or -1 when the mask is empty.
    int primo() const { return a ? std::countr_zero(a) : (b ? 64 + std::countr_zero(b) : -1); }
    void togli(int i) { if (i < 64) a &= ~(std::uint64_t{1} << i); else b &= ~(std::uint64_t{1} << (i - 64)); }
    // Calls f(i) for every set bit, ascending; stops (returning false) when f returns false.
    template <typename F>
    bool perOgni(F&& f) const {
        // w &= w - 1 clears the lowest set bit, so each loop runs once per set bit.
        for (std::uint64_t w = a; w; w &= w - 1)
            if (!f(std::countr_zero(w))) return false;
        for (std::uint64_t w = b; w; w &= w - 1)
            if (!f(64 + std::countr_zero(w))) return false;
        return true;
    }
};

// The whole mask when the test holds, the empty one otherwise; it lets a table entry admit or drop
// a whole class of sixth positions.
Maschera scegli(bool si, Maschera m) { return si ? m : Maschera{}; }

// A small count per position, bit-sliced: value b0 + 2 b1 + 4 b2, `pieno` once it reaches 8.
struct Contatore {
    // b0..b2 are the three binary digits of each position's count; pieno is sticky, so a count
    // that passed 7 stays excluded even after its digits wrap to 0.
    Maschera b0, b1, b2, pieno;

    // A ripple-carry increment on all positions at once: r0 is where b0 was already 1 and carries
    // into b1, and so on, and a carry out of b2 means the count went from 7 to 8. Example: a count
    // of 3 (b0 and b1 set) becomes 4 with only b2 set.
    void piu(Maschera m) {   // one more where m is set
        const Maschera r0 = b0 & m;
        b0 = {b0.a ^ m.a, b0.b ^ m.b};
        const Maschera r1 = b1 & r0;
        b1 = {b1.a ^ r0.a, b1.b ^ r0.b};
        const Maschera r2 = b2 & r1;
        b2 = {b2.a ^ r1.a, b2.b ^ r1.b};
        pieno |= r2;
    }
    // Eight or more additions mark the positions full at once, since alPiu never accepts a count
    // above 7.
    void piu(Maschera m, int volte) {
        if (m.vuota() || volte <= 0) return;
        if (volte >= 8) {
            pieno |= m;
            return;
        }
        while (volte-- > 0) piu(m);
    }
    // Where the count is at most e (0..7).
    Maschera alPiu(int e) const {
        // Ors together the positions whose digits spell each value v from 0 to e; for e = 2 that
        // is the patterns 000, 001 and 010, then every full position is dropped.
        Maschera r;
        for (int v = 0; v <= e && v <= 7; ++v)
            r |= ((v & 1) ? b0 : ~b0) & ((v & 2) ? b1 : ~b1) & ((v & 4) ? b2 : ~b2);
        return r & ~pieno;
    }
};

// Returned by the levels of the walk: go on, skip the block at a level (1..5), or end the run.
constexpr int Avanti = 0;
// Levels return Avanti, Fine, or a block level 1..5, so these values never clash with a level.
constexpr int Fine = -1;

// The prepared run: per-position and per-pattern tables built once, per-level state kept as the
// positions move, and the walk itself.
class Motore {
public:
    // Every table is built in prepara before esegui can walk.
    Motore(Sistema& s, const ParametriCondizioni& p, const RichiamiSviluppo& r) : s_(s), p_(p), r_(r) { prepara(); }

    // Starts from the counters already held by the Sistema, so a run adds to them, and writes them
    // back whatever the outcome.
    EsitoSviluppo esegui() {
        esaminate_ = s_.NumEsaminate;
        accettate_ = s_.NumCondizionate;
        capacita_ = s_.Condizionate.capacita();
        // The direct store needs six bytes per column; with any other row count dati_ is null and
        // the capacity is zero, so the first column to be stored ends the run as MemoriaEsaurita.
        dati_ = s_.Condizionate.righe() == 6 ? s_.Condizionate.colonna(1) : nullptr;
        if (s_.Condizionate.righe() != 6) capacita_ = 0;
        esito_ = EsitoSviluppo::Completo;
        // Level 0 sits before position 1, so level 1 starts at I_[1] = 1.
        I_[0] = 0;
        // With fewer than six positions there is no column, and the run ends Completo with the
        // counters unchanged.
        if (n_ >= 6) {
            // The callback choice becomes a template argument once here, so the inner loops never
            // test it.
            if (r_.colonnaAccettata) livello<1, true>();
            else livello<1, false>();
        }
        s_.NumEsaminate = static_cast<std::int32_t>(esaminate_);
        s_.NumCondizionate = accettate_;
        return esito_;
    }

private:
    // The state of a prefix c1..cj, kept in st_[j] and derived from st_[j-1] by calcola; st_[0]
    // keeps its zeros.
    struct Stato {
        int somma = 0, ritardo = 0, frequenza = 0;
        unsigned parita = 0;   // bit j-1: cj odd
        unsigned cons = 0;     // bit g-1: c(g+1) = cg + 1
        int fissi = 0;         // fixed numbers among c1..cj
        // k11 holds the place (1..j) of the first kind-11 failure and k8 the index g of the first
        // failing gap between cg and c(g+1); 0 means none so far.
        int k11 = 0;           // first failing position of kind 11
        int k8 = 0;            // first failing gap of kind 8
        // blocco is k11 when kind 11 failed, else k8 + 1 when kind 8 failed; a failing gap between
        // c2 and c3 gives k8 = 2 and blocco 3, so the walk moves on to the next third position.
        int blocco = 0;        // level of the block skipped by the columns below (no tolerance)
    };

    Sistema& s_;
    const ParametriCondizioni& p_;
    const RichiamiSviluppo& r_;

    // ---- prepared once ----
    int n_ = 0;
    // num_[x] is the forecast number at position x (1..n_), with sentinel values at 0, n_ + 1 and
    // n_ + 2.
    int num_[93]{};
    // dopo_[0] is every position; dopo_[n_] and dopo_[n_ + 1] are empty.
    Maschera dopo_[93];            // positions above j, up to n
    Maschera pari_, dispari_;
    // Together they turn a number range lo..hi into the positions primaDa_[lo]..ultimaFino_[hi],
    // which matches only when numbers ascend with position; a value with no match gives an
    // inverted, empty range.
    int primaDa_[92]{};            // first position whose number is >= v (n + 1 when none)
    int ultimaFino_[92]{};         // last position whose number is <= v (0 when none)
    // sommaPref_[x] is the sum of num_[1..x], with sommaPref_[0] = 0.
    int sommaPref_[93]{};
    bool tolleranza_ = false;      // failures are counted (kind 14 on with some allowed)
    // The most failures a column may have and still be kept; 0 without tolerance.
    int ammessi_ = 0;
    // Per kind 1..15, whether it is checked; prepara clears a kind whose parameters leave nothing
    // to check.
    bool a_[16]{};
    bool potenzialeSalto_[7]{};    // some column below level j may skip a block

    int nFissi_ = 0;
    Maschera fissi_;
    bool attiva11_[7]{};
    // consentite_[q]: positions whose number PosizioniNumeri allows at place q.
    Maschera consentite_[7];
    int distMin_ = 0, distMax_ = 0;
    bool perSegni_ = false;
    int sommaMin_ = 0, sommaMax_ = 0;

    bool usaParita_ = false, usaCons_ = false;
    // Indexed by six parity bits (bit j-1: cj odd) and saturated at 255.
    std::array<std::uint8_t, 64> falliParita_{};   // failures of kinds 7, 9, 10, 12 per parity pattern
    std::array<std::uint8_t, 32> falliCons_{};     // failures of kinds 2, 3 per consecutive pattern
    // viveParita_[j] has bit pat set when some extension of those j parities has no failure.
    std::array<std::uint64_t, 7> viveParita_{};    // level j: bit pat set when some completion passes
    std::array<std::uint32_t, 7> viveCons_{};

    int nFiltri_ = 0;
    std::vector<Maschera> filtro_;
    // Indexed from 0 by filter.
    std::vector<std::uint8_t> puntiOk_;            // bit s: s points allowed
    // One row of nFiltri_ hit counts per level 0..5; row 0 stays zero.
    std::vector<std::uint8_t> contiFiltro_;        // [level][k]

    int nSezioni_ = 0;
    std::vector<Maschera> sezione_;
    // Per section and level, a byte per 11-bit index telling whether some completion of that index
    // passes.
    std::vector<std::uint8_t> viveSezione_;        // [k][level 1..6][2048]
    // Bit j-1 set when cj lies in section k.
    std::vector<std::uint8_t> dentroSezione_;      // [level][k]

    // parole_ is the number of 64-bit words needed for one bit per recent draw.
    int nRecenti_ = 0, parole_ = 0, soglia_ = 0;   // soglia_ = PuntiMassimiSestine + 1
    bool recentiSempreErrate_ = false;
    std::vector<std::uint64_t> estrattePerPos_;    // [pos][w]
    std::vector<Maschera> estrattaPos_;            // [draw]
    std::vector<std::uint64_t> almeno_;            // [level][t][w]: draws sharing at least t numbers

    // Bounds on the summed ritardo and frequenza of the six numbers, as produced by limite.
    std::int64_t ritMin_ = 0, ritMax_ = 0, frqMin_ = 0, frqMax_ = 0;
    int ritardo_[93]{}, frequenza_[93]{};

    // ---- run state ----
    int I_[7]{};
    // Levels 0..5; the sixth number never gets a Stato.
    Stato st_[6];
    std::int64_t esaminate_ = 0;
    std::int32_t accettate_ = 0;
    int visite_ = 0;               // visited since the last progress point
    std::int32_t capacita_ = 0;
    std::uint8_t* dati_ = nullptr;
    EsitoSviluppo esito_ = EsitoSviluppo::Completo;
    // The five numbers of the current prefix, refreshed by riga before any store from that row.
    std::uint8_t prefisso_[5]{};
    std::uint64_t prefissoParola_ = 0;   // the same five numbers, little-endian

    // Turns a bound on the rounded-down mean of six values into a bound on their sum (for
    // non-negative sums): low gives 6 * ceil(v), high 6 * floor(v) + 5. For v = 2.5 the low bound
    // is 18 and the high 17. NaN leaves that side open at 2^50, and the clamp keeps the cast in
    // range.
    static std::int64_t limite(double v, bool basso) {
        if (std::isnan(v)) return basso ? -(std::int64_t{1} << 50) : (std::int64_t{1} << 50);
        v = std::clamp(v, -1e15, 1e15);
        return static_cast<std::int64_t>(basso ? 6.0 * std::ceil(v) : 6.0 * std::floor(v) + 5.0);
    }

    void prepara() {
        // Capped by both the declared count and the forecast size, then to 0..90, so num_ and its
        // sentinels fit in 93 entries.
        n_ = std::min<int>(s_.NumeroNumeri, s_.dimensionePronostico());
        n_ = std::clamp(n_, 0, 90);
        for (int x = 1; x <= n_; ++x) num_[x] = s_.NumeriPronostico[static_cast<std::size_t>(x)];
        num_[0] = -10;
        num_[n_ + 1] = 1000;
        num_[n_ + 2] = 1000;
        const Maschera tutte = Maschera::intervallo(1, n_);
        for (int j = 0; j <= n_ + 1; ++j) dopo_[j] = tutte & ~Maschera::sotto(j + 1);
        for (int x = 1; x <= n_; ++x) (num_[x] % 2 == 0 ? pari_ : dispari_) |= Maschera::bit(x);
        // A value with no matching position keeps the defaults n_ + 1 and 0, which make an empty
        // interval.
        for (int v = 0; v <= 91; ++v) {
            int da = n_ + 1, fino = 0;
            for (int x = 1; x <= n_; ++x) {
                // da is taken only once, at the first position reaching v.
                if (num_[x] >= v && da > n_) da = x;
                if (num_[x] <= v) fino = x;
            }
            primaDa_[v] = da;
            ultimaFino_[v] = fino;
        }
        for (int x = 1; x <= n_; ++x) sommaPref_[x] = sommaPref_[x - 1] + num_[x];

        for (int k = 1; k <= 15; ++k) a_[k] = p_.attiva(k);
        // Tolerance needs kind 14 on and a positive allowance; otherwise any failure rejects.
        tolleranza_ = a_[CondRecupero] && p_.ErroriAmmessi > 0;
        ammessi_ = tolleranza_ ? p_.ErroriAmmessi : 0;

        // Kind 1. A fixed number outside the forecast is never present.
        if (a_[CondNumeriFissi]) {
            // A fixed number missing from the forecast counts in nFissi_ but sets no bit, so
            // mancanti never reaches 0 and no column passes kind 1.
            nFissi_ = p_.numeroFissi();
            for (int k = 1; k <= nFissi_; ++k) {
                const int f = p_.NumeriFissi[static_cast<std::size_t>(k)];
                for (int x = 1; x <= n_; ++x)
                    if (num_[x] == f) fissi_ |= Maschera::bit(x);
            }
            if (nFissi_ == 0) a_[CondNumeriFissi] = false;
        }
        // Kind 11.
        if (a_[CondPosizioni]) {
            bool qualcuna = false;
            for (int q = 1; q <= 6; ++q) {
                // Entry 91 of PosizioniNumeri switches place q on; the kind is dropped when no
                // place is on.
                attiva11_[q] = p_.PosizioniNumeri(q, 91) == 1;
                qualcuna = qualcuna || attiva11_[q];
                for (int x = 1; x <= n_; ++x)
                    if (p_.PosizioniNumeri(q, num_[x]) != 0) consentite_[q] |= Maschera::bit(x);
            }
            if (!qualcuna) a_[CondPosizioni] = false;
        }
        // Kind 8.
        distMin_ = p_.ParDistanza[1];
        distMax_ = p_.ParDistanza[2];
        // With perSegni_ the distance is measured in positions, otherwise in number values.
        perSegni_ = p_.ParDistanza[3] != 0;
        // Kind 6.
        sommaMin_ = p_.ParSomma[1];
        sommaMax_ = p_.ParSomma[2];

        // Without tolerance a rejection by kinds 11 or 8 skips a block: below level j a column may
        // skip when kind 8 can fail at a gap 2..4 or kind 11 at a position 2..5 below j.
        for (int j = 1; j <= 5; ++j) {
            // Gaps j..4 and places j+1..5 lie below level j and can set blocco; gap 5 and place 6
            // are masked in riga and never skip.
            bool salto = a_[CondDistanza] && j <= 4;
            for (int q = j + 1; q <= 5; ++q) salto = salto || (a_[CondPosizioni] && attiva11_[q]);
            potenzialeSalto_[j] = salto;
        }

        preparaSchemi();
        preparaFiltri();
        preparaSezioni();
        preparaRecenti();

        if (a_[CondRitardoFrequenza]) {
            for (int x = 1; x <= n_; ++x) {
                ritardo_[x] = p_.StatisticheNumeri(num_[x], 1);
                frequenza_[x] = p_.StatisticheNumeri(num_[x], 2);
            }
            ritMin_ = limite(p_.ParRitardoFrequenza(1, 1), true);
            ritMax_ = limite(p_.ParRitardoFrequenza(1, 2), false);
            frqMin_ = limite(p_.ParRitardoFrequenza(2, 1), true);
            frqMax_ = limite(p_.ParRitardoFrequenza(2, 2), false);
        }
    }

    // Tables of the kinds that depend only on the parities or only on the consecutive pairs.
    void preparaSchemi() {
        // Sequences count only when some are defined.
        usaParita_ = a_[CondPariDispari] || a_[CondGruppi] || a_[CondInterruzioniPD] ||
                     (a_[CondSequelePD] && p_.numeroSequele() > 0);
        usaCons_ = a_[CondConsecutivita] || a_[CondInterruzioni];
        for (unsigned pat = 0; pat < 64; ++pat) {
            Colonna6 c{};
            // A representative column with the same parities: c1 is 1 or 2, and each step adds 2
            // to keep the parity or 1 to flip it, so pat = 0b000011 gives 1, 3, 4, 6, 8, 10.
            c[1] = static_cast<std::int16_t>((pat & 1u) ? 1 : 2);
            for (int j = 2; j <= 6; ++j) {
                const bool uguale = ((pat >> (j - 1)) & 1u) == ((pat >> (j - 2)) & 1u);
                c[j] = static_cast<std::int16_t>(c[j - 1] + (uguale ? 2 : 1));
            }
            int f = 0;
            if (a_[CondPariDispari]) f += PariDispariErrato(p_, c);
            if (a_[CondGruppi]) f += GruppiErrati(p_, c);
            if (a_[CondInterruzioniPD]) f += InterruzioniPDErrate(p_, c);
            if (a_[CondSequelePD])
                for (int k = 1; k <= p_.numeroSequele(); ++k) f += SequelaErrata(p_, k, c);
            falliParita_[pat] = static_cast<std::uint8_t>(std::min(f, 255));
        }
        for (unsigned pat = 0; pat < 32; ++pat) {
            Colonna6 c{};
            c[1] = 1;
            // Each gap is 1 where the bit is set and 2 elsewhere, so pat = 0b00101 gives 1, 2, 4,
            // 5, 7, 9.
            for (int g = 1; g <= 5; ++g) c[g + 1] = static_cast<std::int16_t>(c[g] + (((pat >> (g - 1)) & 1u) ? 1 : 2));
            int f = 0;
            if (a_[CondConsecutivita]) f += ConsecutivitaErrata(p_, c);
            if (a_[CondInterruzioni]) f += InterruzioniErrate(p_, c);
            falliCons_[pat] = static_cast<std::uint8_t>(f);
        }
        // Liveness: level j has j parities and j - 1 gaps.
        viveParita_[6] = 0;
        for (unsigned pat = 0; pat < 64; ++pat)
            if (falliParita_[pat] == 0) viveParita_[6] |= std::uint64_t{1} << pat;
        // A level-j pattern is alive when either value of the next parity bit (bit j) leads to a
        // live pattern at level j + 1; level 0 then holds one bit, set when any full pattern
        // passes.
        for (int j = 5; j >= 0; --j) {
            viveParita_[static_cast<std::size_t>(j)] = 0;
            for (unsigned pat = 0; pat < (1u << j); ++pat) {
                const auto figli = viveParita_[static_cast<std::size_t>(j + 1)];
                if (((figli >> pat) & 1u) || ((figli >> (pat | (1u << j))) & 1u))
                    viveParita_[static_cast<std::size_t>(j)] |= std::uint64_t{1} << pat;
            }
        }
        viveCons_[6] = 0;
        for (unsigned pat = 0; pat < 32; ++pat)
            if (falliCons_[pat] == 0) viveCons_[6] |= 1u << pat;
        // Level j has gap bits 0..j-2 and extends with bit j-1; level 1 has only the empty
        // pattern.
        for (int j = 5; j >= 1; --j) {
            viveCons_[static_cast<std::size_t>(j)] = 0;
            for (unsigned pat = 0; pat < (1u << (j - 1)); ++pat) {
                const auto figli = viveCons_[static_cast<std::size_t>(j + 1)];
                if (((figli >> pat) & 1u) || ((figli >> (pat | (1u << (j - 1)))) & 1u))
                    viveCons_[static_cast<std::size_t>(j)] |= 1u << pat;
            }
        }
    }

    void preparaFiltri() {
        if (!a_[CondColonneFiltro]) return;
        nFiltri_ = p_.numeroColonneFiltro();
        if (nFiltri_ == 0) {
            a_[CondColonneFiltro] = false;
            return;
        }
        // The kind stays on only with at least one filter column: one position mask and one
        // allowed-points byte per filter.
        filtro_.assign(static_cast<std::size_t>(nFiltri_), Maschera{});
        puntiOk_.assign(static_cast<std::size_t>(nFiltri_), 0);
        for (int k = 1; k <= nFiltri_; ++k) {
            for (int x = 1; x <= n_; ++x)
                if (p_.ColonneFiltroNumeri(num_[x], k)) filtro_[static_cast<std::size_t>(k - 1)] |= Maschera::bit(x);
            // ColonneFiltroPunti counts from 1, so entry sp + 1 allows a total of sp hits.
            for (int sp = 0; sp <= 6; ++sp)
                if (p_.ColonneFiltroPunti(sp + 1, k)) puntiOk_[static_cast<std::size_t>(k - 1)] |= static_cast<std::uint8_t>(1u << sp);
        }
        contiFiltro_.assign(static_cast<std::size_t>(6 * nFiltri_), 0);
    }

    void preparaSezioni() {
        if (!a_[CondSezioni]) return;
        nSezioni_ = p_.numeroSezioni();
        if (nSezioni_ == 0) {
            a_[CondSezioni] = false;
            return;
        }
        sezione_.assign(static_cast<std::size_t>(nSezioni_), Maschera{});
        // Seven levels of 2048 bytes per section; level 0 is never filled or read.
        viveSezione_.assign(static_cast<std::size_t>(nSezioni_) * 7 * 2048, 0);
        for (int k = 1; k <= nSezioni_; ++k) {
            const int da = p_.Sezioni(1, k), a = p_.Sezioni(2, k);
            for (int x = 1; x <= n_; ++x)
                if (da <= num_[x] && num_[x] <= a) sezione_[static_cast<std::size_t>(k - 1)] |= Maschera::bit(x);
            std::uint8_t* v = &viveSezione_[static_cast<std::size_t>(k - 1) * 7 * 2048];
            // Index: bits 0..5 the numbers inside the range, bits 6..10 the consecutive gaps.
            for (unsigned idx = 0; idx < 2048; ++idx)
                v[6 * 2048 + idx] = !SezioneErrataSchema(p_, k, idx & 63u, idx >> 6);
            // Level j keeps inside-bits 0..j-1 and gap bits 6..4+j; an index is alive when any of
            // the four choices for inside-bit j and gap bit 5 + j is alive at level j + 1.
            for (int j = 5; j >= 1; --j)
                for (unsigned idx = 0; idx < 2048; ++idx) {
                    const unsigned bIn = 1u << j, bCons = 1u << (6 + j - 1);
                    const std::uint8_t* f = v + (j + 1) * 2048;
                    v[j * 2048 + idx] = f[idx] | f[idx | bIn] | f[idx | bCons] | f[idx | bIn | bCons];
                }
        }
        dentroSezione_.assign(static_cast<std::size_t>(6 * nSezioni_), 0);
    }

    void preparaRecenti() {
        if (!a_[CondSestineRecenti]) return;
        nRecenti_ = p_.numeroSestineRecenti();
        const int massimo = p_.PuntiMassimiSestine;
        // A maximum of 6 or more is never exceeded, so the kind is dropped; a negative one is
        // exceeded by every column and rejects without tables.
        if (nRecenti_ == 0 || massimo >= 6) {
            a_[CondSestineRecenti] = false;
            return;
        }
        if (massimo < 0) {
            recentiSempreErrate_ = true;
            return;
        }
        // A column fails once it shares soglia_ numbers with some draw.
        soglia_ = massimo + 1;
        // Example: 70 draws need 2 words, the second using its low 6 bits.
        parole_ = (nRecenti_ + 63) / 64;
        estrattePerPos_.assign(static_cast<std::size_t>((n_ + 1) * parole_), 0);
        estrattaPos_.assign(static_cast<std::size_t>(nRecenti_), Maschera{});
        // Two views of the same incidence: per position the draws containing its number, per draw
        // the positions holding its numbers.
        for (int k = 1; k <= nRecenti_; ++k)
            for (int x = 1; x <= n_; ++x)
                if (p_.SestineRecenti(num_[x], k)) {
                    estrattePerPos_[static_cast<std::size_t>(x * parole_ + (k - 1) / 64)] |= std::uint64_t{1} << ((k - 1) % 64);
                    estrattaPos_[static_cast<std::size_t>(k - 1)] |= Maschera::bit(x);
                }
        // Levels 0..5, thresholds 0..soglia_.
        almeno_.assign(static_cast<std::size_t>(6 * (soglia_ + 1) * parole_), 0);
        for (int w = 0; w < parole_; ++w) {
            // Level 0, t = 0 holds every existing draw; bits past the last draw stay clear so they
            // are never counted as shared.
            const int resto = nRecenti_ - 64 * w;
            almeno_[static_cast<std::size_t>(w)] = resto >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << resto) - 1;
        }
    }

    // The parole_ words for level livello and threshold t.
    std::uint64_t* almeno(int livello, int t) {
        return &almeno_[static_cast<std::size_t>((livello * (soglia_ + 1) + t) * parole_)];
    }
    bool qualcuna(const std::uint64_t* w) const {
        for (int i = 0; i < parole_; ++i)
            if (w[i]) return true;
        return false;
    }

    // ---- per level ----

    template <int J>
    void calcola() {
        // Builds st_[J] from st_[J-1] for the position just set in I_[J]; it must run each time
        // I_[J] moves, since deeper levels read it.
        const int x = I_[J];
        const int v = num_[x];
        const Stato& pr = st_[J - 1];
        Stato& q = st_[J];
        q.somma = pr.somma + v;
        q.parita = pr.parita | (static_cast<unsigned>(v & 1) << (J - 1));
        // Gap bit J-2 is set when this number is the previous one plus 1.
        if constexpr (J >= 2) q.cons = pr.cons | (v == num_[I_[J - 1]] + 1 ? 1u << (J - 2) : 0u);
        else q.cons = 0;
        q.fissi = pr.fissi + (fissi_.ha(x) ? 1 : 0);
        q.k11 = pr.k11;
        // Only the first failing place is kept, so a skip goes to the shallowest failure.
        if (q.k11 == 0 && a_[CondPosizioni] && attiva11_[J] && !consentite_[J].ha(x)) q.k11 = J;
        q.k8 = pr.k8;
        if constexpr (J >= 2) {
            if (q.k8 == 0 && a_[CondDistanza]) {
                // The gap must lie in distMin_..distMax_, counted in positions with perSegni_,
                // else in number values.
                const int d = perSegni_ ? x - I_[J - 1] : v - num_[I_[J - 1]];
                if (d < distMin_ || d > distMax_) q.k8 = J - 1;
            }
        }
        // Under tolerance no block is skipped; failures are counted per column instead.
        q.blocco = tolleranza_ ? 0 : (q.k11 ? q.k11 : (q.k8 ? q.k8 + 1 : 0));
        if (a_[CondRitardoFrequenza]) {
            q.ritardo = pr.ritardo + ritardo_[x];
            q.frequenza = pr.frequenza + frequenza_[x];
        }
        if (nFiltri_) {
            // Hit counts carry over from the previous level, plus one where this position is in
            // the filter.
            const std::uint8_t* da = &contiFiltro_[static_cast<std::size_t>((J - 1) * nFiltri_)];
            std::uint8_t* a = &contiFiltro_[static_cast<std::size_t>(J * nFiltri_)];
            for (int k = 0; k < nFiltri_; ++k)
                a[k] = static_cast<std::uint8_t>(da[k] + (filtro_[static_cast<std::size_t>(k)].ha(x) ? 1 : 0));
        }
        if (nSezioni_) {
            const std::uint8_t* da = &dentroSezione_[static_cast<std::size_t>((J - 1) * nSezioni_)];
            std::uint8_t* a = &dentroSezione_[static_cast<std::size_t>(J * nSezioni_)];
            for (int k = 0; k < nSezioni_; ++k)
                a[k] = static_cast<std::uint8_t>(da[k] | (sezione_[static_cast<std::size_t>(k)].ha(x) ? 1u << (J - 1) : 0u));
        }
        // almeno(J, t) holds the draws sharing at least t numbers with c1..cJ: those already there
        // plus those at t - 1 containing this number. With soglia_ 2, a draw holding c1 and c3
        // enters t = 1 at level 1 and t = 2 at level 3.
        if (soglia_ > 0) {
            const std::uint64_t* d = &estrattePerPos_[static_cast<std::size_t>(x * parole_)];
            for (int t = 0; t <= soglia_; ++t) {
                std::uint64_t* a = almeno(J, t);
                const std::uint64_t* prima = almeno(J - 1, t);
                if (t == 0) {
                    // Every draw shares at least zero numbers, so that row is copied unchanged.
                    std::memcpy(a, prima, static_cast<std::size_t>(parole_) * sizeof(std::uint64_t));
                    continue;
                }
                const std::uint64_t* sotto = almeno(J - 1, t - 1);
                for (int w = 0; w < parole_; ++w) a[w] = prima[w] | (sotto[w] & d[w]);
            }
        }
    }

    // True when no column below this prefix can be kept by the kinds other than 1, 11 and 8
    // (checked apart). Only a proof of rejection: false may still lead to nothing.
    template <int J>
    bool senzaUscita() {
        const Stato& q = st_[J];
        const int x = I_[J];
        const int resto = 6 - J;
        if (a_[CondSomma]) {
            // The smallest and largest reachable sums use the next resto positions after x and the
            // last resto positions, the extremes when numbers ascend with position; for J 4 and x
            // 10, minimo adds num_[11] + num_[12] and massimo adds num_[n_-1] + num_[n_].
            const int minimo = q.somma + sommaPref_[x + resto] - sommaPref_[x];
            const int massimo = q.somma + sommaPref_[n_] - sommaPref_[n_ - resto];
            if (minimo > sommaMax_ || massimo < sommaMin_) return true;
        }
        // The liveness tables fold every completion, so a dead bit rejects the whole subtree.
        if (usaParita_ && !((viveParita_[J] >> q.parita) & 1u)) return true;
        if (usaCons_ && !((viveCons_[J] >> q.cons) & 1u)) return true;
        if (nFiltri_) {
            const std::uint8_t* conti = &contiFiltro_[static_cast<std::size_t>(J * nFiltri_)];
            for (int k = 0; k < nFiltri_; ++k) {
                // Final hits can range from conti[k] to conti[k] + disponibili, and finestra marks
                // that range; conti 2 with disponibili 1 gives 0b1100, which rejects when only 0
                // or 1 hits are allowed.
                const int disponibili = std::min(resto, (filtro_[static_cast<std::size_t>(k)] & dopo_[x]).conta());
                const unsigned finestra = ((1u << (disponibili + 1)) - 1u) << conti[k];
                if ((puntiOk_[static_cast<std::size_t>(k)] & finestra) == 0) return true;
            }
        }
        if (nSezioni_) {
            const std::uint8_t* dentro = &dentroSezione_[static_cast<std::size_t>(J * nSezioni_)];
            for (int k = 0; k < nSezioni_; ++k) {
                // Inside-bits from dentroSezione_ and gap bits from cons, laid out like the table
                // index.
                const unsigned idx = dentro[k] | (q.cons << 6);
                if (!viveSezione_[static_cast<std::size_t>((k * 7 + J) * 2048) + idx]) return true;
            }
        }
        if (recentiSempreErrate_) return true;
        // Shared counts only grow, so a draw already at soglia_ rejects every completion.
        if (soglia_ > 0 && qualcuna(almeno(J, soglia_))) return true;
        // Kind 11 at place 6 needs an allowed position still ahead of x.
        if (a_[CondPosizioni] && attiva11_[6] && (consentite_[6] & dopo_[x]).vuota()) return true;
        return false;
    }

    // Can the whole subtree below this prefix be counted as visited and rejected?
    template <int J>
    bool potabile() {
        // With tolerance a failure may still be allowed, so nothing is pruned.
        if (tolleranza_) return false;
        const Stato& q = st_[J];
        if (a_[CondNumeriFissi]) {
            const int mancanti = nFissi_ - q.fissi;
            // The missing fixed numbers must fit both in the 6 - J places left and among the fixed
            // positions after I_[J]; when they can't, every column fails kind 1 and the subtree is
            // counted whole.
            if (mancanti > 6 - J || mancanti > (fissi_ & dopo_[I_[J]]).conta()) return true;   // no column passes kind 1: no skip either
        }
        // A pending block or a possible skip below needs the walk to reach the skipping column, so
        // the subtree is not counted whole.
        if (q.blocco != 0 || potenzialeSalto_[J]) return false;
        return senzaUscita<J>();
    }

    // ---- visiting and progress ----

    // The positions of the column of rank r (0-based, lexicographic) below the prefix of length j.
    void posizioniDaRango(int j, std::int64_t r, int* pos) const {
        // Keeps the prefix, then fills each place greedily: C(n_ - v, 6 - q) columns put place q
        // at v, and r drops past each whole group. With n_ 10, I_[5] 7 and r 2, place 6 passes 8
        // and 9 and stops at 10.
        for (int q = 1; q <= j; ++q) pos[q] = I_[q];
        int v = I_[j] + 1;
        for (int q = j + 1; q <= 6; ++q) {
            for (;;) {
                const std::int64_t conta = Combinazioni(n_ - v, 6 - q);
                if (r < conta) break;
                r -= conta;
                ++v;
            }
            pos[q] = v++;
        }
    }

    void sincronizza(const int* pos, const int* colonna = nullptr) {
        // colonna may differ from pos, as after a block skip, where the reported positions lie
        // past the column whose numbers are shown.
        if (colonna == nullptr) colonna = pos;
        s_.NumEsaminate = static_cast<std::int32_t>(esaminate_);
        s_.NumCondizionate = accettate_;
        s_.Indice1 = static_cast<std::int16_t>(pos[1]);
        s_.Indice2 = static_cast<std::int16_t>(pos[2]);
        s_.Indice3 = static_cast<std::int16_t>(pos[3]);
        s_.Indice4 = static_cast<std::int16_t>(pos[4]);
        s_.Indice5 = static_cast<std::int16_t>(pos[5]);
        s_.Indice6 = static_cast<std::int16_t>(pos[6]);
        for (int q = 1; q <= 6; ++q) s_.ColonnaCorrente[static_cast<std::size_t>(q)] = static_cast<std::int16_t>(num_[colonna[q]]);
    }

    // A progress point after the column with positions pos; false ends the run.
    bool puntoProgresso(const int* pos, const int* colonna = nullptr) {
        // visite_ restarts here, so progress points fall every PassoProgresso visited columns.
        visite_ = 0;
        sincronizza(pos, colonna);
        // With no progress callback the run goes on unless Interrompi is set.
        const bool avanti = r_.progresso ? r_.progresso(s_) : true;
        if (!avanti || s_.Interrompi) {
            esito_ = EsitoSviluppo::Interrotto;
            return false;
        }
        return true;
    }

    // `quante` columns visited and rejected, from rank r0 below the prefix of length j.
    bool visitaRespinte(int j, std::int64_t r0, std::int64_t quante) {
        while (quante > 0) {
            // Slices end exactly at progress points, so long runs of rejections still report on
            // schedule; the reported column is the last one counted, unranked from r0 - 1.
            const std::int64_t passo = std::min<std::int64_t>(quante, PassoProgresso - visite_);
            esaminate_ += passo;
            visite_ += static_cast<int>(passo);
            quante -= passo;
            r0 += passo;
            if (visite_ == PassoProgresso) {
                int pos[7];
                posizioniDaRango(j, r0 - 1, pos);
                if (!puntoProgresso(pos)) return false;
            }
        }
        return true;
    }

    // Keeps the column with prefix I_[1..5] and last position x.
    template <bool Personalizzato>
    bool accetta(int x) {
        if constexpr (Personalizzato) {
            int pos[7] = {0, I_[1], I_[2], I_[3], I_[4], I_[5], x};
            // The count is raised before the callback so the Sistema shows it including this
            // column; a false answer undoes it and stops the run as Fermato.
            ++accettate_;
            sincronizza(pos);
            if (!r_.colonnaAccettata(s_)) {
                --accettate_;
                s_.NumCondizionate = accettate_;
                esito_ = EsitoSviluppo::Fermato;
                return false;
            }
            return true;
        } else {
            // A full store stops the run and reports the column that did not fit.
            if (accettate_ >= capacita_) {
                esito_ = EsitoSviluppo::MemoriaEsaurita;
                int pos[7] = {0, I_[1], I_[2], I_[3], I_[4], I_[5], x};
                sincronizza(pos);
                return false;
            }
            // Column k takes bytes 6k..6k+5 from the first column: the five prefix bytes, then the
            // last number.
            std::uint8_t* d = dati_ + static_cast<std::size_t>(accettate_) * 6;
            std::memcpy(d, prefisso_, 5);
            d[5] = static_cast<std::uint8_t>(num_[x]);
            ++accettate_;
            return true;
        }
    }

    // The row of the last position below I_[1..5], with the columns in `m` accepted.
    template <bool Personalizzato>
    bool visitaRiga(Maschera m) {
        const int x5 = I_[5];
        const int quante = n_ - x5;
        // When the whole row stays before the next progress point, only kept positions are visited
        // and esaminate_ jumps over the rejected ones; otherwise each position is stepped for its
        // progress point.
        if (visite_ + quante < PassoProgresso) {
            const std::int64_t base = esaminate_;
            if constexpr (!Personalizzato) {
                // The store, with everything in locals: a byte store may alias the members.
                std::int32_t acc = accettate_;
                const std::int32_t cap = capacita_;
                std::uint8_t* const dati = dati_;
                const std::uint64_t pref = prefissoParola_;
                const int* const numeri = num_;
                const bool tutto = m.perOgni([&](int x) {
                    if (acc >= cap) {
                        accettate_ = acc;
                        // Counts the columns up to and including x, so the full-store report
                        // includes the one that did not fit.
                        esaminate_ = base + (x - x5);
                        return accetta<false>(x);   // reports the full store
                    }
                    // On a little-endian machine the first six bytes of w are the five prefix
                    // numbers and, at byte 5, the last number.
                    const std::uint64_t w = pref | static_cast<std::uint64_t>(numeri[x]) << 40;
                    std::memcpy(dati + static_cast<std::size_t>(acc) * 6, &w, 6);
                    ++acc;
                    return true;
                });
                if (!tutto) return false;
                accettate_ = acc;
                esaminate_ = base + quante;
                visite_ += quante;
                return true;
            }
            const bool tutto = m.perOgni([&](int x) {
                // Kept current before each callback so it sees the count up to this column.
                esaminate_ = base + (x - x5);
                return accetta<Personalizzato>(x);
            });
            if (!tutto) return false;
            esaminate_ = base + quante;
            visite_ += quante;
            return true;
        }
        // Every position counts as visited, and a progress point may fall inside the row.
        for (int x = x5 + 1; x <= n_; ++x) {
            ++esaminate_;
            if (m.ha(x) && !accetta<Personalizzato>(x)) return false;
            if (++visite_ == PassoProgresso) {
                int pos[7] = {0, I_[1], I_[2], I_[3], I_[4], I_[5], x};
                if (!puntoProgresso(pos)) return false;
            }
        }
        return true;
    }

    // Which sixth positions complete kind 1: any when nothing is missing, a fixed one when one
    // number is missing, none when two or more are.
    Maschera fissiOk(const Stato& q) const {
        const int mancanti = nFissi_ - q.fissi;
        if (mancanti == 0) return dopo_[0];
        if (mancanti == 1) return fissi_;
        return {};
    }

    int clampNumero(int v) const { return std::clamp(v, 0, 91); }

    // ---- the rows ----

    template <bool Personalizzato>
    int riga() {
        const Stato& q = st_[5];
        const int x5 = I_[5];
        const Maschera fila = dopo_[x5];
        // Byte j holds the number at place j + 1, the layout the store in visitaRiga expects.
        prefissoParola_ = 0;
        for (int j = 0; j < 5; ++j) {
            prefisso_[j] = static_cast<std::uint8_t>(num_[I_[j + 1]]);
            prefissoParola_ |= static_cast<std::uint64_t>(prefisso_[j]) << (8 * j);
        }

        if (q.blocco != 0) {
            // Every column here is rejected; the first one that passes kind 1 (and, when kind 8
            // rejects, the sixth position of kind 11) is rejected by the skipping test.
            Maschera innesco = fila;
            if (a_[CondNumeriFissi]) innesco &= fissiOk(q);
            if (q.k11 == 0 && a_[CondPosizioni] && attiva11_[6]) innesco &= consentite_[6];
            // The first candidate in position order triggers the skip; the columns before it are
            // counted as rejected.
            const int x = innesco.primo();
            // No column can trigger the skip, so the whole row is counted as rejected and the walk
            // goes on normally.
            if (x < 0) return visitaRespinte(5, 0, n_ - x5) ? Avanti : Fine;
            if (!visitaRespinte(5, 0, x - x5 - 1)) return Fine;
            int pos[7] = {0, I_[1], I_[2], I_[3], I_[4], I_[5], x};
            Colonna6 posizioni{};
            for (int j = 1; j <= 6; ++j) posizioni[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(pos[j]);
            // The triggering column and every later column of its block are counted in one step.
            esaminate_ += 1 + ColonneSuccessiveNelBlocco(n_, q.blocco, posizioni);
            if (++visite_ == PassoProgresso) {
                // The skipping column leaves the positions moved past its block.
                int dopoSalto[7];
                // Place p moves up by one and the places after it pack right behind it, while the
                // numbers shown stay those of the triggering column.
                std::copy(pos, pos + 7, dopoSalto);
                const int p = q.blocco;
                dopoSalto[p] += 1;
                for (int r = p + 1; r <= 5; ++r) dopoSalto[r] = dopoSalto[r - 1] + 1;
                dopoSalto[6] = dopoSalto[5];
                if (!puntoProgresso(dopoSalto, pos)) return Fine;
            }
            // Returning the block level unwinds livello up to that level, which then takes its
            // next position.
            return q.blocco;
        }

        Maschera m = fila;
        const int v5 = num_[x5];
        // Consecutive-pair tests treat only position x5 + 1 as consecutive, when its number is v5
        // + 1; consM holds that position or nothing.
        const int consPos = num_[x5 + 1] == v5 + 1 ? x5 + 1 : -1;
        const Maschera consM = consPos > 0 ? Maschera::bit(consPos) : Maschera{};

        // With tolerance the failures of each column are counted instead of intersected.
        if (tolleranza_) return visitaRiga<Personalizzato>(contaFallimenti(q, fila, consPos, consM)) ? Avanti : Fine;

        // Each active kind narrows m to the positions that pass it; the costlier tests run only
        // while m is not empty.
        if (a_[CondNumeriFissi]) m &= fissiOk(q);
        if (a_[CondPosizioni] && attiva11_[6]) m &= consentite_[6];
        if (a_[CondDistanza]) m &= distanza5(x5, v5);
        if (a_[CondSomma]) m &= sommaRiga(q.somma);
        if (usaParita_) {
            // The entry with bit 5 clear covers an even sixth number, the one with bit 5 set an
            // odd one.
            m &= scegli(falliParita_[q.parita] == 0, pari_) | scegli(falliParita_[q.parita | 32u] == 0, dispari_);
        }
        if (usaCons_) {
            // Bit 4 of the consecutive pattern is set only at consPos.
            m &= scegli(falliCons_[q.cons | 16u] == 0, consM) | scegli(falliCons_[q.cons] == 0, ~consM);
        }
        if (nFiltri_ && !m.vuota()) m &= filtriRiga();
        if (nSezioni_ && !m.vuota()) {
            for (int k = 0; k < nSezioni_ && !m.vuota(); ++k) m &= sezioneRiga(k, q, consM);
        }
        if ((soglia_ > 0 || recentiSempreErrate_) && !m.vuota()) m &= recentiRiga();
        if (a_[CondRitardoFrequenza] && !m.vuota()) m = ritardoFrequenzaRiga(q, m);
        return visitaRiga<Personalizzato>(m) ? Avanti : Fine;
    }

    Maschera distanza5(int x5, int v5) const {
        // With perSegni_ these are the positions x with x - x5 in distMin_..distMax_; otherwise
        // numbers v5 + distMin_..v5 + distMax_ map to positions, so v5 20 with 1..5 takes the
        // positions of 21 to 25.
        if (perSegni_) return Maschera::intervallo(std::max(x5 + distMin_, 0), std::min(x5 + distMax_, 127));
        const int lo = v5 + distMin_, hi = v5 + distMax_;
        // A range wholly outside 0..91 gives nothing; otherwise the ends are clamped before the
        // lookup.
        if (lo > 91 || hi < 0) return {};
        return Maschera::intervallo(primaDa_[clampNumero(lo)], ultimaFino_[clampNumero(hi)]);
    }

    Maschera sommaRiga(int somma5) const {
        // The last number must bring the sum into range: sums 100..150 with somma5 90 allow 10 to
        // 60.
        const int lo = sommaMin_ - somma5, hi = sommaMax_ - somma5;
        if (lo > 91 || hi < 0) return {};
        return Maschera::intervallo(primaDa_[clampNumero(lo)], ultimaFino_[clampNumero(hi)]);
    }

    Maschera filtriRiga() const {
        Maschera m = ~Maschera{};
        const std::uint8_t* conti = &contiFiltro_[static_cast<std::size_t>(5 * nFiltri_)];
        for (int k = 0; k < nFiltri_; ++k) {
            // After the shift, bit 0 tells whether ending on conti[k] hits is allowed (last number
            // outside the filter) and bit 1 whether conti[k] + 1 is (last number inside).
            const unsigned ok = puntiOk_[static_cast<std::size_t>(k)] >> conti[k];
            const Maschera f = filtro_[static_cast<std::size_t>(k)];
            m &= scegli(ok & 1u, ~f) | scegli(ok & 2u, f);
        }
        return m;
    }

    Maschera sezioneRiga(int k, const Stato& q, Maschera consM) const {
        const unsigned dentro = dentroSezione_[static_cast<std::size_t>(5 * nSezioni_ + k)];
        const unsigned base = dentro | (q.cons << 6);
        // The level-6 table is read with the last inside-bit (bit 5) and the last gap bit (bit 10)
        // set or clear, one choice per quarter of the row.
        const std::uint8_t* ok = &viveSezione_[static_cast<std::size_t>((k * 7 + 6) * 2048)];
        const unsigned bIn = 1u << 5, bCons = 1u << 10;
        const Maschera r = sezione_[static_cast<std::size_t>(k)];
        return scegli(ok[base | bIn | bCons], r & consM) | scegli(ok[base | bIn], r & ~consM) |
               scegli(ok[base | bCons], ~r & consM) | scegli(ok[base], ~r & ~consM);
    }

    Maschera recentiRiga() {
        if (recentiSempreErrate_) return {};
        // Some draw already shares soglia_ numbers with the prefix, so every sixth number fails.
        if (qualcuna(almeno(5, soglia_))) return {};
        // Draws sharing exactly the most allowed numbers: none of their numbers may come last.
        const std::uint64_t* alLimite = almeno(5, soglia_ - 1);
        Maschera vietati;
        for (int w = 0; w < parole_; ++w)
            for (std::uint64_t b = alLimite[w]; b; b &= b - 1)
                vietati |= estrattaPos_[static_cast<std::size_t>(64 * w + std::countr_zero(b))];
        return ~vietati;
    }

    Maschera ritardoFrequenzaRiga(const Stato& q, Maschera m) const {
        Maschera esito = m;
        m.perOgni([&](int x) {
            // Keeps x only when both sums with the prefix lie within the limite bounds.
            const std::int64_t d = q.ritardo + ritardo_[x], f = q.frequenza + frequenza_[x];
            if (d < ritMin_ || d > ritMax_ || f < frqMin_ || f > frqMax_) esito.togli(x);
            return true;
        });
        return esito;
    }

    // With failures tolerated: the columns of the row whose failures stay within the allowance.
    // The failures of all the columns of the row are counted at once, one bit-sliced counter per
    // position.
    Maschera contaFallimenti(const Stato& q, Maschera fila, int consPos, Maschera consM) {
        // The counter holds 0..7 exactly, so larger allowances go column by column.
        if (ammessi_ > 6) return contaFallimentiUnoAUno(q, fila, consPos, consM);
        const int x5 = I_[5];
        Contatore c;
        int base = 0;
        // Kinds 11 and 8 already failed in the prefix add one failure to every column of the row.
        if (a_[CondPosizioni] && q.k11 != 0) base += 1;
        if (a_[CondDistanza] && q.k8 != 0) base += 1;
        if (a_[CondNumeriFissi]) {
            const int mancanti = nFissi_ - q.fissi;   // a fixed number after c5 is missing so far
            // A fixed last number leaves mancanti - 1 missing, each one a failure; piu ignores a
            // count of zero or less.
            c.piu(fila & fissi_, base + mancanti - 1);
            c.piu(fila & ~fissi_, base + mancanti);
        } else {
            c.piu(fila, base);
        }
        if (a_[CondPosizioni] && q.k11 == 0 && attiva11_[6]) c.piu(fila & ~consentite_[6]);
        if (a_[CondDistanza] && q.k8 == 0) c.piu(fila & ~distanza5(x5, num_[x5]));
        if (usaCons_) {
            // Pattern failures are added per group: the consecutive position takes the bit-4
            // entry, the others the plain one.
            c.piu(fila & consM, falliCons_[q.cons | 16u]);
            c.piu(fila & ~consM, falliCons_[q.cons]);
        }
        if (usaParita_) {
            c.piu(fila & pari_, falliParita_[q.parita]);
            c.piu(fila & dispari_, falliParita_[q.parita | 32u]);
        }
        if (nFiltri_) c.piu(fila & ~filtriRiga());
        if (soglia_ > 0 || recentiSempreErrate_) c.piu(fila & ~recentiRiga());
        for (int k = 0; k < nSezioni_; ++k) c.piu(fila & ~sezioneRiga(k, q, consM));
        if (a_[CondSomma]) c.piu(fila & ~sommaRiga(q.somma));
        if (a_[CondRitardoFrequenza]) c.piu(fila & ~ritardoFrequenzaRiga(q, fila));
        // The positions whose total failures stay within ammessi_.
        return fila & c.alPiu(ammessi_);
    }

    // The same, column by column, for allowances beyond the counter's reach.
    Maschera contaFallimentiUnoAUno(const Stato& q, Maschera fila, int consPos, Maschera consM) {
        const int x5 = I_[5];
        const int v5 = num_[x5];
        int base = 0;
        if (a_[CondPosizioni] && q.k11 != 0) base += 1;
        if (a_[CondDistanza] && q.k8 != 0) base += 1;
        const bool sestaPos = a_[CondPosizioni] && q.k11 == 0 && attiva11_[6];
        const bool gap5 = a_[CondDistanza] && q.k8 == 0;
        const Maschera dist = gap5 ? distanza5(x5, v5) : Maschera{};
        const Maschera somma = a_[CondSomma] ? sommaRiga(q.somma) : Maschera{};
        const Maschera filtri = nFiltri_ ? filtriRiga() : Maschera{};
        const bool recenti = soglia_ > 0 || recentiSempreErrate_;
        const Maschera rec = recenti ? recentiRiga() : Maschera{};
        // Section masks are cached for the first 64 sections; any further ones are rebuilt per
        // column.
        std::array<Maschera, 64> sez{};
        const int nSez = std::min(nSezioni_, 64);
        for (int k = 0; k < nSez; ++k) sez[static_cast<std::size_t>(k)] = sezioneRiga(k, q, consM);
        Maschera esito;
        fila.perOgni([&](int x) {
            int f = base;
            // The missing fixed numbers, less one when x itself is fixed.
            if (a_[CondNumeriFissi]) f += nFissi_ - q.fissi - (fissi_.ha(x) ? 1 : 0);
            if (sestaPos && !consentite_[6].ha(x)) ++f;
            if (gap5 && !dist.ha(x)) ++f;
            if (usaCons_) f += falliCons_[q.cons | (x == consPos ? 16u : 0u)];
            // Bit 5 of the parity pattern comes from the last number's low bit.
            if (usaParita_) f += falliParita_[q.parita | (static_cast<unsigned>(num_[x] & 1) << 5)];
            if (nFiltri_ && !filtri.ha(x)) ++f;
            if (recenti && !rec.ha(x)) ++f;
            for (int k = 0; k < nSez; ++k) f += sez[static_cast<std::size_t>(k)].ha(x) ? 0 : 1;
            for (int k = nSez; k < nSezioni_; ++k) f += sezioneRiga(k, q, consM).ha(x) ? 0 : 1;
            if (a_[CondSomma] && !somma.ha(x)) ++f;
            if (a_[CondRitardoFrequenza]) {
                const std::int64_t d = q.ritardo + ritardo_[x], fr = q.frequenza + frequenza_[x];
                if (d < ritMin_ || d > ritMax_ || fr < frqMin_ || fr > frqMax_) ++f;
            }
            if (f <= ammessi_) esito |= Maschera::bit(x);
            return true;
        });
        return esito;
    }

    // ---- the nested loops ----

    template <int J, bool Personalizzato>
    int livello() {
        // Place J goes up to n_ - 6 + J so the later places still fit; with n_ 10 and J 1 that is
        // 5.
        const int limite = n_ - 6 + J;
        for (I_[J] = I_[J - 1] + 1; I_[J] <= limite; ++I_[J]) {
            calcola<J>();
            if (potabile<J>()) {
                // The subtree holds C(n_ - I_[J], 6 - J) columns, all counted as visited and
                // rejected at once.
                if (!visitaRespinte(J, 0, Combinazioni(n_ - I_[J], 6 - J))) return Fine;
                continue;
            }
            int r;
            if constexpr (J < 5) r = livello<J + 1, Personalizzato>();
            else r = riga<Personalizzato>();
            if (r == Fine) return Fine;
            // A block level above J is handed up; r equal to J falls through to the next position
            // here.
            if (r != Avanti && r < J) return r;
            // r == J: the block of this level was skipped; the next column has the next position here.
        }
        return Avanti;
    }
};

} // namespace

EsitoSviluppo SviluppaConCondizioni(Sistema& s, const ParametriCondizioni& p, const RichiamiSviluppo& richiami) {
    // Tables are built for these parameters and the walk runs once.
    Motore m(s, p, richiami);
    return m.esegui();
}

RisultatoSviluppo EseguiSviluppo(Sistema& s, const ParametriCondizioni& p, const std::function<bool(Sistema&)>& progresso) {
    RisultatoSviluppo r;
    r.integrali = CalcolaIntegrali(s);
    // A zero count returns an empty result and leaves the Sistema untouched.
    if (r.integrali == 0) return r;

    // The store: all the columns when they fit under the limit, else the limit.
    s.Condizionate.svuota(6);
    // If sizing to the exact count fails, MaxCondizionate is used instead.
    if (r.integrali > MaxCondizionate) {
        s.Condizionate.dimensiona(MaxCondizionate);
    } else if (!s.Condizionate.dimensiona(static_cast<std::int32_t>(r.integrali))) {
        s.Condizionate.dimensiona(MaxCondizionate);
    }
    s.Ridotte.svuota(6);
    s.Settine.svuota(7);
    s.ColonnaCorrente.fill(0);
    s.SistemaSalvato = false;
    // Counters start at zero because the engine adds to whatever the Sistema holds.
    s.NumCondizionate = 0;
    s.NumEsaminate = 0;
    s.Interrompi = false;
    s.DescrizioneSistema = "Nessuna";
    s.PercentualiCalcolate = false;

    RichiamiSviluppo richiami;
    richiami.progresso = progresso;
    const EsitoSviluppo esito = SviluppaConCondizioni(s, p, richiami);
    r.memoriaEsaurita = esito == EsitoSviluppo::MemoriaEsaurita;
    r.interrotto = esito == EsitoSviluppo::Interrotto;

    // The store shrinks to the columns actually kept.
    s.Condizionate.dimensiona(s.NumCondizionate);
    r.condizionate = s.NumCondizionate;
    s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(s.NumCondizionate));
    s.ImpostaPannello(3, PannelloRidotteVuoto);
    s.ImpostaPannello(4, TestoCostoSistema(s));
    return r;
}

bool SviluppaPronostico(Sistema& s, int k, const std::function<bool(Sistema&)>& progresso) {
    // Lists every k-combination of the first n positions in lexicographic order, with no
    // condition; returns false only when the store fills or has fewer than k rows, and true on
    // completion, interruption or an invalid k.
    s.NumCondizionate = 0;
    s.NumEsaminate = 0;
    const int n = std::min<int>(s.NumeroNumeri, s.dimensionePronostico());
    if (k < 1 || k > 6 || n < k) return true;
    std::array<int, 7> pos{};
    std::int16_t* indice[7] = {nullptr, &s.Indice1, &s.Indice2, &s.Indice3, &s.Indice4, &s.Indice5, &s.Indice6};
    const std::int32_t capacita = s.Condizionate.capacita();
    const int righe = s.Condizionate.righe();
    // Lexicographic walk of the k positions.
    for (int j = 1; j <= k; ++j) pos[static_cast<std::size_t>(j)] = j;
    for (;;) {
        bool inizioPassata = true;   // first combination of a pass of the first level
        // True for the first combination with a given first position, such as (3, 4, 5) for k 3;
        // progress is reported only there.
        for (int j = 2; j <= k; ++j) inizioPassata = inizioPassata && pos[static_cast<std::size_t>(j)] == pos[1] + j - 1;
        if (inizioPassata) {
            for (int j = 1; j <= k; ++j) *indice[j] = static_cast<std::int16_t>(pos[static_cast<std::size_t>(j)]);
            const bool avanti = progresso ? progresso(s) : true;
            if (!avanti || s.Interrompi) return true;
        }
        if (s.NumCondizionate >= capacita || righe < k) return false;
        // Columns are numbered from 1: the count is raised first and then used as the column
        // index.
        ++s.NumCondizionate;
        std::uint8_t* d = s.Condizionate.colonna(s.NumCondizionate);
        for (int j = 1; j <= k; ++j) d[j - 1] = static_cast<std::uint8_t>(s.NumeriPronostico[static_cast<std::size_t>(pos[static_cast<std::size_t>(j)])]);
        // Next combination.
        int j = k;
        while (j >= 1 && pos[static_cast<std::size_t>(j)] == n - k + j) --j;
        // j reaches 0 only when every place sits at its ceiling n - k + j, the last combination.
        if (j == 0) break;
        // Raises the rightmost place below its ceiling and packs the later places behind it; with
        // n 5 and k 3, (1, 2, 5) becomes (1, 3, 4).
        ++pos[static_cast<std::size_t>(j)];
        for (int q = j + 1; q <= k; ++q) pos[static_cast<std::size_t>(q)] = pos[static_cast<std::size_t>(q - 1)] + 1;
    }
    // The final indices are those of the last combination.
    for (int j = 1; j <= k; ++j) *indice[j] = static_cast<std::int16_t>(pos[static_cast<std::size_t>(j)]);
    return true;
}

} // namespace quintora
