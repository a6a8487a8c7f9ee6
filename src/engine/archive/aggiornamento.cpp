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

namespace {

using Sei = std::array<std::int16_t, 6>;

Sei SeiDi(const NumeriEstrazione& n) { return {n[0], n[1], n[2], n[3], n[4], n[5]}; }

// How many of the six numbers two draws share (each ascending).
int Comuni(const NumeriEstrazione& a, const NumeriEstrazione& b) {
    int comuni = 0;
    for (std::size_t i = 0, j = 0; i < 6 && j < 6;) {
        if (a[i] == b[j]) ++comuni, ++i, ++j;
        else if (a[i] < b[j]) ++i;
        else ++j;
    }
    return comuni;
}

int AnnoDi(const std::string& data) { return std::stoi(data.substr(0, 4)); }

struct Archiviata {
    NumeriEstrazione numeri;
    bool aggiuntaOra;
};

} // namespace

bool StessaEstrazione(const NumeriEstrazione& archiviata, const NumeriEstrazione& fonte) {
    return SeiDi(archiviata) == SeiDi(fonte) && (archiviata[6] == fonte[6] || archiviata[6] == 0);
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

std::vector<DecisioneEstrazione> DecidiFonte(const FonteEstrazioni& fonte, const std::vector<EstrazioneInArchivio>& archivio,
                                             const std::string& oggi) {
    // The archive by date; a date held twice (an archive from before one draw per date) keeps the
    // first draw for comparisons, every one for the search of a drawing stored by hand on another day.
    std::map<std::string, Archiviata> perData;
    std::multimap<Sei, std::pair<std::string, NumeriEstrazione>> perSei;
    for (const EstrazioneInArchivio& a : archivio) {
        perData.emplace(a.data, Archiviata{a.numeri, a.aggiuntaOra});
        perSei.emplace(SeiDi(a.numeri), std::make_pair(a.data, a.numeri));
    }
    const auto riga = [&fonte](std::size_t i) { return i < fonte.righe.size() ? fonte.righe[i] : 0; };
    // What the source lists: each date with its sets of numbers, and each set of six numbers with
    // the dates (and tmp.txt lines) that give it.
    std::map<std::string, std::set<NumeriEstrazione>> elencate;
    std::map<std::string, std::vector<std::size_t>> indiciPerData;
    std::multimap<Sei, std::size_t> indiciPerSei;
    for (std::size_t i = 0; i < fonte.estrazioni.size(); ++i) {
        const EstrazioneLetta& e = fonte.estrazioni[i];
        elencate[e.estrazione].insert(NumeriDi(e));
        indiciPerData[e.estrazione].push_back(i);
        indiciPerSei.emplace(e.numeri, i);
    }
    // A draw announced for today, or a later day, without its numbers is not a drawing yet.
    auto annunciata = [&oggi](const EstrazioneIllegibile& x) {
        return x.dataReale && (x.data > oggi || (x.data == oggi && x.senzaNumeri));
    };
    const auto leggibile = [](const std::string& iso) { return DataLeggibile(iso); };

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
        d.riga = riga(i);
        auto nonPresa = [&d](std::string perche) {
            d.esito = EsitoEstrazione::NonPresa;
            d.perche = std::move(perche);
        };
        const auto a = perData.find(e.estrazione);
        if (!DataEstrazioneAmmessa(e.estrazione, oggi)) {
            d.esito = EsitoEstrazione::Ignorata;
        } else if (elencate[e.estrazione].size() > 1) {
            std::string altre;
            if (fonte.daFile)
                for (const std::size_t j : indiciPerData[e.estrazione])
                    if (NumeriDi(fonte.estrazioni[j]) != d.fonte) altre += (altre.empty() ? "" : ", ") + std::to_string(riga(j));
            nonPresa(fonte.daFile ? "la stessa data è anche alla riga " + altre + " con altri numeri"
                                  : "è riportata due volte con numeri diversi sulla pagina");
        } else if (a != perData.end()) {
            if (a->second.numeri == d.fonte) {
                d.esito = EsitoEstrazione::Presente;
            } else if (!fonte.daFile && a->second.numeri[6] == 0 && StessaEstrazione(a->second.numeri, d.fonte)) {
                d.esito = EsitoEstrazione::Completata;
                d.archivio = a->second.numeri;
                a->second = Archiviata{d.fonte, true};
            } else if (a->second.aggiuntaOra) {
                nonPresa("in questo aggiornamento l'archivio ha preso " + TestoNumeri(a->second.numeri) +
                         " da un'altra fonte, " + NomeFonte(fonte.daFile) + " è " + TestoNumeri(d.fonte));
            } else if (fonte.daFile) {
                nonPresa("l'archivio ha per questa data " + TestoNumeri(a->second.numeri));
            } else {
                d.esito = EsitoEstrazione::Diversa;
                d.archivio = a->second.numeri;
            }
        } else if (!fonte.daFile && AnnoDi(e.estrazione) != fonte.anno) {
            nonPresa("è sulla pagina del " + std::to_string(fonte.anno) + ", non su quella del suo anno");
        } else if (fonte.daFile) {
            // Typed by hand: the same six numbers under another date are a slip, in the archive or in the file.
            const std::string da = DataDopo(e.estrazione, -GiorniDopoEstrazione);
            const std::string a7 = DataDopo(e.estrazione, GiorniDopoEstrazione);
            const auto [primo, ultimo] = perSei.equal_range(e.numeri);
            const auto vicina = std::find_if(primo, ultimo, [&](const auto& c) {
                return c.second.first != e.estrazione && c.second.first >= da && c.second.first <= a7;
            });
            std::string altre;
            const auto [pr, ul] = indiciPerSei.equal_range(e.numeri);
            for (auto j = pr; j != ul; ++j)
                if (fonte.estrazioni[j->second].estrazione != e.estrazione)
                    altre += (altre.empty() ? "" : ", ") + std::to_string(riga(j->second));
            if (vicina != ultimo) {
                nonPresa("l'archivio ha gli stessi sei numeri con la data del " + leggibile(vicina->second.first) + ": " +
                         TestoNumeri(vicina->second.second));
            } else if (!altre.empty()) {
                nonPresa("gli stessi sei numeri sono anche alla riga " + altre + " con un'altra data");
            } else {
                d.esito = EsitoEstrazione::Aggiunta;
                perData.emplace(e.estrazione, Archiviata{d.fonte, true});
            }
        } else {
            // The same drawing stored by hand a few days late, under a day whose own draw the page
            // lists with other numbers, or not at all.
            const std::string limite = DataDopo(e.estrazione, GiorniDopoEstrazione);
            const auto [primo, ultimo] = perSei.equal_range(e.numeri);
            auto copia = ultimo;
            for (auto c = primo; c != ultimo; ++c) {
                const auto& [data, numeri] = c->second;
                if (data <= e.estrazione || data > limite || !StessaEstrazione(numeri, d.fonte)) continue;
                const auto& stessoGiorno = elencate[data];
                if (std::any_of(stessoGiorno.begin(), stessoGiorno.end(),
                                [&](const NumeriEstrazione& n) { return StessaEstrazione(numeri, n); }))
                    continue;
                if (copia == ultimo || data < copia->second.first) copia = c;
            }
            if (copia != ultimo) {
                d.esito = EsitoEstrazione::Spostata;
                d.daData = copia->second.first;
                d.archivio = copia->second.second;
                perData.erase(copia->second.first);
                perSei.erase(copia);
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

    // The archived draws that the page's days leave out.
    if (!fonte.daFile) {
        std::vector<const EstrazioneLetta*> proprie;  // the page's draws of its year, in date order
        for (const std::size_t i : ordine) {
            const EstrazioneLetta& e = fonte.estrazioni[i];
            if (DataEstrazioneAmmessa(e.estrazione, oggi) && AnnoDi(e.estrazione) == fonte.anno) proprie.push_back(&e);
        }
        std::set<std::string> elencateDate;
        for (const auto& [data, numeri] : elencate) elencateDate.insert(data);
        for (const EstrazioneIllegibile& x : fonte.scartate)
            if (x.dataReale) elencateDate.insert(x.data);
        if (!proprie.empty()) {
            const std::string& prima = proprie.front()->estrazione;
            const std::string& ultima = proprie.back()->estrazione;
            const std::string oltre = DataDopo(ultima, GiorniDopoEstrazione);
            for (auto a = perData.lower_bound(prima); a != perData.end() && a->first <= oltre; ++a) {
                if (elencateDate.count(a->first)) continue;
                const bool traLeDate = a->first <= ultima;
                const bool somigliante = std::any_of(proprie.begin(), proprie.end(), [&](const EstrazioneLetta* e) {
                    return e->estrazione < a->first && a->first <= DataDopo(e->estrazione, GiorniDopoEstrazione) &&
                           Comuni(NumeriDi(*e), a->second.numeri) >= 5;
                });
                if (!traLeDate && !somigliante) continue;
                DecisioneEstrazione d;
                d.esito = EsitoEstrazione::NonConfermata;
                d.data = a->first;
                d.archivio = a->second.numeri;
                decisioni.push_back(std::move(d));
            }
        }
    }
    return decisioni;
}

std::string UltimaEstrazioneDellaPagina(const FonteEstrazioni& pagina, const std::string& oggi) {
    std::string ultima;
    for (const EstrazioneLetta& e : pagina.estrazioni)
        if (DataEstrazioneAmmessa(e.estrazione, oggi) && AnnoDi(e.estrazione) == pagina.anno)
            ultima = std::max(ultima, e.estrazione);
    return ultima;
}

int PrimoAnnoAggiornamento(const std::string& ultimaRiga, const std::string& ultimaDallePagine, const std::string& oggi) {
    const int daRiga = AnnoDi(ultimaRiga);
    if (!DataEstrazioneAmmessa(ultimaDallePagine, oggi)) return daRiga;
    return std::min(daRiga, AnnoDi(ultimaDallePagine));
}

} // namespace quintora
