/*
 * Implements the archive rules and the hand entry of a draw. Private helpers build and check
 * "YYYY-MM-DD" text, and both the row checks (EstrazioneValida, VerificaArchivio) and the hand
 * entry rest on them. ValidaInserimento reads each typed field with NumeroIniziale and checks the
 * six with ValidaSestina, then the jolly, then the date through DataDaGiornoMeseAnno, and only
 * then fills the draw and its parameters. The message builders compare ISO dates as plain text,
 * which orders real dates correctly. No state is shared between calls.
 */
#include "engine/archive/estrazione.h"

#include <algorithm>
#include <cctype>

namespace quintora {

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool bisestile(int anno) { return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0; }

int giorniDelMese(int anno, int mese) {
    static constexpr int giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The caller must keep mese in 1..12, since giorni[mese - 1] is not bounds-checked; dataEsiste
    // checks the month before calling.
    return mese == 2 && bisestile(anno) ? 29 : giorni[mese - 1];
}

// The year bound keeps every accepted date within the four digits that iso writes.
bool dataEsiste(int anno, int mese, int giorno) {
    return anno >= 1 && anno <= 9999 && mese >= 1 && mese <= 12 && giorno >= 1 &&
           giorno <= giorniDelMese(anno, mese);
}

// Expects 0..99: 7 gives "07".
std::string dueCifre(int v) {
    return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

std::string iso(int anno, int mese, int giorno) {
    std::string a = std::to_string(anno);
    // Pads short years to four digits: 998 gives "0998".
    a.insert(0, 4 - std::min<std::size_t>(4, a.size()), '0');
    return a + "-" + dueCifre(mese) + "-" + dueCifre(giorno);
}

// Only digits, at least one and at most `massimo`.
bool soloCifre(const std::string& t, std::size_t massimo) {
    return !t.empty() && t.size() <= massimo &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

bool Estrazione::contiene(int n) const {
    for (int i = 1; i <= 6; ++i)
        if (num[static_cast<std::size_t>(i)] == n) return true;
    return false;
}

// For 3 7 12 45 60 90, the even numbers are 12, 60 and 90, so Pari is 3, DisPari is 3 and somma is
// 217.
ParametriSestina CalcolaParametri(const std::array<std::int16_t, 6>& numeri) {
    ParametriSestina p;
    int somma = 0;
    for (auto n : numeri) {
        if (n % 2 == 0) ++p.Pari;
        somma += n;
    }
    p.DisPari = static_cast<std::int16_t>(6 - p.Pari);
    p.somma = static_cast<std::int16_t>(somma);
    return p;
}

ParametriSestina CalcolaParametri(const Estrazione& e) {
    return CalcolaParametri({e.num[1], e.num[2], e.num[3], e.num[4], e.num[5], e.num[6]});
}

std::optional<std::array<std::int16_t, 6>> ValidaSestina(const std::array<int, 6>& numeri, int jolly) {
    // The jolly is checked first and alone; whether it is one of the six is left to the caller.
    if (jolly < 1 || jolly > 90) return std::nullopt;
    std::array<std::int16_t, 6> ordinati{};
    for (std::size_t i = 0; i < 6; ++i) {
        if (numeri[i] < 1 || numeri[i] > 90) return std::nullopt;
        ordinati[i] = static_cast<std::int16_t>(numeri[i]);
    }
    std::sort(ordinati.begin(), ordinati.end());
    // After sorting, a repeated number lies next to its twin, so adjacent_find catches 5 5
    // anywhere in the input.
    if (std::adjacent_find(ordinati.begin(), ordinati.end()) != ordinati.end()) return std::nullopt;
    return ordinati;
}

std::int16_t NumeroArchiviato(long long valore) {
    return valore >= 0 && valore <= 90 ? static_cast<std::int16_t>(valore) : 0;
}

bool SeiNumeriValidi(const std::array<std::int16_t, 6>& numeri) {
    std::array<bool, 91> visto{};
    for (const auto n : numeri) {
        // The range test comes before the index, so visto is never indexed outside 0..90.
        if (n < 1 || n > 90 || visto[static_cast<std::size_t>(n)]) return false;
        visto[static_cast<std::size_t>(n)] = true;
    }
    return true;
}

bool DataISOValida(const std::string& data) {
    // The length and dash checks come first, so substr stays in range, and soloCifre runs before
    // stoi, so stoi never throws.
    if (data.size() != 10 || data[4] != '-' || data[7] != '-') return false;
    const std::string a = data.substr(0, 4), m = data.substr(5, 2), g = data.substr(8, 2);
    if (!soloCifre(a, 4) || !soloCifre(m, 2) || !soloCifre(g, 2)) return false;
    return dataEsiste(std::stoi(a), std::stoi(m), std::stoi(g));
}

bool EstrazioneValida(const Estrazione& e) {
    for (int i = 1; i <= 6; ++i) {
        const int n = e.num[static_cast<std::size_t>(i)];
        if (n < 1 || n > 90) return false;
        // Requiring each number to be strictly above the one before it also rejects repeats.
        if (i > 1 && n <= e.num[static_cast<std::size_t>(i - 1)]) return false;
    }
    return e.num[7] >= 1 && e.num[7] <= 90 && DataISOValida(e.estrazione);
}

std::string VerificaArchivio(const std::vector<Estrazione>& archivio) {
    for (std::size_t i = 0; i < archivio.size(); ++i) {
        const auto& e = archivio[i];
        const auto atteso = static_cast<std::int32_t>(i + 1);
        // The row at position i must carry id i + 1, so a gap or a repeat shows at the first row
        // out of step.
        if (e.id != atteso)
            return "row " + std::to_string(atteso) + " has id " + std::to_string(e.id);
        if (!EstrazioneValida(e)) return "draw " + std::to_string(e.id) + " is not valid";
    }
    return {};
}

std::int32_t ProssimoId(const std::vector<Estrazione>& archivio) {
    std::int32_t massimo = 0;
    for (const auto& e : archivio) massimo = std::max(massimo, e.id);
    return massimo + 1;
}

int NumeroIniziale(const std::string& testo) {
    std::size_t i = 0;
    while (i < testo.size() && testo[i] == ' ') ++i;
    long valore = 0;
    bool cifre = false;
    for (; i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i])); ++i) {
        cifre = true;
        // Growth stops once the value reaches 1,000,000, so a long run of digits cannot overflow.
        // " 0012x" gives 12.
        if (valore < 1'000'000) valore = valore * 10 + (testo[i] - '0');
    }
    return cifre ? static_cast<int>(valore) : 0;
}

std::optional<std::string> DataDaGiornoMeseAnno(const std::string& giorno, const std::string& mese,
                                                const std::string& anno) {
    const bool annoIntero = anno.size() == 4;
    if (!soloCifre(giorno, 2) || !soloCifre(mese, 2) || !soloCifre(anno, annoIntero ? 4 : 2)) return std::nullopt;
    const int g = std::stoi(giorno), m = std::stoi(mese), aa = std::stoi(anno);
    // A two-digit year maps as 98 to 1998 and 26 to 2026; one digit works the same way, so 5 gives
    // 2005. A three-digit year already failed soloCifre.
    const int a = annoIntero ? aa : aa >= 97 ? 1900 + aa : 2000 + aa;
    if (!dataEsiste(a, m, g)) return std::nullopt;
    return iso(a, m, g);
}

EsitoInserimento ValidaInserimento(const std::array<std::string, 7>& numeri, const std::string& giorno,
                                   const std::string& mese, const std::string& anno) {
    EsitoInserimento esito;
    std::array<int, 6> sei{};
    for (std::size_t i = 0; i < 6; ++i) sei[i] = NumeroIniziale(numeri[i]);
    const int jolly = NumeroIniziale(numeri[6]);
    // A placeholder jolly of 1 lets ValidaSestina judge only the six, so the jolly can get its own
    // message below.
    const auto ordinati = ValidaSestina(sei, 1);
    if (!ordinati) {
        esito.errore = MsgErroreNumeri;
        return esito;
    }
    // Every drawing has its jolly, one of the numbers not among the six.
    const bool jollyVuoto = numeri[6].find_first_not_of(" \t") == std::string::npos;
    if (jollyVuoto || jolly < 1 || jolly > 90 || std::find(ordinati->begin(), ordinati->end(), jolly) != ordinati->end()) {
        esito.errore = std::string(MsgErroreNumeri) + "\r" + (jollyVuoto ? MsgJollyMancante : MsgJollyNonValido);
        return esito;
    }
    const auto data = DataDaGiornoMeseAnno(giorno, mese, anno);
    if (!data) {
        esito.errore = MsgErroreData;
        return esito;
    }
    esito.estrazione.estrazione = *data;
    for (std::size_t i = 0; i < 6; ++i) esito.estrazione.num[i + 1] = (*ordinati)[i];
    esito.estrazione.num[7] = static_cast<std::int16_t>(jolly);
    esito.parametri = CalcolaParametri(*ordinati);
    return esito;
}

// Assumes a well-formed ISO date: "2025-03-07" becomes "07/03/2025".
std::string DataLeggibile(const std::string& iso) { return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4); }

std::string MotivoDataNonAmmessa(const std::string& data, const std::string& ultima, const std::string& oggi) {
    const std::string inserita = "La data inserita, " + DataLeggibile(data) + ", \u00E8 ";
    // The bounds are tested as first draw, then ultima, then oggi, and the first one broken names
    // the message.
    if (data < PrimaEstrazione)
        return inserita + "anteriore alla prima estrazione del gioco (" + DataLeggibile(PrimaEstrazione) + ").";
    // An empty or malformed ultima skips this bound, and a date equal to ultima passes.
    if (DataISOValida(ultima) && data < ultima)
        return inserita + "anteriore all'ultima estrazione dell'archivio (" + DataLeggibile(ultima) + ").\r" +
               MsgEstrazioneMancante;
    if (data > oggi) return inserita + "successiva a quella di oggi (" + DataLeggibile(oggi) + ").";
    return {};
}

std::string MotivoOggiNonAmmesso(const std::string& oggi, const std::string& ultima) {
    std::string prima;
    // When the clock is before both bounds, only the game's first draw is named.
    if (oggi < PrimaEstrazione)
        prima = "alla prima estrazione del gioco (" + DataLeggibile(PrimaEstrazione) + ")";
    else if (DataISOValida(ultima) && oggi < ultima)
        prima = "all'ultima estrazione dell'archivio (" + DataLeggibile(ultima) + ")";
    if (prima.empty()) return {};
    return "La colonna non \u00E8 stata memorizzata: la data di oggi del computer, " + DataLeggibile(oggi) +
           ", \u00E8 anteriore " + prima + ".\rControllare la data e l'ora del computer.";
}

bool IsDataValida(const std::string& testo) {
    // Checks only the shape: "ab/cd/efgh" passes.
    return testo.size() == 10 && testo[2] == '/' && testo[5] == '/';
}

std::string DataToISO(const std::string& testo) {
    // The list starts with one empty part and each '/' opens a new one. "07/03/2025" gives
    // "2025-03-07", any part after the third is dropped, and fewer than two slashes give the empty
    // text.
    std::vector<std::string> parti{""};
    for (char c : testo) {
        if (c == '/') parti.emplace_back();
        else parti.back() += c;
    }
    if (parti.size() < 3) return {};
    return parti[2] + "-" + parti[1] + "-" + parti[0];
}

} // namespace quintora
