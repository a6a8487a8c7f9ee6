#include "engine/forecasts/generatore.h"

#include <algorithm>
#include <cmath>

namespace quintora {

namespace {

std::size_t idx(int n) { return static_cast<std::size_t>(n); }

// Int(x) of a quotient of small whole numbers, as the double division gives it.
int parteIntera(double x) { return static_cast<int>(std::floor(x)); }

// The walk over the rows ordered by group: the group of equal frequenze_posizioni_ritardo under
// way (starting from the value 0) and how many numbers it has given.
struct Gruppo {
    std::int32_t valore = 0;
    int presi = 0;
    // A row of another value starts a new group.
    void entra(std::int32_t v) {
        if (v == valore) return;
        valore = v;
        presi = 0;
    }
};

} // namespace

bool NumeriScelti::scegli(int n) {
    if (n < 1 || n > 90 || scelto_[idx(n)]) return false;
    scelto_[idx(n)] = true;
    ordine_.push_back(n);
    return true;
}

int NumeriScelti::punti(const Estrazione& e) const {
    int punti = 0;
    for (int i = 1; i <= 6; ++i) {
        const int v = e.num[idx(i)];
        if (v >= 1 && v <= 90 && scelto_[idx(v)]) ++punti;
    }
    return punti;
}

StatistichePronostico CalcolaStatistichePronostico(StatisticheArchivio& s, const ArchivioPronostici& a,
                                                   std::int32_t U, std::int32_t W) {
    const std::int32_t P = a.FinoA(U);
    // What column 1 of StatisticheNumeri holds while the window's delay rankings run: a ranking that
    // fails (start draw before the archive, or a scan running past the first draw) leaves it as it was.
    ValoriNumeri entrata{};
    for (int n = 1; n <= 90; ++n) entrata[idx(n)] = s.StatisticheNumeri(n, 1);

    std::vector<std::int32_t> istogramma(W >= 0 ? static_cast<std::size_t>(W) + 1 : 0, 0);
    if (W > 0 && P >= 1) {
        // The window's first draw: W - 1 draws before the last, or the first draw of a shorter archive.
        const std::int32_t primo = std::max<std::int32_t>(1, P - W + 1);
        const ValoriNumeri* corrente = &entrata;
        for (std::int32_t i = 0; i < W; ++i) {
            const std::int32_t inizio = P - W + i;   // the draw whose delays are ranked
            if (a.ScansioneCompleta(inizio)) corrente = &a.Ritardi(inizio);
            const std::int32_t riga = primo + i;     // the window's draw being read
            if (riga > P) break;
            const Estrazione& e = a.at(riga);
            for (int k = 1; k <= 6; ++k) {
                const int m = e.num[idx(k)];
                if (m < 1 || m > 90) continue;
                const int d = (*corrente)[idx(m)];
                if (d >= 0 && d <= W) ++istogramma[static_cast<std::size_t>(d)];
            }
        }
    }
    Elabora(s, a, U, 0);
    ElaboraFrequenze(s, a, U, W);

    StatistichePronostico st;
    for (int n = 1; n <= 90; ++n) {
        const std::int16_t d = s.StatisticheNumeri(n, 1);
        st.ritardi[idx(n)] = d;
        RigaPronostico& r = st.righe[idx(n - 1)];
        r.Numeri = n;
        if (d >= 0 && d <= W) {
            r.posizioni_ritardo = d;
            r.frequenze_posizioni_ritardo = istogramma[static_cast<std::size_t>(d)];
            r.frequenze = s.ConteggioNumeri[idx(n)];
        }
    }
    return st;
}

std::array<RigaPronostico, 90> OrdinePerGruppi(const TabellaPronostico& t) {
    std::array<RigaPronostico, 90> r = t;
    std::stable_sort(r.begin(), r.end(), [](const RigaPronostico& x, const RigaPronostico& y) {
        if (x.frequenze_posizioni_ritardo != y.frequenze_posizioni_ritardo)
            return x.frequenze_posizioni_ritardo > y.frequenze_posizioni_ritardo;
        return x.frequenze > y.frequenze;
    });
    return r;
}

std::array<RigaPronostico, 90> OrdinePerRitardo(const TabellaPronostico& t) {
    std::array<RigaPronostico, 90> r = t;
    std::stable_sort(r.begin(), r.end(), [](const RigaPronostico& x, const RigaPronostico& y) {
        return x.posizioni_ritardo > y.posizioni_ritardo;
    });
    return r;
}

void ScegliPosizioniRitardo(const TabellaPronostico& t, int N, NumeriScelti& scelti) {
    const auto R = OrdinePerGruppi(t);
    while (scelti.conteggio() < N) {
        const int prima = scelti.conteggio();
        Gruppo g;
        for (const RigaPronostico& riga : R) {
            g.entra(riga.frequenze_posizioni_ritardo);
            if (g.presi <= 3 && scelti.libero(riga.Numeri)) {
                scelti.scegli(riga.Numeri);
                ++g.presi;
            }
            if (scelti.conteggio() == N) return;
        }
        if (scelti.conteggio() == prima) return;   // a pass that takes nothing new ends them
    }
}

void ScegliOmogeneo(const TabellaPronostico& t, int N, NumeriScelti& scelti) {
    const auto R = OrdinePerGruppi(t);
    // R is ordered by group and, inside a group, as "order by frequenze desc": the rows of the
    // group query of a row are the run of R that holds it.
    std::array<std::pair<int, int>, 90> gruppo{};   // [inizio, fine) of each row's run
    for (int i = 0; i < 90;) {
        int j = i;
        while (j < 90 && R[idx(j)].frequenze_posizioni_ritardo == R[idx(i)].frequenze_posizioni_ritardo) ++j;
        for (int k = i; k < j; ++k) gruppo[idx(k)] = {i, j};
        i = j;
    }
    const int soglia = parteIntera(N / 1.2);
    while (scelti.conteggio() < N) {
        const int prima = scelti.conteggio();
        // First half: one free number per group until the count reaches Int(N / 1.2).
        Gruppo g;
        for (const RigaPronostico& riga : R) {
            g.entra(riga.frequenze_posizioni_ritardo);
            if (g.presi == 0 && scelti.scegli(riga.Numeri)) g.presi = 1;
            if (scelti.conteggio() >= soglia) break;
        }
        // Second half: from the middle of each row's group, the first free number.
        g = Gruppo{};
        for (int i = 0; i < 90; ++i) {
            const auto [inizio, fine] = gruppo[idx(i)];
            int k = inizio + (fine - inizio) / 2;
            while (k < fine && !scelti.libero(R[idx(k)].Numeri)) ++k;
            if (k < fine) {
                g.entra(R[idx(k)].frequenze_posizioni_ritardo);
                if (g.presi == 0 && scelti.scegli(R[idx(k)].Numeri)) g.presi = 1;
            }
            if (scelti.conteggio() == N) return;
        }
        if (scelti.conteggio() == prima) return;
    }
}

ValoriNumeri PunteggiDecine(const ValoriNumeri& valori) {
    ValoriNumeri punteggio{};
    for (int decina = 1; decina <= 9; ++decina) {
        float somma = 0;
        for (int n = 10 * decina - 9; n <= 10 * decina; ++n) somma += static_cast<float>(valori[idx(n)]);
        const double media = std::floor(static_cast<double>(somma / 10.0f) + 0.5);
        for (int n = 10 * decina - 9; n <= 10 * decina; ++n)
            punteggio[idx(n)] = static_cast<std::int16_t>(std::fabs(valori[idx(n)] - media));
    }
    return punteggio;
}

void ScegliRitFreq(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t U, std::int32_t W, int N,
                   const ValoriNumeri& ritardi, NumeriScelti& scelti) {
    // The least frequent numbers of the last 90 draws; each test follows a choice.
    ElaboraFrequenze(s, a, U, 90);
    const ValoriNumeri f90 = s.ConteggioNumeri;
    [&] {
        for (int v = 0; v <= 90; ++v)
            for (int n = 1; n <= 90; ++n)
                if (f90[idx(n)] == v && scelti.libero(n)) {
                    scelti.scegli(n);
                    if (scelti.conteggio() >= N / 7) return;
                }
    }();
    // The most delayed numbers, delays 90 down to 0.
    [&] {
        for (int d = 90; d >= 0; --d)
            for (int n = 1; n <= 90; ++n)
                if (ritardi[idx(n)] == d && scelti.libero(n)) {
                    scelti.scegli(n);
                    if (scelti.conteggio() >= 2 * (N / 8)) return;
                }
    }();
    // The decade scores: distance of each number's delay and frequency from its decade's average.
    ElaboraFrequenze(s, a, U, W);
    const ValoriNumeri punteggioR = PunteggiDecine(ritardi);
    const ValoriNumeri punteggioF = PunteggiDecine(s.ConteggioNumeri);
    for (int t = 0; t <= 100; ++t)
        for (int n = 1; n <= 90; ++n)
            if (punteggioR[idx(n)] + punteggioF[idx(n)] == t && scelti.libero(n)) {
                scelti.scegli(n);
                if (scelti.conteggio() == N) return;
            }
}

bool ScegliPronosticoStatistico(StatisticheArchivio& s, const ArchivioPronostici& a,
                                const ImpostazioniStatistiche& imp, const StatistichePronostico& st,
                                NumeriScelti& scelti) {
    const MetodoStatistico metodo = imp.magica ? MetodoStatistico::RitFreq : imp.metodo;
    const auto perRitardo = OrdinePerRitardo(st.righe);
    if (metodo != MetodoStatistico::RitFreq)
        for (int k = 0; k < 3; ++k) scelti.scegli(perRitardo[idx(k)].Numeri);
    if (imp.magica) scelti.scegli(perRitardo[0].Numeri);
    switch (metodo) {
    case MetodoStatistico::PosizioniRitardo: ScegliPosizioniRitardo(st.righe, imp.N, scelti); break;
    case MetodoStatistico::Omogeneo: ScegliOmogeneo(st.righe, imp.N, scelti); break;
    case MetodoStatistico::RitFreq: ScegliRitFreq(s, a, imp.U, imp.W, imp.N, st.ritardi, scelti); break;
    }
    return scelti.conteggio() >= imp.N;
}

QuoteRitFreq CalcolaQuote(int N, double percentualeRitardo, double percentualeFrequenti) {
    QuoteRitFreq q;
    q.ritardati = static_cast<int>(std::floor(N / 100.0 * percentualeRitardo));
    q.frequenti = static_cast<int>(std::floor(N / 100.0 * percentualeFrequenti));
    const int mancanti = N - (q.ritardati + q.frequenti);
    if (mancanti > 0) q.ritardati += mancanti;
    return q;
}

void ScegliDaClassifica(const ValoriNumeri& classifica, int quota, NumeriScelti& scelti) {
    int presi = 0;
    for (int k = 1; k <= 90 && quota != 0; ++k) {
        if (!scelti.scegli(classifica[idx(k)])) continue;
        if (++presi == quota) return;
    }
}

void ScegliCasuali(GeneratoreCasuale& g, int N, NumeriScelti& scelti) {
    // Never more than the numbers still free, so the loop always ends.
    const int quanti = std::min(N, 90 - scelti.conteggio());
    int presi = 0;
    while (presi < quanti)
        if (scelti.scegli(NumeroDa1a90(g.Prossimo()))) ++presi;
}

} // namespace quintora
