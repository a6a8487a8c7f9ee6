#include "engine/archive/risultati.h"

#include <algorithm>
#include <vector>

namespace quintora {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

bool bisestile(int anno) { return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0; }

int giorniNelMese(int anno, int mese) {
    static constexpr int giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mese == 2 && bisestile(anno)) return 29;
    return giorni[mese - 1];
}

int valore(std::string_view cifre) {
    int v = 0;
    for (char c : cifre) v = v * 10 + (c - '0');
    return v;
}

// A column of the import line as a number: digits only, 1..5 of them.
std::optional<std::int16_t> colonnaNumerica(std::string_view s) {
    if (s.empty() || s.size() > 5) return std::nullopt;
    if (!std::all_of(s.begin(), s.end(), cifra)) return std::nullopt;
    const int v = valore(s);
    if (v > 32767) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

} // namespace

bool IsDataValida(std::string_view testo) {
    return testo.size() == 10 && testo[2] == '/' && testo[5] == '/';
}

std::string DataToISO(std::string_view testo) {
    std::vector<std::string_view> parti;
    std::size_t inizio = 0;
    for (;;) {
        const auto pos = testo.find('/', inizio);
        parti.push_back(testo.substr(inizio, pos == std::string_view::npos ? std::string_view::npos : pos - inizio));
        if (pos == std::string_view::npos) break;
        inizio = pos + 1;
    }
    if (parti.size() < 3) return std::string(testo);
    std::string iso;
    iso.append(parti[2]).append("-").append(parti[1]).append("-").append(parti[0]);
    return iso;
}

bool DataISOReale(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!cifra(t[i])) return false;
    const int anno = valore(t.substr(0, 4));
    const int mese = valore(t.substr(5, 2));
    const int giorno = valore(t.substr(8, 2));
    if (anno < 1 || mese < 1 || mese > 12 || giorno < 1) return false;
    return giorno <= giorniNelMese(anno, mese);
}

bool NormalizzaEstrazione(EstrazioneLetta& e) {
    std::sort(e.numeri.begin(), e.numeri.end());
    if (!DataISOReale(e.estrazione)) return false;
    for (std::size_t i = 0; i < e.numeri.size(); ++i) {
        if (e.numeri[i] < 1 || e.numeri[i] > 90) return false;
        if (i > 0 && e.numeri[i] == e.numeri[i - 1]) return false;
    }
    if (e.jolly < 1 || e.jolly > 90) return false;
    return std::find(e.numeri.begin(), e.numeri.end(), e.jolly) == e.numeri.end();
}

std::int16_t NumeroIniziale(std::string_view testo) {
    std::size_t i = 0;
    while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t' || testo[i] == '\r' || testo[i] == '\n'))
        ++i;
    long v = 0;
    bool trovata = false;
    for (; i < testo.size() && cifra(testo[i]); ++i) {
        trovata = true;
        v = v * 10 + (testo[i] - '0');
        if (v > 32767) return -1;
    }
    return trovata ? static_cast<std::int16_t>(v) : 0;
}

std::optional<EstrazioneLetta> LeggiRigaImport(std::string_view riga, std::string* errore) {
    auto fallisci = [&](const char* perche) -> std::optional<EstrazioneLetta> {
        if (errore) *errore = perche;
        return std::nullopt;
    };
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);

    // Columns are separated by one or two TABs; a blank inside a column splits it as well.
    std::vector<std::string_view> colonne;
    std::size_t i = 0;
    while (i < riga.size()) {
        std::size_t fine = i;
        while (fine < riga.size() && riga[fine] != '\t' && riga[fine] != ' ') ++fine;
        colonne.push_back(riga.substr(i, fine - i));
        if (fine >= riga.size()) break;
        i = fine + 1;
        if (riga[fine] == '\t' && i < riga.size() && riga[i] == '\t') ++i;  // a pair of TABs
    }
    if (colonne.size() < 8) return fallisci("fewer than eight columns");

    const std::string_view data = colonne[0].substr(0, 10);
    EstrazioneLetta e;
    if (IsDataValida(data))
        e.estrazione = DataToISO(data);
    else
        e.estrazione = std::string(data);
    if (!DataISOReale(e.estrazione)) return fallisci("date not accepted");
    for (std::size_t k = 0; k < 6; ++k) {
        const auto n = colonnaNumerica(colonne[k + 1]);
        if (!n) return fallisci("number not accepted");
        e.numeri[k] = *n;
    }
    const auto j = colonnaNumerica(colonne[7]);
    if (!j) return fallisci("jolly not accepted");
    e.jolly = *j;
    if (!NormalizzaEstrazione(e)) return fallisci("not a valid draw");
    return e;
}

ParametriSestina CalcolaParametriSestina(const std::array<std::int16_t, 6>& numeri) {
    ParametriSestina p;
    int somma = 0;
    for (auto n : numeri) {
        if (n % 2 == 0)
            ++p.Pari;
        else
            ++p.DisPari;
        somma += n;
    }
    p.somma = static_cast<std::int16_t>(somma);
    return p;
}

} // namespace quintora
