// HTTP GET of a page through the program's own layer, against a local server: redirects, refused
// addresses, transfers that never end, end early, grow without bound or come compressed.
#include <QTcpServer>
#include <QTest>

#include "platform/rete.h"
#include "support/pagine_risultati.h"
#include "support/server_http.h"

using namespace quintora;
using prova::PaginaDiProva;
using prova::Gzip;
using prova::ServerHTTP;

class TestRete : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ServerHTTP::TempiLarghi();
        QVERIFY(server.avvia());
    }
    void cleanup() { server.rinnova(); }

    void getHTML() {
        server.imposta(QStringLiteral("/latin1"), ServerHTTP::html("<p>citt\xe0</p>", "text/html; charset=ISO-8859-1"));
        server.imposta(QStringLiteral("/sposta"), ServerHTTP::conStato(302, "/latin1"));
        server.imposta(QStringLiteral("/muto"), ServerHTTP::muta());

        const auto ok = GetHTML(server.url(QStringLiteral("/sposta")));
        QVERIFY(ok.completata);
        QCOMPARE(ok.stato, 200);
        QCOMPARE(ok.testo, QStringLiteral("<p>citt\u00e0</p>"));
        QCOMPARE(server.richieste, (QStringList{QStringLiteral("/sposta"), QStringLiteral("/latin1")}));

        const auto assente = GetHTML(server.url(QStringLiteral("/altro")));
        QVERIFY(assente.completata);
        QCOMPARE(assente.stato, 404);
        QVERIFY(assente.testo.isEmpty());

        ImpostaTimeoutRete(300);
        const auto muto = GetHTML(server.url(QStringLiteral("/muto")));
        QVERIFY(!muto.completata);
        QCOMPARE(muto.stato, 0);

        QTcpServer chiuso;  // a port with nobody listening
        QVERIFY(chiuso.listen(QHostAddress::LocalHost, 0));
        const quint16 porta = chiuso.serverPort();
        chiuso.close();
        QVERIFY(!GetHTML(QStringLiteral("http://127.0.0.1:%1/x").arg(porta)).completata);
        for (const QString& indirizzo : {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/x"),
                                         QStringLiteral("non un indirizzo")})
            QVERIFY(!GetHTML(indirizzo).completata);
    }

    // Transfers that never end, end early or grow without bound fail whatever their status.
    void getHTMLTrasferimentiGuasti() {
        const QByteArray pagina = PaginaDiProva(QStringLiteral("archivio-2026.html"));
        struct Caso {
            const char* nome;
            ServerHTTP::Risposta risposta;
        };
        const Caso casi[] = {
            {"lenta", ServerHTTP::lenta(pagina, 50)},
            {"troncata", ServerHTTP::tronca(pagina, pagina.size() + 100)},
            {"troncata con 404", [&] { auto r = ServerHTTP::tronca(pagina, pagina.size() + 100); r.stato = 404; return r; }()},
            {"dichiarata troppo grande", ServerHTTP::tronca(pagina, MassimoPagina + 1)},
            {"senza fine", ServerHTTP::senzaFine(QByteArray(256 * 1024, 'x'))},
        };
        for (const Caso& c : casi) {
            // One byte every 50 ms never leaves 300 ms silent: only the overall deadline ends it.
            // The others must end by themselves, however loaded the machine: generous limits.
            const bool lenta = c.risposta.intervalloMs > 0;
            ImpostaTimeoutRete(lenta ? 300 : 30'000);
            ImpostaScadenzaRete(lenta ? 1'000 : 60'000);
            server.imposta(QStringLiteral("/p"), c.risposta);
            server.byteInviati = 0;
            const auto r = GetHTML(server.url(QStringLiteral("/p")));
            QVERIFY2(!r.completata, c.nome);
            QCOMPARE(r.stato, 0);
            QVERIFY(r.testo.isEmpty());
            // Refused while the bytes arrive, not at the deadline after the whole transfer. What the
            // server wrote also counts what the kernel buffers on both sides of the loopback
            // (tens of MiB where the receive buffer grows), hence the wide bound.
            QVERIFY2(server.byteInviati < MassimoPagina + 64 * 1024 * 1024, c.nome);
            if (c.risposta.senzaFine || c.risposta.dichiarata > MassimoPagina)
                QVERIFY2(r.errore.contains(QStringLiteral("oltre il limite")), qPrintable(r.errore));
        }
        // A page within the limits still arrives whole.
        server.pagina(QStringLiteral("/p"), pagina);
        QCOMPARE(GetHTML(server.url(QStringLiteral("/p"))).testo.toUtf8(), pagina);
    }

    // Pages are asked for uncompressed; a body is whole when its end is told by the answer itself,
    // and one that only stops as the connection closes says so, for the caller to check.
    void getHTMLFineDelCorpo() {
        const QByteArray pagina = PaginaDiProva(QStringLiteral("archivio-2026.html"));
        struct Caso {
            const char* nome;
            ServerHTTP::Risposta risposta;
            bool completata;
            bool fineVerificata;
        };
        auto gz = [](ServerHTTP::Risposta r, const char* codifica = "gzip") {
            r.codifica = codifica;
            return r;
        };
        const QByteArray z = Gzip(pagina);
        const Caso casi[] = {
            {"lunghezza dichiarata", ServerHTTP::html(pagina), true, true},
            // Qt may take a chunked body cut before its last chunk as whole: its end is not told.
            {"a pezzi", ServerHTTP::aPezzi(pagina), true, false},
            {"senza lunghezza", ServerHTTP::senzaLunghezza(pagina), true, false},
            {"gzip con lunghezza", gz(ServerHTTP::html(z)), true, true},
            {"x-gzip senza lunghezza", gz(ServerHTTP::senzaLunghezza(z), "x-gzip"), true, true},
            {"gzip a pezzi", gz(ServerHTTP::aPezzi(z)), true, true},
            {"gzip senza lunghezza, tagliato", gz(ServerHTTP::senzaLunghezza(z.left(z.size() - 9))), false, false},
            {"gzip seguito da altro", gz(ServerHTTP::html(z + "coda")), false, false},
            {"gzip non valido", gz(ServerHTTP::html("non compresso")), false, false},
            {"codifica ignota", gz(ServerHTTP::html(pagina), "br"), false, false},
        };
        for (const Caso& c : casi) {
            server.imposta(QStringLiteral("/p"), c.risposta);
            server.intestazioni.clear();
            const auto r = GetHTML(server.url(QStringLiteral("/p")));
            QVERIFY2(r.completata == c.completata, qPrintable(QString::fromUtf8(c.nome) + u' ' + r.errore));
            QVERIFY2(r.fineVerificata == c.fineVerificata, c.nome);
            QCOMPARE(r.testo.toUtf8(), c.completata ? pagina : QByteArray());
            QVERIFY2(server.intestazioni.value(0).toLower().contains("accept-encoding: identity"), c.nome);
        }
    }

private:
    ServerHTTP server;
};

QTEST_MAIN(TestRete)
#include "test_rete.moc"
