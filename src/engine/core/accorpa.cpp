#include "engine/core/accorpa.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/formato.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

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

// A zeroed array for the large working tables, on huge pages where the system grants them: the
// tables are read at random, and with small pages every read would also miss the address cache.
template <class T>
class Tabella {
public:
    explicit Tabella(std::size_t n) : n_(n) {
        if (n == 0) return;
        constexpr std::size_t pagina = std::size_t{2} << 20;
        if (n * sizeof(T) < pagina) {
            dati_ = static_cast<T*>(std::calloc(n, sizeof(T)));
            if (dati_ == nullptr) throw std::bad_alloc();
            return;
        }
        const std::size_t byte = (n * sizeof(T) + pagina - 1) / pagina * pagina;
        dati_ = static_cast<T*>(std::aligned_alloc(pagina, byte));
        if (dati_ == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(dati_, byte, MADV_HUGEPAGE);
#endif
        std::memset(static_cast<void*>(dati_), 0, byte);
    }
    ~Tabella() { std::free(dati_); }
    Tabella(const Tabella&) = delete;
    Tabella& operator=(const Tabella&) = delete;
    T& operator[](std::size_t i) { return dati_[i]; }
    const T& operator[](std::size_t i) const { return dati_[i]; }
    std::size_t size() const { return n_; }

private:
    T* dati_ = nullptr;
    std::size_t n_ = 0;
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

// The merged columns as they are appended, seven bytes each, into a table sized once for the
// most there can be (one per conditioned column; its pages are only taken when written).
class Uscita {
public:
    explicit Uscita(std::int32_t massimo) {
        if (!tabella_.dimensiona(massimo)) throw std::bad_alloc();
    }
    void sei(const std::uint8_t* c) { sette(c, 0); }
    void sette(const std::uint8_t* c, std::uint8_t estensione) {
        std::uint8_t* d = tabella_.colonna(++usate_);
        std::memcpy(d, c, 6);
        d[6] = estensione;
    }
    // Moves the columns into Settine; false when the memory can't be had.
    bool consegna(TabellaColonne& settine) {
        settine.svuota(7);
        if (!tabella_.dimensiona(usate_)) return false;
        settine = std::move(tabella_);
        return true;
    }

private:
    TabellaColonne tabella_{7};
    std::int32_t usate_ = 0;
};

enum class Esito { Fatto, Fermato };

// ---- ranks: the forecast's six-number columns numbered 0..C(n,6)-1 ----
// The rank of a column x[1..6] of forecast numbers, strictly ascending, is the sum over its
// slots k of C(n - position of x[k], 7 - k): one to one, and falling as the columns rise in
// lexicographic order, so that neighbouring columns have neighbouring ranks.
class Ranghi {
public:
    explicit Ranghi(const Pronostico& p)
        : utilizzabili_(p.crescente && p.n <= 90), totale_(static_cast<std::uint64_t>(Combinazioni(p.n, 6))) {
        if (!utilizzabili_) return;
        for (int i = 1; i <= p.n; ++i) {
            const std::uint8_t v = p.numero[static_cast<std::size_t>(i)];
            for (int k = 1; k <= 6; ++k)
                termine_[static_cast<std::size_t>(k)][v] = static_cast<std::uint32_t>(Combinazioni(p.n - i, 7 - k));
            nelPronostico_[v] = 1;
        }
    }
    // Ranks serve only a proper forecast: strictly ascending numbers, at most 90 of them (so that
    // C(n,6) fits the 32-bit ranks and its bitmap stays under 80 MB).
    bool utilizzabili() const { return utilizzabili_; }
    std::uint64_t totale() const { return totale_; }
    // The six numbers are forecast numbers in strictly ascending order.
    bool ordinabile(const std::uint8_t* x) const {
        for (int k = 0; k < 6; ++k)
            if (!nelPronostico_[x[k]] || (k > 0 && x[k] <= x[k - 1])) return false;
        return true;
    }
    std::uint32_t rango(const std::uint8_t* x) const {
        return t(1, x[0]) + t(2, x[1]) + t(3, x[2]) + t(4, x[3]) + t(5, x[4]) + t(6, x[5]);
    }
    // Ranks of the sub-columns of the candidate x[0..6] (ascending, forecast numbers):
    // r[j] is the rank without its (j+1)-th number, j = 0..6. Without the j-th number (1-based)
    // x[k] sits in slot k for k < j and x[k+1] in slot k for k >= j.
    void sottoColonne(const std::uint8_t* x, std::array<std::uint32_t, 7>& r) const {
        std::array<std::uint32_t, 8> prima{}, dopo{};
        for (int j = 2; j <= 7; ++j) prima[j] = prima[j - 1] + t(j - 1, x[j - 2]);
        for (int j = 6; j >= 1; --j) dopo[j] = dopo[j + 1] + t(j, x[j]);
        for (int j = 1; j <= 7; ++j) r[static_cast<std::size_t>(j - 1)] = prima[j] + dopo[j];
    }

private:
    std::uint32_t t(int k, std::uint8_t v) const { return termine_[static_cast<std::size_t>(k)][v]; }
    bool utilizzabili_;
    std::uint64_t totale_;
    std::array<std::array<std::uint32_t, 256>, 7> termine_{};
    std::array<std::uint8_t, 256> nelPronostico_{};
};

class Bitmappa {
public:
    explicit Bitmappa(std::uint64_t bit) : parole_((bit + 63) / 64) {}
    bool presente(std::uint32_t r) const { return (parole_[r >> 6] >> (r & 63)) & 1u; }
    void metti(std::uint32_t r) { parole_[r >> 6] |= std::uint64_t{1} << (r & 63); }
    void togli(std::uint32_t r) { parole_[r >> 6] &= ~(std::uint64_t{1} << (r & 63)); }

private:
    Tabella<std::uint64_t> parole_;
};

// The forecast number after v, 0 when there is none.
std::uint8_t seguente(const Pronostico& p, std::uint8_t v) {
    const int k = p.indice(v);
    return k == 0 || k >= p.n ? 0 : p.numero[static_cast<std::size_t>(k + 1)];
}

// The six numbers as one integer that orders as the columns do.
std::uint64_t ordinale(const std::uint8_t* col) {
    std::uint64_t k = 0;
    for (int i = 0; i < 6; ++i) k = k << 8 | col[i];
    return k;
}

// ---- fast path: columns strictly ascending, inside and among them, all numbers in the forecast ----
// A bitmap over the ranks holds the columns present and not yet used. With the columns in strict
// ascending order each six-number set occurs once, and the seven sub-columns of a candidate come
// in ascending order (dropping a later number gives a smaller column), so "the first unused match
// at or after the previous find" is exactly "present and unused".

bool adattaPerRanghi(const TabellaColonne& cond, std::int32_t n, const Pronostico& p, const Ranghi& ranghi) {
    if (!ranghi.utilizzabili() || cond.righe() != 6) return false;
    std::uint64_t precedente = 0;
    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint8_t* col = cond.colonna(c);
        if (!ranghi.ordinabile(col)) return false;
        const std::uint64_t k = ordinale(col);
        if (k <= precedente) return false;
        precedente = k;
    }
    return true;
}

Esito perRanghi(Sistema& s, std::int32_t n, const Pronostico& p, const Ranghi& ranghi, Avanzamento& av,
                Uscita& out) {
    const TabellaColonne& cond = s.Condizionate;
    Bitmappa libere(ranghi.totale());
    for (std::int32_t c = 1; c <= n; ++c) libere.metti(ranghi.rango(cond.colonna(c)));

    for (std::int32_t c = 1; c <= n; ++c) {
        const std::uint8_t* col = cond.colonna(c);
        const std::uint32_t r = ranghi.rango(col);
        if (!libere.presente(r)) continue;  // used
        if (col[5] == p.massimo) {
            out.sei(col);
            continue;
        }
        if (av.conta(c)) return Esito::Fermato;
        std::array<std::uint8_t, 7> x{};
        std::memcpy(x.data(), col, 6);
        x[6] = seguente(p, col[5]);
        std::array<std::uint32_t, 7> sotto{};
        ranghi.sottoColonne(x.data(), sotto);
        bool tutte = true;
        for (int j = 5; j >= 0 && tutte; --j) tutte = libere.presente(sotto[static_cast<std::size_t>(j)]);
        if (!tutte) {
            out.sei(col);
            continue;
        }
        for (std::uint32_t q : sotto) libere.togli(q);
        out.sette(col, x[6]);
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
        : cond_(cond), usata_(usata), seguente_(static_cast<std::size_t>(n) + 1, 0), bit_(bitSlot(n)),
          maschera_((std::uint64_t{1} << bit_) - 1), slot_(std::size_t{1} << bit_) {
        constexpr std::int32_t avanti = 16;  // slots fetched ahead of their insertion
        for (std::int32_t t = n; t >= 1; --t) {
            if (t > avanti) __builtin_prefetch(&slot_[posto(chiave(cond.colonna(t - avanti)))], 1);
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
    std::size_t posto(std::uint64_t k) const { return (k * 0x9E3779B97F4A7C15ULL) >> (64 - bit_); }
    static std::uint64_t impronta(std::uint64_t k) { return (k * 0xC2B2AE3D27D4EB4FULL) >> 32; }
    // The slot of the six numbers of col: theirs, or the empty one where they would go.
    std::size_t trova(const std::uint8_t* col) const {
        const std::uint64_t k = chiave(col);
        const std::uint64_t f = impronta(k);
        std::uint64_t h = posto(k);
        while (true) {
            const std::uint64_t e = slot_[h];
            if (e == 0) return h;
            if ((e >> 32) == f && chiave(cond_.colonna(static_cast<std::int32_t>(e & 0xFFFFFFFFu))) == k) return h;
            h = (h + 1) & maschera_;
        }
    }
    // Enough slots for a load of at most two thirds.
    static int bitSlot(std::int32_t n) {
        int bit = 4;
        while ((std::uint64_t{1} << bit) < static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(n) / 2 + 1) ++bit;
        return bit;
    }
    const TabellaColonne& cond_;
    const std::vector<std::uint8_t>& usata_;
    std::vector<std::int32_t> seguente_;
    int bit_;
    std::uint64_t maschera_;
    Tabella<std::uint64_t> slot_;
};

Esito generale(Sistema& s, std::int32_t n, const Pronostico& p, const Ranghi& ranghi, Avanzamento& av,
              Uscita& out) {
    const TabellaColonne& cond = s.Condizionate;
    std::vector<std::uint8_t> usata(static_cast<std::size_t>(n) + 1, 0);
    Indice indice(cond, n, usata);
    // Which rankable columns occur at all: a candidate with a sub-column that never occurs fails
    // without a look at the index (most candidates of a sparse set).
    const bool filtro = ranghi.utilizzabili();
    Bitmappa presenti(filtro ? ranghi.totale() : 0);
    if (filtro)
        for (std::int32_t t = 1; t <= n; ++t)
            if (ranghi.ordinabile(cond.colonna(t))) presenti.metti(ranghi.rango(cond.colonna(t)));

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
        if (filtro && ranghi.ordinabile(candidata.data())) {
            std::array<std::uint32_t, 7> sotto{};
            ranghi.sottoColonne(candidata.data(), sotto);
            bool tutte = true;
            for (int j = 5; j >= 0 && tutte; --j) tutte = presenti.presente(sotto[static_cast<std::size_t>(j)]);
            if (!tutte) {
                out.sei(col);
                continue;
            }
        }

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
        Uscita out(n);
        const Ranghi ranghi(p);
        const Esito e = adattaPerRanghi(s.Condizionate, n, p, ranghi) ? perRanghi(s, n, p, ranghi, av, out)
                                                                      : generale(s, n, p, ranghi, av, out);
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
        return {"Impossibile accorpare il sistema.\r"
                "L'accorpamento può essere efficace soltanto su colonne condizionate.",
                "Attenzione", IconaAvviso::Critica};
    case RifiutoAccorpa::GiaAccorpato:
        return {"Il sistema in memoria è già stato accorpato!", "Attenzione", IconaAvviso::Informazione};
    case RifiutoAccorpa::UnaSolaColonna:
        return {"L'accorpamento del sistema genera 1 colonna composta da tutti i numeri in pronostico.\r"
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
    if (e.conservate) {
        s.ImpostaPannello(3, PannelloAccorpate(m));
        s.SistemaSalvato = false;
    }

    e.lblIntegrali = FormatoMigliaia(e.integrali);
    e.lblCondizionate = FormatoMigliaia(n);
    e.lblRidotte = FormatoMigliaia(m);
    if (n > 0) e.lblPerCondizionate = RapportoIntero(e.integrali, n);
    if (m > 0) e.lblPercRidotte = "1:" + FormatoDecimali(static_cast<double>(n) / m);
    if (e.fine == FineAccorpa::Interrotta) e.lblInterruzione = AccorpamentoInterrotto;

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
    s.SistemaSalvato = false;
    s.ImpostaPannello(3, PannelloRidotteVuoto);
    // The conditioned columns are played again, those deleted from the merged view among them.
    s.ImpostaPannello(4, TestoCostoSistema(s));
    return {"Le colonne del sistema sono state disaccorpate.", "DISACCORPA", IconaAvviso::Informazione};
}

} // namespace quintora
