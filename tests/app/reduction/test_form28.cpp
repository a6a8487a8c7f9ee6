// "Applica matrice di riduzione": the list of matrices, applying one to the forecast, and
// "AGGIORNA MATRICI" from a real HTTP server on 127.0.0.1.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/conditions/preparazione.h"
#include "app/core/form2.h"
#include "app/reduction/form28.h"
#include "app/reduction/matrici.h"
#include "engine/core/colonne.h"
#include "platform/database.h"
#include "platform/rete.h"
#include "support/modale.h"
#include "support/pacchetti_matrici.h"
#include "support/server_http.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

const QString Applicato = QStringLiteral("Sistema applicato correttamente!");
const QString SenzaScelta = QStringLiteral("Devi selezionare una matrice dalla lista!");
const QString Domanda = QStringLiteral("Ci sono delle condizioni attive, per applicare questo sistema verranno disattive.\rProseguire?");

void scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

void pronostico(Sistema& s, const std::vector<int>& numeri) {
    s.NumeriPronostico = {0};
    for (int n : numeri) s.NumeriPronostico.push_back(static_cast<std::int16_t>(n));
    CalcolaIntegrali(s);
}

} // namespace

class TestForm28 : public QObject {
    Q_OBJECT

private slots:
    void init() {
        amb = std::make_unique<Ambiente>();
        QString errore;
        QVERIFY2(ApriDbArchivio(amb->percorsoDb(), errore), qPrintable(errore));
        c = nuovoContesto();
        QVERIFY(QDir().mkdir(CartellaMatrici()));
    }
    void cleanup() {
        c.reset();
        amb.reset();
    }

    void listaVuotaOMancante() {
        for (bool cartellaPresente : {true, false}) {
            if (!cartellaPresente) QVERIFY(QDir(CartellaMatrici()).removeRecursively());
            DoppioInterfaccia ui;
            ui.risposte << Risposta::OK;
            quandoVisibile<Form28>(*c, [&](Form28* f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Sistema ridotto con matrice di riduzione"));
                QCOMPARE(f->Label1->text(), QStringLiteral("Matrici di riduzione disponibili"));
                QCOMPARE(f->Combo1->count(), 0);
                QTest::mouseClick(f->axButton1, Qt::LeftButton);
                QVERIFY(f->isVisible());  // the dialog stays
                QTest::mouseClick(f->axButton2, Qt::LeftButton);
            });
            ApriMatriceRiduzione(*c);
            QCOMPARE(ui.mostrati.size(), 1);
            QCOMPARE(ui.mostrati[0].testo, SenzaScelta);
            QCOMPARE(ui.mostrati[0].icona, Icona::Information);
            QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Quintora3"));
            QVERIFY(!c->caricata<Form28>());
        }
    }

    void lista() {
        const QString cartella = CartellaMatrici();
        scrivi(cartella + "/10N_G3.mtr", MatriceTesto("10", "30", "3", {}));
        scrivi(cartella + "/07N_G5.mtr", MatriceTesto("7", "1", "5", {"1 2 3 4 5 6"}));
        scrivi(cartella + "/MAIUSCOLA.MTR", MatriceTesto("8", "1", "3", {"1 2 3 4 5 6"}));
        scrivi(cartella + "/altro.txt", "8\r\n1\r\n3\r\n");
        scrivi(cartella + "/zz_corta.mtr", "9\r\n2\r\n");
        scrivi(cartella + "/zzz_dopo.mtr", MatriceTesto("12", "5", "4", {}));
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        QStringList voci;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            for (int i = 0; i < f->Combo1->count(); ++i) voci << f->Combo1->itemText(i);
            QCOMPARE(f->Combo1->currentIndex(), -1);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        // In name order; the capital extension and the text file are not listed; the short file
        // stops the list with the reason, without an icon.
        QCOMPARE(voci, (QStringList{QStringLiteral("Sistema 7 numeri, 1 colonne, garanzia 5 punti"),
                                    QStringLiteral("Sistema 10 numeri, 30 colonne, garanzia 3 punti")}));
        QCOMPARE(ui.mostrati.size(), 1);
        QVERIFY(ui.mostrati[0].testo.startsWith(QStringLiteral("Si è verificato l'errore seguente: ")));
        QCOMPARE(ui.mostrati[0].icona, Icona::Nessuna);
    }

    // A link to a named pipe among the matrices is listed with the files: it stops the list with
    // its reason at once instead of waiting for a writer.
    void listaConTubo() {
        const QString cartella = CartellaMatrici();
        scrivi(cartella + "/07N_G5.mtr", MatriceTesto("7", "1", "5", {"1 2 3 4 5 6"}));
        QCOMPARE(::mkfifo(QFile::encodeName(cartella + "/tubo").constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("tubo"), cartella + "/08N_G5.mtr"));
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        QStringList voci;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            for (int i = 0; i < f->Combo1->count(); ++i) voci << f->Combo1->itemText(i);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        QCOMPARE(voci, QStringList{QStringLiteral("Sistema 7 numeri, 1 colonne, garanzia 5 punti")});
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo,
                 QStringLiteral("Si è verificato l'errore seguente: 08N_G5.mtr: Il percorso non indica un file"));
    }

    // A matrix for 10 numbers with a forecast of 12: the conditions go off after the question,
    // the dialog closes on the size message and nothing else changes. No to the question keeps
    // the dialog open and the conditions on.
    void pronosticoDiAltraDimensione() {
        scrivi(CartellaMatrici() + "/10N_G3.mtr", MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"}));
        Sistema& s = c->sistema();
        pronostico(s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
        for (Risposta risposta : {Risposta::No, Risposta::Yes}) {
            c->parametri().CondizioneAttiva[7] = true;
            DoppioInterfaccia ui;
            ui.risposte << risposta << Risposta::OK;
            bool apertaDopo = false;
            quandoVisibile<Form28>(*c, [&](Form28* f) {
                f->Combo1->setCurrentIndex(0);
                QTest::mouseClick(f->axButton1, Qt::LeftButton);
                apertaDopo = c->caricata<Form28>() && f->isVisible();
                if (apertaDopo) QTest::mouseClick(f->axButton2, Qt::LeftButton);
            });
            ApriMatriceRiduzione(*c);
            QCOMPARE(ui.mostrati.value(0).testo, Domanda);
            QCOMPARE(ui.mostrati.value(0).titolo, QStringLiteral("Attenzione"));
            QCOMPARE(ui.mostrati.value(0).pulsanti, Pulsanti::YesNo);
            if (risposta == Risposta::No) {
                QVERIFY(apertaDopo);
                QCOMPARE(ui.mostrati.size(), 1);
                QVERIFY(c->parametri().CondizioneAttiva[7]);
                ui.risposte.clear();
                continue;
            }
            QVERIFY(!apertaDopo);
            QCOMPARE(ui.mostrati.size(), 2);
            QCOMPARE(ui.mostrati[1].testo,
                     QStringLiteral("E' necessario impostare un pronostico di  10 numeri per utilizzare questo sistema!"));
            QCOMPARE(ui.mostrati[1].icona, Icona::Critical);
            QVERIFY(!c->parametri().CondizioneAttiva[7]);
        }
        QCOMPARE(s.Ridotte.capacita(), 1);
        QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
        QVERIFY(!s.SistemaSalvato);  // the conditions went off
    }

    // With several matrices listed, applying one gives its columns on the forecast, every column
    // of the forecast as conditioned, the description naming its guarantee, the panels and the
    // success message.
    void applicaMatrice() {
        const QString cartella = CartellaMatrici();
        scrivi(cartella + "/08N_G4.mtr", MatriceTesto("8", "2", "4", {"1 2 3 4 5 6", "3 4 5 6 7 8"}));
        scrivi(cartella + "/08N_G5.mtr", MatriceTesto("8", "3", "5", {"6 5 4 3 2 1", "1 2 3 6 7 8", "3 4 5 6 7 8"}));
        Sistema& s = c->sistema();
        pronostico(s, {3, 8, 15, 22, 40, 41, 57, 90});
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            QCOMPARE(f->Combo1->itemText(1), QStringLiteral("Sistema 8 numeri, 3 colonne, garanzia 5 punti"));
            f->Combo1->setCurrentIndex(1);
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        QVERIFY(!c->caricata<Form28>());
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, Applicato);
        QCOMPARE(ui.mostrati[0].icona, Icona::Information);
        QCOMPARE(s.Ridotte.capacita(), 3);
        QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{3, 8, 15, 22, 40, 41}));
        QCOMPARE(colonnaDi(s.Ridotte, 2), (std::vector<int>{3, 8, 15, 41, 57, 90}));
        QCOMPARE(s.NumCondizionate, 28);
        QCOMPARE(s.DescrizioneSistema, std::string(" Sistema con riduzione a matrice con garanzia 5"));
        QCOMPARE(s.Pannello(2), std::string("Condizionate:  28"));
        QCOMPARE(s.Pannello(3), std::string("Ridotte:  3"));
        QCOMPARE(s.Pannello(4), std::string("Costo Sistema (€): 3,00"));
        QVERIFY(!s.SistemaSalvato);
    }

    // A matrix that fails to read shows only the reader's message and changes nothing.
    void matriceIllegibile_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::newRow("a position beyond the forecast") << MatriceTesto("8", "2", "4", {"1 2 3 4 5 6", "3 4 5 6 7 9"});
        QTest::newRow("fewer columns than its header") << MatriceTesto("8", "2", "4", {"1 2 3 4 5 6"});
    }
    void matriceIllegibile() {
        QFETCH(QByteArray, byte);
        scrivi(CartellaMatrici() + "/08N_G4.mtr", byte);
        Sistema& s = c->sistema();
        pronostico(s, {3, 8, 15, 22, 40, 41, 57, 90});
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            f->Combo1->setCurrentIndex(0);
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        QCOMPARE(ui.mostrati.size(), 1);
        QVERIFY(ui.mostrati[0].testo.startsWith(QStringLiteral("Si è verificato l'errore seguente: ")));
        QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Errore di I/O"));
        QCOMPARE(s.Ridotte.capacita(), 1);
        QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
        QCOMPARE(s.Pannello(3), std::string("Ridotte:  0"));
        QVERIFY(s.SistemaSalvato);
    }

    // The shipped library lists every matrix, and a shipped matrix applied to a forecast keeps its
    // guarantee on the forecast's numbers.
    void matriciSpedite() {
        for (const QString& nome : QDir(QStringLiteral(QUINTORA_SHIPPED_MATRICI)).entryList({QStringLiteral("*.mtr")}))
            QVERIFY(QFile::copy(QStringLiteral(QUINTORA_SHIPPED_MATRICI "/") + nome, CartellaMatrici() + "/" + nome));
        Sistema& s = c->sistema();
        const std::vector<int> numeri{2, 9, 17, 23, 31, 44, 50, 61, 77, 88};
        pronostico(s, numeri);
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            QVERIFY(f->Combo1->count() >= 60);
            const int i = f->Combo1->findText(QStringLiteral("Sistema 10 numeri, "), Qt::MatchStartsWith);
            QVERIFY(i >= 0);
            QVERIFY(f->Combo1->itemText(i).endsWith(QStringLiteral("garanzia 3 punti")));
            f->Combo1->setCurrentIndex(i);
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        QCOMPARE(ui.mostrati.value(0).testo, Applicato);
        // Every six of the ten numbers meet some column in three.
        int scoperte = 0;
        for (std::uint32_t m = 0; m < 1024; ++m) {
            if (__builtin_popcount(m) != 6) continue;
            bool coperta = false;
            for (std::int32_t k = 1; k <= s.Ridotte.capacita() && !coperta; ++k) {
                int punti = 0;
                for (int n : colonnaDi(s.Ridotte, k))
                    for (int b = 0; b < 10; ++b) punti += (m >> b & 1u) && numeri[static_cast<std::size_t>(b)] == n;
                coperta = punti >= 3;
            }
            scoperte += !coperta;
        }
        QCOMPARE(scoperte, 0);
    }

    void aggiornaMatrici() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ImpostaTimeoutRete(30'000);
        ImpostaScadenzaRete(60'000);
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        const QByteArray nuova = MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"});
        server.imposta(QStringLiteral("/quintora3_matrici.zip"),
                       ServerHTTP::html(ZipCon({{"08N_G4.mtr", nuova},
                                                {"7X7_G3.cru", CruciverbaTesto(7, 4)},
                                                {"leggimi.txt", "non una matrice"},
                                                {"../x.mtr", nuova},
                                                {"sotto/y.mtr", nuova}}),
                                        "application/zip"));
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        QStringList voci;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            QCOMPARE(f->Combo1->count(), 0);
            QTest::mouseClick(f->axButton3, Qt::LeftButton);
            for (int i = 0; i < f->Combo1->count(); ++i) voci << f->Combo1->itemText(i);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Aggiornamento completato"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Information);
        QCOMPARE(voci, QStringList{QStringLiteral("Sistema 8 numeri, 1 colonne, garanzia 4 punti")});
        // Only the plain matrix names, nothing outside matrici, and the package is gone.
        QCOMPARE(QDir(CartellaMatrici()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("08N_G4.mtr"), QStringLiteral("7X7_G3.cru")}));
        QVERIFY(!QFile::exists(amb->cartella() + "/x.mtr"));
        QVERIFY(!QFile::exists(amb->cartella() + "/quintora3_matrici.zip"));
        QCOMPARE(server.richieste, QStringList{QStringLiteral("/quintora3_matrici.zip")});
    }

    // The package goes in whole or not at all: whatever fails, and whatever file is refused by the
    // check of what it claims, the library is exactly as it was and nothing of the package stays
    // beside it.
    void pacchettoTuttoONiente() {
        const QByteArray vecchia = MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"});
        // 9 numbers at 3 points in one column, 10 in two.
        const QByteArray nuova = MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"});
        const QByteArray nuova10 = MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"});
        // 6X6_G5.cru: the twelve lines of its grid.
        const QByteArray cruciverba = CruciverbaTesto(6, 1);
        // Many columns: about 150 KB.
        QList<QByteArray> molte;
        for (int k = 0; k < 10'000; ++k) molte << "1 2 3 4 5 6";
        const QByteArray grande = MatriceTesto("10", "10000", "3", molte);
        const QByteArray oltreVoce = MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"}) + QByteArray(LimiteVoceMatrici, ' ');
        const QByteArray aiLimiti(LimiteVoceMatrici, ' ');

        using Voci = QList<std::pair<QByteArray, QByteArray>>;
        struct Caso {
            const char* nome;
            Voci voci;
            bool installato;
            qint64 limiteFile = 0;  // a file size limit while it runs, as a disk that fills up
        };
        const Caso casi[] = {
            {"buono", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", nuova10}, {"6X6_G5.cru", cruciverba}, {"leggimi.txt", "x"}}, true},
            {"contenuto spazzatura con un buon nome", {{"10N_G3.mtr", "spazzatura\r\n\x01\x02"}}, false},
            {"il secondo file rifiutato", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", MatriceTesto("10", "1", "3", {"1 2 3 4 5 11"})}}, false},
            {"riga 1 non un pronostico", {{"09N_G3.mtr", MatriceTesto("dieci", "1", "3", {"1 2 3 4 5 6"})}}, false},
            {"una colonna che dice 5 punti", {{"10N_G5.mtr", MatriceTesto("10", "1", "5", {"1 2 3 4 5 6"})}}, false},
            {"nessuna colonna", {{"10N_G4.mtr", MatriceTesto("10", "0", "4", {})}}, false},
            {"riga 1 010", {{"10N_G3.mtr", MatriceTesto("010", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"})}}, false},
            {"virgolette nella garanzia", {{"10N_G3.mtr", MatriceTesto("10", "2", "3\"", {"1 2 3 4 5 6", "5 6 7 8 9 10"})}}, false},
            {"un nome che la lista non mostra", {{"09N_G3.mtr", nuova}, {"zz_G3.mtr", nuova}}, false},
            {"un cruciverba che il programma non ha", {{"11X11_G3.cru", cruciverba}}, false},
            {"cruciverba di colonne uguali", {{"6X6_G5.cru", QByteArray("\"1 2 3 4 5 6\"\r\n").repeated(12)}}, false},
            {"cruciverba fuori dalla griglia", {{"09N_G3.mtr", nuova}, {"6X6_G5.cru", QByteArray(cruciverba).replace("36", "37")}}, false},
            {"cruciverba con troppe colonne", {{"6X6_G5.cru", cruciverba + "\"1 2 3 4 5 6\"\r\n"}}, false},
            {"cruciverba con meno colonne", {{"6X6_G5.cru", cruciverba.left(cruciverba.size() / 2)}}, false},
            {"un file oltre il limite", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", oltreVoce}}, false},
            {"tutti oltre il limite", {{"a.mtr", aiLimiti}, {"b.mtr", aiLimiti}, {"c.mtr", aiLimiti}, {"d.mtr", aiLimiti}, {"e.mtr", aiLimiti}}, false},
            {"non un archivio", {}, false},
            {"disco pieno al secondo file", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", grande}}, false, 64 * 1024},
            {"un file che passa la verifica ammessa", {{"09N_G3.mtr", nuova}, {"90N_G3.mtr", MatriceTesto("90", "1", "3", {"1 2 3 4 5 6"})}}, false},
        };
        for (const Caso& c : casi) {
            QTemporaryDir programma;
            const QString cartella = programma.filePath(QStringLiteral("matrici"));
            QVERIFY(QDir().mkdir(cartella));
            scrivi(cartella + "/09N_G3.mtr", vecchia);
            scrivi(cartella + "/10N_G3.mtr", vecchia);
            scrivi(cartella + "/6X6_G5.cru", "\"1 2 3 4 5 6\"\r\n");
            scrivi(cartella + "/altro.txt", "dell'utente");
            const QString pacchetto = programma.filePath(QStringLiteral("p.zip"));
            scrivi(pacchetto, c.voci.isEmpty() ? QByteArray("PK non proprio") : ZipCon(c.voci));
            // Left by an update killed half-way.
            QVERIFY(QDir().mkpath(programma.filePath(QStringLiteral(".matrici-aggiornamento/nuove"))));
            scrivi(programma.filePath(QStringLiteral(".matrici-aggiornamento/nuove/10N_G3.mtr")), "avanzo");
            const QStringList prima = Fotografia(cartella);

            rlimit limitePrima{};
            if (c.limiteFile) {
                std::signal(SIGXFSZ, SIG_IGN);
                getrlimit(RLIMIT_FSIZE, &limitePrima);
                rlimit limite = limitePrima;
                limite.rlim_cur = static_cast<rlim_t>(c.limiteFile);
                setrlimit(RLIMIT_FSIZE, &limite);
            }
            const bool installato = InstallaPacchettoMatrici(pacchetto, cartella) == EsitoPacchettoMatrici::Aggiornato;
            if (c.limiteFile) setrlimit(RLIMIT_FSIZE, &limitePrima);

            QVERIFY2(installato == c.installato, c.nome);
            if (c.installato) {
                QCOMPARE(Fotografia(cartella), (QStringList{QStringLiteral("09N_G3.mtr=") + QString::fromLatin1(nuova.left(64)),
                                                            QStringLiteral("10N_G3.mtr=") + QString::fromLatin1(nuova10.left(64)),
                                                            QStringLiteral("6X6_G5.cru=") + QString::fromLatin1(cruciverba.left(64)),
                                                            QStringLiteral("altro.txt=dell'utente")}));
            } else {
                QVERIFY2(Fotografia(cartella) == prima, c.nome);
            }
            QVERIFY2(QDir(programma.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                         (QStringList{QStringLiteral(".matrici-aggiornamento.blocco"), QStringLiteral("matrici"),
                                      QStringLiteral("p.zip")}),
                     c.nome);
        }
    }

    // A file of the library in the way (a folder of the same name) fails the package after the
    // files before it have been moved in: they are put back, a link among them as a link.
    void pacchettoRimessoAPosto() {
        QTemporaryDir programma;
        const QString cartella = programma.filePath(QStringLiteral("matrici"));
        QVERIFY(QDir().mkpath(cartella + "/11N_G3.mtr"));
        scrivi(cartella + "/09N_G3.mtr", MatriceTesto("9", "2", "3", {"1 2 3 4 5 6", "4 5 6 7 8 9"}));
        QVERIFY(QFile::link(QStringLiteral("09N_G3.mtr"), cartella + "/10N_G3.mtr"));
        const QStringList prima = Fotografia(cartella);
        const QByteArray nuova = MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"});
        QFile spedita(QStringLiteral(QUINTORA_SHIPPED_MATRICI "/11N_G3.mtr"));
        QVERIFY(spedita.open(QIODevice::ReadOnly));
        const QString pacchetto = programma.filePath(QStringLiteral("p.zip"));
        scrivi(pacchetto, ZipCon({{"09N_G3.mtr", nuova},
                                  {"08N_G3.mtr", MatriceTesto("8", "1", "3", {"1 2 3 4 5 6"})},
                                  {"10N_G3.mtr", MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"})},
                                  {"11N_G3.mtr", spedita.readAll()}}));
        QCOMPARE(InstallaPacchettoMatrici(pacchetto, cartella), EsitoPacchettoMatrici::NonAggiornato);
        QCOMPARE(Fotografia(cartella), prima);
        QVERIFY(QFileInfo(cartella + "/10N_G3.mtr").isSymLink());
        QVERIFY(!QFileInfo::exists(programma.filePath(QStringLiteral(".matrici-aggiornamento"))));

        // No library yet: a refused package leaves none, a good one makes it.
        const QString nuovaCartella = programma.filePath(QStringLiteral("nuova"));
        scrivi(pacchetto, ZipCon({{"09N_G3.mtr", "spazzatura"}}));
        QCOMPARE(InstallaPacchettoMatrici(pacchetto, nuovaCartella), EsitoPacchettoMatrici::NonAggiornato);
        QVERIFY(!QFileInfo::exists(nuovaCartella));
        scrivi(pacchetto, ZipCon({{"09N_G3.mtr", nuova}}));
        QCOMPARE(InstallaPacchettoMatrici(pacchetto, nuovaCartella), EsitoPacchettoMatrici::Aggiornato);
        QCOMPARE(Fotografia(nuovaCartella), QStringList{QStringLiteral("09N_G3.mtr=") + QString::fromLatin1(nuova.left(64))});
    }

    // A package of more files than a library holds is refused before any of them is unpacked and
    // checked (no file is reported refused), whatever they hold.
    void pacchettoDiTroppeVoci() {
        QTemporaryDir programma;
        const QString cartella = programma.filePath(QStringLiteral("matrici"));
        QVERIFY(QDir().mkdir(cartella));
        scrivi(cartella + "/09N_G3.mtr", MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"}));
        QList<std::pair<QByteArray, QByteArray>> voci;
        for (int n = 6; voci.size() <= LimiteVociMatrici; ++n)
            for (int t = 1; t <= 6 && voci.size() <= LimiteVociMatrici; ++t)
                voci.append({QByteArray::number(n).rightJustified(2, '0') + "N_G" + QByteArray::number(t) + ".mtr",
                             MatriceTesto(QByteArray::number(n), "1", QByteArray::number(t), {"1 2 3 4 5 6"})});
        const QString pacchetto = programma.filePath(QStringLiteral("p.zip"));
        scrivi(pacchetto, ZipCon(voci));
        const QStringList prima = Fotografia(cartella);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("rifiutato")));
        QCOMPARE(InstallaPacchettoMatrici(pacchetto, cartella), EsitoPacchettoMatrici::NonAggiornato);
        QCOMPARE(Fotografia(cartella), prima);
    }

    // While another program holds the lock of the updates (a second process here), "AGGIORNA
    // MATRICI" says so, downloads nothing and changes nothing; once that process dies, killed, the
    // system has released the lock and the update runs.
    void aggiornamentoInCorso() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        server.imposta(QStringLiteral("/quintora3_matrici.zip"),
                       ServerHTTP::html(ZipCon({{"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})}}), "application/zip"));
        scrivi(CartellaMatrici() + "/10N_G3.mtr", MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"}));
        const QStringList prima = Fotografia(CartellaMatrici());

        // The other process takes the lock with the system calls alone, tells it has, and waits
        // until it is killed (at the latest when this test ends).
        const QByteArray blocco = QFile::encodeName(amb->cartella() + "/.matrici-aggiornamento.blocco");
        int pronto[2];
        QCOMPARE(::pipe(pronto), 0);
        struct Processo {
            pid_t pid = -1;
            bool termina() {
                int stato = 0;
                const bool ok = pid > 0 && ::kill(pid, SIGKILL) == 0 && ::waitpid(pid, &stato, 0) == pid;
                pid = -1;
                return ok;
            }
            ~Processo() { termina(); }
        } altro;
        altro.pid = ::fork();
        QVERIFY(altro.pid >= 0);
        if (altro.pid == 0) {
            const int fd = ::open(blocco.constData(), O_RDWR | O_CREAT, 0600);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            if (::write(pronto[1], "x", 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(pronto[1]);
        char segnale = 0;
        QCOMPARE(::read(pronto[0], &segnale, 1), ssize_t{1});
        ::close(pronto[0]);

        auto aggiorna = [&] {
            DoppioInterfaccia ui;
            ui.risposte << Risposta::OK;
            aggiornaEChiudi();
            return ui.mostrati;
        };
        const QList<BoxMostrato> occupato = aggiorna();
        QCOMPARE(occupato.size(), 1);
        QCOMPARE(occupato[0].testo, QStringLiteral("Un'altra copia del programma sta aggiornando le matrici. Riprovare al termine."));
        QCOMPARE(occupato[0].icona, Icona::Exclamation);
        QCOMPARE(Fotografia(CartellaMatrici()), prima);
        QVERIFY(!QFileInfo::exists(amb->cartella() + "/.matrici-aggiornamento"));
        QVERIFY(server.richieste.isEmpty());

        QVERIFY(altro.termina());
        const QList<BoxMostrato> libero = aggiorna();
        QCOMPARE(libero.size(), 1);
        QCOMPARE(libero[0].testo, QStringLiteral("Aggiornamento completato"));
        QCOMPARE(QDir(CartellaMatrici()).entryList(QDir::Files), (QStringList{QStringLiteral("08N_G4.mtr"), QStringLiteral("10N_G3.mtr")}));
    }

    void aggiornamentoImpossibile() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        scrivi(CartellaMatrici() + "/10N_G3.mtr", MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"}));
        server.imposta(QStringLiteral("/rifiutato.zip"),
                       ServerHTTP::html(ZipCon({{"10N_G3.mtr", "spazzatura"}}), "application/zip"));
        // As shipped (no address), an address that answers 404, a package whose matrix is refused.
        for (const QString& indirizzo :
             {QString(), server.url(QStringLiteral("/manca.zip")), server.url(QStringLiteral("/rifiutato.zip"))}) {
            indirizzoMatrici(indirizzo);
            DoppioInterfaccia ui;
            ui.risposte << Risposta::OK;
            int voci = -1;
            quandoVisibile<Form28>(*c, [&](Form28* f) {
                QTest::mouseClick(f->axButton3, Qt::LeftButton);
                voci = f->Combo1->count();
                QTest::mouseClick(f->axButton2, Qt::LeftButton);
            });
            ApriMatriceRiduzione(*c);
            QCOMPARE(ui.mostrati.size(), 1);
            QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Impossibile aggiornare le matrici."));
            QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
            QCOMPARE(voci, 1);
            QCOMPARE(Fotografia(CartellaMatrici()), QStringList{QStringLiteral("10N_G3.mtr=") +
                                                                QString::fromLatin1(MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"}))});
            QVERIFY(!QFile::exists(amb->cartella() + "/quintora3_matrici.zip"));
        }
    }

    // A package server that drips its bytes: the download shows its progress box, the one window
    // that takes input while it lasts, and its stop button ends the download at once; nothing
    // changes and nothing more is said. The network's limits are set to ten minutes: only the
    // stop can end it.
    void aggiornaMatriciFermato() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ImpostaTimeoutRete(600'000);
        ImpostaScadenzaRete(600'000);
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        const QByteArray pacchetto = ZipCon({{"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})}});
        server.imposta(QStringLiteral("/quintora3_matrici.zip"), ServerHTTP::lenta(pacchetto, 100));
        scrivi(CartellaMatrici() + "/10N_G3.mtr", MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"}));
        const QStringList prima = Fotografia(CartellaMatrici());
        DoppioInterfaccia ui;
        ui.risposte << Risposta::Yes;
        QString testo;
        bool modale = false;
        int punti = 0;
        const auto osservatore = adOgniPunto([&](Form2* f2) {
            if (punti++ > 0) return;
            testo = f2->Label1->text();
            modale = QApplication::activeModalWidget() == f2;
            // The player's click, delivered while the download waits.
            QTimer::singleShot(0, f2, [f2] { QTest::mouseClick(f2->axButton1, Qt::LeftButton); });
        });
        aggiornaEChiudi();
        QCOMPARE(testo, QStringLiteral("Scaricamento in corso..."));
        QVERIFY(modale);
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Interrompere l'elaborazione?"));
        QVERIFY(server.byteInviati < pacchetto.size());
        QCOMPARE(Fotografia(CartellaMatrici()), prima);
        QCOMPARE(QDir(amb->cartella()).entryList({QStringLiteral("*quintora3_matrici.zip*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList{});
        QVERIFY(!c->trova<Form2>());
    }

    // A package server too slow for the download's deadline: the download gives up and says so.
    void aggiornaMatriciServerLento() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ImpostaTimeoutRete(600'000);
        ImpostaScadenzaRete(300);
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        server.imposta(QStringLiteral("/quintora3_matrici.zip"),
                       ServerHTTP::lenta(ZipCon({{"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})}}), 50));
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        aggiornaEChiudi();
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Impossibile aggiornare le matrici."));
        QVERIFY(QDir(CartellaMatrici()).entryList(QDir::Files).isEmpty());
    }

    // A link or a named pipe named like the package in the program folder is refused before
    // anything is asked of the server, with the reason; it stays as it was, and so does what a
    // link points to.
    void pacchettoAlPostoDiUnCollegamento() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ImpostaTimeoutRete(30'000);
        ImpostaScadenzaRete(60'000);
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        server.imposta(QStringLiteral("/quintora3_matrici.zip"),
                       ServerHTTP::html(ZipCon({{"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})}}), "application/zip"));
        QTemporaryDir fuori;
        const QString vero = fuori.filePath(QStringLiteral("vero.zip"));
        scrivi(vero, "di un altro");
        const QString percorso = amb->cartella() + QStringLiteral("/quintora3_matrici.zip");
        struct Caso {
            const char* nome;
            std::function<bool()> prepara;
        };
        const Caso casi[] = {
            {"collegamento a un file fuori", [&] { return QFile::link(vero, percorso); }},
            {"collegamento a un file che non c'è", [&] { return QFile::link(fuori.filePath(QStringLiteral("nuovo.zip")), percorso); }},
            {"tubo", [&] { return ::mkfifo(QFile::encodeName(percorso).constData(), 0600) == 0; }},
        };
        for (const Caso& caso : casi) {
            QVERIFY2(caso.prepara(), caso.nome);
            DoppioInterfaccia ui;
            ui.risposte << Risposta::OK;
            aggiornaEChiudi();
            QCOMPARE(ui.mostrati.size(), 1);
            QCOMPARE(ui.mostrati[0].testo,
                     QStringLiteral("Impossibile aggiornare le matrici.\rquintora3_matrici.zip: Accesso negato al percorso/file"));
            QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
            QVERIFY2(server.richieste.isEmpty(), caso.nome);
            QVERIFY2(QFileInfo(percorso).isSymLink() || (QFileInfo(percorso).exists() && !QFileInfo(percorso).isFile()), caso.nome);
            QVERIFY2(QDir(CartellaMatrici()).entryList(QDir::Files).isEmpty(), caso.nome);
            QVERIFY2(QFile::remove(percorso), caso.nome);
        }
        QCOMPARE(QFile(vero).size(), qint64(11));
        QVERIFY(!QFileInfo::exists(fuori.filePath(QStringLiteral("nuovo.zip"))));
    }

private:
    // Opens the window, presses "AGGIORNA MATRICI" and closes it.
    void aggiornaEChiudi() {
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            QTest::mouseClick(f->axButton3, Qt::LeftButton);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
    }

    // The package's address in the settings of the program's database.
    void indirizzoMatrici(const QString& valore) {
        QSqlQuery q(DbArchivio());
        q.prepare(QStringLiteral("update impostazioni set valore = ? where chiave = 'indirizzo_matrici'"));
        q.addBindValue(valore.isNull() ? QStringLiteral("") : valore);
        QVERIFY(q.exec());
        QCOMPARE(q.numRowsAffected(), 1);
    }

    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Contesto> c;
};

QTEST_MAIN(TestForm28)
#include "test_form28.moc"
