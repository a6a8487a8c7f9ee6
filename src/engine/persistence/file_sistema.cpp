/*
 * Saves and loads a system file as a sequence of lines ended by CR LF. Each line is a whole
 * number, a flag (#TRUE# or #FALSE#), a CP1252 text in double quotes, or #NULL#. The lines come in
 * a fixed order of 34 sections, numbered alike in ScriviFileSistema and leggiFileSistema, so the
 * two must always change together. Scrittore writes through ScritturaSicura and keeps the first
 * refused value, which stops the save before the rename. Lettore reads through LetturaRighe and
 * checks every value's range and every count against what is left of the file before allocating,
 * stopping at the first error.
 */
#include "engine/persistence/file_sistema.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/core/cp1252.h"
#include "engine/core/sistema.h"
#include "engine/persistence/file_sicuro.h"
#include "engine/printing/quote.h"

namespace quintora {

// Reads the leading whole number of a text: it skips spaces, takes one optional sign, then reads
// digits up to the first other character. Digits stop counting once the value reaches a million,
// and the result is clamped to the int16 range. For example "  -40000 x" gives -40000, clamped to
// -32768, while "abc" or an empty text gives 0.
int ValoreIniziale(const std::string& testo) {
    std::size_t i = 0;
    while (i < testo.size() && testo[i] == ' ') ++i;
    bool negativo = false;
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+')) negativo = testo[i++] == '-';
    long v = 0;
    for (; i < testo.size() && testo[i] >= '0' && testo[i] <= '9'; ++i)
        if (v < 1'000'000) v = v * 10 + (testo[i] - '0');
    if (negativo) v = -v;
    return static_cast<int>(std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Shared by writer and reader, so both take the same number of section-27 rows from txtNSestine; a
// negative or non-numeric text gives 0.
int SestineRecentiNelFile(const DatiFileSistema& d) { return std::max(0, ValoreIniziale(d.txtNSestine)); }

// ============================== writing ==============================

namespace {

// The share count of a row (the system's shares or the participant's) that the program can't hold,
// if any: the reader refuses it and the writer does not write it.
const std::string* ConteggioQuoteFuoriMisura(const RigaQuote& r) {
    // Only positions 0 and 3 of a row hold share counts, and an absent field passes.
    for (std::size_t i : {std::size_t{0}, std::size_t{3}})
        if (r[i] && !ConteggioQuoteAmmesso(*r[i])) return &*r[i];
    return nullptr;
}

// Columns between two progress points of the save.
constexpr std::int32_t PassoScrittura = 200;

// Keeps the first refused text or share count in errore_; after that, texts are skipped while
// other values are still written, so the output is out of step with the format and the caller must
// check errore_ before confirming.
class Scrittore {
public:
    Scrittore(ScritturaSicura& f) : f_(f) {}

    void intero(std::int64_t v) { f_.scriviInteroRiga(v); }
    void flag(bool v) { f_.scrivi(v ? std::string_view("#TRUE#\r\n") : std::string_view("#FALSE#\r\n")); }
    void testo(const std::string& t) {
        // Once an error is kept, texts are no longer written, since the file will not be
        // confirmed.
        if (!errore_.empty()) return;
        // A CR alone is only a character to the reader; a quote or a LF would end the text.
        if (t.find_first_of("\"\n") != std::string::npos) {
            errore_ = "il testo \u00AB" + t + "\u00BB contiene virgolette o un a capo, che il file non può contenere";
            return;
        }
        std::string fuori;
        // Encodes into codificato_, which is reused from text to text; fuori receives the
        // character that could not be encoded.
        if (!CodificaCp1252(t, codificato_, &fuori)) {
            errore_ = "il testo \u00AB" + t + "\u00BB contiene un carattere (" + fuori + ") che il file non può contenere";
            return;
        }
        f_.scrivi('"');
        f_.scrivi(codificato_);
        f_.scrivi("\"\r\n");
    }
    void campo(const CampoQuota& c) {
        if (c) testo(*c);
        else f_.scrivi("#NULL#\r\n");
    }
    void riga(const RigaQuote& r) {
        // The row is checked but still written whole; only errore_ stops the save.
        if (errore_.empty())
            if (const std::string* conteggio = ConteggioQuoteFuoriMisura(r))
                errore_ = "il numero di quote \u00AB" + *conteggio + "\u00BB \u00E8 fuori da quelli che il programma gestisce";
        for (const auto& c : r) campo(c);
    }
    // Writes columns 1..quante, each as t.righe() whole numbers, one per line. The callback gets
    // the number of the column just written after every PassoScrittura columns, so with 450
    // columns it is called at 200 and 400.
    void colonne(const TabellaColonne& t, std::int32_t quante, const ProgressoScrittura& progresso) {
        const int righe = t.righe();
        std::int32_t contatore = 0;
        for (std::int32_t c = 1; c <= quante; ++c) {
            const std::uint8_t* d = t.colonna(c);
            for (int r = 0; r < righe; ++r) f_.scriviInteroRiga(d[r]);
            if (progresso && ++contatore == PassoScrittura) {
                contatore = 0;
                progresso(c);
            }
        }
    }
    template <std::size_t N>
    void caselle(const std::array<std::uint8_t, N>& a) {
        for (auto v : a) intero(v);
    }
    // Empty while the save may still be confirmed; otherwise it holds the first error's text.
    std::string errore_;

private:
    ScritturaSicura& f_;
    std::string codificato_;
};

} // namespace

// Checks the counts that would index out of range, opens the temporary file and writes the 34
// sections in the reader's order. It confirms only when no value was refused. On every early
// return the ScritturaSicura destructor abandons the temporary file, so the target stays as it
// was.
bool ScriviFileSistema(const std::string& percorso, const DatiFileSistema& d, const ColonneDaSalvare& colonne,
                       std::string& errore, const ProgressoScrittura& progresso) {
    errore.clear();
    const int N = SestineRecentiNelFile(d);
    // Section 27 writes N rows of sestineRecenti, so there must be at least N of them.
    if (d.condizione13 && static_cast<int>(d.sestineRecenti.size()) < N) {
        errore = "Indice non compreso nell'intervallo";
        return false;
    }
    // Section 4 writes numeroCondizionate columns out of a table of capacita() columns.
    if (colonne.numeroCondizionate < 0 || colonne.numeroCondizionate > colonne.condizionate.capacita()) {
        errore = "Indice non compreso nell'intervallo";
        return false;
    }
    ScritturaSicura f(percorso);
    if (!f.apri()) {
        errore = f.errore();
        return false;
    }
    Scrittore w(f);
    w.caselle(d.chkPron);                                                      // 1
    for (const auto& p : d.pannelli) w.testo(p);                               // 2
    w.intero(colonne.numeroCondizionate);                                      // 3
    // Only the used condizionate columns are written and report progress; ridotte and settine are
    // written whole, with their capacity as the count.
    w.colonne(colonne.condizionate, colonne.numeroCondizionate, progresso);    // 4
    w.intero(colonne.ridotte.capacita());                                      // 5
    w.colonne(colonne.ridotte, colonne.ridotte.capacita(), {});                // 6
    w.intero(colonne.settine.capacita());                                      // 7
    w.colonne(colonne.settine, colonne.settine.capacita(), {});                // 8
    // No count precedes these flags. The reader takes as many as there are chkPron boxes equal to
    // 1, so fissi must have exactly that many entries.
    for (bool v : d.fissi) w.flag(v);                                          // 9
    w.intero(d.Combo1);                                                        // 10
    w.intero(d.Combo2);
    w.intero(d.Combo3);
    w.caselle(d.Check1);                                                       // 11
    w.intero(d.Combo5);                                                        // 12
    w.intero(static_cast<std::int64_t>(d.colonneFiltro.size()));              // 13
    for (const auto& cf : d.colonneFiltro) {                                   // 14
        w.testo(cf.testo);
        // Index 0 of these arrays is never written, and the reader leaves it at its default.
        for (int n = 1; n <= 90; ++n) w.flag(cf.numeri[static_cast<std::size_t>(n)]);
        for (int p = 1; p <= 7; ++p) w.flag(cf.punti[static_cast<std::size_t>(p)]);
    }
    w.intero(static_cast<std::int64_t>(d.sezioni.size()));                    // 15
    for (const auto& s : d.sezioni) {                                          // 16
        w.testo(s.testo);
        for (int j = 1; j <= 6; ++j) w.intero(s.valori[static_cast<std::size_t>(j)]);
    }
    for (const auto& t : d.testi) w.testo(t);                                  // 17
    w.intero(d.Combo6);                                                        // 18
    w.caselle(d.chkGruppiPari);                                                // 19
    w.caselle(d.chkGruppiDispari);
    w.caselle(d.chkInterruzioniPD);
    w.intero(d.Combo7);                                                        // 20
    for (int p = 1; p <= 6; ++p)                                               // 21
        for (int n = 1; n <= 91; ++n) w.intero(d.PosizioniNumeri[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)]);
    w.intero(static_cast<std::int64_t>(d.sequele.size()));                    // 22
    for (const auto& s : d.sequele) {                                          // 23
        w.testo(s.testo);
        for (int j = 1; j <= 4; ++j) w.intero(s.segni[static_cast<std::size_t>(j)]);
        for (int j = 1; j <= 7; ++j) w.flag(s.presenze[static_cast<std::size_t>(j)]);
    }
    w.testo(d.txtNSestine);                                                    // 24
    w.intero(d.Combo10);                                                       // 25
    w.flag(d.condizione13);                                                    // 26
    // N comes from the text of section 24, which the reader already has when it reaches this
    // section.
    if (d.condizione13)                                                        // 27
        for (int k = 0; k < N; ++k)
            for (int n = 1; n <= 90; ++n) w.flag(d.sestineRecenti[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)]);
    w.intero(d.Combo9);                                                        // 28
    w.flag(d.condizione15);                                                    // 29
    if (d.condizione15) {                                                      // 30
        for (const auto& t : d.testiRitardoFrequenza) w.testo(t);
        for (int n = 1; n <= 90; ++n) {
            w.intero(d.ritardi[static_cast<std::size_t>(n)]);
            w.intero(d.frequenze[static_cast<std::size_t>(n)]);
        }
    }
    w.caselle(d.chkAttivo);                                                    // 31
    w.testo(d.DescrizioneSistema);                                             // 32
    w.intero(static_cast<std::int64_t>(d.quote.size()));                      // 33
    for (const auto& riga : d.quote) w.riga(riga);                             // 34

    // A refused value leaves the file out of step with the format, so it is never confirmed.
    if (!w.errore_.empty()) {
        errore = w.errore_;
        return false;
    }
    if (!f.conferma()) {
        errore = f.errore();
        return false;
    }
    return true;
}

// ============================== reading ==============================

namespace {

// Each value takes at least three bytes: one character and CR LF.
constexpr std::uint64_t ByteMinimiValore = 3;

// Reads typed values in the format's order. Its error state is LetturaRighe's errore(), where the
// first message stays. After a failure, every read returns a default without reading the file, so
// a section can be read straight through and checked once.
class Lettore {
public:
    explicit Lettore(LetturaRighe& f) : f_(f) {}

    bool ok() const { return f_.errore().empty(); }
    void fallisci(const std::string& t) { f_.fallisci(t); }

    std::int64_t intero(std::int64_t minimo, std::int64_t massimo) {
        std::int64_t v = 0;
        // interoRiga sets the error itself when the line is not a whole number ended by CR LF.
        if (!ok() || !f_.interoRiga(v)) return minimo;
        if (v < minimo || v > massimo) {
            fallisci("il valore " + std::to_string(v) + " è fuori dal suo intervallo");
            return minimo;
        }
        return v;
    }
    // Besides the list positions 0..elementi-1, -1 is also accepted, so indiceLista(6) takes
    // -1..5.
    int indiceLista(int elementi) { return static_cast<int>(intero(-1, elementi - 1)); }
    std::uint8_t casella() { return static_cast<std::uint8_t>(intero(0, 2)); }
    template <std::size_t N>
    void caselle(std::array<std::uint8_t, N>& a) {
        for (auto& v : a) v = casella();
    }
    // A count of items of `righe` values each, checked against `massimo` and the rest of the file.
    std::int32_t conteggio(std::int64_t massimo, std::uint64_t righe) {
        const std::int64_t v = intero(0, massimo);
        // The product stays far below the uint64 limit, at most int32 max times 98 times 3. For
        // example, 1000 items of 98 values need at least 294,000 bytes left, or the count is
        // refused before anything is allocated.
        if (ok() && static_cast<std::uint64_t>(v) * righe * ByteMinimiValore > f_.rimanenti())
            fallisci("un conteggio supera quello che resta del file");
        // On failure the count is 0, so the caller's loop reads nothing.
        return ok() ? static_cast<std::int32_t>(v) : 0;
    }
    bool flag() {
        std::string_view r;
        // A missing line or a line that is not a flag reads as false, with the error set.
        if (!riga(r)) return false;
        if (r == "#TRUE#") return true;
        if (r != "#FALSE#") fallisci("un valore non è un flag");
        return false;
    }
    std::string testo() {
        std::string_view r;
        if (!riga(r)) return {};
        return testoDi(r);
    }
    CampoQuota campo() {
        std::string_view r;
        if (!riga(r)) return std::nullopt;
        // #NULL# is matched before the quote check, so an absent field is not a text error.
        if (r == "#NULL#") return std::nullopt;
        return testoDi(r);
    }
    // Sizes t for quante columns and fills each one row by row, rows being t.righe(). Row 7 may
    // hold 0 up to ultimaRiga7, and every other row takes 1..90. The caller shares contatore
    // across tables, and segnala runs each time the counter reaches passo.
    void colonne(TabellaColonne& t, std::int32_t quante, int ultimaRiga7, std::int32_t& contatore, std::int32_t passo,
                 const std::function<void()>& segnala) {
        if (!ok()) return;
        // A failed sizing becomes a read error rather than an exception.
        if (!t.dimensiona(quante)) {
            fallisci("memoria insufficiente per le colonne");
            return;
        }
        const int righe = t.righe();
        for (std::int32_t c = 1; c <= quante; ++c) {
            std::uint8_t* d = t.colonna(c);
            // The numbers met in this column, bit n for number n: a column never holds one twice,
            // in whatever order its numbers stand (row 7 of a merged column may be 0, no number).
            std::uint64_t visti[2] = {0, 0};
            for (int r = 1; r <= righe; ++r) {
                std::int64_t v = 0;
                // interoRiga has already set the error; the column stays partly filled until the
                // caller empties the tables.
                if (!f_.interoRiga(v)) return;
                const int minimo = r == 7 ? 0 : 1;
                if (v < minimo || v > (r == 7 ? ultimaRiga7 : 90)) {
                    fallisci("il numero " + std::to_string(v) + " di una colonna è fuori da 1..90");
                    return;
                }
                if (v != 0) {
                    // Word 0 holds 1..63 and word 1 holds 64..90, so 70 goes to word 1, bit 6.
                    std::uint64_t& parola = visti[v >> 6];
                    const std::uint64_t bit = std::uint64_t{1} << (v & 63);
                    if (parola & bit) {
                        fallisci("il numero " + std::to_string(v) + " compare due volte nella stessa colonna");
                        return;
                    }
                    parola |= bit;
                }
                d[r - 1] = static_cast<std::uint8_t>(v);
            }
            // The test is >= because the counter carries over from the previous table with its own
            // step. With 150 columns left over from condizionate (step 200), the first ridotte
            // column (step 100) reaches 151 and signals at once.
            if (++contatore >= passo) {
                contatore = 0;
                if (segnala) segnala();
            }
        }
    }

private:
    bool riga(std::string_view& r) {
        if (!ok()) return false;
        // Lines must end with CR LF. A false with no error means the file ended, which is an error
        // here because every call expects one more value.
        if (f_.riga(r, true)) return true;
        fallisci("il file finisce prima del suo ultimo valore");
        return false;
    }
    // A text ends at its second double quote; the rest of its line is skipped.
    std::string testoDi(std::string_view r) {
        // For example "abc"xyz reads as abc. A line with no leading or closing quote is an error,
        // and the bytes between the quotes are decoded from CP1252.
        const auto chiusa = r.empty() || r.front() != '"' ? std::string_view::npos : r.find('"', 1);
        if (chiusa == std::string_view::npos) {
            fallisci("un valore non è un testo tra virgolette");
            return {};
        }
        return DecodificaCp1252(r.substr(1, chiusa - 1));
    }

    LetturaRighe& f_;
};

} // namespace

namespace {

// Reads the sections in the writer's order into letto, checking each value as it comes. On the
// first error it empties the column tables and returns the recorded message.
bool leggiFileSistema(const std::string& percorso, FileSistemaLetto& letto, std::string& errore,
                      const ProgressoLettura& progresso) {
    LetturaRighe f;
    if (!f.apri(percorso)) {
        errore = f.errore();
        return false;
    }
    Lettore r(f);
    DatiFileSistema& d = letto.dati;
    // Starts from defaults, so no item of an earlier read stays in the vectors filled by
    // emplace_back.
    d = DatiFileSistema{};
    auto segnala = [&] {
        if (progresso) progresso(f.consumati(), f.dimensione());
    };

    // K, the number of chkPron boxes equal to 1, sets how many flags section 9 holds, because the
    // file gives no count for them.
    int K = 0;                                                        // 1
    for (auto& v : d.chkPron) {
        v = r.casella();
        if (v == 1) ++K;
    }
    for (auto& p : d.pannelli) p = r.testo();                         // 2
    // 3-8: one counter of read columns runs over the three sets.
    std::int32_t contatore = 0;
    // Each condizionate or ridotte column is six values and each settine column seven; all three
    // sets are bounded by MaxCondizionate.
    const std::int32_t C = r.conteggio(MaxCondizionate, 6);
    r.colonne(letto.condizionate, C, 0, contatore, 200, segnala);
    const std::int32_t R = r.conteggio(MaxCondizionate, 6);
    r.colonne(letto.ridotte, R, 0, contatore, 100, segnala);
    const std::int32_t M = r.conteggio(MaxCondizionate, 7);
    r.colonne(letto.settine, M, 90, contatore, 200, segnala);
    d.fissi.assign(static_cast<std::size_t>(K), false);               // 9
    for (std::size_t i = 0; i < d.fissi.size(); ++i) d.fissi[i] = r.flag();
    d.Combo1 = r.indiceLista(6);                                      // 10
    d.Combo2 = r.indiceLista(6);
    d.Combo3 = r.indiceLista(2);
    r.caselle(d.Check1);                                              // 11
    d.Combo5 = r.indiceLista(5);                                      // 12
    // A filter column is 98 values: its text, 90 number flags and 7 point flags. By the same sum a
    // section is 7 values (text and six values) and a sequela 12 (text, four signs, seven flags).
    const std::int32_t F = r.conteggio(std::numeric_limits<std::int16_t>::max(), 98);   // 13
    // r.ok() stops the loop at the first error, so a bad file does not keep adding items.
    for (std::int32_t k = 0; k < F && r.ok(); ++k) {                   // 14
        auto& cf = d.colonneFiltro.emplace_back();
        cf.testo = r.testo();
        for (int n = 1; n <= 90; ++n) cf.numeri[static_cast<std::size_t>(n)] = r.flag();
        for (int p = 1; p <= 7; ++p) cf.punti[static_cast<std::size_t>(p)] = r.flag();
    }
    const std::int32_t S = r.conteggio(std::numeric_limits<std::int16_t>::max(), 7);    // 15
    for (std::int32_t k = 0; k < S && r.ok(); ++k) {                   // 16
        auto& s = d.sezioni.emplace_back();
        s.testo = r.testo();
        for (int j = 1; j <= 6; ++j)
            s.valori[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(r.intero(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    }
    for (auto& t : d.testi) t = r.testo();                            // 17
    d.Combo6 = r.indiceLista(2);                                      // 18
    r.caselle(d.chkGruppiPari);                                       // 19
    r.caselle(d.chkGruppiDispari);
    r.caselle(d.chkInterruzioniPD);
    d.Combo7 = r.indiceLista(5);                                      // 20
    for (int p = 1; p <= 6; ++p)                                      // 21
        for (int n = 1; n <= 91; ++n) d.PosizioniNumeri[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = r.casella();
    const std::int32_t P = r.conteggio(std::numeric_limits<std::int16_t>::max(), 12);   // 22
    for (std::int32_t k = 0; k < P && r.ok(); ++k) {                   // 23
        auto& s = d.sequele.emplace_back();
        s.testo = r.testo();
        for (int j = 1; j <= 3; ++j) s.segni[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(r.intero(0, 2));
        // The fourth sign takes 0..3, the first three 0..2.
        s.segni[4] = static_cast<std::int16_t>(r.intero(0, 3));
        for (int j = 1; j <= 7; ++j) s.presenze[static_cast<std::size_t>(j)] = r.flag();
    }
    d.txtNSestine = r.testo();                                        // 24
    d.Combo10 = r.indiceLista(7);                                     // 25
    d.condizione13 = r.flag();                                        // 26
    if (r.ok() && d.condizione13) {                                   // 27
        // N is bounded by MassimoSestineRecenti, and also by its rows of 90 three-byte flags
        // against what is left of the file.
        const int N = SestineRecentiNelFile(d);
        if (N > MassimoSestineRecenti) r.fallisci("troppe estrazioni recenti");
        else if (static_cast<std::uint64_t>(N) * 90 * ByteMinimiValore > f.rimanenti())
            r.fallisci("le estrazioni recenti superano quello che resta del file");
        else {
            for (int k = 0; k < N && r.ok(); ++k) {
                auto& s = d.sestineRecenti.emplace_back();
                for (int n = 1; n <= 90 && r.ok(); ++n) s[static_cast<std::size_t>(n)] = r.flag();
            }
        }
    }
    d.Combo9 = r.indiceLista(7);                                      // 28
    d.condizione15 = r.flag();                                        // 29
    if (r.ok() && d.condizione15) {                                   // 30
        for (auto& t : d.testiRitardoFrequenza) t = r.testo();
        constexpr auto min16 = std::numeric_limits<std::int16_t>::min(), max16 = std::numeric_limits<std::int16_t>::max();
        for (int n = 1; n <= 90; ++n) {
            d.ritardi[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(r.intero(min16, max16));
            d.frequenze[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(r.intero(min16, max16));
        }
    }
    // Reports progress once more after the large sections, before the last few values.
    if (r.ok()) segnala();
    r.caselle(d.chkAttivo);                                           // 31
    d.DescrizioneSistema = r.testo();                                 // 32
    // Each share row counts as five values for the size check, and its share counts are checked
    // once all its fields are read.
    const std::int32_t Q = r.conteggio(std::numeric_limits<std::int32_t>::max(), 5);    // 33
    for (std::int32_t k = 0; k < Q && r.ok(); ++k) {                   // 34
        RigaQuote& riga = d.quote.emplace_back();
        for (auto& c : riga) c = r.campo();
        if (r.ok() && ConteggioQuoteFuoriMisura(riga)) r.fallisci("un numero di quote \u00E8 fuori dal suo intervallo");
    }

    // The column tables are emptied back to their row counts, releasing what was read into them;
    // dati keeps whatever was read before the error.
    if (!r.ok()) {
        errore = f.errore();
        letto.condizionate.svuota(6);
        letto.ridotte.svuota(6);
        letto.settine.svuota(7);
        return false;
    }
    return true;
}

} // namespace

// Clears errore and turns a failed allocation anywhere in the read into an ordinary false.
bool LeggiFileSistema(const std::string& percorso, FileSistemaLetto& letto, std::string& errore,
                      const ProgressoLettura& progresso) {
    errore.clear();
    try {
        return leggiFileSistema(percorso, letto, errore, progresso);
    } catch (const std::bad_alloc&) {
        // Whatever was read goes before anything else is asked of the memory.
        letto = FileSistemaLetto{};
        errore = "memoria insufficiente per il contenuto del file";
        return false;
    }
}

} // namespace quintora
