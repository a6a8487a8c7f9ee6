#include "engine/archive/risultati.h"

#include <algorithm>
#include <vector>

namespace quintora {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

// A field of the import line as a number: digits only; a value beyond the int16 range reads as
// its largest value, which no check lets through.
std::optional<std::int16_t> colonnaNumerica(std::string_view s) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), cifra)) return std::nullopt;
    int v = 0;
    for (char c : s) v = std::min(32767, v * 10 + (c - '0'));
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
    const int v = testo.size() <= 2 ? *colonnaNumerica(testo) : -1;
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

namespace {

// The date field of an import line in one of its forms, as "YYYY-MM-DD" whether or not the day
// exists; empty when it has no such form.
std::string formaDataImport(std::string_view campo) {
    const auto cifre = [](std::string_view s, std::size_t da, std::size_t a) {
        return s.size() >= da && s.size() <= a && std::all_of(s.begin(), s.end(), cifra);
    };
    if (campo.size() == 10 && campo[4] == '-' && campo[7] == '-')
        return cifre(campo.substr(0, 4), 4, 4) && cifre(campo.substr(5, 2), 2, 2) && cifre(campo.substr(8, 2), 2, 2)
                   ? std::string(campo)
                   : std::string();
    const auto barra1 = campo.find('/');
    const auto barra2 = barra1 == std::string_view::npos ? barra1 : campo.find('/', barra1 + 1);
    if (barra2 == std::string_view::npos) return {};
    const std::string_view g = campo.substr(0, barra1), m = campo.substr(barra1 + 1, barra2 - barra1 - 1),
                           a = campo.substr(barra2 + 1);
    if (!cifre(g, 1, 2) || !cifre(m, 1, 2) || !cifre(a, 4, 4)) return {};
    return std::string(a) + "-" + (m.size() == 1 ? "0" : "") + std::string(m) + "-" + (g.size() == 1 ? "0" : "") +
           std::string(g);
}

} // namespace

std::string DataImport(std::string_view campo) {
    std::string iso = formaDataImport(campo);
    return DataISOValida(iso) ? iso : std::string();
}

namespace {

// The fields of a line: the runs of characters between TABs and blanks.
std::vector<std::string_view> campiDi(std::string_view riga) {
    std::vector<std::string_view> campi;
    std::size_t i = 0;
    while (i < riga.size()) {
        while (i < riga.size() && (riga[i] == '\t' || riga[i] == ' ')) ++i;
        std::size_t fine = i;
        while (fine < riga.size() && riga[fine] != '\t' && riga[fine] != ' ') ++fine;
        if (fine > i) campi.push_back(riga.substr(i, fine - i));
        i = fine;
    }
    return campi;
}

// A field as the player wrote it, shortened when long.
std::string citato(std::string_view campo) {
    return campo.size() > 20 ? std::string(campo.substr(0, 20)) + "..." : std::string(campo);
}

} // namespace

std::optional<EstrazioneLetta> LeggiRigaImport(std::string_view riga, std::string* errore) {
    auto fallisci = [&](std::string perche) -> std::optional<EstrazioneLetta> {
        if (errore) *errore = std::move(perche);
        return std::nullopt;
    };
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    const std::vector<std::string_view> campi = campiDi(riga);
    if (campi.size() != 8)
        return fallisci("ha " + std::to_string(campi.size()) + (campi.size() == 1 ? " campo" : " campi") +
                        " invece di otto (data, sei numeri e jolly)");

    EstrazioneLetta e;
    e.estrazione = DataImport(campi[0]);
    if (e.estrazione.empty())
        return fallisci("la data " + citato(campi[0]) +
                        (formaDataImport(campi[0]).empty() ? " non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg" : " non esiste"));
    for (std::size_t k = 0; k < 7; ++k) {
        const auto n = colonnaNumerica(campi[k + 1]);
        if (!n) return fallisci((k < 6 ? "il numero " : "il jolly ") + citato(campi[k + 1]) + " non \u00E8 un numero");
        (k < 6 ? e.numeri[k] : e.jolly) = *n;
    }
    if (const DifettoEstrazione d = DifettoDi(e); d != DifettoEstrazione::Nessuno) return fallisci(TestoDifetto(d));
    return e;
}

LetturaImport LeggiFileImport(std::string_view testo, const std::string& oggi) {
    LetturaImport l;
    if (testo.substr(0, 3) == "\xEF\xBB\xBF") testo.remove_prefix(3);
    int numero = 0;  // the line in hand, 1 = the first
    int piene = 0;   // lines that are not empty, so far
    for (std::size_t inizio = 0; inizio < testo.size();) {
        std::size_t fine = testo.find_first_of("\r\n", inizio);
        if (fine == std::string_view::npos) fine = testo.size();
        const std::string_view riga = testo.substr(inizio, fine - inizio);
        inizio = fine + (fine + 1 < testo.size() && testo[fine] == '\r' && testo[fine + 1] == '\n' ? 2 : 1);
        ++numero;
        const std::vector<std::string_view> campi = campiDi(riga);
        if (campi.empty()) continue;
        // A header names its fields: a line that begins with a date, or has a number after its first
        // field, is a draw.
        if (++piene <= 2 && formaDataImport(campi[0]).empty() &&
            std::none_of(campi.begin() + 1, campi.end(), [](std::string_view c) { return std::all_of(c.begin(), c.end(), cifra); }))
            continue;
        auto e = LeggiRigaImport(riga, &l.errore);
        if (e && !DataEstrazioneAmmessa(e->estrazione, oggi))
            l.errore = "la data " + DataLeggibile(e->estrazione) + " \u00E8 fuori dal periodo del gioco", e.reset();
        if (!e) {
            l.rigaErrata = numero;
            return l;
        }
        l.estrazioni.push_back(std::move(*e));
        l.righe.push_back(numero);
    }
    return l;
}

} // namespace quintora
