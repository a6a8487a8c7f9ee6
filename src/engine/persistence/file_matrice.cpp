/*
 * Turns matrix files into reduced columns of a forecast, and reduced columns back into files.
 * LeggiFileMatrice runs the whole check-and-parse pass into a MatriceLetta and turns a bad_alloc
 * into an error. ControllaFileMatrice runs the same pass against a forecast whose numbers equal
 * their positions. CaricaMatrice applies a successful read to a Sistema and then rebuilds its
 * conditioned columns. ScriviFileMatrice maps each reduced number back to its position and writes
 * through ScritturaSicura, and GaranziaDescritta recovers the guarantee from a description text.
 */
#include "engine/persistence/file_matrice.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <new>

#include "engine/development/sviluppo.h"
#include "engine/persistence/file_sicuro.h"

namespace quintora {

namespace {

// The shortest column line: six one-digit positions, five blanks, two quotes and CR LF.
constexpr std::uint64_t ByteMinimiColonna = 15;

// A whole number filling the whole text; nothing else.
bool interoIntero(std::string_view t, std::int64_t& v) {
    // The 11-character cap keeps any accepted text within int64 range for from_chars. A leading
    // '-' is accepted and left for callers to reject; a '+', a blank or trailing text fails.
    if (t.empty() || t.size() > 11) return false;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// `"p1 p2 p3 p4 p5 p6"` with single blanks: the six positions, each 1..n and all different.
bool rigaColonna(std::string_view r, int n, std::array<int, 6>& pos) {
    if (r.size() < 2 || r.front() != '"' || r.back() != '"') return false;
    r = r.substr(1, r.size() - 2);
    for (int k = 0; k < 6; ++k) {
        const auto blank = r.find(' ');
        // The sixth field is the whole rest of the line, so a seventh field or a trailing blank
        // fails to parse. Two blanks in a row leave an empty field, which fails too.
        const std::string_view campo = k < 5 ? r.substr(0, blank) : r;
        if (k < 5 && blank == std::string_view::npos) return false;
        std::int64_t v = 0;
        if (!interoIntero(campo, v) || v < 1 || v > n) return false;
        pos[static_cast<std::size_t>(k)] = static_cast<int>(v);
        if (k < 5) r.remove_prefix(blank + 1);
    }
    // The positions may come in any order on the line, so all pairs are compared: "3 1 2 4 5 6"
    // passes, "1 1 2 3 4 5" does not.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            if (pos[static_cast<std::size_t>(a)] == pos[static_cast<std::size_t>(b)]) return false;
    return true;
}

} // namespace

namespace {

bool leggiFileMatrice(const std::string& percorso, TipoMatrice tipo, const std::vector<std::int16_t>& pronostico,
                      std::int32_t colonneAttese, MatriceLetta& letta, std::string& errore,
                      const std::function<void(std::int32_t riga, std::int32_t righe)>& progresso) {
    LetturaRighe f;
    if (!f.apri(percorso)) {
        errore = f.errore();
        return false;
    }
    // Element 0 of the forecast is unused, so n is the forecast's size and the highest position a
    // line may name.
    int n = static_cast<int>(pronostico.size()) - 1;
    std::string_view r;
    std::int64_t dichiarate = colonneAttese;
    if (tipo == TipoMatrice::Riduzione) {
        // Line 1 is text to the list of matrices; the caller has compared it with the forecast.
        if (!f.riga(r, true)) {
            errore = f.errore().empty() ? "il file finisce prima della riga 1" : f.errore();
            return false;
        }
        if (!f.riga(r, true) || !interoIntero(r, dichiarate) || dichiarate < 0 || dichiarate > MaxCondizionate) {
            errore = f.errore().empty() ? "la riga 2 non è un numero di colonne" : f.errore();
            return false;
        }
        if (!f.riga(r, true)) {
            errore = f.errore().empty() ? "il file finisce prima della riga 3" : f.errore();
            return false;
        }
    }
    // A negative count from the caller becomes zero columns, so any column line then fails as one
    // too many.
    if (dichiarate < 0) dichiarate = 0;
    letta.colonneDichiarate = static_cast<std::int32_t>(dichiarate);
    // Room for the columns the file can hold, never more than it says.
    const auto possibili = static_cast<std::int64_t>(f.rimanenti() / ByteMinimiColonna + 1);
    if (!letta.ridotte.dimensiona(static_cast<std::int32_t>(std::min(dichiarate, possibili)))) {
        errore = "Memoria esaurita";
        return false;
    }
    std::int32_t lette = 0;
    std::array<int, 6> pos{};
    while (f.riga(r, true)) {
        // An excess is caught on the first line past the declared count, before that line is
        // parsed.
        if (lette == dichiarate) {
            errore = "il file ha più righe di colonne di quante ne dichiara (" + std::to_string(dichiarate) + ")";
            return false;
        }
        if (!rigaColonna(r, n, pos)) {
            errore = "la riga di colonna " + std::to_string(lette + 1) + " non ha sei posizioni diverse da 1 a " + std::to_string(n);
            return false;
        }
        std::sort(pos.begin(), pos.end());
        if (lette == letta.ridotte.capacita() && !letta.ridotte.dimensiona(std::max<std::int32_t>(16, lette * 2))) {
            errore = "Memoria esaurita";
            return false;
        }
        ++lette;
        std::uint8_t* d = letta.ridotte.colonna(lette);
        // Each position becomes the forecast number held at that position, and the six numbers are
        // stored ascending.
        for (int k = 0; k < 6; ++k) d[k] = static_cast<std::uint8_t>(pronostico[static_cast<std::size_t>(pos[static_cast<std::size_t>(k)])]);
        std::sort(d, d + 6);
        if (progresso) progresso(lette, letta.colonneDichiarate);
    }
    // The loop ends both at the end of the file and on a read failure such as a line without CR
    // LF; only a failure leaves an error text.
    if (!f.errore().empty()) {
        errore = f.errore();
        return false;
    }
    // A matrix cut short would be applied as complete, with a guarantee it no longer gives.
    if (lette < dichiarate) {
        errore = "il file ha meno righe di colonne (" + std::to_string(lette) + ") " +
                 (tipo == TipoMatrice::Riduzione ? "di quante ne dichiara (" + std::to_string(dichiarate) + ")"
                                                 : "delle " + std::to_string(dichiarate) + " del sistema");
        return false;
    }
    letta.ridotte.dimensiona(lette);
    return true;
}

} // namespace

bool LeggiFileMatrice(const std::string& percorso, TipoMatrice tipo, const std::vector<std::int16_t>& pronostico,
                      std::int32_t colonneAttese, MatriceLetta& letta, std::string& errore,
                      const std::function<void(std::int32_t riga, std::int32_t righe)>& progresso) {
    // Both outputs are cleared first, so a failed read never leaves an earlier matrix or message
    // behind.
    errore.clear();
    letta.ridotte.svuota(6);
    try {
        return leggiFileMatrice(percorso, tipo, pronostico, colonneAttese, letta, errore, progresso);
    } catch (const std::bad_alloc&) {
        letta.ridotte.svuota(6);
        errore = "Memoria esaurita";
        return false;
    }
}

bool ControllaFileMatrice(const std::string& percorso, TipoMatrice tipo, int numeri, std::int32_t colonneAttese,
                          std::string& errore) {
    if (tipo == TipoMatrice::Riduzione) {
        LetturaRighe f;
        std::string_view r;
        std::int64_t n = 0;
        if (!f.apri(percorso)) {
            errore = f.errore();
            return false;
        }
        if (!f.riga(r, true) || !interoIntero(r, n) || n < 6 || n > 90) {
            errore = f.errore().empty() ? "la riga 1 non è un pronostico da 6 a 90 numeri" : f.errore();
            return false;
        }
        numeri = static_cast<int>(n);
    }
    if (numeri < 6 || numeri > 90) {
        errore = "pronostico di " + std::to_string(numeri) + " numeri";
        return false;
    }
    std::vector<std::int16_t> pronostico(static_cast<std::size_t>(numeri) + 1, 0);
    // Each number equals its position, so the read checks only the ranges and the count of the
    // positions.
    for (int p = 1; p <= numeri; ++p) pronostico[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(p);
    MatriceLetta letta;
    return LeggiFileMatrice(percorso, tipo, pronostico, colonneAttese, letta, errore);
}

EsitoMatrice CaricaMatrice(Sistema& s, const std::string& percorso, TipoMatrice tipo, std::int32_t colonneAttese,
                           std::string& errore, const std::function<void(std::int32_t riga, std::int32_t righe)>& progressoLettura,
                           const std::function<bool(Sistema&)>& progressoSviluppo) {
    MatriceLetta letta;
    if (!LeggiFileMatrice(percorso, tipo, s.NumeriPronostico, colonneAttese, letta, errore, progressoLettura))
        return EsitoMatrice::ErroreFile;
    // Ridotte is replaced only after a complete read. From here on it stays replaced, even when
    // the sizing or the development below fails or stops.
    s.Ridotte = std::move(letta.ridotte);
    const std::int64_t integrali = CalcolaIntegrali(s);
    // Condizionate is emptied first, so above the limit it stays empty rather than keeping columns
    // from another system.
    s.Condizionate.svuota(6);
    s.NumCondizionate = 0;
    if (integrali >= MaxCondizionate) return EsitoMatrice::Applicata;
    if (!s.Condizionate.dimensiona(static_cast<std::int32_t>(integrali))) return EsitoMatrice::MemoriaEsaurita;
    s.Interrompi = false;
    SviluppaPronostico(s, 6, progressoSviluppo);
    // The store keeps exactly the columns developed, as every producer of conditioned columns does.
    s.Condizionate.dimensiona(s.NumCondizionate);
    // A count short of the integral total means the development stopped part way.
    return s.NumCondizionate == integrali ? EsitoMatrice::Applicata : EsitoMatrice::Interrotta;
}

int GaranziaDescritta(const std::string& descrizione) {
    // Columns deleted by hand after the reduction: the guarantee it names no longer holds.
    if (DescriveColonneTolte(descrizione)) return 0;
    // Returns the value only for a whole number from 0 to 6, else -1.
    auto numero = [](std::string_view t) {
        std::int64_t v = 0;
        return interoIntero(t, v) && v >= 0 && v <= 6 ? static_cast<int>(v) : -1;
    };
    // Each "(" is tried with the first " punti" after it. In "Sistema (a) ridotto (4 punti)" the
    // first try reads "a) ridotto (4" and fails; the second reads 4. When no " punti" follows a
    // "(", none can follow a later one, so the search stops.
    for (std::size_t aperta = descrizione.find('('); aperta != std::string::npos; aperta = descrizione.find('(', aperta + 1)) {
        const auto punti = descrizione.find(" punti", aperta);
        if (punti == std::string::npos) break;
        const int g = numero(std::string_view(descrizione).substr(aperta + 1, punti - aperta - 1));
        if (g >= 0) return g;
    }
    // Next come the digits that end the text: "... garanzia 5" gives 5, while a trailing "12" is
    // out of range and gives 0.
    std::size_t inizio = descrizione.size();
    while (inizio > 0 && descrizione[inizio - 1] >= '0' && descrizione[inizio - 1] <= '9') --inizio;
    if (inizio < descrizione.size()) {
        const int g = numero(std::string_view(descrizione).substr(inizio));
        if (g >= 0) return g;
    }
    return 0;
}

bool ScriviFileMatrice(const std::string& percorso, const TabellaColonne& ridotte,
                       const std::vector<std::int16_t>& pronostico, int garanzia, std::string& errore,
                       const std::function<void(std::int32_t colonna)>& progresso) {
    errore.clear();
    const int n = static_cast<int>(pronostico.size()) - 1;
    // Holds the position of each forecast number, or 0 for a number not in the forecast. Numbers
    // outside 1..90 are left out of the table.
    std::array<int, 91> posizione{};
    for (int p = 1; p <= n; ++p) {
        const int numero = pronostico[static_cast<std::size_t>(p)];
        if (numero >= 1 && numero <= 90) posizione[static_cast<std::size_t>(numero)] = p;
    }
    // Every number must have a position before anything is written.
    for (std::int32_t c = 1; c <= ridotte.capacita(); ++c)
        for (int r = 0; r < 6; ++r) {
            const int numero = ridotte.colonna(c)[r];
            if (numero < 1 || numero > 90 || posizione[static_cast<std::size_t>(numero)] == 0) {
                errore = "la colonna ridotta " + std::to_string(c) + " contiene il numero " + std::to_string(numero) +
                         ", che non è nel pronostico";
                return false;
            }
        }
    // Write failures are held inside the writer and reported by conferma, so the writes below
    // check none.
    ScritturaSicura f(percorso);
    if (!f.apri()) {
        errore = f.errore();
        return false;
    }
    // The header is the forecast size, the column count and the guarantee, each on its own CR LF
    // line.
    f.scriviInteroRiga(n);
    f.scriviInteroRiga(ridotte.capacita());
    f.scriviInteroRiga(garanzia);
    for (std::int32_t c = 1; c <= ridotte.capacita(); ++c) {
        std::array<int, 6> pos{};
        for (int r = 0; r < 6; ++r) pos[static_cast<std::size_t>(r)] = posizione[ridotte.colonna(c)[r]];
        std::sort(pos.begin(), pos.end());
        std::string riga = "\"";
        for (int r = 0; r < 6; ++r) {
            if (r > 0) riga += ' ';
            riga += std::to_string(pos[static_cast<std::size_t>(r)]);
        }
        riga += "\"\r\n";
        f.scrivi(riga);
        if (progresso) progresso(c);
    }
    // Only a successful conferma renames the temporary file over the target. On failure the
    // temporary file is removed and the target stays as it was.
    if (!f.conferma()) {
        errore = f.errore();
        return false;
    }
    return true;
}

} // namespace quintora
