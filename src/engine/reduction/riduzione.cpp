#include "engine/reduction/riduzione.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/formato.h"
#include "engine/core/parallelo.h"
#include "engine/reduction/colonne_conservate.h"
#include "engine/reduction/sottoinsiemi.h"

namespace quintora {
namespace {

// Texts of the run-time errors the engines report.
const char* const DivisionePerZero = "Divisione per zero";
const char* const MemoriaEsaurita = "Memoria esaurita";
const char* const Overflow = "Overflow";
const char* const IndiceFuoriIntervallo = "Indice non compreso nell'intervallo";

struct ErroreEsecuzione {
    const char* testo;
};

// What a scan of a column set found.
struct Controllo {
    bool fuoriIntervallo = false;   // a number above 90
    bool valide = true;             // every column six distinct numbers 1..90
    bool ordinate = true;           // ... and in ascending order
    int massimo = 0;                // the largest number
};

void controlla(const std::uint8_t* dati, std::int32_t colonne, Controllo& k) {
    for (std::int32_t c = 0; c < colonne; ++c) {
        const std::uint8_t* p = dati + static_cast<std::size_t>(c) * 6;
        std::uint64_t visti[2] = {0, 0};
        for (int i = 0; i < 6; ++i) {
            const std::uint8_t n = p[i];
            if (n > 90) { k.fuoriIntervallo = true; return; }
            k.massimo = std::max<int>(k.massimo, n);
            if (n == 0 || (visti[n >> 6] >> (n & 63) & 1)) k.valide = false;
            visti[n >> 6] |= std::uint64_t{1} << (n & 63);
            if (i > 0 && p[i] <= p[i - 1]) k.ordinate = false;
        }
    }
}

// The threads for work over `quante` columns: the caller's (`date`), else the run's own, started at
// the first need (starting threads takes a millisecond or more, so the steps of a run share them);
// none with one thread or fewer than `minimo` columns.
Squadra* SquadraPer(Squadra* date, std::optional<Squadra>& propria, std::int64_t quante, std::int64_t minimo) {
    if (quante < minimo) return nullptr;
    if (date != nullptr) return date->thread() > 1 ? date : nullptr;
    if (ThreadCalcolo() == 1) return nullptr;
    if (!propria) propria.emplace();
    return &*propria;
}

// The same scan, each thread scanning its share of the columns (`squadra` null: this thread alone).
Controllo Controlla(const std::uint8_t* dati, std::int32_t colonne, Squadra* squadra) {
    Controllo k;
    if (squadra == nullptr) {
        controlla(dati, colonne, k);
        return k;
    }
    std::vector<Proprio<Controllo>> parti(static_cast<std::size_t>(squadra->thread()));
    squadra->dividi(colonne, [&](int p, std::int64_t da, std::int64_t a) {
        controlla(dati + da * 6, static_cast<std::int32_t>(a - da), parti[static_cast<std::size_t>(p)].v);
    });
    for (const Proprio<Controllo>& x : parti) {
        k.fuoriIntervallo = k.fuoriIntervallo || x.v.fuoriIntervallo;
        k.valide = k.valide && x.v.valide;
        k.ordinate = k.ordinate && x.v.ordinate;
        k.massimo = std::max(k.massimo, x.v.massimo);
    }
    return k;
}

// Scans of fewer columns stay on one thread.
constexpr std::int64_t MinimoParallelo = std::int64_t{1} << 15;

// The flags of one column, numbers 0..90 (the plain comparison).
struct Presenze {
    std::uint64_t m[2] = {0, 0};
    explicit Presenze(const std::uint8_t* c) {
        for (int i = 0; i < 6; ++i) m[c[i] >> 6] |= std::uint64_t{1} << (c[i] & 63);
    }
    bool ha(std::uint8_t n) const { return (m[n >> 6] >> (n & 63)) & 1; }
    // How many of the six numbers of c are flagged here (a repeated number counts each time).
    int conta(const std::uint8_t* c) const {
        int n = 0;
        for (int i = 0; i < 6; ++i) n += ha(c[i]);
        return n;
    }
};

// The column's numbers ascending: the column itself when the set is known to be in order.
inline const std::uint8_t* ordinata(const std::uint8_t* c, bool giaOrdinate, std::array<std::uint8_t, 6>& buf) {
    if (giaOrdinate) return c;
    std::copy(c, c + 6, buf.begin());
    std::sort(buf.begin(), buf.end());
    return buf.data();
}

// First fit against every kept column: the set of kept k-subsets only grows, so a column that the set
// covers when a block of columns begins is still covered when the scan reaches it. With more than
// one thread, the columns of each block are tested at once on every thread against the set as it
// stands, and the scan tests again, in order, only those found uncovered: the same columns are kept,
// and the progress points and a stop fall where they fell. One thread, or few columns: nothing is
// tested ahead.
class CopertePrima {
public:
    static constexpr std::int32_t Blocco = 1 << 14;

    // The scan goes from column `primo` to `ultimo` in steps of `passo` (1 or -1); the threads are
    // `date`, else `propria` (see SquadraPer).
    CopertePrima(const TabellaColonne& colonne, bool ordinate, std::int32_t primo, std::int32_t ultimo, int passo,
                 Squadra* date, std::optional<Squadra>& propria)
        : colonne_(colonne), ordinate_(ordinate), primo_(primo), passo_(passo),
          quante_(std::max(0, (ultimo - primo) * passo + 1)),
          squadra_(SquadraPer(date, propria, quante_, 2 * std::int64_t{Blocco})) {}

    // True when column c of the scan is known to be covered by `insieme` already.
    bool coperta(const InsiemeSottoinsiemi* insieme, std::int32_t c) {
        if (!squadra_ || insieme == nullptr) return false;
        const std::int32_t k = (c - primo_) * passo_;
        if (k < inizio_ || k >= inizio_ + static_cast<std::int32_t>(coperte_.size())) {
            inizio_ = k / Blocco * Blocco;
            coperte_.resize(static_cast<std::size_t>(std::min(Blocco, quante_ - inizio_)));
            squadra_->dividi(static_cast<std::int64_t>(coperte_.size()), [&](int, std::int64_t da, std::int64_t a) {
                std::array<std::uint8_t, 6> buf;
                for (auto i = static_cast<std::int32_t>(da); i < a; ++i) {
                    const std::uint8_t* col = colonne_.colonna(primo_ + passo_ * (inizio_ + i));
                    coperte_[static_cast<std::size_t>(i)] = insieme->contiene(ordinata(col, ordinate_, buf));
                }
            });
        }
        return coperte_[static_cast<std::size_t>(k - inizio_)] != 0;
    }

private:
    const TabellaColonne& colonne_;
    const bool ordinate_;
    const std::int32_t primo_;
    const int passo_;
    const std::int32_t quante_;
    Squadra* const squadra_;
    std::int32_t inizio_ = 0;   // the block tested: scan steps inizio_ .. inizio_ + coperte_.size() - 1
    std::vector<std::uint8_t> coperte_;
};

// Panel 3 after the reduction by method and after guaranteeing the system: one blank after the colon
// (ConclusioneRiduzione writes two).
std::string TestoRidotte(std::int64_t r) { return "Ridotte: " + FormatoMigliaia(r); }

// ---- the reduction engine ----

class Riduttore {
public:
    Riduttore(Sistema& s, std::int16_t& soglia, std::int16_t metodo, const ParametriRiduzione& p,
              const CallbackAvanzamento& cb, Squadra* squadra)
        : s_(s), soglia_(soglia), metodo_(metodo), al100_(p.RiduzioneAl100), v_(p.LivelloCompressione), cb_(cb),
          n_(s.NumCondizionate), squadra_(squadra) {}

    EsitoRiduzione esegui();

private:
    enum class Finestra { Tutte, ProporzionaleConGuardia, Proporzionale, Fissa };

    bool corsa();
    bool primaPassata();
    bool secondaPassata();
    bool compattazione();

    std::int64_t inizioFinestra(std::int64_t j) const;
    bool coperta(const std::uint8_t* c, std::int64_t a);
    void conserva(const std::uint8_t* c);
    void preparaInsieme(std::int32_t da);
    bool puntoControllo();
    // The set of kept subsets when the scan compares every kept column with it (see CopertePrima).
    const InsiemeSottoinsiemi* insiemeDiTutte() const {
        return finestra_ == Finestra::Tutte && veloce_ && soglia_ >= 1 && soglia_ <= 6 ? insieme_.get() : nullptr;
    }

    const std::uint8_t* condizionata(std::int32_t c) const { return s_.Condizionate.colonna(c); }

    Sistema& s_;
    std::int16_t& soglia_;
    const std::int16_t metodo_;
    const bool al100_;
    const std::int16_t v_;
    const CallbackAvanzamento& cb_;
    const std::int32_t n_;

    Finestra finestra_ = Finestra::Tutte;
    bool veloce_ = false;        // columns valid and window monotone: the bit set of k-subsets
    bool ordinate_ = true;
    int massimo_ = 90;                               // the largest number of the columns
    ColonneConservate conservate_;
    std::vector<Presenze> presenze_;                 // plain comparison: flags per kept column
    std::unique_ptr<InsiemeSottoinsiemi> insieme_;   // fast comparison: k-subsets of the window
    std::int32_t sinistra_ = 1;                      // first kept column held in insieme_
    std::int32_t contatore_ = 0;
    Avanzamento barra_;
    Squadra* squadra_;                        // the caller's threads, or none
    std::optional<Squadra> propria_;          // ... or the scans' own, when they test columns ahead
};

std::int64_t Riduttore::inizioFinestra(std::int64_t j) const {
    const std::int64_t v = v_;
    auto intero = [&]() -> std::int64_t {   // Int(j / v)
        if (v == 0) throw ErroreEsecuzione{DivisionePerZero};
        std::int64_t q = j / v;
        if ((j % v != 0) && ((j < 0) != (v < 0))) --q;
        return q;
    };
    switch (finestra_) {
    case Finestra::Tutte: return 1;
    case Finestra::ProporzionaleConGuardia: return j > v ? j - intero() : 1;
    case Finestra::Proporzionale: return j - intero();
    case Finestra::Fissa: return j > v ? j - v : 1;
    }
    return 1;
}

void Riduttore::preparaInsieme(std::int32_t da) {
    insieme_.reset();
    sinistra_ = da;
    if (!veloce_ || soglia_ < 1 || soglia_ > 6) return;
    insieme_ = std::make_unique<InsiemeSottoinsiemi>(soglia_, massimo_);
    std::array<std::uint8_t, 6> buf;
    for (std::int32_t k = da; k <= conservate_.quante(); ++k)
        insieme_->aggiungi(ordinata(conservate_.colonna(k), ordinate_, buf));
}

// Is c covered by one of the kept columns a..j (column 0, empty, covers at a threshold of 0 or less)?
bool Riduttore::coperta(const std::uint8_t* c, std::int64_t a) {
    const std::int32_t j = conservate_.quante();
    if (a > j) return false;
    if (soglia_ <= 0) return true;
    if (soglia_ >= 7) return false;
    const std::int32_t da = static_cast<std::int32_t>(std::max<std::int64_t>(a, 1));
    if (veloce_) {
        std::array<std::uint8_t, 6> buf;
        if (da < sinistra_) {
            preparaInsieme(da);   // never while the window only moves forward
        } else {
            for (; sinistra_ < da; ++sinistra_) insieme_->togli(ordinata(conservate_.colonna(sinistra_), ordinate_, buf));
        }
        return insieme_->contiene(ordinata(c, ordinate_, buf));
    }
    for (std::int32_t k = da; k <= j; ++k)
        if (presenze_[static_cast<std::size_t>(k - 1)].conta(c) >= soglia_) return true;
    return false;
}

void Riduttore::conserva(const std::uint8_t* c) {
    conservate_.aggiungi(c);
    if (veloce_) {
        std::array<std::uint8_t, 6> buf;
        if (insieme_) insieme_->aggiungi(ordinata(c, ordinate_, buf));
    } else {
        presenze_.emplace_back(c);
    }
}

bool Riduttore::puntoControllo() {
    barra_.soloBarra = false;
    if (cb_ && cb_(barra_)) s_.Interrompi = true;
    return s_.Interrompi;
}

bool Riduttore::primaPassata() {
    const bool indietro = (metodo_ == 1 && al100_) || metodo_ == 3;
    if (metodo_ == 1) finestra_ = al100_ ? Finestra::Tutte : Finestra::ProporzionaleConGuardia;
    else if (metodo_ == 3) finestra_ = Finestra::Proporzionale;
    else finestra_ = al100_ ? Finestra::Tutte : Finestra::Fissa;
    veloce_ = veloce_ && (finestra_ == Finestra::Tutte || (finestra_ == Finestra::Fissa && v_ >= 0) || v_ >= 1);
    if (!veloce_) presenze_.emplace_back(conservate_.colonna(1));
    preparaInsieme(1);

    CopertePrima prima(s_.Condizionate, ordinate_, indietro ? n_ : 2, indietro ? 2 : n_, indietro ? -1 : 1, squadra_, propria_);
    auto esamina = [&](std::int32_t c, std::int32_t fatte) {
        if (++contatore_ > 500) {
            contatore_ = 0;
            barra_.valore = fatte;
            barra_.esaminate = fatte;
            barra_.accettate = conservate_.quante();
            if (puntoControllo()) return false;
        }
        if (prima.coperta(insiemeDiTutte(), c)) return true;
        const std::uint8_t* col = condizionata(c);
        if (!coperta(col, inizioFinestra(conservate_.quante()))) conserva(col);
        return true;
    };
    if (indietro) {
        for (std::int32_t c = n_; c >= 2; --c)
            if (!esamina(c, n_ - c)) return false;
    } else {
        for (std::int32_t c = 2; c <= n_; ++c)
            if (!esamina(c, c)) return false;
    }
    return true;
}

bool Riduttore::secondaPassata() {
    if (soglia_ == std::numeric_limits<std::int16_t>::max()) throw ErroreEsecuzione{Overflow};
    soglia_ = static_cast<std::int16_t>(soglia_ + 1);
    finestra_ = Finestra::Tutte;
    preparaInsieme(1);
    CopertePrima prima(s_.Condizionate, ordinate_, 2, n_, 1, squadra_, propria_);
    for (std::int32_t c = 2; c <= n_; ++c) {
        if (++contatore_ >= 500) {
            contatore_ = 0;
            barra_.valore += 500;
            barra_.esaminate = c;
            barra_.accettate = conservate_.quante();
            if (puntoControllo()) return false;
        }
        if (prima.coperta(insiemeDiTutte(), c)) continue;
        const std::uint8_t* col = condizionata(c);
        if (!coperta(col, 1)) conserva(col);
    }
    return true;
}

// Keeps a kept column only when it shares fewer than T numbers with every earlier survivor.
bool Riduttore::compattazione() {
    insieme_.reset();
    presenze_.clear();
    presenze_.shrink_to_fit();
    const ColonneConservate copia = std::move(conservate_);
    conservate_ = ColonneConservate();
    const std::int32_t totale = copia.quante();
    barra_.valore = 0;
    barra_.massimo = totale;
    if (cb_) {
        barra_.soloBarra = true;
        cb_(barra_);
        barra_.soloBarra = false;
    }
    contatore_ = 0;

    conservate_.aggiungi(copia.colonna(1));
    const bool bit = veloce_ && soglia_ >= 1 && soglia_ <= 6;
    std::array<std::uint8_t, 6> buf;
    if (bit) {
        insieme_ = std::make_unique<InsiemeSottoinsiemi>(soglia_, massimo_);
        insieme_->aggiungi(ordinata(copia.colonna(1), ordinate_, buf));
    }
    for (std::int32_t m = 2; m <= totale; ++m) {
        if (++contatore_ > 300) {
            contatore_ = 0;
            barra_.valore = m;
            barra_.esaminate = m;
            barra_.accettate = conservate_.quante();
            if (puntoControllo()) return false;
        }
        const std::uint8_t* col = copia.colonna(m);
        bool tolta;
        if (soglia_ <= 0) tolta = true;
        else if (soglia_ >= 7) tolta = false;
        else if (bit) tolta = insieme_->contiene(ordinata(col, ordinate_, buf));
        else {
            tolta = false;
            for (std::int32_t k = 1; k <= conservate_.quante() && !tolta; ++k) {
                const std::uint8_t* sopr = conservate_.colonna(k);
                int comuni = 0;
                for (int x = 0; x < 6; ++x)
                    for (int y = 0; y < 6; ++y) comuni += col[x] == sopr[y];
                tolta = comuni >= soglia_;
            }
        }
        if (!tolta) {
            conservate_.aggiungi(col);
            if (bit) insieme_->aggiungi(ordinata(col, ordinate_, buf));
        }
    }
    insieme_.reset();
    return true;
}

bool Riduttore::corsa() {
    if (n_ < 1 || n_ > s_.Condizionate.capacita() || s_.Condizionate.righe() != 6)
        throw ErroreEsecuzione{IndiceFuoriIntervallo};
    const Controllo k = Controlla(s_.Condizionate.dati(), n_, SquadraPer(squadra_, propria_, n_, MinimoParallelo));
    if (k.fuoriIntervallo) throw ErroreEsecuzione{IndiceFuoriIntervallo};
    veloce_ = k.valide;
    ordinate_ = k.ordinate;
    massimo_ = std::max(k.massimo, 6);

    conservate_.aggiungi(condizionata(1));   // the seed
    if (!primaPassata()) return false;
    if (metodo_ == 1 && al100_) return secondaPassata();
    if (!al100_) return compattazione();
    return true;
}

EsitoRiduzione Riduttore::esegui() {
    EsitoRiduzione esito;
    barra_.massimo = MassimoBarraRiduzione(n_, metodo_, al100_);
    s_.Ridotte.svuota(6);
    try {
        if (corsa()) {
            presenze_ = {};
            insieme_.reset();
            conservate_.versa(s_.Ridotte);
            const std::int32_t j = s_.Ridotte.capacita();
            s_.ImpostaPannello(3, TestoRidotte(j));
            s_.ImpostaPannello(4, TestoCostoSistema(s_));
        } else {
            s_.Ridotte.svuota(6);
            esito.stato = StatoRiduzione::Interrotta;
        }
    } catch (const ErroreEsecuzione& e) {
        esito.stato = StatoRiduzione::Fallita;
        esito.errore = e.testo;
    } catch (const std::bad_alloc&) {
        esito.stato = StatoRiduzione::Fallita;
        esito.errore = MemoriaEsaurita;
    }
    if (esito.stato == StatoRiduzione::Fallita) {
        presenze_ = {};
        insieme_.reset();
        conservate_ = ColonneConservate();
        esito.messaggio = PrefissoErrore + esito.errore;
        s_.Ridotte.svuota(6);
        s_.ImpostaPannello(3, PannelloRidotteVuoto);
        // Not reduced: the conditioned columns are the ones played.
        s_.ImpostaPannello(4, TestoCostoSistema(s_));
    }
    esito.barra = barra_;
    return esito;
}

} // namespace

std::int64_t MassimoBarraRiduzione(std::int32_t numCondizionate, std::int16_t metodo, bool al100) {
    return al100 && metodo <= 1 ? 2 * static_cast<std::int64_t>(numCondizionate) : numCondizionate;
}

EsitoRiduzione RiduciSistema(Sistema& s, std::int16_t& SogliaPunti, std::int16_t MetodoRiduzione,
                             const ParametriRiduzione& parametri, const CallbackAvanzamento& avanzamento,
                             Squadra* squadra) {
    return Riduttore(s, SogliaPunti, MetodoRiduzione, parametri, avanzamento, squadra).esegui();
}

std::string DescrizioneGaranzia(int punti) {
    return "N-" + std::to_string(6 - punti) + " (" + std::to_string(punti) + " punti), al 100%";
}

std::string DescrizioneConCondizionataAggiunta(const std::string& descrizione, const TabellaColonne& ridotte,
                                               const std::array<int, 6>& colonna) {
    // "… (P punti), al 100%": a plain reduction's or an orthogonal one's.
    static constexpr std::string_view Fine = " punti), al 100%";
    if (descrizione.size() < Fine.size() + 2 || !descrizione.ends_with(Fine)) return descrizione;
    const std::size_t cifra = descrizione.size() - Fine.size() - 1;
    if (descrizione[cifra - 1] != '(' || descrizione[cifra] < '1' || descrizione[cifra] > '6') return descrizione;
    const int punti = descrizione[cifra] - '0';
    const bool ortogonale = descrizione.find(" ortogonale (") != std::string::npos;
    // Which of the column's six places each reduced column holds, as a mask of six bits.
    std::array<int, 256> posto{};
    for (int i = 0; i < 6; ++i) posto[static_cast<std::uint8_t>(colonna[static_cast<std::size_t>(i)])] = 1 << i;
    std::array<bool, 64> tenuti{};
    for (std::int32_t c = 1; c <= ridotte.capacita(); ++c) {
        const std::uint8_t* r = ridotte.colonna(c);
        int maschera = 0;
        for (int i = 0; i < 6; ++i) maschera |= posto[r[i]];
        tenuti[static_cast<std::size_t>(maschera)] = true;
    }
    // The plain guarantee asks a reduced column sharing P numbers with the column; the orthogonal
    // one asks every group of P numbers of the column to lie whole in some reduced column.
    const auto contenuto = [&tenuti](int gruppo) {
        for (int m = 0; m < 64; ++m)
            if (tenuti[static_cast<std::size_t>(m)] && (m & gruppo) == gruppo) return true;
        return false;
    };
    bool vale = ortogonale;
    for (int gruppo = 0; gruppo < 64; ++gruppo) {
        if (std::popcount(static_cast<unsigned>(gruppo)) != punti) continue;
        if (ortogonale && !contenuto(gruppo)) vale = false;
        if (!ortogonale && contenuto(gruppo)) vale = true;
    }
    if (vale) return descrizione;
    return descrizione.substr(0, descrizione.size() - std::string_view(", al 100%").size()) + ", non al 100%";
}

EsitoRiduzione GarantisciSistema(Sistema& s, std::int16_t PuntiGaranzia, const CallbackAvanzamento& avanzamento) {
    s.PercentualiCalcolate = false;
    s.Interrompi = false;
    const std::int32_t n = std::max<std::int32_t>(s.NumCondizionate, 0);
    const int p = PuntiGaranzia;
    EsitoRiduzione esito;
    esito.barra.massimo = n;
    bool aggiunte = false;
    try {
        if (n > s.Condizionate.capacita() || (n > 0 && s.Condizionate.righe() != 6) || s.Ridotte.righe() != 6)
            throw ErroreEsecuzione{IndiceFuoriIntervallo};
        const std::int32_t iniziali = s.Ridotte.capacita();
        std::optional<Squadra> squadra;
        Controllo k;
        if (n > 0) k = Controlla(s.Condizionate.dati(), n, SquadraPer(nullptr, squadra, n, MinimoParallelo));
        if (iniziali > 0) controlla(s.Ridotte.dati(), iniziali, k);
        if (k.fuoriIntervallo) throw ErroreEsecuzione{IndiceFuoriIntervallo};

        ColonneConservate ridotte;
        ridotte.riserva(static_cast<std::size_t>(iniziali) + 1024);
        ridotte.carica(s.Ridotte);

        std::array<std::uint8_t, 6> buf;
        std::optional<InsiemeSottoinsiemi> insieme;
        if (k.valide && p >= 1 && p <= 6) {
            insieme.emplace(p);
            for (std::int32_t r = 1; r <= iniziali; ++r) insieme->aggiungi(ordinata(s.Ridotte.colonna(r), k.ordinate, buf));
        }
        CopertePrima prima(s.Condizionate, k.ordinate, 1, n, 1, nullptr, squadra);
        std::int32_t contatore = 0;
        for (std::int32_t c = 1; c <= n; ++c) {
            if (++contatore >= 500) {
                contatore = 0;
                esito.barra.valore += 500;
                esito.barra.esaminate = c;
                esito.barra.accettate = ridotte.quante();
                if (avanzamento && avanzamento(esito.barra)) s.Interrompi = true;
                if (s.Interrompi) { esito.stato = StatoRiduzione::Interrotta; break; }
            }
            const std::uint8_t* col = s.Condizionate.colonna(c);
            bool coperta;
            if (ridotte.quante() > 0 && insieme && prima.coperta(&*insieme, c)) coperta = true;
            else if (ridotte.quante() == 0) coperta = false;
            else if (p <= 0) coperta = true;
            else if (p >= 7) coperta = false;
            else if (insieme) coperta = insieme->contiene(ordinata(col, k.ordinate, buf));
            else {
                const Presenze flag(col);
                coperta = false;
                for (std::int32_t r = 1; r <= ridotte.quante() && !coperta; ++r)
                    coperta = flag.conta(ridotte.colonna(r)) >= p;
            }
            if (!coperta) {
                ridotte.aggiungi(col);
                if (insieme) insieme->aggiungi(ordinata(col, k.ordinate, buf));
            }
        }
        insieme.reset();
        aggiunte = ridotte.quante() > iniziali;
        if (aggiunte) ridotte.versa(s.Ridotte);
    } catch (const ErroreEsecuzione& e) {
        esito.stato = StatoRiduzione::Fallita;
        esito.errore = e.testo;
    } catch (const std::bad_alloc&) {
        esito.stato = StatoRiduzione::Fallita;
        esito.errore = MemoriaEsaurita;
    }
    if (esito.stato == StatoRiduzione::Fallita) {
        // The reduced columns, the description and the panels stay as they were.
        esito.messaggio = PrefissoErrore + esito.errore;
        return esito;
    }
    if (esito.stato == StatoRiduzione::Completata) {
        std::string descrizione = DescrizioneGaranzia(p);
        if (descrizione != s.DescrizioneSistema) {
            s.DescrizioneSistema = std::move(descrizione);
            s.SistemaSalvato = false;
        }
    }
    if (aggiunte) s.SistemaSalvato = false;
    const std::int32_t r = s.Ridotte.capacita();
    s.ImpostaPannello(3, TestoRidotte(r));
    s.ImpostaPannello(4, TestoCostoSistema(s));
    esito.esito = CalcolaValoriEsito(s);
    if (esito.stato == StatoRiduzione::Interrotta) esito.esito.lblInterruzione = RiduzioneInterrotta;
    return esito;
}

EsitoRiduzione RiduzioneRapida(Sistema& s, ParametriRiduzione& parametri, int meno,
                               const CallbackAvanzamento& avanzamento) {
    if (meno < 1 || meno > 3) throw std::invalid_argument("RiduzioneRapida: meno 1..3");
    if (s.NumCondizionate < 1) {
        EsitoRiduzione rifiuto;
        rifiuto.stato = StatoRiduzione::Rifiutata;
        rifiuto.messaggio = "Nessuna colonna condizionata in memoria.";
        return rifiuto;
    }
    std::int16_t soglia = static_cast<std::int16_t>(5 - meno);
    s.DescrizioneSistema = DescrizioneGaranzia(6 - meno);
    parametri.RiduzioneAl100 = true;
    s.Settine.svuota(7);
    s.NumEsaminate = 0;
    s.SistemaSalvato = false;
    s.PercentualiCalcolate = false;
    s.Interrompi = false;

    EsitoRiduzione esito = RiduciSistema(s, soglia, 1, parametri, avanzamento);
    // A run that left no reduced columns does not describe a reduction.
    if (esito.stato != StatoRiduzione::Completata) s.DescrizioneSistema = "Nessuna";

    esito.esito = ConclusioneRiduzione(s, esito.stato == StatoRiduzione::Interrotta);
    return esito;
}

} // namespace quintora
