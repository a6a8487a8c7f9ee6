#include "engine/archive/aggiornamento.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

namespace quintora {

NumeriEstrazione NumeriDi(const EstrazioneLetta& e) {
    NumeriEstrazione n{};
    std::copy(e.numeri.begin(), e.numeri.end(), n.begin());
    n[6] = e.jolly;
    return n;
}

std::string TestoNumeri(const NumeriEstrazione& n) {
    std::string t;
    for (std::size_t k = 0; k < 6; ++k) t += (k ? " " : "") + std::to_string(n[k]);
    return t + " jolly " + std::to_string(n[6]);
}

std::string DataDopo(const std::string& data, int giorni) {
    using namespace std::chrono;
    const year_month_day g{year{std::stoi(data.substr(0, 4))}, month{static_cast<unsigned>(std::stoi(data.substr(5, 2)))},
                           day{static_cast<unsigned>(std::stoi(data.substr(8, 2)))}};
    const year_month_day dopo{sys_days{g} + days{giorni}};
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02u-%02u", static_cast<int>(dopo.year()), static_cast<unsigned>(dopo.month()),
                  static_cast<unsigned>(dopo.day()));
    return testo;
}

const char* NomeFonte(bool daFile) { return daFile ? "nel file tmp.txt" : "sulla pagina"; }

namespace {

struct Archiviata {
    NumeriEstrazione numeri;
    bool aggiuntaOra;
};

} // namespace

std::vector<DecisioneEstrazione> DecidiFonte(const FonteEstrazioni& fonte, const std::vector<EstrazioneInArchivio>& archivio,
                                             const std::string& oggi) {
    // The archive by date; a date held twice (an archive from before one draw per date) keeps the
    // first draw for comparisons, every one for the search of a drawing stored a day late.
    std::map<std::string, Archiviata> perData;
    std::multimap<NumeriEstrazione, std::string> perNumeri;
    for (const EstrazioneInArchivio& a : archivio) {
        perData.emplace(a.data, Archiviata{a.numeri, a.aggiuntaOra});
        perNumeri.emplace(a.numeri, a.data);
    }
    // What the source lists for each date: its dates with every set of numbers they have.
    std::map<std::string, std::set<NumeriEstrazione>> elencate;
    for (const EstrazioneLetta& e : fonte.estrazioni) elencate[e.estrazione].insert(NumeriDi(e));
    std::set<std::string> dateDellaFonte;
    for (const auto& [data, numeri] : elencate) dateDellaFonte.insert(data);
    // A draw announced for today, or a later day, without its numbers is not a drawing yet: on the
    // morning after, a page announces today's while the player stores yesterday's under today.
    auto annunciata = [&oggi](const EstrazioneIllegibile& x) {
        return x.dataReale && (x.data > oggi || (x.data == oggi && x.senzaNumeri));
    };
    for (const EstrazioneIllegibile& x : fonte.scartate)
        if (x.dataReale && !annunciata(x)) dateDellaFonte.insert(x.data);

    std::vector<std::size_t> ordine(fonte.estrazioni.size());
    std::iota(ordine.begin(), ordine.end(), std::size_t{0});
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](std::size_t a, std::size_t b) { return fonte.estrazioni[a].estrazione < fonte.estrazioni[b].estrazione; });

    std::vector<DecisioneEstrazione> decisioni;
    decisioni.reserve(fonte.estrazioni.size() + fonte.scartate.size());
    for (const std::size_t i : ordine) {
        const EstrazioneLetta& e = fonte.estrazioni[i];
        DecisioneEstrazione d;
        d.data = e.estrazione;
        d.fonte = NumeriDi(e);
        auto nonPresa = [&d](std::string perche) {
            d.esito = EsitoEstrazione::NonPresa;
            d.perche = std::move(perche);
        };
        if (!DataEstrazioneAmmessa(e.estrazione, oggi)) {
            d.esito = EsitoEstrazione::Ignorata;
        } else if (const auto a = perData.find(e.estrazione); a != perData.end()) {
            if (a->second.numeri == d.fonte) {
                d.esito = EsitoEstrazione::Presente;
            } else if (!a->second.aggiuntaOra) {
                d.esito = EsitoEstrazione::Diversa;
                d.archivio = a->second.numeri;
            } else {
                nonPresa("in archivio è appena entrata " + TestoNumeri(a->second.numeri) + " da un'altra fonte, " +
                         NomeFonte(fonte.daFile) + " è " + TestoNumeri(d.fonte));
            }
        } else if (elencate[e.estrazione].size() > 1) {
            nonPresa(std::string("è riportata due volte con numeri diversi ") + NomeFonte(fonte.daFile));
        } else if (!fonte.daFile && std::stoi(e.estrazione.substr(0, 4)) != fonte.anno) {
            nonPresa("è sulla pagina del " + std::to_string(fonte.anno) + ", non su quella del suo anno");
        } else {
            // The same drawing stored by hand a few days late, under a day the source knows nothing of.
            const std::string limite = DataDopo(e.estrazione, GiorniDopoEstrazione);
            const auto [da, a] = perNumeri.equal_range(d.fonte);
            auto copia = std::find_if(da, a, [&](const auto& c) {
                return c.second > e.estrazione && c.second <= limite && !dateDellaFonte.count(c.second);
            });
            if (copia != a) {
                d.esito = EsitoEstrazione::Spostata;
                d.daData = copia->second;
                perData.erase(copia->second);
                perNumeri.erase(copia);
            } else {
                d.esito = EsitoEstrazione::Aggiunta;
            }
            perData.emplace(e.estrazione, Archiviata{d.fonte, true});
        }
        decisioni.push_back(std::move(d));
    }

    for (const EstrazioneIllegibile& x : fonte.scartate) {
        DecisioneEstrazione d;
        d.illegibile = true;
        d.data = x.data;
        d.dataReale = x.dataReale;
        d.perche = x.perche;
        // Announced for a later day, or for today before the drawing, it was never lost.
        const bool archiviata = x.dataReale && perData.count(x.data);
        d.esito = annunciata(x) || archiviata || (x.dataReale && x.data < PrimaEstrazione) ? EsitoEstrazione::Ignorata
                                                                                        : EsitoEstrazione::NonPresa;
        decisioni.push_back(std::move(d));
    }
    return decisioni;
}

} // namespace quintora
