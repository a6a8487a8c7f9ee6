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
    void sei(const std::uint8_t* c) {
        dati_.insert(dati_.end(), c, c + 6);
        dati_.push_back(0);
    }
    void sette(const std::uint8_t* c, std::uint8_t estensione) {
        dati_.insert(dati_.end(), c, c + 6);
        dati_.push_back(estensione);
    }
    // Moves the columns into Settine; false when its memory can't be had.
    bool consegna(TabellaColonne& settine) {
        settine.svuota(7);
        const auto m = static_cast<std::int32_t>(dati_.size() / 7);
        if (m == 0) return true;
        if (!settine.dimensiona(m)) return false;
        std::memcpy(settine.colonna(1), dati_.data(), dati_.size());
        return true;
    }

private:
    std::vector<std::uint8_t> dati_;
};

enum class Esito { Fatto, Fermato };

// ---- fast path: columns strictly ascending, inside and among them, all numbers in the forecast ----
// Each column is identified by its rank among the forecast's six-number columns, and a bitmap over
// the ranks holds the columns present and not yet used. With the columns in strict ascending order
// each six-number set occurs once, and the seven sub-columns of a candidate come in ascending
// order (dropping a later number gives a smaller column), so "the first unused match at or after
// the previous find" is exactly "present and unused".

bool adattaPerRanghi(const TabellaColonne& cond, std::int32_t n, const Pronostico& p) {
    if (!p.crescente || cond.righe() != 6) return false;
    const std::uint8_t* precedente = nullptr;
    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint8_t* col = cond.colonna(c);
        for (int k = 0; k < 6; ++k) {
            if (p.indice(col[k]) == 0) return false;
            if (k > 0 && col[k] <= col[k - 1]) return false;
        }
        if (precedente != nullptr && std::memcmp(precedente, col, 6) >= 0) return false;
        precedente = col;
    }
    return true;
}

struct Binomiali {
    // b[m][k] = C(m, k), m = 0..255, k = 0..6
    std::array<std::array<std::uint32_t, 7>, 256> b{};
    Binomiali() {
        for (int m = 0; m < 256; ++m)
            for (int k = 0; k <= 6; ++k) b[m][k] = static_cast<std::uint32_t>(std::min<std::int64_t>(Combinazioni(m, k), UINT32_MAX));
    }
};

Esito perRanghi(Sistema& s, std::int32_t n, const Pronostico& p, Avanzamento& av, Uscita& out) {
    static const Binomiali binom;
    const auto& B = binom.b;
    const TabellaColonne& cond = s.Condizionate;
    const auto totale = static_cast<std::uint64_t>(Combinazioni(p.n, 6));
    std::vector<std::uint64_t> libere((totale + 63) / 64, 0);
    auto presente = [&](std::uint32_t r) { return (libere[r >> 6] >> (r & 63)) & 1u; };
    auto togli = [&](std::uint32_t r) { libere[r >> 6] &= ~(std::uint64_t{1} << (r & 63)); };

    // Colex rank of forecast positions a[1..6]: sum of C(a[k]-1, k).
    auto rango = [&](const std::uint8_t* col) {
        std::uint32_t r = 0;
        for (int k = 0; k < 6; ++k) r += B[p.indice(col[k]) - 1][k + 1];
        return r;
    };
    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint32_t r = rango(cond.colonna(c));
        libere[r >> 6] |= std::uint64_t{1} << (r & 63);
    }

    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint8_t* col = cond.colonna(c);
        std::array<int, 8> a{};  // forecast positions of the candidate, 1..7
        for (int k = 0; k < 6; ++k) a[k + 1] = p.indice(col[k]);
        std::uint32_t r = 0;
        for (int k = 1; k <= 6; ++k) r += B[a[k] - 1][k];
        if (!presente(r)) continue;  // used
        if (col[5] == p.massimo) {
            out.sei(col);
            continue;
        }
        if (av.conta(c)) return Esito::Fermato;
        a[7] = a[6] + 1;
        // rank without the j-th number = sum_{k<j} C(a_k-1,k) + sum_{k>=j} C(a_{k+1}-1,k)
        std::array<std::uint32_t, 8> prima{}, dopo{};
        for (int j = 2; j <= 7; ++j) prima[j] = prima[j - 1] + B[a[j - 1] - 1][j - 1];
        for (int j = 6; j >= 1; --j) dopo[j] = dopo[j + 1] + B[a[j + 1] - 1][j];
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
        out.sette(col, p.numero[static_cast<std::size_t>(a[7])]);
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

class Indice {
public:
    Indice(const TabellaColonne& cond, std::int32_t n, const std::vector<std::uint8_t>& usata)
        : cond_(cond), usata_(usata), seguente_(static_cast<std::size_t>(n) + 1, 0) {
        int bit = 4;
        while ((std::uint64_t{1} << bit) < static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(n) / 2 + 1) ++bit;
        bit_ = bit;
        maschera_ = (std::uint64_t{1} << bit) - 1;
        testa_.assign(std::size_t{1} << bit, 0);
        for (std::int32_t t = n; t >= 1; --t) {
            std::int32_t& slot = testa_[trova(cond.colonna(t))];
            seguente_[static_cast<std::size_t>(t)] = slot;
            slot = t;
        }
    }
    // First position >= da, not used, holding the six numbers of sub; 0 when there is none.
    // `testa` is the current head column: positions before it are of no further use.
    std::int32_t cerca(const std::uint8_t* sub, std::int32_t da, std::int32_t testa) {
        std::int32_t& slot = testa_[trova(sub)];
        std::int32_t t = slot;
        if (t == 0) return 0;
        while ((usata_[static_cast<std::size_t>(t)] || t < testa) && seguente_[static_cast<std::size_t>(t)] != 0)
            t = seguente_[static_cast<std::size_t>(t)];
        slot = t;
        for (; t != 0; t = seguente_[static_cast<std::size_t>(t)])
            if (t >= da && !usata_[static_cast<std::size_t>(t)]) return t;
        return 0;
    }

private:
    std::size_t trova(const std::uint8_t* col) const {
        const std::uint64_t k = chiave(col);
        std::uint64_t h = (k * 0x9E3779B97F4A7C15ULL) >> (64 - bit_);
        while (true) {
            const std::int32_t t = testa_[h];
            if (t == 0 || chiave(cond_.colonna(t)) == k) return h;
            h = (h + 1) & maschera_;
        }
    }
    const TabellaColonne& cond_;
    const std::vector<std::uint8_t>& usata_;
    std::vector<std::int32_t> seguente_;
    std::vector<std::int32_t> testa_;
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

        std::array<std::int32_t, 7> trovate{};
        std::int32_t da = c;
        bool tutte = true;
        for (int senza = 6; senza >= 0 && tutte; --senza) {  // without the 7th, the 6th, ... the 1st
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
