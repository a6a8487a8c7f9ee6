#include "engine/archive/risultati.h"

#include <algorithm>
#include <vector>

namespace quintora {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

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

bool DataEstrazioneAmmessa(const std::string& data, const std::string& oggi) {
    // Real ISO dates compare as their texts.
    return DataISOValida(data) && data >= PrimaEstrazione && data <= oggi;
}

bool NormalizzaEstrazione(EstrazioneLetta& e) {
    std::sort(e.numeri.begin(), e.numeri.end());
    if (!DataISOValida(e.estrazione)) return false;
    for (std::size_t i = 0; i < e.numeri.size(); ++i) {
        if (e.numeri[i] < 1 || e.numeri[i] > 90) return false;
        if (i > 0 && e.numeri[i] == e.numeri[i - 1]) return false;
    }
    if (e.jolly < 1 || e.jolly > 90) return false;
    return std::find(e.numeri.begin(), e.numeri.end(), e.jolly) == e.numeri.end();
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
    if (IsDataValida(std::string(data)))
        e.estrazione = DataToISO(std::string(data));
    else
        e.estrazione = std::string(data);
    if (!DataISOValida(e.estrazione)) return fallisci("date not accepted");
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

} // namespace quintora
