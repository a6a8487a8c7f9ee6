#include "engine/archive/aggiornamento.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>

#include "engine/core/formato.h"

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

namespace {

// The archive as the decisions weigh it and change it, by date and by six numbers. An archive
// damaged before it kept one draw per date may hold a date twice: each row is kept, and a move
// takes away only the row it moves.
class ArchivioInEsame {
public:
    struct Riga {
        NumeriEstrazione numeri;
        bool aggiuntaOra;
    };
    using PerData = std::multimap<std::string, Riga>;

    explicit ArchivioInEsame(const std::vector<EstrazioneInArchivio>& archivio) {
        for (const EstrazioneInArchivio& a : archivio) aggiungi(a.data, a.numeri, a.aggiuntaOra);
    }

    std::pair<PerData::const_iterator, PerData::const_iterator> allaData(const std::string& data) const {
        return perData_.equal_range(data);
    }
    bool tiene(const std::string& data) const { return perData_.count(data) > 0; }
    bool piuVolte(const std::string& data) const { return perData_.count(data) > 1; }
    const PerData& perData() const { return perData_; }

    // The dates and numbers of the archived draws with these six numbers.
    template <class F> void conGliStessiSei(const Sei& sei, F&& f) const {
        const auto [primo, ultimo] = perSei_.equal_range(sei);
        for (auto c = primo; c != ultimo; ++c) f(c->second.first, c->second.second);
    }

    void aggiungi(const std::string& data, const NumeriEstrazione& numeri, bool aggiuntaOra) {
        perData_.emplace(data, Riga{numeri, aggiuntaOra});
        perSei_.emplace(SeiDi(numeri), std::make_pair(data, numeri));
    }
    // Takes away one row with this date and these numbers.
    void togli(const std::string& data, const NumeriEstrazione& numeri) {
        const auto [primo, ultimo] = perData_.equal_range(data);
        const auto r = std::find_if(primo, ultimo, [&](const auto& x) { return x.second.numeri == numeri; });
        if (r != ultimo) perData_.erase(r);
        const auto [p, u] = perSei_.equal_range(SeiDi(numeri));
        const auto s = std::find_if(p, u, [&](const auto& x) { return x.second.first == data && x.second.second == numeri; });
        if (s != u) perSei_.erase(s);
    }

private:
    PerData perData_;
    std::multimap<Sei, std::pair<std::string, NumeriEstrazione>> perSei_;
};

// Indices of the source's draws (positions in `estrazioni`) grouped under a key, with how many
// there are in all, so that the other draws of a date or of a drawing are named without walking
// the whole source for each draw.
template <class Chiave> struct Gruppi {
    std::map<Chiave, std::vector<std::size_t>> perChiave;
    std::size_t tutte = 0;
    void aggiungi(const Chiave& k, std::size_t i) {
        perChiave[k].push_back(i);
        ++tutte;
    }
};

// What a source lists: each date with its sets of numbers, each set of six numbers with its dates.
struct IndiceFonte {
    std::map<std::string, Gruppi<NumeriEstrazione>> perData;
    std::map<Sei, Gruppi<std::string>> perSei;

    explicit IndiceFonte(const FonteEstrazioni& fonte) {
        for (std::size_t i = 0; i < fonte.estrazioni.size(); ++i) {
            const EstrazioneLetta& e = fonte.estrazioni[i];
            perData[e.estrazione].aggiungi(NumeriDi(e), i);
            perSei[e.numeri].aggiungi(e.estrazione, i);
        }
    }
    // The sets of numbers the source lists at `data` (none when it does not list it).
    const std::map<NumeriEstrazione, std::vector<std::size_t>>* numeriAllaData(const std::string& data) const {
        const auto g = perData.find(data);
        return g == perData.end() ? nullptr : &g->second.perChiave;
    }
};

// The lines of the groups other than `propria`: the first MassimoAltreRighe of them, then "e altre
// N"; empty when there are none.
template <class Chiave, class Riga>
std::string AltreRighe(const Gruppi<Chiave>& g, const Chiave& propria, const Riga& riga) {
    const auto p = g.perChiave.find(propria);
    const std::size_t altre = g.tutte - (p == g.perChiave.end() ? 0 : p->second.size());
    std::vector<int> nominate;
    for (auto k = g.perChiave.begin(); k != g.perChiave.end() && nominate.size() < MassimoAltreRighe; ++k) {
        if (k == p) continue;
        for (std::size_t j = 0; j < k->second.size() && nominate.size() < MassimoAltreRighe; ++j) nominate.push_back(riga(k->second[j]));
    }
    if (nominate.empty()) return {};
    std::sort(nominate.begin(), nominate.end());
    std::string t = nominate.size() == 1 && altre == 1 ? "alla riga " : "alle righe ";
    for (std::size_t j = 0; j < nominate.size(); ++j)
        t += (j == 0 ? "" : j + 1 == nominate.size() && altre == nominate.size() ? " e " : ", ") + std::to_string(nominate[j]);
    if (altre > nominate.size()) t += " e altre " + FormatoMigliaia(static_cast<std::int64_t>(altre - nominate.size()));
    return t;
}

// The decisions of one source, rule by rule (DecidiFonte tells them in order).
class Decisore {
public:
    Decisore(const FonteEstrazioni& fonte, const std::vector<EstrazioneInArchivio>& archivio, const std::string& oggi,
             const std::string& ultimaDallePagine)
        : fonte_(fonte), archivio_(archivio), indice_(fonte), oggi_(oggi), ultimaDallePagine_(ultimaDallePagine) {}

    std::vector<DecisioneEstrazione> decidi() {
        std::vector<std::size_t> ordine(fonte_.estrazioni.size());
        std::iota(ordine.begin(), ordine.end(), std::size_t{0});
        std::stable_sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
            return fonte_.estrazioni[a].estrazione < fonte_.estrazioni[b].estrazione;
        });
        std::vector<DecisioneEstrazione> decisioni;
        decisioni.reserve(fonte_.estrazioni.size() + fonte_.scartate.size());
        for (const std::size_t i : ordine) estrazione(i, decisioni);
        for (const EstrazioneIllegibile& x : fonte_.scartate) decisioni.push_back(illegibile(x));
        if (!fonte_.daFile) nonConfermate(ordine, decisioni);
        return decisioni;
    }

private:
    int riga(std::size_t i) const { return i < fonte_.righe.size() ? fonte_.righe[i] : 0; }

    // The decision of the source's draw `i`, followed by those of the rows it takes away.
    void estrazione(std::size_t i, std::vector<DecisioneEstrazione>& decisioni) {
        const EstrazioneLetta& e = fonte_.estrazioni[i];
        DecisioneEstrazione d;
        d.data = e.estrazione;
        d.fonte = NumeriDi(e);
        d.riga = riga(i);
        const auto& allaData = indice_.perData.at(e.estrazione);
        if (!DataEstrazioneAmmessa(e.estrazione, oggi_)) {
            d.esito = EsitoEstrazione::Ignorata;
        } else if (allaData.perChiave.size() > 1) {
            nonPresa(d, fonte_.daFile ? "la stessa data \u00E8 anche " + AltreRighe(allaData, d.fonte, rigaDi()) + " con altri numeri"
                                      : "\u00E8 riportata due volte con numeri diversi sulla pagina");
        } else if (!fonte_.daFile && archivio_.piuVolte(e.estrazione)) {
            decisioni.push_back(d);
            unaRigaPerData(decisioni);
            return;
        } else if (archivio_.tiene(e.estrazione)) {
            giaInArchivio(d);
        } else if (!fonte_.daFile && AnnoDi(e.estrazione) != fonte_.anno) {
            nonPresa(d, "\u00E8 sulla pagina del " + std::to_string(fonte_.anno) + ", non su quella del suo anno");
        } else if (fonte_.daFile) {
            nuovaDalFile(d, e);
        } else {
            nuovaDallaPagina(d, e);
        }
        decisioni.push_back(std::move(d));
    }

    // A date the archive holds in more than one row, left by an older fault, that the page lists
    // (the decision last in `decisioni`): the page's draw stays alone at its date, the row equal
    // to it kept or the first row given its numbers, and the other rows go.
    void unaRigaPerData(std::vector<DecisioneEstrazione>& decisioni) {
        DecisioneEstrazione& d = decisioni.back();
        std::vector<NumeriEstrazione> righe;
        const auto [primo, ultimo] = archivio_.allaData(d.data);
        for (auto r = primo; r != ultimo; ++r) righe.push_back(r->second.numeri);
        if (const auto uguale = std::find(righe.begin(), righe.end(), d.fonte); uguale != righe.end()) {
            d.esito = EsitoEstrazione::Presente;
            righe.erase(uguale);
        } else {
            d.esito = EsitoEstrazione::Sostituita;
            d.archivio = righe.front();
            righe.erase(righe.begin());
            archivio_.togli(d.data, d.archivio);
            archivio_.aggiungi(d.data, d.fonte, true);
        }
        const DecisioneEstrazione pagina = d;
        for (const NumeriEstrazione& n : righe) {
            DecisioneEstrazione t;
            t.esito = EsitoEstrazione::Tolta;
            t.data = pagina.data;
            t.fonte = pagina.fonte;
            t.archivio = n;
            archivio_.togli(t.data, n);
            decisioni.push_back(std::move(t));
        }
    }

    std::function<int(std::size_t)> rigaDi() const {
        return [this](std::size_t j) { return riga(j); };
    }

    static void nonPresa(DecisioneEstrazione& d, std::string perche) {
        d.esito = EsitoEstrazione::NonPresa;
        d.perche = std::move(perche);
    }

    // A draw typed by hand stands in for the page's until the pages are read past its date: one
    // dated after the last draw the pages were read to, or stored with the jolly's box left empty.
    bool provvisoria(const std::string& data, const NumeriEstrazione& archiviata, const NumeriEstrazione& pagina) const {
        if (!ultimaDallePagine_.empty() && data > ultimaDallePagine_) return true;
        return archiviata[6] == 0 && StessaEstrazione(archiviata, pagina);
    }

    // The archive holds the draw's date.
    void giaInArchivio(DecisioneEstrazione& d) {
        const auto [primo, ultimo] = archivio_.allaData(d.data);
        if (std::any_of(primo, ultimo, [&](const auto& a) { return a.second.numeri == d.fonte; })) {
            d.esito = EsitoEstrazione::Presente;
            return;
        }
        const ArchivioInEsame::Riga a = primo->second;
        if (!fonte_.daFile && provvisoria(d.data, a.numeri, d.fonte)) {
            d.esito = EsitoEstrazione::Sostituita;
            d.archivio = a.numeri;
            archivio_.togli(d.data, a.numeri);
            archivio_.aggiungi(d.data, d.fonte, true);
        } else if (a.aggiuntaOra) {
            nonPresa(d, "in questo aggiornamento l'archivio ha preso " + TestoNumeri(a.numeri) + " da un'altra fonte, " +
                            NomeFonte(fonte_.daFile) + " \u00E8 " + TestoNumeri(d.fonte));
        } else if (fonte_.daFile) {
            nonPresa(d, "l'archivio ha per questa data " + TestoNumeri(a.numeri));
        } else {
            d.esito = EsitoEstrazione::Diversa;
            d.archivio = a.numeri;
        }
    }

    // Typed by hand: the same six numbers under another date are a slip, in the archive or in the file.
    void nuovaDalFile(DecisioneEstrazione& d, const EstrazioneLetta& e) {
        const std::string da = DataDopo(e.estrazione, -GiorniAttornoEstrazione);
        const std::string a = DataDopo(e.estrazione, GiorniAttornoEstrazione);
        std::optional<std::pair<std::string, NumeriEstrazione>> vicina;
        archivio_.conGliStessiSei(e.numeri, [&](const std::string& data, const NumeriEstrazione& numeri) {
            if (!vicina && data != e.estrazione && data >= da && data <= a) vicina.emplace(data, numeri);
        });
        if (vicina) {
            nonPresa(d, "l'archivio ha gli stessi sei numeri con la data del " + DataLeggibile(vicina->first) + ": " +
                            TestoNumeri(vicina->second));
        } else if (const std::string altre = AltreRighe(indice_.perSei.at(e.numeri), e.estrazione, rigaDi()); !altre.empty()) {
            nonPresa(d, "gli stessi sei numeri sono anche " + altre + " con un'altra data");
        } else {
            d.esito = EsitoEstrazione::Aggiunta;
            archivio_.aggiungi(e.estrazione, d.fonte, true);
        }
    }

    // The same drawing stored by hand a few days late, under a day whose own draw the page lists
    // with other numbers, or not at all, moves to the page's date; otherwise the draw goes in.
    void nuovaDallaPagina(DecisioneEstrazione& d, const EstrazioneLetta& e) {
        const std::string limite = DataDopo(e.estrazione, GiorniAttornoEstrazione);
        std::optional<std::pair<std::string, NumeriEstrazione>> copia;
        archivio_.conGliStessiSei(e.numeri, [&](const std::string& data, const NumeriEstrazione& numeri) {
            if (data <= e.estrazione || data > limite || !StessaEstrazione(numeri, d.fonte)) return;
            if (const auto* elencati = indice_.numeriAllaData(data))
                for (const auto& [n, indici] : *elencati)
                    if (StessaEstrazione(numeri, n)) return;
            if (!copia || data < copia->first) copia.emplace(data, numeri);
        });
        if (copia) {
            d.esito = EsitoEstrazione::Spostata;
            d.daData = copia->first;
            d.archivio = copia->second;
            archivio_.togli(copia->first, copia->second);
        } else {
            d.esito = EsitoEstrazione::Aggiunta;
        }
        archivio_.aggiungi(e.estrazione, d.fonte, true);
    }

    DecisioneEstrazione illegibile(const EstrazioneIllegibile& x) const {
        DecisioneEstrazione d;
        d.illegibile = true;
        d.data = x.data;
        d.dataReale = x.dataReale;
        d.perche = x.perche;
        // Announced for a later day, or for today before the drawing, it was never lost.
        const bool annunciata = x.dataReale && (x.data > oggi_ || (x.data == oggi_ && x.senzaNumeri));
        const bool archiviata = x.dataReale && archivio_.tiene(x.data);
        // Cut by the end of the page: the page is told as not whole instead.
        d.esito = x.tagliata || annunciata || archiviata || (x.dataReale && x.data < PrimaEstrazione) ? EsitoEstrazione::Ignorata
                                                                                       : EsitoEstrazione::NonPresa;
        return d;
    }

    // The archived draws that the page's days leave out.
    void nonConfermate(const std::vector<std::size_t>& ordine, std::vector<DecisioneEstrazione>& decisioni) const {
        std::vector<const EstrazioneLetta*> proprie;  // the page's draws of its year, in date order
        for (const std::size_t i : ordine) {
            const EstrazioneLetta& e = fonte_.estrazioni[i];
            if (DataEstrazioneAmmessa(e.estrazione, oggi_) && AnnoDi(e.estrazione) == fonte_.anno) proprie.push_back(&e);
        }
        if (proprie.empty()) return;
        std::set<std::string> elencate;
        for (const auto& [data, gruppi] : indice_.perData) elencate.insert(data);
        for (const EstrazioneIllegibile& x : fonte_.scartate)
            if (x.dataReale) elencate.insert(x.data);
        const std::string& prima = proprie.front()->estrazione;
        const std::string& ultima = proprie.back()->estrazione;
        const std::string oltre = DataDopo(ultima, GiorniAttornoEstrazione);
        const auto& perData = archivio_.perData();
        for (auto a = perData.lower_bound(prima); a != perData.end() && a->first <= oltre; ++a) {
            if (elencate.count(a->first)) continue;
            const bool traLeDate = a->first <= ultima;
            // The page's draws up to GiorniAttornoEstrazione days before it.
            const std::string da = DataDopo(a->first, -GiorniAttornoEstrazione);
            const auto primaVicina = std::lower_bound(proprie.begin(), proprie.end(), da,
                                                      [](const EstrazioneLetta* e, const std::string& d) { return e->estrazione < d; });
            bool somigliante = false;
            for (auto e = primaVicina; e != proprie.end() && (*e)->estrazione < a->first && !somigliante; ++e)
                somigliante = Comuni(NumeriDi(**e), a->second.numeri) >= 5;
            if (!traLeDate && !somigliante) continue;
            DecisioneEstrazione d;
            d.esito = EsitoEstrazione::NonConfermata;
            d.data = a->first;
            d.archivio = a->second.numeri;
            decisioni.push_back(std::move(d));
        }
    }

    const FonteEstrazioni& fonte_;
    ArchivioInEsame archivio_;
    const IndiceFonte indice_;
    const std::string& oggi_;
    const std::string& ultimaDallePagine_;
};

} // namespace

std::vector<DecisioneEstrazione> DecidiFonte(const FonteEstrazioni& fonte, const std::vector<EstrazioneInArchivio>& archivio,
                                             const std::string& oggi, const std::string& ultimaDallePagine) {
    return Decisore(fonte, archivio, oggi, ultimaDallePagine).decidi();
}

RigheDaCorreggere RigheCheTengonoIlFile(const LetturaImport& letta, const std::vector<EstrazioneInArchivio>& archivio,
                                        const std::string& oggi, const std::string& ultimaDallePagine) {
    FonteEstrazioni fonte;
    fonte.daFile = true;
    fonte.estrazioni = letta.estrazioni;
    fonte.righe = letta.righe;
    std::vector<RigaDaCorreggere> rifiutate;
    for (const DecisioneEstrazione& d : DecidiFonte(fonte, archivio, oggi, ultimaDallePagine))
        if (d.esito == EsitoEstrazione::NonPresa)
            rifiutate.push_back(RigaDaCorreggere{d.riga, DataLeggibile(d.data) + " " + TestoNumeri(d.fonte), d.perche});
    std::stable_sort(rifiutate.begin(), rifiutate.end(), [](const auto& a, const auto& b) { return a.riga < b.riga; });

    // `letta` names the first MassimoRigheErrate lines that can't be read: the first lines of all are among them.
    RigheDaCorreggere r;
    r.tutte = letta.righeErrate + rifiutate.size();
    auto errata = letta.errate.begin();
    auto rifiutata = rifiutate.begin();
    while (r.prime.size() < MassimoRigheErrate && (errata != letta.errate.end() || rifiutata != rifiutate.end())) {
        if (rifiutata == rifiutate.end() || (errata != letta.errate.end() && errata->riga < rifiutata->riga))
            r.prime.push_back(RigaDaCorreggere{errata->riga, {}, errata->errore}), ++errata;
        else
            r.prime.push_back(std::move(*rifiutata++));
    }
    return r;
}

std::string PaginaNonIntera(const FonteEstrazioni& pagina, bool finisceConHtml, const std::string& oggi) {
    const auto tagliata = std::find_if(pagina.scartate.begin(), pagina.scartate.end(),
                                       [](const EstrazioneIllegibile& x) { return x.tagliata; });
    if (tagliata != pagina.scartate.end())
        return tagliata->dataReale ? "finisce a met\u00E0 dell'estrazione del " + DataLeggibile(tagliata->data)
                                   : "finisce a met\u00E0 di un'estrazione";
    if (UltimaEstrazioneDellaPagina(pagina, oggi).empty())
        return "non riporta alcuna estrazione del " + std::to_string(pagina.anno);
    if (!finisceConHtml) return "non arriva fino alla sua fine";
    return {};
}

namespace {

bool stessoCarattere(char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }

// True when `cosa` stands at `i` of `testo`, in any case.
bool sta(std::string_view testo, std::size_t i, std::string_view cosa) {
    if (i > testo.size() || testo.size() - i < cosa.size()) return false;
    for (std::size_t k = 0; k < cosa.size(); ++k)
        if (!stessoCarattere(testo[i + k], cosa[k])) return false;
    return true;
}

// Where `cosa` stands in `testo` from `da` on, in any case; npos when nowhere.
std::size_t trova(std::string_view testo, std::string_view cosa, std::size_t da) {
    for (std::size_t i = da; i + cosa.size() <= testo.size(); ++i)
        if (sta(testo, i, cosa)) return i;
    return std::string_view::npos;
}

// True when from `i` to the end there are only blanks, whole comments and whole script elements.
bool soloCoda(std::string_view testo, std::size_t i) {
    for (;;) {
        while (i < testo.size() && std::isspace(static_cast<unsigned char>(testo[i]))) ++i;
        if (i == testo.size()) return true;
        std::size_t fine = std::string_view::npos;
        if (sta(testo, i, "<!--")) {
            fine = testo.find("-->", i + 4);
            if (fine != std::string_view::npos) fine += 3;
        } else if (sta(testo, i, "<script") && i + 7 < testo.size() &&
                   (testo[i + 7] == '>' || std::isspace(static_cast<unsigned char>(testo[i + 7])))) {
            fine = trova(testo, "</script", i + 7);
            if (fine != std::string_view::npos) fine = testo.find('>', fine);
            if (fine != std::string_view::npos) ++fine;
        }
        if (fine == std::string_view::npos) return false;
        i = fine;
    }
}

} // namespace

bool ChiusaDaHtml(std::string_view testo) {
    // The closing "</html>" is one of the last few: a trailer may quote one inside a comment.
    constexpr std::string_view Fine = "</html>";
    std::size_t prima = testo.size();
    for (int tentativi = 0; tentativi < 8 && prima >= Fine.size(); ++tentativi) {
        std::size_t i = prima - Fine.size();
        while (!sta(testo, i, Fine)) {
            if (i == 0) return false;
            --i;
        }
        if (soloCoda(testo, i + Fine.size())) return true;
        prima = i + Fine.size() - 1;
    }
    return false;
}

std::string FineAnticipataDellaPagina(const FonteEstrazioni& pagina, const std::string& oggi) {
    const std::string ultima = UltimaEstrazioneDellaPagina(pagina, oggi);
    if (ultima.empty()) return {};
    char ultimaSettimana[16];
    std::snprintf(ultimaSettimana, sizeof ultimaSettimana, "%04d-12-%02d", pagina.anno, GiornoUltimaSettimana);
    return ultima < ultimaSettimana ? ultima : std::string();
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
