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

DifettoEstrazione DifettoDi(EstrazioneLetta& e) {
    std::sort(e.numeri.begin(), e.numeri.end());
    if (!DataISOValida(e.estrazione)) return DifettoEstrazione::DataInesistente;
    if (std::find(e.numeri.begin(), e.numeri.end(), 0) != e.numeri.end() || e.jolly == 0)
        return DifettoEstrazione::NumeriMancanti;
    for (std::size_t i = 0; i < e.numeri.size(); ++i)
        if (e.numeri[i] < 1 || e.numeri[i] > 90) return DifettoEstrazione::NumeroFuoriIntervallo;
    for (std::size_t i = 1; i < e.numeri.size(); ++i)
        if (e.numeri[i] == e.numeri[i - 1]) return DifettoEstrazione::NumeroRipetuto;
    if (e.jolly < 1 || e.jolly > 90) return DifettoEstrazione::JollyFuoriIntervallo;
    if (std::find(e.numeri.begin(), e.numeri.end(), e.jolly) != e.numeri.end()) return DifettoEstrazione::JollyTraISei;
    return DifettoEstrazione::Nessuno;
}

const char* TestoDifetto(DifettoEstrazione d) {
    switch (d) {
    case DifettoEstrazione::Nessuno: break;
    case DifettoEstrazione::DataInesistente: return "la data non esiste";
    case DifettoEstrazione::NumeriMancanti: return "mancano dei numeri";
    case DifettoEstrazione::NumeroFuoriIntervallo: return "un numero non \u00E8 tra 1 e 90";
    case DifettoEstrazione::NumeroRipetuto: return "un numero \u00E8 ripetuto";
    case DifettoEstrazione::JollyFuoriIntervallo: return "il jolly non \u00E8 tra 1 e 90";
    case DifettoEstrazione::JollyTraISei: return "il jolly \u00E8 uno dei sei numeri";
    case DifettoEstrazione::NumeroIlleggibile: return "un numero non si legge";
    case DifettoEstrazione::NumeriInPiu: return "ci sono numeri in pi\u00F9";
    case DifettoEstrazione::JollyFuoriPosto: return "il jolly non segue i sei numeri";
    }
    return "";
}

NumeroPagina LeggiNumeroPagina(std::string_view testo, bool jolly) {
    auto bianco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!testo.empty() && bianco(testo.front())) testo.remove_prefix(1);
    while (!testo.empty() && bianco(testo.back())) testo.remove_suffix(1);
    NumeroPagina n;
    n.jolly = jolly;
    if (std::none_of(testo.begin(), testo.end(), cifra)) return n;
    if (!std::all_of(testo.begin(), testo.end(), cifra)) {
        n.leggibile = false;
        return n;
    }
    // Leading zeros aside, a number of three digits or more is beyond 90.
    while (testo.size() > 1 && testo.front() == '0') testo.remove_prefix(1);
    const int v = testo.size() <= 2 ? valore(testo) : -1;
    n.valore = static_cast<std::int16_t>(v <= 90 ? v : -1);
    return n;
}

DifettoEstrazione EstrazioneDiPagina(const std::string& data, std::span<const NumeroPagina> numeri, EstrazioneLetta& e) {
    e = EstrazioneLetta{};
    e.estrazione = data;
    if (!DataISOValida(data)) return DifettoEstrazione::DataInesistente;
    if (numeri.size() > 8) return DifettoEstrazione::NumeriInPiu;
    if (!std::all_of(numeri.begin(), numeri.end(), [](const NumeroPagina& n) { return n.leggibile; }))
        return DifettoEstrazione::NumeroIlleggibile;
    if (numeri.size() < 7) return DifettoEstrazione::NumeriMancanti;
    for (std::size_t k = 0; k < numeri.size(); ++k)
        if (numeri[k].jolly && k != 6) return DifettoEstrazione::JollyFuoriPosto;
    for (std::size_t k = 0; k < 6; ++k) e.numeri[k] = numeri[k].valore;
    e.jolly = numeri[6].valore;
    if (numeri.size() == 8) e.ottavo = numeri[7].valore;
    return DifettoDi(e);
}

bool NormalizzaEstrazione(EstrazioneLetta& e) { return DifettoDi(e) == DifettoEstrazione::Nessuno; }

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
    if (colonne.size() < 8) return fallisci("ha meno di otto colonne");

    const std::string_view data = colonne[0].substr(0, 10);
    EstrazioneLetta e;
    if (IsDataValida(std::string(data)))
        e.estrazione = DataToISO(std::string(data));
    else
        e.estrazione = std::string(data);
    if (!DataISOValida(e.estrazione)) return fallisci("la data non si legge");
    for (std::size_t k = 0; k < 6; ++k) {
        const auto n = colonnaNumerica(colonne[k + 1]);
        if (!n) return fallisci("un numero non si legge");
        e.numeri[k] = *n;
    }
    const auto j = colonnaNumerica(colonne[7]);
    if (!j) return fallisci("il jolly non si legge");
    e.jolly = *j;
    if (const DifettoEstrazione d = DifettoDi(e); d != DifettoEstrazione::Nessuno) return fallisci(TestoDifetto(d));
    return e;
}

} // namespace quintora
