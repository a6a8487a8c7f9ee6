// HTTP GET of a page through the program's own layer, against a local server: redirects, refused
// addresses, transfers that never end, end early, grow without bound or come compressed; and the
// inflater of compressed bodies on its own.
#include <QTcpServer>
#include <QTest>
#include <algorithm>

#include "platform/decompressione.h"
#include "platform/rete.h"
#include "support/pagine_risultati.h"
#include "support/server_http.h"

using namespace quintora;
using prova::PaginaDiProva;
using prova::Gzip;
using prova::GzipDiZeri;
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
    // and one that only stops as the connection closes says so, for the caller to check. The
    // update takes a page as whole when its end was told or when it reaches its own </html>: a
    // body cut short never passes, however it came.
    void getHTMLFineDelCorpo() {
        const QByteArray pagina = PaginaDiProva(QStringLiteral("archivio-2026.html"));
        struct Caso {
            const char* nome;
            ServerHTTP::Risposta risposta;
            bool completata;
            bool fineVerificata;
            QByteArray arrivato = {};  // the text that arrives when it is not the whole page
        };
        auto gz = [](ServerHTTP::Risposta r, const char* codifica = "gzip") {
            r.codifica = codifica;
            return r;
        };
        const QByteArray z = Gzip(pagina);
        // Two gzip members one after the other, as `cat a.gz b.gz` makes: one body.
        const QByteArray meta = pagina.left(pagina.size() / 2);
        const QByteArray primo = Gzip(meta);
        const QByteArray z2 = primo + Gzip(pagina.mid(pagina.size() / 2));
        const Caso casi[] = {
            {"lunghezza dichiarata", ServerHTTP::html(pagina), true, true},
            // Qt may take a chunked body cut before its last chunk as whole: its end is not told.
            {"a pezzi", ServerHTTP::aPezzi(pagina), true, false},
            {"senza lunghezza", ServerHTTP::senzaLunghezza(pagina), true, false},
            {"gzip con lunghezza", gz(ServerHTTP::html(z)), true, true},
            // The end of a gzip member is not the end of the body.
            {"x-gzip senza lunghezza", gz(ServerHTTP::senzaLunghezza(z), "x-gzip"), true, false},
            {"gzip a pezzi", gz(ServerHTTP::aPezzi(z)), true, false},
            {"gzip senza lunghezza, tagliato", gz(ServerHTTP::senzaLunghezza(z.left(z.size() - 9))), false, false},
            {"gzip seguito da altro", gz(ServerHTTP::html(z + "coda")), false, false},
            {"gzip di due membri", gz(ServerHTTP::html(z2)), true, true},
            // Cut between its members, it would look just as whole.
            {"gzip di due membri a pezzi", gz(ServerHTTP::aPezzi(z2)), true, false},
            {"gzip di due membri senza lunghezza", gz(ServerHTTP::senzaLunghezza(z2)), true, false},
            {"gzip di due membri, tagliato nel secondo", gz(ServerHTTP::senzaLunghezza(z2.left(z2.size() - 9))), false, false},
            {"HTTP/1.0, gzip di due membri", gz(ServerHTTP::senzaLunghezzaHttp10(z2)), true, false},
            {"HTTP/1.0, gzip tagliato dopo il primo membro", gz(ServerHTTP::senzaLunghezzaHttp10(primo)), true, false, meta},
            {"HTTP/1.0, gzip di un membro", gz(ServerHTTP::senzaLunghezzaHttp10(z)), true, false},
            {"HTTP/1.0, gzip con lunghezza", [&] { auto r = gz(ServerHTTP::html(z)); r.http10 = true; return r; }(), true, true},
            {"deflate seguito da un altro flusso",
             gz(ServerHTTP::html(Gzip(pagina.left(100), 15) + Gzip(pagina.mid(100), 15)), "deflate"), false, false},
            {"gzip non valido", gz(ServerHTTP::html("non compresso")), false, false},
            {"codifica ignota", gz(ServerHTTP::html(pagina), "br"), false, false},
        };
        for (const Caso& c : casi) {
            server.imposta(QStringLiteral("/p"), c.risposta);
            server.intestazioni.clear();
            const auto r = GetHTML(server.url(QStringLiteral("/p")));
            QVERIFY2(r.completata == c.completata, qPrintable(QString::fromUtf8(c.nome) + u' ' + r.errore));
            QVERIFY2(r.fineVerificata == c.fineVerificata, c.nome);
            const QByteArray arrivato = !c.completata ? QByteArray() : c.arrivato.isEmpty() ? pagina : c.arrivato;
            QCOMPARE(r.testo.toUtf8(), arrivato);
            const bool presaIntera = r.fineVerificata || r.testo.trimmed().endsWith(QLatin1String("</html>"));
            QVERIFY2(presaIntera == (c.completata && arrivato == pagina), c.nome);
            QVERIFY2(server.intestazioni.value(0).toLower().contains("accept-encoding: identity"), c.nome);
        }
    }

    // A small compressed body that inflates to far more than a page is refused as over the limit,
    // by its length or chunked.
    void getHTMLBomba() {
        const QByteArray bomba = GzipDiZeri(64LL * 1024 * 1024);
        for (ServerHTTP::Risposta r : {ServerHTTP::html(bomba), ServerHTTP::aPezzi(bomba)}) {
            r.codifica = "gzip";
            server.imposta(QStringLiteral("/p"), r);
            const auto risposta = GetHTML(server.url(QStringLiteral("/p")));
            QVERIFY(!risposta.completata);
            QVERIFY(risposta.testo.isEmpty());
            QCOMPARE(risposta.errore, QStringLiteral("risposta oltre il limite di 8.388.608 byte"));
        }
    }

    // Why a request failed is said in Italian, whatever Qt calls it.
    void getHTMLErroriInItaliano() {
        struct Caso {
            const char* percorso;
            ServerHTTP::Risposta risposta;
            const char* errore;
        };
        const Caso casi[] = {
            {"/giro", ServerHTTP::conStato(302, "/giro"), "troppi rinvii ad altri indirizzi"},
            {"/ftp", ServerHTTP::conStato(302, "ftp://127.0.0.1/x"), "rinvio a un indirizzo che non è http o https"},
            {"/400", ServerHTTP::conStato(400), "il server ha respinto la richiesta con l'errore 400"},
        };
        for (const Caso& c : casi) {
            server.imposta(QString::fromLatin1(c.percorso), c.risposta);
            const auto r = GetHTML(server.url(QString::fromLatin1(c.percorso)));
            QVERIFY2(!r.completata, c.percorso);
            QVERIFY2(r.errore == QString::fromUtf8(c.errore), qPrintable(QString::fromLatin1(c.percorso) + u' ' + r.errore));
        }
    }

    // However large the piece it is given, the inflater hands out one block at a time and never
    // more than its limit; a body of exactly the limit is whole.
    void decompressioneLimitata() {
        const qint64 limite = 1024 * 1024;
        struct Caso {
            const char* nome;
            QByteArray compressi;
            EsitoInflazione esito;
        };
        const Caso casi[] = {
            {"bomba in un pezzo solo", GzipDiZeri(256 * limite), EsitoInflazione::OltreIlLimite},
            {"proprio al limite", GzipDiZeri(limite), EsitoInflazione::Inflati},
            {"un byte oltre il limite", GzipDiZeri(limite + 1), EsitoInflazione::OltreIlLimite},
        };
        for (const Caso& c : casi) {
            Decompressione d("gzip", limite);
            qint64 consegnati = 0;
            qsizetype bloccoMassimo = 0;
            const EsitoInflazione esito = d.inflata(c.compressi, [&](QByteArrayView blocco) {
                consegnati += blocco.size();
                bloccoMassimo = std::max(bloccoMassimo, blocco.size());
                return true;
            });
            QVERIFY2(esito == c.esito, c.nome);
            QVERIFY2(consegnati <= limite && consegnati == d.inflati(), c.nome);
            QVERIFY2(bloccoMassimo <= Decompressione::Blocco, c.nome);
            QVERIFY2(d.finita() == (c.esito == EsitoInflazione::Inflati), c.nome);
            if (c.esito == EsitoInflazione::Inflati) QVERIFY2(consegnati == limite, c.nome);
            // Once stopped, it stays stopped.
            else QVERIFY2(d.inflata("x", [](QByteArrayView) { return true; }) == c.esito, c.nome);
        }
        // A sink that refuses a block stops the inflation there.
        Decompressione d("gzip", limite);
        int blocchi = 0;
        QVERIFY(d.inflata(GzipDiZeri(limite), [&](QByteArrayView) { return ++blocchi < 2; }) == EsitoInflazione::Fermata);
        QCOMPARE(blocchi, 2);
    }

    // gzip bodies of several members are one body, whole once the last member ends; nothing else
    // may follow the end of a stream. Given at once, a byte at a time, and in pieces of 7 bytes.
    void decompressioneMembri() {
        const QByteArray a = "<p>primo membro</p>";
        const QByteArray b = "<p>secondo membro, un po' più lungo del primo</p>";
        const QByteArray za = Gzip(a);
        const QByteArray zb = Gzip(b);
        struct Caso {
            const char* nome;
            QByteArray codifica;
            QByteArray compressi;
            bool validi;
            bool finita;
            QByteArray inflati;  // all of it, when finita
        };
        const Caso casi[] = {
            {"un membro", "gzip", za, true, true, a},
            {"due membri", "gzip", za + zb, true, true, a + b},
            {"tre membri, x-gzip", "x-gzip", za + zb + za, true, true, a + b + a},
            {"un membro vuoto dopo l'altro", "gzip", za + Gzip({}), true, true, a},
            {"tagliato nel secondo membro", "gzip", za + zb.left(zb.size() - 5), true, false, {}},
            {"del secondo membro solo l'inizio dell'intestazione", "gzip", za + zb.left(1), true, false, {}},
            {"seguito da altro", "gzip", za + "coda", false, false, {}},
            {"seguito da zeri", "gzip", za + QByteArray(8, '\0'), false, false, {}},
            {"seguito da un flusso zlib", "gzip", za + Gzip(b, 15), false, false, {}},
            {"zlib", "deflate", Gzip(a, 15), true, true, a},
            {"zlib seguito da un altro", "deflate", Gzip(a, 15) + Gzip(b, 15), false, false, {}},
            {"deflate grezzo", "deflate", Gzip(a, -15), true, true, a},
            {"deflate grezzo seguito da altro", "deflate", Gzip(a, -15) + "x", false, false, {}},
        };
        for (const Caso& c : casi) {
            for (const qsizetype pezzo : {c.compressi.size(), qsizetype(1), qsizetype(7)}) {
                const QString riga = QStringLiteral("%1, pezzi di %2").arg(QString::fromUtf8(c.nome)).arg(pezzo);
                Decompressione d(c.codifica, 1024 * 1024);
                QByteArray uscita;
                EsitoInflazione esito = EsitoInflazione::Inflati;
                for (qsizetype i = 0; i < c.compressi.size() && esito == EsitoInflazione::Inflati; i += pezzo)
                    esito = d.inflata(QByteArrayView(c.compressi).sliced(i, std::min(pezzo, c.compressi.size() - i)),
                                      [&](QByteArrayView blocco) {
                                          uscita.append(blocco);
                                          return true;
                                      });
                QVERIFY2((esito == EsitoInflazione::Inflati) == c.validi, qPrintable(riga));
                QVERIFY2(d.finita() == c.finita, qPrintable(riga));
                if (c.finita) QVERIFY2(uscita == c.inflati, qPrintable(riga));
            }
        }
    }

private:
    ServerHTTP server;
};

QTEST_MAIN(TestRete)
#include "test_rete.moc"
