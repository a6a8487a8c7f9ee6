// Recording a long listing of slips into the page store: pages per second, and the peak memory
// of the process, which must stay flat as the document grows (one page in memory at a time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <sys/resource.h>

#include "app/core/contesto.h"
#include "app/printing/tabulato.h"
#include "platform/stampante.h"

using namespace quintora;

namespace {

// The default printer's measures without a printer: A4 at 600 dpi; nothing is printed.
class StampanteMisurata : public Stampante {
public:
    bool installata() override { return true; }
    MisureStampante misure() override {
        MisureStampante m;
        m.larghezzaPx = 4800;
        m.altezzaPx = 6600;
        m.larghezzaMm = 203.2;
        m.altezzaMm = 279.4;
        return m;
    }
    void impostaOrientamento(int) override {}
    bool stampaPagina(const PaginaRegistrata&, const QString&, QString&) override { return true; }
};

double piccoMb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024.0;
}

// A listing of only slips, `pagine` pages long (25 slips, 125 columns to a page).
void BM_TabulatoSchedine(benchmark::State& state) {
    const int pagine = static_cast<int>(state.range(0));
    StampanteMisurata stampante;
    InstallaStampante(&stampante);
    Contesto c;
    Sistema& s = c.sistema();
    const std::int32_t colonne = 125 * pagine - 75;  // the first page holds fifteen slips
    s.Condizionate.dimensiona(colonne);
    for (std::int32_t j = 1; j <= colonne; ++j)
        for (int r = 1; r <= 6; ++r) s.Condizionate.imposta(r, j, 1 + (j + 13 * r) % 90);
    s.NumCondizionate = colonne;
    s.NumeriPronostico = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    {
        // A short listing first: what is set up once per run (the font database, the page
        // store's folder) is not part of the recording measured.
        s.NumCondizionate = 1000;
        DocumentoStampa prova;
        CostruisciTabulato(prova, c, {false, false, true, false}, {});
        s.NumCondizionate = colonne;
    }
    std::int64_t registrate = 0;
    for (auto _ : state) {
        DocumentoStampa d;
        RichiamiTabulato r;
        r.conferma = [](std::int64_t) { return true; };
        const EsitoTabulato esito = CostruisciTabulato(d, c, {false, false, true, false}, {}, r);
        if (esito != EsitoTabulato::Completo) state.SkipWithError("the listing was not built");
        registrate += d.Pages();
    }
    state.counters["pagine"] = benchmark::Counter(static_cast<double>(registrate) / state.iterations());
    state.counters["pagine_al_secondo"] = benchmark::Counter(static_cast<double>(registrate), benchmark::Counter::kIsRate);
    state.counters["picco_MB"] = piccoMb();
    InstallaStampante(nullptr);
}
BENCHMARK(BM_TabulatoSchedine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
