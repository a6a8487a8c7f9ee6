#pragma once
// One greedy cover (`Avido`): its targets (the columns to cover), the scores of its candidates, and
// the step that covers with a chosen column every target it covers, on one thread or shared among
// the threads.
//
// Covering a target lowers the score of every candidate near it. copri() does it in one of three
// ways (the second in two), and a change of how the scores are kept touches Conteggi and each of
// them:
// - exact (`esatta_`, decided once per cover: an index, and targets times neighbours within
//   RegolazioniCopertura::costoMassimoEsatto, which the program leaves at 0, so never; the tests
//   raise it at random): no counts are kept; each candidate near a covered target loses a point
//   at once (Graduatoria::decrementa) and no score is ever recounted.
// - on one thread (otherwise, at each step that is short or has one thread): the targets covered
//   are found through the index while more targets are uncovered than a column has neighbours,
//   then on the list of those left; they leave the counts (Conteggi::aggiungi), from which the
//   scores are recounted when they could matter. Without an index (the numbers have too many sets
//   of six: forecasts of more than 63 numbers) the targets are found, while many more are
//   uncovered than a column has neighbours (RegolazioniCopertura::bersagliPerVicino), by looking up
//   the ranks of the neighbours' sets of six in the targets' ranks, sorted once; a step then costs
//   the few hundred neighbours of a column at 5 points, not a pass over the millions of targets
//   left, which made a large cover at 5 points of a forecast of 90 numbers take hours.
// - shared (the same, with several threads and a long step: many neighbours, a long list; see
//   ViciniParalleli and ListaParallela): each thread finds its share of the targets covered, and
//   the counts change in the two splits of Conteggi (inizia, archivia, applica), every count
//   written by one thread (copriInParti).
// Why three: the exact way recounts nothing but lowers every neighbour of every target covered,
// which measured slower than recounting on the program's covers (it stays a setting, for covers
// whose columns have few neighbours). The shared way costs three splits a step, more than the
// short steps of most covers take (thousands a second), and with one thread it would do the
// one-thread way's work through copies and filing. The tests compare every way with a plain
// transcription of the cover (test_copertura.cpp, the settings drawn at random), which keeps them
// giving the same columns.
#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/core/parallelo.h"
#include "engine/reduction/conteggi.h"
#include "engine/reduction/graduatoria.h"
#include "engine/reduction/indice.h"
#include "engine/reduction/memoria_grande.h"
#include "engine/reduction/regolazioni.h"
#include "engine/reduction/universo.h"

namespace quintora::copertura {

// The targets of a greedy cover (the listed columns it must cover) and the scores of its candidates
// (every conditioned column, or the listed columns themselves). With an index and few enough
// neighbours the scores are kept exact: covering a target lowers only the candidates that cover it;
// otherwise they are recounted from the t-subset counts when they could matter.
class Avido {
public:
    // Calls f with the candidates' scores.
    template <class F> decltype(auto) graduatoria(F&& f) { return piccola_ ? f(*piccola_) : f(*grande_); }

    // `contati`: the targets' counts, when they are made already.
    Avido(const Universo& u, const Indice* indice, int T, const Posizioni& bersagli,
          const Posizioni* candidati, const RegolazioniCopertura& regolazioni, Squadra& squadra,
          std::optional<Conteggi> contati = std::nullopt)
        : u_(u), indice_(indice), T_(T), bersagli_(bersagli), candidati_(candidati), squadra_(squadra),
          condividiTutto_(regolazioni.lavoroParallelo.count() == 0), bersagliPerVicino_(regolazioni.bersagliPerVicino),
          scoperti_(static_cast<std::int64_t>(bersagli.size())), coperteUltime_(bersagli.size()) {
        const std::size_t righe = static_cast<std::size_t>(u.n()) + 1;
        Riempi<std::uint8_t>(bersaglio_, righe, 0, squadra);
        Riempi<std::uint8_t>(coperto_, righe, 0, squadra);
        const std::int32_t quanti = candidati ? static_cast<std::int32_t>(candidati->size()) : u.n();
        if (candidati) Riempi(posCandidato_, righe, -1, squadra);
        // Targets and candidates are distinct columns: each thread marks its share.
        squadra.dividi(static_cast<std::int64_t>(bersagli.size()), [&](int, std::int64_t da, std::int64_t a) {
            for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k) bersaglio_[static_cast<std::size_t>(bersagli[k])] = 1;
        });
        if (candidati) {
            squadra.dividi(static_cast<std::int64_t>(candidati->size()), [&](int, std::int64_t da, std::int64_t a) {
                for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k)
                    posCandidato_[static_cast<std::size_t>((*candidati)[k])] = static_cast<std::int32_t>(k);
            });
            escluso_.assign(candidati->size(), 0);
        }
        esatta_ = indice != nullptr && double(bersagli.size()) * Indice::Vicinato(T, u.m()) <= regolazioni.costoMassimoEsatto;
        if (contati) {
            conteggi_.emplace(std::move(*contati));
        } else {
            conteggi_.emplace(u, T);
            conteggi_->aggiungi(bersagli.data(), bersagli.size(), 1, squadra, condividiTutto_);
        }
        Valutazione valuta = [this](const std::int32_t* quali, int n, std::int32_t* valori) {
            std::array<std::int32_t, 64> colonne;
            for (int k = 0; k < n; ++k) colonne[static_cast<std::size_t>(k)] = ordinale(quali[k]);
            conteggi_->punteggi(colonne.data(), n, valori);
            if (candidati_)
                for (int k = 0; k < n; ++k)
                    if (escluso_[static_cast<std::size_t>(quali[k])]) valori[k] = 0;
        };
        // A score counts targets near the candidate: no more than the columns near it, nor than the
        // targets.
        const double massimo = std::min(Indice::Vicinato(T, u.m()) * double(u.molteplicita()), double(bersagli.size()));
        if (massimo <= 255)
            piccola_.emplace(quanti, std::move(valuta), squadra, regolazioni.lavoroParallelo, regolazioni.partiSulChiamante);
        else
            grande_.emplace(quanti, std::move(valuta), squadra, regolazioni.lavoroParallelo, regolazioni.partiSulChiamante);
        if (!candidati) {
            // Candidate j is column j + 1: a block's columns lie side by side.
            graduatoria([&](auto& g) {
                g.anticipazione([this](std::int32_t da) {
                    const std::uint8_t* p = u_.indici(da + 1);
                    const std::int32_t quante = std::min<std::int32_t>(64, u_.n() - da);
                    for (std::int32_t k = 0; k < quante * 6; k += 64) Anticipa(p + k);
                });
            });
        }
        if (esatta_) {
            conteggi_.reset();
            graduatoria([](auto& g) { g.rendiEsatta(); });
        } else {
            if (indice == nullptr) {
                lista_.resize(bersagli.size());
                std::iota(lista_.begin(), lista_.end(), 0);
            }
            if (indice != nullptr) {
                segnaInsiemi(u, bersagli, *indice, squadra);
            }
        }
    }

    std::int32_t ordinale(std::int32_t j) const { return candidati_ ? (*candidati_)[static_cast<std::size_t>(j)] : j + 1; }

    std::int64_t scoperti() const { return scoperti_; }
    // Whether target k (its place among the targets) is covered.
    bool coperto(std::size_t k) const { return coperto_[static_cast<std::size_t>(bersagli_[k])]; }

    // Column b (conditioned position) joins the cover: every target it covers is covered.
    void copri(std::int32_t b) {
        if (esatta_) {
            indice_->vicini(u_.indici(b), T_, [&](std::int32_t c) {
                if (!bersaglio_[static_cast<std::size_t>(c)] || coperto_[static_cast<std::size_t>(c)]) return;
                coperto_[static_cast<std::size_t>(c)] = 1;
                --scoperti_;
                indice_->vicini(u_.indici(c), T_, [&](std::int32_t d) {
                    const std::int32_t j = candidato(d);
                    if (j >= 0 && !(candidati_ && escluso_[static_cast<std::size_t>(j)]))
                        graduatoria([j](auto& g) { g.decrementa(j); });
                });
                escludi(c);
            });
            return;
        }
        if (indice_ != nullptr && !listaPronta_) {
            if (Indice::Vicinato(T_, u_.m()) >= double(scoperti_)) {
                // Fewer uncovered targets than neighbours: from now on they are compared one by one.
                listaPronta_ = true;
                for (std::size_t k = 0; k < bersagli_.size(); ++k)
                    if (!coperto(k)) lista_.push_back(static_cast<std::int32_t>(k));
            }
        }
        if (indice_ != nullptr && !listaPronta_) {
            // Fewer neighbours than uncovered targets: look up the neighbouring sets that still hold
            // an uncovered target, gathered first so that their memory is fetched ahead.
            if (squadra_.thread() > 1 && (condividiTutto_ || Indice::Vicinato(T_, u_.m()) >= ViciniParalleli)) {
                // Many neighbours: each thread looks up its share of them and covers what it finds
                // (a set of six is found by one thread only, and a column holds one set).
                const int parti = squadra_.thread();
                copriInParti([&](int p, Posizioni& coperte, std::vector<std::size_t>& ranghi) {
                    indice_->viciniRanghi(u_.indici(b), T_, [&](std::size_t r) {
                        if (!segnato(r)) return;
                        ranghi.push_back(r);
                        indice_->anticipa(r);
                    }, p, parti);
                    for (std::size_t r : ranghi) coperteDelRango(r, coperte);
                });
                return;
            }
            ranghi_.clear();
            indice_->viciniRanghi(u_.indici(b), T_, [&](std::size_t r) {
                if (!segnato(r)) return;
                segna(r, false);
                ranghi_.push_back(r);
                indice_->anticipa(r);
            });
            coperte_.clear();
            for (std::size_t r : ranghi_) coperteDelRango(r, coperte_);
            scoperti_ -= static_cast<std::int64_t>(coperte_.size());
            conteggi_->aggiungi(coperte_.data(), coperte_.size(), -1, squadra_, condividiTutto_);
            for (std::int32_t c : coperte_) escludi(c);
            return;
        }
        if (indice_ == nullptr && perRango()) {
            // Without an index, many targets uncovered: those near the column are looked up by the
            // ranks of their sets of six (the list of those left keeps them until it is used).
            coperte_.clear();
            Indice::ViciniRanghi(u_.m(), u_.indici(b), T_, [&](std::size_t r) {
                const std::uint64_t chiave = std::uint64_t{r} << 32;
                for (auto i = std::lower_bound(perRango_.begin(), perRango_.end(), chiave);
                     i != perRango_.end() && (*i >> 32) == r; ++i) {
                    const auto c = static_cast<std::int32_t>(*i & 0xFFFFFFFFu);
                    if (coperto_[static_cast<std::size_t>(c)]) continue;
                    coperto_[static_cast<std::size_t>(c)] = 1;
                    coperte_.push_back(c);
                }
            });
            scoperti_ -= static_cast<std::int64_t>(coperte_.size());
            conteggi_->aggiungi(coperte_.data(), coperte_.size(), -1, squadra_, condividiTutto_);
            for (std::int32_t c : coperte_) escludi(c);
            return;
        }
        const Maschera m(u_.numeri(b));
        if (squadra_.thread() > 1 && (lista_.size() >= ListaParallela || condividiTutto_)) {
            // A long list: each thread compares its share of it; the shares are then joined in order.
            const int parti = squadra_.thread();
            const auto n = static_cast<std::int64_t>(lista_.size());
            restano_.resize(static_cast<std::size_t>(parti));
            copriInParti([&](int p, Posizioni& coperte, std::vector<std::size_t>& ranghi) {
                Posizioni& restano = restano_[static_cast<std::size_t>(p)].v;
                restano.clear();
                for (std::int64_t i = n * p / parti; i < n * (p + 1) / parti; ++i) {
                    const std::int32_t k = lista_[static_cast<std::size_t>(i)];
                    const std::int32_t c = bersagli_[static_cast<std::size_t>(k)];
                    if (coperto_[static_cast<std::size_t>(c)]) continue;
                    if (m.conta(u_.numeri(c)) >= T_) coperte.push_back(c);
                    else restano.push_back(k);
                }
                // A target is listed once: its flag is this thread's alone.
                for (std::int32_t c : coperte) {
                    if (!insiemeScoperto_.empty()) ranghi.push_back(Indice::rango(u_.indici(c)));
                    coperto_[static_cast<std::size_t>(c)] = 1;
                }
            });
            lista_.clear();
            for (const Proprio<Posizioni>& r : restano_) lista_.insert(lista_.end(), r.v.begin(), r.v.end());
            return;
        }
        std::size_t resta = 0;
        for (std::int32_t k : lista_) {
            const std::int32_t c = bersagli_[static_cast<std::size_t>(k)];
            if (coperto_[static_cast<std::size_t>(c)]) continue;
            if (m.conta(u_.numeri(c)) >= T_) {
                if (!insiemeScoperto_.empty()) segna(Indice::rango(u_.indici(c)), false);
                coperto_[static_cast<std::size_t>(c)] = 1;
                --scoperti_;
                conteggi_->aggiungi(c, -1);
                escludi(c);
            } else {
                lista_[resta++] = k;
            }
        }
        lista_.resize(resta);
    }

private:
    // From this many neighbours of a column on, covering it looks them up on every thread.
    static constexpr double ViciniParalleli = 1 << 10;
    // From this many uncovered targets compared one by one on, every thread compares its share.
    static constexpr std::size_t ListaParallela = 1 << 14;

    // Whether the targets near a column are looked up by rank (without an index): while the uncovered
    // targets are many times the neighbours of a column. The sorted ranks are made the first time;
    // when their memory can't be had, the targets are compared one by one, as without them.
    bool perRango() {
        if (Indice::Vicinato(T_, u_.m()) * bersagliPerVicino_ > double(scoperti_)) return false;
        if (!perRangoProvato_) {
            perRangoProvato_ = true;
            try {
                perRango_.resize(bersagli_.size());
            } catch (const std::bad_alloc&) {
                perRango_ = {};
                return false;
            }
            squadra_.dividi(static_cast<std::int64_t>(bersagli_.size()), [&](int, std::int64_t da, std::int64_t a) {
                for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k) {
                    const std::int32_t c = bersagli_[k];
                    perRango_[k] = std::uint64_t{Indice::rango(u_.indici(c))} << 32 | static_cast<std::uint32_t>(c);
                }
            });
            std::sort(perRango_.begin(), perRango_.end());
        }
        return !perRango_.empty();
    }

    // The targets holding the set of rank r not yet covered are covered now and added to `coperte`.
    void coperteDelRango(std::size_t r, Posizioni& coperte) {
        indice_->catena(r, [&](std::int32_t c) {
            if (!bersaglio_[static_cast<std::size_t>(c)] || coperto_[static_cast<std::size_t>(c)]) return;
            coperto_[static_cast<std::size_t>(c)] = 1;
            coperte.push_back(c);
            Anticipa(u_.indici(c));
        });
    }
    // Covering on every thread, in three splits. In the first, cerca(p, coperte, ranghi) covers
    // thread p's share: it lists in `coperte` the targets it covered and in `ranghi` the sets of six
    // whose marks go. In the second each thread takes as many of all the targets covered as the
    // others (the shares of the first split can find very different numbers), leaves them out and
    // files the changes of their counts, and clears the marks of its own range of words (threads
    // clearing bits of the same words would keep taking them from each other); in the third the
    // counts change. Whether the counts of the small subsets go to copies is judged from the targets
    // covered last time: the counts come out the same either way.
    template <class F> void copriInParti(F&& cerca) {
        const int parti = squadra_.thread();
        const auto P = static_cast<std::size_t>(parti);
        coperteParti_.resize(P);
        trovati_.resize(P);
        fette_.resize(P);
        squadra_.dividi(parti, parti, [&](int, std::int64_t p, std::int64_t) {
            Posizioni& coperte = coperteParti_[static_cast<std::size_t>(p)].v;
            std::vector<std::size_t>& ranghi = trovati_[static_cast<std::size_t>(p)].v;
            coperte.clear();
            ranghi.clear();
            cerca(static_cast<int>(p), coperte, ranghi);
        });
        std::size_t coperte = 0;
        for (const Proprio<Posizioni>& c : coperteParti_) coperte += c.v.size();
        const bool inParti = conteggi_->condivisibili(squadra_);
        const int copiati = conteggi_->Copiati(coperteUltime_, -1, parti, condividiTutto_);
        if (inParti) conteggi_->inizia(parti, copiati);
        squadra_.dividi(parti, parti, [&](int, std::int64_t p, std::int64_t) {
            // The targets coperte * p / P .. coperte * (p + 1) / P of the shares in order.
            Posizioni& fetta = fette_[static_cast<std::size_t>(p)].v;
            fetta.clear();
            std::size_t da = coperte * static_cast<std::size_t>(p) / P, a = coperte * static_cast<std::size_t>(p + 1) / P;
            for (const Proprio<Posizioni>& c : coperteParti_) {
                const std::size_t n = c.v.size();
                if (da < n && a > 0) fetta.insert(fetta.end(), c.v.begin() + static_cast<std::ptrdiff_t>(da),
                                                  c.v.begin() + static_cast<std::ptrdiff_t>(std::min(a, n)));
                da = da > n ? da - n : 0;
                a = a > n ? a - n : 0;
            }
            for (std::int32_t c : fetta) escludi(c);
            if (inParti) conteggi_->archivia(static_cast<int>(p), fetta.data(), fetta.size(), copiati, -1);
            const std::size_t parole = insiemeScoperto_.size();
            const std::size_t primaParola = parole * static_cast<std::size_t>(p) / P;
            const std::size_t fineParole = parole * static_cast<std::size_t>(p + 1) / P;
            for (const Proprio<std::vector<std::size_t>>& t : trovati_)
                for (std::size_t r : t.v)
                    if ((r >> 6) >= primaParola && (r >> 6) < fineParole) segna(r, false);
        });
        scoperti_ -= static_cast<std::int64_t>(coperte);
        coperteUltime_ = coperte;
        if (inParti) {
            conteggi_->applica(-1, copiati, squadra_);
            return;
        }
        coperte_.clear();
        for (const Proprio<Posizioni>& c : coperteParti_) coperte_.insert(coperte_.end(), c.v.begin(), c.v.end());
        conteggi_->aggiungi(coperte_.data(), coperte_.size(), -1, squadra_, condividiTutto_);
    }

    // Sets the bit of the set of six of each target. With several threads, each thread fills whole
    // words of its own, reading through the index whether a set's columns include a target: the
    // targets' sets lie scattered over the bits, so threads setting the bits of their share of the
    // targets would keep taking the same words from one another. Few targets among many sets, or one
    // thread, are marked one by one. No thread needs a copy of the bits, which over all the sets of
    // six of many numbers would take megabytes a thread.
    void segnaInsiemi(const Universo& u, const Posizioni& bersagli, const Indice& indice, Squadra& squadra) {
        const std::size_t insiemi = indice.insiemi(), parole = (insiemi + 63) / 64;
        if (squadra.thread() == 1 || bersagli.size() * 8 < insiemi) {
            insiemeScoperto_.assign(parole, 0);
            for (const std::int32_t b : bersagli) segna(Indice::rango(u.indici(b)), true);
            return;
        }
        insiemeScoperto_.resize(parole);
        squadra.dividi(static_cast<std::int64_t>(parole), [&](int, std::int64_t da, std::int64_t a) {
            for (auto w = static_cast<std::size_t>(da); w < static_cast<std::size_t>(a); ++w) {
                std::uint64_t bit = 0;
                const std::size_t fine = std::min<std::size_t>(64, insiemi - w * 64);
                for (std::size_t k = 0; k < fine; ++k) {
                    bool bersaglio = false;
                    indice.catena(w * 64 + k, [&](std::int32_t c) { bersaglio = bersaglio || bersaglio_[static_cast<std::size_t>(c)]; });
                    bit |= std::uint64_t{bersaglio} << k;
                }
                insiemeScoperto_[w] = bit;
            }
        });
    }

    bool segnato(std::size_t r) const { return (insiemeScoperto_[r >> 6] >> (r & 63)) & 1; }
    void segna(std::size_t r, bool si) {
        const std::uint64_t bit = std::uint64_t{1} << (r & 63);
        if (si) insiemeScoperto_[r >> 6] |= bit;
        else insiemeScoperto_[r >> 6] &= ~bit;
    }
    std::int32_t candidato(std::int32_t c) const { return candidati_ ? posCandidato_[static_cast<std::size_t>(c)] : c - 1; }
    // A covered target that is also a candidate (the listed columns competing among themselves)
    // leaves the competition.
    void escludi(std::int32_t c) {
        if (!candidati_) return;
        const std::int32_t j = posCandidato_[static_cast<std::size_t>(c)];
        if (j < 0) return;
        escluso_[static_cast<std::size_t>(j)] = 1;
        graduatoria([j](auto& g) { g.escludi(j); });
    }

    const Universo& u_;
    const Indice* indice_;
    int T_;
    const Posizioni& bersagli_;
    const Posizioni* candidati_;
    Squadra& squadra_;
    const bool condividiTutto_;   // every search and every look-up shared among the threads
    const double bersagliPerVicino_;   // see RegolazioniCopertura
    std::int64_t scoperti_;
    bool esatta_ = false;
    Grezzo<std::int32_t> posCandidato_;
    // By conditioned position; a byte each, as threads write their own.
    Grezzo<std::uint8_t> bersaglio_, coperto_;
    Byte escluso_;
    std::optional<Conteggi> conteggi_;
    std::optional<GraduatoriaDivisa<std::uint8_t>> piccola_;   // scores that fit a byte
    std::optional<GraduatoriaDivisa<std::int32_t>> grande_;
    // The uncovered targets, when the scores are recounted and they are compared one by one (with the
    // index only once fewer than the neighbours of a column).
    Posizioni lista_;
    bool listaPronta_ = false;
    // With the index and recounted scores: one bit per set of six numbers, set while a target holding
    // it is uncovered.
    std::vector<std::uint64_t> insiemeScoperto_;
    // Without an index: every target as the rank of its set of six (high 32 bits) and its position,
    // sorted; made at the first need (perRango()), empty when it could not be made.
    std::vector<std::uint64_t> perRango_;
    bool perRangoProvato_ = false;
    std::vector<std::size_t> ranghi_;     // while covering: the sets newly covered
    std::vector<Proprio<std::vector<std::size_t>>> trovati_;   // ... found by each thread, when covering on all
    std::vector<Proprio<Posizioni>> restano_, coperteParti_;   // the list's shares still uncovered and covered
    std::vector<Proprio<Posizioni>> fette_;   // the targets covered, as many for each thread
    Posizioni coperte_;   // ... and the targets holding them
    std::size_t coperteUltime_;   // the targets the last shared covering covered (at first, all)
};

} // namespace quintora::copertura
