#include "engine/core/accorpa.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/formato.h"

namespace quintora {
namespace {

// The forecast as the merge reads it: NumeriPronostico(1..n), n = NumeroNumeri.
struct Pronostico {
    int n = 0;
    int massimo = 0;                   // NumeriPronostico(n): the largest forecast number
    std::array<std::uint8_t, 256> numero{};   // numero[i] = NumeriPronostico(i), i = 1..n
    std::array<std::uint8_t, 256> posizione{};  // first i with NumeriPronostico(i) = v, else 0
    bool crescente = true;             // strictly ascending, numbers 1..255

    explicit Pronostico(const Sistema& s) {
        n = std::clamp<int>(s.NumeroNumeri, 0, s.dimensionePronostico());
        n = std::min(n, 255);
        massimo = s.NumeriPronostico[static_cast<std::size_t>(n)];
        int precedente = 0;
        for (int i = 1; i <= n; ++i) {
            const int v = s.NumeriPronostico[static_cast<std::size_t>(i)];
            if (v <= precedente || v > 255) crescente = false;
            precedente = v;
            if (v > 0 && v < 256) {
                numero[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
                if (posizione[static_cast<std::size_t>(v)] == 0) posizione[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(i);
            }
        }
    }
    // Forecast index of v, 0 when v is not in it.
    int indice(int v) const { return v > 0 && v < 256 ? posizione[static_cast<std::size_t>(v)] : 0; }
};

// The progress point: every 51 counted columns, the callback and the stop request.
class Avanzamento {
public:
    Avanzamento(Sistema& s, const AvanzamentoAccorpa& f) : s_(s), f_(f) {}
    // Counts column c; true when the merge must stop here.
    bool conta(std::int32_t c) {
        if (++contatore_ < PassoAvanzamentoAccorpa) return false;
        contatore_ = 0;
        const bool richiesta = f_ ? f_(c) : false;
        return richiesta || s_.Interrompi;
    }

private:
    Sistema& s_;
    const AvanzamentoAccorpa& f_;
    int contatore_ = 0;
};

// The merged columns as they are appended, seven bytes each.
class Uscita {
public:
    void sei(const std::uint8_t* c) { sette(c, 0); }
    void sette(const std::uint8_t* c, std::uint8_t estensione) {
        if (usati_ + 7 > dati_.size()) dati_.resize(std::max<std::size_t>(dati_.size() * 2, 7 * 4096));
        std::uint8_t* d = dati_.data() + usati_;
        std::memcpy(d, c, 6);
        d[6] = estensione;
        usati_ += 7;
    }
    // Moves the columns into Settine; false when its memory can't be had.
    bool consegna(TabellaColonne& settine) {
        settine.svuota(7);
        const auto m = static_cast<std::int32_t>(usati_ / 7);
        if (m == 0) return true;
        if (!settine.dimensiona(m)) return false;
        std::memcpy(settine.colonna(1), dati_.data(), usati_);
        return true;
    }

private:
    std::vector<std::uint8_t> dati_;
    std::size_t usati_ = 0;
};

enum class Esito { Fatto, Fermato };

// ---- fast path: columns strictly ascending, inside and among them, all numbers in the forecast ----
// Each column is identified by its rank among the forecast's six-number columns, and a bitmap over
// the ranks holds the columns present and not yet used. With the columns in strict ascending order
// each six-number set occurs once, and the seven sub-columns of a candidate come in ascending
// order (dropping a later number gives a smaller column), so "the first unused match at or after
// the previous find" is exactly "present and unused".

// The six numbers as one integer that orders as the columns do.
std::uint64_t ordinale(const std::uint8_t* col) {
    std::uint64_t k = 0;
    for (int i = 0; i < 6; ++i) k = k << 8 | col[i];
    return k;
}

bool adattaPerRanghi(const TabellaColonne& cond, std::int32_t n, const Pronostico& p) {
    if (!p.crescente || cond.righe() != 6) return false;
    std::uint64_t precedente = 0;
    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint8_t* col = cond.colonna(c);
        for (int k = 0; k < 6; ++k) {
            if (p.indice(col[k]) == 0) return false;
            if (k > 0 && col[k] <= col[k - 1]) return false;
        }
        const std::uint64_t k = ordinale(col);
        if (k <= precedente) return false;
        precedente = k;
    }
    return true;
}

Esito perRanghi(Sistema& s, std::int32_t n, const Pronostico& p, Avanzamento& av, Uscita& out) {
    // The rank of a column x[1..6] of forecast numbers is the sum over its slots k of
    // C(n - position of x[k], 7 - k): a one-to-one map onto 0..C(n,6)-1 that falls as the columns
    // rise in lexicographic order, so neighbouring columns have neighbouring bits.
    // termine[k][v] is that term for number v in slot k; seguente[v] the forecast number after v.
    std::array<std::array<std::uint32_t, 256>, 7> termine{};
    std::array<std::uint8_t, 256> seguente{};
    for (int i = 1; i <= p.n; ++i) {
        const std::uint8_t v = p.numero[static_cast<std::size_t>(i)];
        for (int k = 1; k <= 6; ++k)
            termine[static_cast<std::size_t>(k)][v] = static_cast<std::uint32_t>(Combinazioni(p.n - i, 7 - k));
        if (i < p.n) seguente[v] = p.numero[static_cast<std::size_t>(i + 1)];
    }
    auto t = [&](int k, std::uint8_t v) { return termine[static_cast<std::size_t>(k)][v]; };

    const TabellaColonne& cond = s.Condizionate;
    const auto totale = static_cast<std::uint64_t>(Combinazioni(p.n, 6));
    std::vector<std::uint64_t> libere((totale + 63) / 64, 0);
    auto presente = [&](std::uint32_t r) { return (libere[r >> 6] >> (r & 63)) & 1u; };
    auto togli = [&](std::uint32_t r) { libere[r >> 6] &= ~(std::uint64_t{1} << (r & 63)); };
    auto rango = [&](const std::uint8_t* x) {
        return t(1, x[0]) + t(2, x[1]) + t(3, x[2]) + t(4, x[3]) + t(5, x[4]) + t(6, x[5]);
    };

    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint32_t r = rango(cond.colonna(c));
        libere[r >> 6] |= std::uint64_t{1} << (r & 63);
    }

    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint8_t* col = cond.colonna(c);
        const std::uint32_t r = rango(col);
        if (!presente(r)) continue;  // used
        if (col[5] == p.massimo) {
            out.sei(col);
            continue;
        }
        if (av.conta(c)) return Esito::Fermato;
        // the candidate x[1..7]; without its j-th number, x[k] sits in slot k for k < j and
        // x[k+1] in slot k for k >= j
        std::array<std::uint8_t, 8> x{};
        std::memcpy(&x[1], col, 6);
        x[7] = seguente[col[5]];
        std::array<std::uint32_t, 8> prima{}, dopo{};
        for (int j = 2; j <= 7; ++j) prima[j] = prima[j - 1] + t(j - 1, x[j - 1]);
        for (int j = 6; j >= 1; --j) dopo[j] = dopo[j + 1] + t(j, x[j + 1]);
        std::array<std::uint32_t, 7> ranghi{};
        bool tutte = true;
        for (int j = 6; j >= 1 && tutte; --j) {
            ranghi[static_cast<std::size_t>(j)] = prima[j] + dopo[j];
            tutte = presente(ranghi[static_cast<std::size_t>(j)]) != 0;
        }
        if (!tutte) {
            out.sei(col);
            continue;
        }
        togli(r);
        for (int j = 1; j <= 6; ++j) togli(ranghi[static_cast<std::size_t>(j)]);
        out.sette(col, x[7]);
    }
    return Esito::Fatto;
}

// ---- general path: any order, repeated columns, numbers outside the forecast ----
// A hash index from the six numbers to the chain of positions holding them, ascending. Every
// search starts at or after the head column, which only moves forward, so chain entries that are
// used or lie before the head are dropped from the chain's front for good.

std::uint64_t chiave(const std::uint8_t* col) {
    std::uint64_t k = 0;
    std::memcpy(&k, col, 6);
    return k;
}

// Open addressing; a slot holds a 32-bit fingerprint of the six numbers (high half) and the first
// position of their chain (low half), so that probing past other columns reads no column.
class Indice {
public:
    Indice(const TabellaColonne& cond, std::int32_t n, const std::vector<std::uint8_t>& usata)
        : cond_(cond), usata_(usata), seguente_(static_cast<std::size_t>(n) + 1, 0) {
        int bit = 4;
        while ((std::uint64_t{1} << bit) < static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(n) / 2 + 1) ++bit;
        bit_ = bit;
        maschera_ = (std::uint64_t{1} << bit) - 1;
        slot_.assign(std::size_t{1} << bit, 0);
        for (std::int32_t t = n; t >= 1; --t) {
            const std::uint8_t* col = cond.colonna(t);
            std::uint64_t& e = slot_[trova(col)];
            seguente_[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(e & 0xFFFFFFFFu);
            e = impronta(chiave(col)) << 32 | static_cast<std::uint32_t>(t);
        }
    }
    // First position >= da, not used, holding the six numbers of sub; 0 when there is none.
    // `testa` is the current head column: positions before it are of no further use.
    std::int32_t cerca(const std::uint8_t* sub, std::int32_t da, std::int32_t testa) {
        std::uint64_t& e = slot_[trova(sub)];
        if (e == 0) return 0;
        auto t = static_cast<std::int32_t>(e & 0xFFFFFFFFu);
        while ((usata_[static_cast<std::size_t>(t)] || t < testa) && seguente_[static_cast<std::size_t>(t)] != 0)
            t = seguente_[static_cast<std::size_t>(t)];
        e = (e & ~std::uint64_t{0xFFFFFFFFu}) | static_cast<std::uint32_t>(t);
        for (; t != 0; t = seguente_[static_cast<std::size_t>(t)])
            if (t >= da && !usata_[static_cast<std::size_t>(t)]) return t;
        return 0;
    }

private:
    static std::uint64_t impronta(std::uint64_t k) { return (k * 0xC2B2AE3D27D4EB4FULL) >> 32; }
    // The slot of the six numbers of col: theirs, or the empty one where they would go.
    std::size_t trova(const std::uint8_t* col) const {
        const std::uint64_t k = chiave(col);
        const std::uint64_t f = impronta(k);
        std::uint64_t h = (k * 0x9E3779B97F4A7C15ULL) >> (64 - bit_);
        while (true) {
            const std::uint64_t e = slot_[h];
            if (e == 0) return h;
            if ((e >> 32) == f && chiave(cond_.colonna(static_cast<std::int32_t>(e & 0xFFFFFFFFu))) == k) return h;
            h = (h + 1) & maschera_;
        }
    }
    const TabellaColonne& cond_;
    const std::vector<std::uint8_t>& usata_;
    std::vector<std::int32_t> seguente_;
    std::vector<std::uint64_t> slot_;
    int bit_ = 4;
    std::uint64_t maschera_ = 15;
};

Esito generale(Sistema& s, std::int32_t n, const Pronostico& p, Avanzamento& av, Uscita& out) {
    const TabellaColonne& cond = s.Condizionate;
    std::vector<std::uint8_t> usata(static_cast<std::size_t>(n) + 1, 0);
    Indice indice(cond, n, usata);

    for (std::int32_t c = 1; c <= n; ++c) {
        if (usata[static_cast<std::size_t>(c)]) continue;
        const std::uint8_t* col = cond.colonna(c);
        if (col[5] == p.massimo) {
            out.sei(col);
            continue;
        }
        if (av.conta(c)) return Esito::Fermato;
        const int k = p.indice(col[5]);
        if (k == 0 || k >= p.n) {  // its largest number has no follower in the forecast
            out.sei(col);
            continue;
        }
        std::array<std::uint8_t, 7> candidata{};
        std::memcpy(candidata.data(), col, 6);
        candidata[6] = p.numero[static_cast<std::size_t>(k + 1)];

        // Without the 7th number the candidate is c itself, the first unused match from c on.
        std::array<std::int32_t, 7> trovate{};
        trovate[6] = c;
        std::int32_t da = c;
        bool tutte = true;
        for (int senza = 5; senza >= 0 && tutte; --senza) {  // without the 6th, the 5th, ... the 1st
            std::array<std::uint8_t, 8> sub{};
            for (int i = 0, j = 0; i < 7; ++i)
                if (i != senza) sub[static_cast<std::size_t>(j++)] = candidata[static_cast<std::size_t>(i)];
            const std::int32_t t = indice.cerca(sub.data(), da, c);
            if (t == 0) tutte = false;
            else da = trovate[static_cast<std::size_t>(senza)] = t;
        }
        if (!tutte) {
            out.sei(col);
            continue;
        }
        for (std::int32_t t : trovate) usata[static_cast<std::size_t>(t)] = 1;
        out.sette(col, candidata[6]);
    }
    return Esito::Fatto;
}

std::string RapportoIntero(std::int64_t dividendo, std::int64_t divisore) {
    return "1:" + ConSegno(dividendo / divisore);
}

} // namespace

FineAccorpa AccorpaColonne(Sistema& s, const AvanzamentoAccorpa& avanzamento) {
    s.Settine.svuota(7);
    const std::int32_t n = std::clamp(s.NumCondizionate, 0, s.Condizionate.capacita());
    if (n == 0) return FineAccorpa::Completa;
    try {
        const Pronostico p(s);
        Avanzamento av(s, avanzamento);
        Uscita out;
        const Esito e = adattaPerRanghi(s.Condizionate, n, p) ? perRanghi(s, n, p, av, out)
                                                              : generale(s, n, p, av, out);
        if (e == Esito::Fermato) return FineAccorpa::Interrotta;
        if (!out.consegna(s.Settine)) {
            s.Settine.svuota(7);
            return FineAccorpa::MemoriaInsufficiente;
        }
        return FineAccorpa::Completa;
    } catch (const std::bad_alloc&) {
        s.Settine.svuota(7);
        return FineAccorpa::MemoriaInsufficiente;
    }
}

RifiutoAccorpa ControllaAccorpa(Sistema& s) {
    if (s.Ridotte.capacita() >= 1) return RifiutoAccorpa::SistemaRidotto;
    if (s.Accorpato()) return RifiutoAccorpa::GiaAccorpato;
    if (s.NumCondizionate == CalcolaIntegrali(s)) return RifiutoAccorpa::UnaSolaColonna;
    return RifiutoAccorpa::Nessuno;
}

Avviso AvvisoRifiuto(RifiutoAccorpa rifiuto) {
    switch (rifiuto) {
    case RifiutoAccorpa::SistemaRidotto:
        return {"Impossibile accorpare il sistema.\n"
                "L'accorpamento può essere efficace soltanto su colonne condizionate.",
                "Attenzione", IconaAvviso::Critica};
    case RifiutoAccorpa::GiaAccorpato:
        return {"Il sistema in memoria è già stato accorpato!", "Attenzione", IconaAvviso::Informazione};
    case RifiutoAccorpa::UnaSolaColonna:
        return {"L'accorpamento del sistema genera 1 colonna composta da tutti i numeri in pronostico.\n"
                "L'operazione pertanto sarà interrotta.",
                "Attenzione", IconaAvviso::Informazione};
    case RifiutoAccorpa::Nessuno:
        break;
    }
    return {};
}

std::string PannelloAccorpate(std::int32_t colonne) { return "Accorpate:  " + FormatoMigliaia(colonne); }

EsitoAccorpa Accorpa(Sistema& s, const AvanzamentoAccorpa& avanzamento) {
    EsitoAccorpa e;
    e.integrali = CalcolaIntegrali(s);
    e.condizionate = s.NumCondizionate;
    s.Interrompi = false;
    e.fine = AccorpaColonne(s, avanzamento);
    const std::int32_t m = s.Settine.capacita();
    const std::int32_t n = e.condizionate;
    e.accorpate = m;
    e.conservate = m >= 1 && m < n;
    if (e.conservate) s.ImpostaPannello(3, PannelloAccorpate(m));

    e.lblIntegrali = FormatoMigliaia(e.integrali);
    e.lblCondizionate = FormatoMigliaia(n);
    e.lblRidotte = FormatoMigliaia(m);
    if (n > 0) e.lblPerCondizionate = RapportoIntero(e.integrali, n);
    if (m > 0) e.lblPercRidotte = "1:" + FormatoDecimali(static_cast<double>(n) / m);

    if (!e.conservate) s.Settine.svuota(7);  // nothing merged: the system stays a conditioned one
    return e;
}

RifiutoDisaccorpa ControllaDisaccorpa(const Sistema& s) {
    return s.Settine.capacita() == 0 ? RifiutoDisaccorpa::NonAccorpato : RifiutoDisaccorpa::Nessuno;
}

Avviso AvvisoRifiuto(RifiutoDisaccorpa rifiuto) {
    if (rifiuto == RifiutoDisaccorpa::NonAccorpato)
        return {"Il sistema in memoria non è un sistema accorpato!", "DISACCORPA", IconaAvviso::Informazione};
    return {};
}

Avviso Disaccorpa(Sistema& s) {
    s.Settine.svuota(7);
    s.ImpostaPannello(3, PannelloRidotteVuoto);
    return {"Le colonne del sistema sono state disaccorpate.", "DISACCORPA", IconaAvviso::Informazione};
}

} // namespace quintora
