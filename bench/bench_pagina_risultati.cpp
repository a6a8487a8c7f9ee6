// Reading a year's results page and bringing the archive up to date from it, on pages from an
// eighth of the size limit to the limit itself (about 42,000 draw elements): the time must grow
// in proportion to the page (the complexity line reads "N"), a page at the limit in a couple of
// seconds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/archive/aggiorna_archivio.h"
#include "platform/pagina_risultati.h"
#include "platform/rete.h"
#include "support/server_http.h"

using namespace quintora;

namespace {

// A page of `byte` bytes at most, laid out as the results site lays out a year: one closed
// element a draw, its date, six numbers and the jolly, about 200 bytes a draw. The dates run
// through 2026 up to November, so that the update finds them all within the game's period.
QByteArray pagina(qint64 byte, std::int64_t* estrazioni = nullptr) {
    QByteArray p = "<!DOCTYPE html><html><head><title>Archivio 2026</title></head><body><section>\n";
    const QByteArray fine = "</section></body></html>\n";
    std::int64_t k = 0;
    for (;; ++k) {
        QByteArray e = "<div class=\"lottoDraws\"><strong>" + QByteArray::number(k % 28 + 1).rightJustified(2, '0') + '/' +
                       QByteArray::number(k % 11 + 1).rightJustified(2, '0') + "/2026</strong><ul>";
        for (int i = 0; i < 7; ++i) e += "<li class=ball>" + QByteArray::number((k + 11 * i) % 90 + 1) + "</li>";
        e += "</ul></div>\n";
        if (p.size() + e.size() + fine.size() > byte) break;
        p += e;
    }
    if (estrazioni) *estrazioni = k;
    return p + fine;
}

void BM_LetturaPagina(benchmark::State& state) {
    std::int64_t estrazioni = 0;
    const QString testo = QString::fromUtf8(pagina(MassimoPagina * state.range(0) / 8, &estrazioni));
    for (auto _ : state) {
        const auto lette = ParseSuperEnalottoHTML(testo);
        if (static_cast<std::int64_t>(lette.size()) != estrazioni) state.SkipWithError("draws lost");
        benchmark::DoNotOptimize(lette.data());
    }
    state.SetComplexityN(estrazioni);
    state.counters["estrazioni"] = static_cast<double>(estrazioni);
    state.SetBytesProcessed(state.iterations() * testo.size());
}
BENCHMARK(BM_LetturaPagina)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();

// The whole update of 2026 from a page on a local server into a copy of the shipped archive
// (4,280 draws up to October 2026): download, reading, staging, the merge of every staged draw
// and the completion pass.
void BM_AggiornamentoDaPagina(benchmark::State& state) {
    prova::ServerHTTP server;
    if (!server.avvia()) {
        state.SkipWithError("no local server");
        return;
    }
    std::int64_t estrazioni = 0;
    server.pagina(QStringLiteral("/superenalotto/risultati/archivio-superenalotto-2026"),
                  pagina(MassimoPagina * state.range(0) / 8, &estrazioni));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir cartella;
        const QString db = cartella.filePath(QStringLiteral("archivio.db"));
        QFile::copy(QStringLiteral(QUINTORA_SHIPPED_DB), db);
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("banco"));
            c.setDatabaseName(db);
            c.open();
            QSqlQuery q(c);
            q.prepare(QStringLiteral("update impostazioni set valore = ? where chiave = 'indirizzo_risultati'"));
            q.addBindValue(server.base());
            q.exec();
        }
        state.ResumeTiming();
        const RisultatoAggiornamento r = AggiornaArchivio(QStringLiteral("banco"), cartella.path(), {}, 2026);
        state.PauseTiming();
        if (r.esito != EsitoAggiornamento::Completato) state.SkipWithError(qPrintable(r.dettaglio));
        QSqlDatabase::database(QStringLiteral("banco"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("banco"));
        state.ResumeTiming();
    }
    state.SetComplexityN(estrazioni);
    state.counters["estrazioni"] = static_cast<double>(estrazioni);
}
BENCHMARK(BM_AggiornamentoDaPagina)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
