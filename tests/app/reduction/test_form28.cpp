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

// Expected texts are compared verbatim with what the boxes show, so any change of wording in the
// dialog must be made here too; Domanda, like the other multi-line texts in this file, breaks its
// lines with \r.
const QString Applicato = QStringLiteral("Sistema applicato correttamente!");
const QString SenzaScelta = QStringLiteral("Devi selezionare una matrice dalla lista!");
const QString Domanda = QStringLiteral("Ci sono delle condizioni attive, per applicare questo sistema verranno disattive.\rProseguire?");

// The QFile closes and flushes when f goes out of scope, so the bytes are on disk before the
// caller lists or reads the folder; WriteOnly truncates a file that already exists.
void scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// The leading 0 makes the forecast 1-based: with {3, 8, 15, …}, NumeriPronostico[1] is 3 and
// NumeriPronostico[3] is 15, which is how a matrix position maps to a number. CalcolaIntegrali
// runs after the vector is rebuilt, so whatever it derives sees the new forecast.
void pronostico(Sistema& s, const std::vector<int>& numeri) {
    s.NumeriPronostico = {0};
    for (int n : numeri) s.NumeriPronostico.push_back(static_cast<std::int16_t>(n));
    CalcolaIntegrali(s);
}

} // namespace

// Each test slot runs between init and cleanup, so it gets a fresh environment, an archive
// database, a context and an empty matrix folder; nothing carries over from one slot to the next.
class TestForm28 : public QObject {
    Q_OBJECT

private slots:
    // The database is opened on this environment's path before nuovoContesto is called.
    // QDir::mkdir returns false when the folder already exists, so the check also asserts that
    // each test starts without a matrix folder.
    void init() {
        amb = std::make_unique<Ambiente>();
        QString errore;
        QVERIFY2(ApriDbArchivio(amb->percorsoDb(), errore), qPrintable(errore));
        c = nuovoContesto();
        QVERIFY(QDir().mkdir(CartellaMatrici()));
    }
    // The install-step hook is cleared first, so that no later test calls a lambda that captured
    // this test's locals. The context and the environment are then released in the reverse order
    // of their creation in init.
    void cleanup() {
        ImpostaPassiInstallazioneMatrici({});
        c.reset();
        amb.reset();
    }

    // Runs twice: first with the matrix folder present but empty, then with the folder removed. In
    // both rounds the combo is empty, and pressing axButton1 without a selection gives only the
    // information box, which takes the single OK answer. axButton2 then closes the dialog, which
    // the last check confirms.
    void listaVuotaOMancante() {
        for (bool cartellaPresente : {true, false}) {
            if (!cartellaPresente) QVERIFY(QDir(CartellaMatrici()).removeRecursively());
            DoppioInterfaccia ui;
            ui.risposte << Risposta::OK;
            // The callback is registered before ApriMatriceRiduzione opens the dialog. The checks
            // after that call rely on the callback having closed the dialog, because they inspect
            // the boxes shown and the loaded state once it has returned.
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

    // 10N_G3.mtr claims 30 columns but holds none, and it is still listed as "30 colonne": the
    // list reads only the header lines. zzz_dopo.mtr sorts after zz_corta.mtr, so its absence
    // shows that the two-line file stops the listing rather than being skipped.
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
            // No matrix is preselected, so pressing axButton1 straight away would meet the "select
            // a matrix" box.
            QCOMPARE(f->Combo1->currentIndex(), -1);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        // In name order; the capital extension and the text file are not listed; the short file
        // stops the list with the reason, without an icon.
        QCOMPARE(voci, (QStringList{QStringLiteral("Sistema 7 numeri, 1 colonne, garanzia 5 punti"),
                                    QStringLiteral("Sistema 10 numeri, 30 colonne, garanzia 3 punti")}));
        // The one box is the error that stops the list, shown without an icon; the single OK
        // answer is spent on it.
        QCOMPARE(ui.mostrati.size(), 1);
        QVERIFY(ui.mostrati[0].testo.startsWith(QStringLiteral("Si è verificato l'errore seguente: ")));
        QCOMPARE(ui.mostrati[0].icona, Icona::Nessuna);
    }

    // A link to a named pipe among the matrices is listed with the files: it stops the list with
    // its reason at once instead of waiting for a writer.
    void listaConTubo() {
        // The link's target is the relative name "tubo", so it resolves inside the matrix folder.
        // Opening a named pipe for reading would block until a writer appears, and the test only
        // finishes if the listing refuses the path without opening it.
        const QString cartella = CartellaMatrici();
        scrivi(cartella + "/07N_G5.mtr", MatriceTesto("7", "1", "5", {"1 2 3 4 5 6"}));
        // Mode 0600 gives the owner read and write access; mkfifo returns 0 on success.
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
        // The matrix is for 10 numbers and the forecast has 12. A first column is preset on
        // Ridotte so that the final capacity check of 1 proves nothing was applied.
        scrivi(CartellaMatrici() + "/10N_G3.mtr", MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"}));
        Sistema& s = c->sistema();
        pronostico(s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
        // The No round runs first because it must leave the conditions on. CondizioneAttiva[7] is
        // set again at the start of each round, since the Yes round turns it off.
        for (Risposta risposta : {Risposta::No, Risposta::Yes}) {
            c->parametri().CondizioneAttiva[7] = true;
            DoppioInterfaccia ui;
            // In the No round only the question is shown, so the queued OK is never used and is
            // cleared before the next round. In the Yes round the OK answers the size message.
            ui.risposte << risposta << Risposta::OK;
            bool apertaDopo = false;
            quandoVisibile<Form28>(*c, [&](Form28* f) {
                f->Combo1->setCurrentIndex(0);
                QTest::mouseClick(f->axButton1, Qt::LeftButton);
                // The size message closes the dialog, so the dialog is still open only when No was
                // answered; in that case the callback closes it itself.
                apertaDopo = c->caricata<Form28>() && f->isVisible();
                if (apertaDopo) QTest::mouseClick(f->axButton2, Qt::LeftButton);
            });
            ApriMatriceRiduzione(*c);
            // value(0) returns a default box when nothing was shown, so a missing question fails
            // the comparison instead of indexing past the end.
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
            // The two spaces before "10" are part of the expected text.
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
        // The items are sorted by name, so index 1 is 08N_G5.mtr. Its columns map positions to the
        // forecast {3, 8, 15, 22, 40, 41, 57, 90}: "6 5 4 3 2 1" gives {3, 8, 15, 22, 40, 41} in
        // ascending order, and "1 2 3 6 7 8" gives {3, 8, 15, 41, 57, 90}.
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
        // Applying the matrix closes the dialog without axButton2 being pressed.
        QVERIFY(!c->caricata<Form28>());
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, Applicato);
        QCOMPARE(ui.mostrati[0].icona, Icona::Information);
        // Three columns, as the header says. 28 conditioned columns are C(8,6), every six-number
        // column of an 8-number forecast, and at 1,00 each the three reduced columns cost 3,00.
        QCOMPARE(s.Ridotte.capacita(), 3);
        QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{3, 8, 15, 22, 40, 41}));
        QCOMPARE(colonnaDi(s.Ridotte, 2), (std::vector<int>{3, 8, 15, 41, 57, 90}));
        QCOMPARE(s.NumCondizionate, 28);
        QCOMPARE(s.DescrizioneSistema, std::string("Sistema con riduzione a matrice con garanzia 5"));
        QCOMPARE(s.Pannello(2), std::string("Condizionate:  28"));
        QCOMPARE(s.Pannello(3), std::string("Ridotte:  3"));
        QCOMPARE(s.Pannello(4), std::string("Costo Sistema (€): 3,00"));
        QVERIFY(!s.SistemaSalvato);
    }

    // A matrix that fails to read shows only the reader's message and changes nothing.
    void matriceIllegibile_data() {
        // The first row has a column with position 9 on an 8-number forecast. The second row's
        // header says 2 columns and holds one. Both headers are well formed, so both files are
        // listed and fail only when the matrix is applied.
        QTest::addColumn<QByteArray>("byte");
        QTest::newRow("a position beyond the forecast") << MatriceTesto("8", "2", "4", {"1 2 3 4 5 6", "3 4 5 6 7 9"});
        QTest::newRow("fewer columns than its header") << MatriceTesto("8", "2", "4", {"1 2 3 4 5 6"});
    }
    void matriceIllegibile() {
        QFETCH(QByteArray, byte);
        scrivi(CartellaMatrici() + "/08N_G4.mtr", byte);
        Sistema& s = c->sistema();
        pronostico(s, {3, 8, 15, 22, 40, 41, 57, 90});
        // The preset column makes "nothing changes" checkable: Ridotte must still hold 1 column,
        // and the third panel must still read 0, since nothing rewrites the panels when the apply
        // fails.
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
        // QUINTORA_SHIPPED_MATRICI is a build-time path to the matrices that ship with the
        // program; only the *.mtr files are copied into this test's folder.
        for (const QString& nome : QDir(QStringLiteral(QUINTORA_SHIPPED_MATRICI)).entryList({QStringLiteral("*.mtr")}))
            QVERIFY(QFile::copy(QStringLiteral(QUINTORA_SHIPPED_MATRICI "/") + nome, CartellaMatrici() + "/" + nome));
        Sistema& s = c->sistema();
        const std::vector<int> numeri{2, 9, 17, 23, 31, 44, 50, 61, 77, 88};
        pronostico(s, numeri);
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            // Names sort by their zero-padded number of numbers, so findText with MatchStartsWith
            // returns the first 10-number matrix in name order.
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
        // Each of the 1024 values of m is a subset of the ten numbers, bit b standing for
        // numeri[b]. The C(10,6) = 210 values with six bits set are the possible six-number draws;
        // for example m = 0b0000111111 picks {2, 9, 17, 23, 31, 44}. A draw is covered when some
        // reduced column shares at least three of its numbers.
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

    // Besides the two root matrices, the package holds a text file, an entry climbing out with
    // "../" and one in a subfolder. The update is expected to succeed, to install only the two
    // root files, and to write nothing outside the matrix folder.
    void aggiornaMatrici() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ServerHTTP::TempiLarghi();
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
        // The box, as it reads while the package downloads, and then while it is checked (at the
        // install's first step).
        const auto come = [](const Form2* f2) {
            return QStringList{f2->windowTitle(), f2->Label1->text(), f2->axButton1->text(),
                               f2->axButton1->isEnabled() ? QStringLiteral("attivo") : QStringLiteral("spento"),
                               f2->windowFlags().testFlag(Qt::FramelessWindowHint) ? QStringLiteral("senza titolo")
                                                                                    : QStringLiteral("con titolo")};
        };
        QStringList scaricando, verificando;
        // Only the first observed point is recorded, which is the download phase. The observer is
        // held in a named variable until the end of the test.
        const auto osservatore = adOgniPunto([&](Form2* f2) {
            if (scaricando.isEmpty()) scaricando = come(f2);
        });
        // The install steps run after the download. The first step at which the progress box still
        // exists records the checking phase, in which the stop button is expected to be disabled.
        ImpostaPassiInstallazioneMatrici([&](int) {
            if (verificando.isEmpty() && c->trova<Form2>()) verificando = come(c->trova<Form2>());
        });
        QStringList voci;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            QCOMPARE(f->Combo1->count(), 0);
            // The click on axButton3 runs the whole update before the next line, so the combo is
            // read after the new matrix is in place.
            QTest::mouseClick(f->axButton3, Qt::LeftButton);
            for (int i = 0; i < f->Combo1->count(); ++i) voci << f->Combo1->itemText(i);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        // Cleared as soon as the dialog has returned, because the hook captures this test's
        // locals.
        ImpostaPassiInstallazioneMatrici({});
        QCOMPARE(scaricando, (QStringList{QStringLiteral("Aggiornamento delle matrici"), QStringLiteral("Scaricamento in corso..."),
                                          QStringLiteral("Interrompi"), QStringLiteral("attivo"), QStringLiteral("con titolo")}));
        QCOMPARE(verificando, (QStringList{QStringLiteral("Aggiornamento delle matrici"), QStringLiteral("Verifica delle matrici in corso..."),
                                           QStringLiteral("Interrompi"), QStringLiteral("spento"), QStringLiteral("con titolo")}));
        QVERIFY(!c->trova<Form2>());
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Aggiornamento completato"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Information);
        QCOMPARE(voci, QStringList{QStringLiteral("Sistema 8 numeri, 1 colonne, garanzia 4 punti")});
        // Only the plain matrix names, nothing outside matrici, and the package is gone.
        QCOMPARE(QDir(CartellaMatrici()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("08N_G4.mtr"), QStringLiteral("7X7_G3.cru")}));
        // A file named x.mtr in the program folder would mean the "../x.mtr" entry was written
        // outside the matrix folder.
        QVERIFY(!QFile::exists(amb->cartella() + "/x.mtr"));
        QVERIFY(!QFile::exists(amb->cartella() + "/quintora3_matrici.zip"));
        // Exactly one request: the package is downloaded once and nothing else is fetched.
        QCOMPARE(server.richieste, QStringList{QStringLiteral("/quintora3_matrici.zip")});
    }

    // The package goes in whole or not at all: whatever fails, and whatever file is refused by the
    // check of what it claims, the library is exactly as it was, nothing of the package stays
    // beside it, and the reason says why. A package that would install nothing is refused too, and
    // one whose matrices lie in a folder of it, as `zip -r` makes it, is told so.
    void pacchettoTuttoONiente() {
        // vecchia is the content of every old matrix in the library. A snapshot after a success
        // must show the new content in its place, and after a failure the old one.
        const QByteArray vecchia = MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"});
        // 9 numbers at 3 points in one column, 10 in two.
        const QByteArray nuova = MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"});
        const QByteArray nuova10 = MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"});
        // 6X6_G5.cru: the twelve lines of its grid.
        const QByteArray cruciverba = CruciverbaTesto(6, 1);
        // Many columns: about 150 KB.
        QList<QByteArray> molte;
        // Each column line is repeated 10 000 times, which puts grande far above the 64 × 1024
        // byte file limit of the "disk full" case, while nuova fits under it.
        for (int k = 0; k < 10'000; ++k) molte << "1 2 3 4 5 6";
        const QByteArray grande = MatriceTesto("10", "10000", "3", molte);
        // oltreVoce is a valid matrix followed by LimiteVoceMatrici spaces, so it is over the
        // per-entry limit whatever the matrix holds. aiLimiti is exactly at the limit, so each
        // such entry passes the per-entry check and only the total can refuse five of them.
        const QByteArray oltreVoce = MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"}) + QByteArray(LimiteVoceMatrici, ' ');
        const QByteArray aiLimiti(LimiteVoceMatrici, ' ');

        using Voci = QList<std::pair<QByteArray, QByteArray>>;
        // A case gives the zip entries as name and content pairs, the reason the install must
        // report, and an optional file size limit. A null reason means the package must install.
        struct Caso {
            const char* nome;
            Voci voci;
            const char* motivo;  // why it is refused; nullptr: installed
            qint64 limiteFile = 0;  // a file size limit while it runs, as a disk that fills up
        };
        const char* const Installato = nullptr;
        const char* const Niente = "p.zip: non contiene matrici da installare (file .mtr o .cru)";
        const char* const InCartella = "p.zip: le matrici sono nella cartella matrici/ del pacchetto e non alla sua radice";
        const Caso casi[] = {
            {"buono", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", nuova10}, {"6X6_G5.cru", cruciverba}, {"leggimi.txt", "x"}}, Installato},
            {"buono in una cartella, come da zip -r",
             {{"matrici/", {}}, {"matrici/leggimi.txt", "x"}, {"matrici/09N_G3.mtr", nuova}, {"matrici/10N_G3.mtr", nuova10},
              {"matrici/6X6_G5.cru", cruciverba}},
             InCartella},
            {"in una cartella, con barre inverse", {{"matrici\\09N_G3.mtr", nuova}, {"matrici\\10N_G3.mtr", nuova10},
                                                    {"matrici\\6X6_G5.cru", cruciverba}}, InCartella},
            {"contenuto spazzatura con un buon nome", {{"10N_G3.mtr", "spazzatura\r\n\x01\x02"}},
             "10N_G3.mtr rifiutato: la riga 1 non dice 10 numeri come il nome"},
            {"il secondo file rifiutato", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", MatriceTesto("10", "1", "3", {"1 2 3 4 5 11"})}},
             "10N_G3.mtr rifiutato: la riga 4 non è una colonna di sei posizioni crescenti da 1 a 10"},
            {"riga 1 non un pronostico", {{"09N_G3.mtr", MatriceTesto("dieci", "1", "3", {"1 2 3 4 5 6"})}},
             "09N_G3.mtr rifiutato: la riga 1 non dice 9 numeri come il nome"},
            {"una colonna che dice 5 punti", {{"10N_G5.mtr", MatriceTesto("10", "1", "5", {"1 2 3 4 5 6"})}},
             "10N_G5.mtr rifiutato: la garanzia non è rispettata"},
            {"nessuna colonna", {{"10N_G4.mtr", MatriceTesto("10", "0", "4", {})}}, "10N_G4.mtr rifiutato: la riga 2 non dice quante colonne seguono"},
            {"riga 1 010", {{"10N_G3.mtr", MatriceTesto("010", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"})}},
             "10N_G3.mtr rifiutato: la riga 1 non dice 10 numeri come il nome"},
            {"virgolette nella garanzia", {{"10N_G3.mtr", MatriceTesto("10", "2", "3\"", {"1 2 3 4 5 6", "5 6 7 8 9 10"})}},
             "10N_G3.mtr rifiutato: la riga 3 non dice la garanzia 3 come il nome"},
            {"un nome che la lista non mostra", {{"09N_G3.mtr", nuova}, {"zz_G3.mtr", nuova}},
             "zz_G3.mtr rifiutato: il nome non è quello di una matrice del programma"},
            {"un cruciverba che il programma non ha", {{"11X11_G3.cru", cruciverba}},
             "11X11_G3.cru rifiutato: il nome non è quello di una matrice del programma"},
            {"cruciverba di colonne uguali", {{"6X6_G5.cru", QByteArray("\"1 2 3 4 5 6\"\r\n").repeated(12)}},
             "6X6_G5.cru rifiutato: due colonne sono uguali"},
            {"cruciverba fuori dalla griglia", {{"09N_G3.mtr", nuova}, {"6X6_G5.cru", QByteArray(cruciverba).replace("36", "37")}},
             "6X6_G5.cru rifiutato: la riga 6 non è una colonna di sei posizioni crescenti da 1 a 36"},
            {"cruciverba con troppe colonne", {{"6X6_G5.cru", cruciverba + "\"1 2 3 4 5 6\"\r\n"}},
             "6X6_G5.cru rifiutato: le colonne non sono le 12 del sistema"},
            {"cruciverba con meno colonne", {{"6X6_G5.cru", cruciverba.left(cruciverba.size() / 2)}},
             "6X6_G5.cru rifiutato: le colonne non sono le 12 del sistema"},
            {"un file oltre il limite", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", oltreVoce}}, "10N_G3.mtr: più di 32 MiB"},
            {"tutti oltre il limite", {{"a.mtr", aiLimiti}, {"b.mtr", aiLimiti}, {"c.mtr", aiLimiti}, {"d.mtr", aiLimiti}, {"e.mtr", aiLimiti}},
             "p.zip: più di 128 MiB una volta estratto"},
            {"non un archivio", {}, "p.zip: non è un archivio zip leggibile"},
            {"disco pieno al secondo file", {{"09N_G3.mtr", nuova}, {"10N_G3.mtr", grande}}, "10N_G3.mtr: impossibile scriverlo su disco",
             64 * 1024},
            {"un file che passa la verifica ammessa", {{"09N_G3.mtr", nuova}, {"90N_G3.mtr", MatriceTesto("90", "1", "3", {"1 2 3 4 5 6"})}},
             "90N_G3.mtr rifiutato: la garanzia richiede una verifica troppo lunga"},
            {"nessuna matrice", {{"leggimi.txt", "x"}, {"matrici.txt", "x"}}, Niente},
            {"un archivio senza voci", {{"matrici/", {}}}, Niente},
            {"matrici solo in una sottocartella", {{"matrici/", {}}, {"matrici/sotto/", {}}, {"matrici/sotto/09N_G3.mtr", nuova}},
             "p.zip: le matrici sono nella cartella matrici/sotto/ del pacchetto e non alla sua radice"},
            {"matrici in due cartelle", {{"a/09N_G3.mtr", nuova}, {"b/10N_G3.mtr", nuova10}},
             "p.zip: le matrici sono nella cartella a/ del pacchetto e non alla sua radice"},
            {"matrici che risalgono", {{"../09N_G3.mtr", nuova}, {"../10N_G3.mtr", nuova10}},
             "../09N_G3.mtr: porta fuori dalla cartella"},
            {"una voce che risale", {{"leggimi.txt", "x"}, {"../x.mtr", nuova}}, "../x.mtr: porta fuori dalla cartella"},
            {"una matrice con un nome assoluto", {{"/tmp/10N_G3.mtr", nuova10}}, "/tmp/10N_G3.mtr: porta fuori dalla cartella"},
            {"una matrice dal nome non ammesso", {{"09N_G3.mtr", nuova}, {"a:10N_G3.mtr", nuova10}},
             "a:10N_G3.mtr: nome non ammesso per un file"},
            {"un carattere di controllo nel nome", {{"10N_G3\t.mtr", nuova10}}, "10N_G3\t.mtr: nome non ammesso per un file"},
            {"una matrice alla radice e altre in una cartella", {{"matrici/09N_G3.mtr", nuova}, {"10N_G5.mtr", MatriceTesto("10", "1", "5", {"1 2 3 4 5 6"})}},
             "10N_G5.mtr rifiutato: la garanzia non è rispettata"},
            {"matrici nascoste", {{".09N_G3.mtr", nuova}}, Niente},
        };
        // Inside this loop c names the case and hides the context member c.
        for (const Caso& c : casi) {
            // A fresh program folder per case, deleted when the iteration ends, so each case
            // starts from the same old library.
            QTemporaryDir programma;
            const QString cartella = programma.filePath(QStringLiteral("matrici"));
            QVERIFY(QDir().mkdir(cartella));
            scrivi(cartella + "/09N_G3.mtr", vecchia);
            scrivi(cartella + "/10N_G3.mtr", vecchia);
            scrivi(cartella + "/6X6_G5.cru", "\"1 2 3 4 5 6\"\r\n");
            scrivi(cartella + "/altro.txt", "dell'utente");
            const QString pacchetto = programma.filePath(QStringLiteral("p.zip"));
            // An empty entry list stands for "not an archive": the bytes begin like a zip but are
            // not one. "un archivio senza voci" has a directory entry and so is written as a real
            // zip.
            scrivi(pacchetto, c.voci.isEmpty() ? QByteArray("PK non proprio") : ZipCon(c.voci));
            // Left by an update killed half-way.
            QVERIFY(QDir().mkpath(programma.filePath(QStringLiteral(".matrici-aggiornamento/nuove"))));
            scrivi(programma.filePath(QStringLiteral(".matrici-aggiornamento/nuove/10N_G3.mtr")), "avanzo");
            const QStringList prima = Fotografia(cartella);

            rlimit limitePrima{};
            if (c.limiteFile) {
                // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of the
                // signal killing the test process. The previous limit is kept so that it can be
                // restored right after the install.
                std::signal(SIGXFSZ, SIG_IGN);
                getrlimit(RLIMIT_FSIZE, &limitePrima);
                rlimit limite = limitePrima;
                limite.rlim_cur = static_cast<rlim_t>(c.limiteFile);
                setrlimit(RLIMIT_FSIZE, &limite);
            }
            QString motivo;
            // Only Aggiornato counts as installed; any other result is a refusal.
            const bool installato = InstallaPacchettoMatrici(pacchetto, cartella, &motivo) == EsitoPacchettoMatrici::Aggiornato;
            if (c.limiteFile) setrlimit(RLIMIT_FSIZE, &limitePrima);

            // A null motivo means the package must install.
            QVERIFY2(installato == !c.motivo, c.nome);
            // For an installed case, QString::fromUtf8(nullptr) is empty, so the reason must be
            // left empty too; the failure message shows the case name and the actual reason.
            QVERIFY2(motivo == QString::fromUtf8(c.motivo), qPrintable(QString::fromUtf8(c.nome) + u'|' + motivo));
            if (!c.motivo) {
                // Each snapshot entry is built as name=first 64 bytes of its content, so this
                // compares the start of every file. Only the four names may be present.
                QCOMPARE(Fotografia(cartella), (QStringList{QStringLiteral("09N_G3.mtr=") + QString::fromLatin1(nuova.left(64)),
                                                            QStringLiteral("10N_G3.mtr=") + QString::fromLatin1(nuova10.left(64)),
                                                            QStringLiteral("6X6_G5.cru=") + QString::fromLatin1(cruciverba.left(64)),
                                                            QStringLiteral("altro.txt=dell'utente")}));
            } else {
                QVERIFY2(Fotografia(cartella) == prima, c.nome);
            }
            // With Hidden the listing includes dot entries. Exactly the lock file, the library and
            // the package remain, so the staging folder, leftover or new, is always removed, and
            // the lock file stays.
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
        // A folder named like one of the package's matrices, so moving that matrix into the
        // library fails after the earlier ones have gone in.
        QVERIFY(QDir().mkpath(cartella + "/11N_G3.mtr"));
        scrivi(cartella + "/09N_G3.mtr", MatriceTesto("9", "2", "3", {"1 2 3 4 5 6", "4 5 6 7 8 9"}));
        // A relative symlink to 09N_G3.mtr. Once the update is undone it must still be a link, not
        // a copy of its target.
        QVERIFY(QFile::link(QStringLiteral("09N_G3.mtr"), cartella + "/10N_G3.mtr"));
        const QStringList prima = Fotografia(cartella);
        const QByteArray nuova = MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"});
        // The shipped 11N_G3.mtr passes the checks, so the package is refused only because the
        // folder is in the way, not because its content is wrong.
        QFile spedita(QStringLiteral(QUINTORA_SHIPPED_MATRICI "/11N_G3.mtr"));
        QVERIFY(spedita.open(QIODevice::ReadOnly));
        const QString pacchetto = programma.filePath(QStringLiteral("p.zip"));
        scrivi(pacchetto, ZipCon({{"09N_G3.mtr", nuova},
                                  {"08N_G3.mtr", MatriceTesto("8", "1", "3", {"1 2 3 4 5 6"})},
                                  {"10N_G3.mtr", MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"})},
                                  {"11N_G3.mtr", spedita.readAll()}}));
        QString motivo;
        // 08N_G3.mtr is new to the library, so equality with the snapshot also proves it is
        // removed when the update is undone.
        QCOMPARE(InstallaPacchettoMatrici(pacchetto, cartella, &motivo), EsitoPacchettoMatrici::NonAggiornato);
        QCOMPARE(motivo, QStringLiteral("11N_G3.mtr: impossibile metterlo nella cartella matrici, l'aggiornamento è stato annullato"));
        QCOMPARE(Fotografia(cartella), prima);
        QVERIFY(QFileInfo(cartella + "/10N_G3.mtr").isSymLink());
        // The staging folder is gone once the undo has completed.
        QVERIFY(!QFileInfo::exists(programma.filePath(QStringLiteral(".matrici-aggiornamento"))));

        // No library yet: a refused package leaves none, a good one makes it.
        const QString nuovaCartella = programma.filePath(QStringLiteral("nuova"));
        scrivi(pacchetto, ZipCon({{"09N_G3.mtr", "spazzatura"}}));
        // Called without a reason pointer. The refused package must not leave behind even the
        // library folder that the good package creates next.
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
        // Entries are named in two-digit nnN_Gt.mtr form from 06N_G1.mtr upward, six guarantees
        // per count (06N_G1 … 06N_G6, then 07N_G1), until there is one more entry than
        // LimiteVociMatrici.
        for (int n = 6; voci.size() <= LimiteVociMatrici; ++n)
            for (int t = 1; t <= 6 && voci.size() <= LimiteVociMatrici; ++t)
                voci.append({QByteArray::number(n).rightJustified(2, '0') + "N_G" + QByteArray::number(t) + ".mtr",
                             MatriceTesto(QByteArray::number(n), "1", QByteArray::number(t), {"1 2 3 4 5 6"})});
        const QString pacchetto = programma.filePath(QStringLiteral("p.zip"));
        scrivi(pacchetto, ZipCon(voci));
        const QStringList prima = Fotografia(cartella);
        // Any warning mentioning a refused file fails the test, which proves the count is checked
        // before any entry is unpacked.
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
        // The pipe lets the parent wait until the child really holds the lock, so the first update
        // is sure to find it taken.
        int pronto[2];
        QCOMPARE(::pipe(pronto), 0);
        struct Processo {
            pid_t pid = -1;
            // SIGKILL, then waitpid to reap the child; pid is reset so that the destructor does
            // not kill again. If a check returns from the test early, the destructor still ends
            // the child.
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
        // The child uses only system calls and leaves through _exit, so the exit handlers and
        // destructors of its copy of the test state never run. pause keeps it holding the lock
        // until SIGKILL.
        if (altro.pid == 0) {
            const int fd = ::open(blocco.constData(), O_RDWR | O_CREAT, 0600);
            // On failure the child exits without writing. Since both ends of write are then
            // closed, the parent's read returns 0 and the comparison fails instead of hanging.
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            if (::write(pronto[1], "x", 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(pronto[1]);
        char segnale = 0;
        QCOMPARE(::read(pronto[0], &segnale, 1), ssize_t{1});
        ::close(pronto[0]);

        // Each run gets its own interface double and returns the boxes shown during that run.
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
        // While the lock is held nothing is requested from the server: the lock is checked before
        // the download.
        QVERIFY(server.richieste.isEmpty());

        // flock locks belong to open file descriptions, and the system releases them when the
        // killed process's descriptors are closed.
        QVERIFY(altro.termina());
        const QList<BoxMostrato> libero = aggiorna();
        QCOMPARE(libero.size(), 1);
        QCOMPARE(libero[0].testo, QStringLiteral("Aggiornamento completato"));
        // The old 10N_G3.mtr stays beside 08N_G4.mtr: the package adds and replaces files, it does
        // not replace the whole library.
        QCOMPARE(QDir(CartellaMatrici()).entryList(QDir::Files), (QStringList{QStringLiteral("08N_G4.mtr"), QStringLiteral("10N_G3.mtr")}));
    }

    // An update that fails says so in its box, with the reason on the next line when the package
    // was refused; the library stays as it was and is listed again.
    void aggiornamentoImpossibile() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        const QByteArray vecchia = MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"});
        scrivi(CartellaMatrici() + "/10N_G3.mtr", vecchia);
        // Serves the given entries as a zip at a path and returns that path's URL, so each case
        // names its package where it is declared.
        const auto pacchetto = [&](const char* percorso, const QList<std::pair<QByteArray, QByteArray>>& voci) {
            server.imposta(QString::fromLatin1(percorso), ServerHTTP::html(ZipCon(voci), "application/zip"));
            return server.url(QString::fromLatin1(percorso));
        };
        const QString Impossibile = QStringLiteral("Impossibile aggiornare le matrici.");
        struct Caso {
            const char* nome;
            QString indirizzo;
            QString testo;
        };
        // Every reason follows "Impossibile aggiornare le matrici." after a \r. Reasons about the
        // archive name the downloaded file, quintora3_matrici.zip.
        const Caso casi[] = {
            {"nessun indirizzo, come spedito", QString(),
             Impossibile + QStringLiteral("\rL'indirizzo del pacchetto delle matrici non è impostato.")},
            {"un indirizzo che risponde 404", server.url(QStringLiteral("/manca.zip")),
             Impossibile + QStringLiteral("\rIl pacchetto delle matrici non si è potuto scaricare (il server ha risposto con l'errore 404).")},
            {"una matrice illeggibile", pacchetto("/spazzatura.zip", {{"10N_G3.mtr", "spazzatura"}}),
             Impossibile + QStringLiteral("\r10N_G3.mtr rifiutato: una riga non finisce con CR LF")},
            {"una garanzia non rispettata",
             pacchetto("/garanzia.zip", {{"09N_G3.mtr", MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"})},
                                         {"10N_G5.mtr", MatriceTesto("10", "1", "5", {"1 2 3 4 5 6"})}}),
             Impossibile + QStringLiteral("\r10N_G5.mtr rifiutato: la garanzia non è rispettata")},
            {"nessuna matrice", pacchetto("/vuoto.zip", {{"leggimi.txt", "niente"}}),
             Impossibile + QStringLiteral("\rquintora3_matrici.zip: non contiene matrici da installare (file .mtr o .cru)")},
            {"matrici in una cartella, come da zip -r",
             pacchetto("/cartella.zip", {{"matrici/", {}}, {"matrici/09N_G3.mtr", MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"})},
                                         {"matrici/10N_G3.mtr", MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"})}}),
             Impossibile + QStringLiteral("\rquintora3_matrici.zip: le matrici sono nella cartella matrici/ del pacchetto e "
                                          "non alla sua radice")},
            {"non un archivio", [&] {
                 // The lambda is called at once, so the route is registered before the URL is
                 // stored in the case.
                 server.imposta(QStringLiteral("/rotto.zip"), ServerHTTP::html("PK non proprio", "application/zip"));
                 return server.url(QStringLiteral("/rotto.zip"));
             }(),
             Impossibile + QStringLiteral("\rquintora3_matrici.zip: non è un archivio zip leggibile")},
        };
        for (const Caso& caso : casi) {
            indirizzoMatrici(caso.indirizzo);
            DoppioInterfaccia ui;
            ui.risposte << Risposta::OK;
            int voci = -1;
            quandoVisibile<Form28>(*c, [&](Form28* f) {
                QTest::mouseClick(f->axButton3, Qt::LeftButton);
                // Read after the failed update: the combo is listed again and still shows the
                // single old matrix.
                voci = f->Combo1->count();
                QTest::mouseClick(f->axButton2, Qt::LeftButton);
            });
            ApriMatriceRiduzione(*c);
            QVERIFY2(ui.mostrati.size() == 1, caso.nome);
            QCOMPARE(ui.mostrati[0].testo, caso.testo);
            QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
            QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Quintora3"));
            QVERIFY2(voci == 1, caso.nome);
            // The old matrix must be unchanged byte for byte, and no other file may appear in the
            // library.
            QVERIFY2(Fotografia(CartellaMatrici()) == QStringList{QStringLiteral("10N_G3.mtr=") + QString::fromLatin1(vecchia)}, caso.nome);
            QVERIFY2(!QFileInfo::exists(amb->cartella() + "/.matrici-aggiornamento"), caso.nome);
            QVERIFY2(!QFile::exists(amb->cartella() + "/quintora3_matrici.zip"), caso.nome);
        }
    }

    // Putting the library back fails after a file of the package could not go in: the box says both,
    // and the list shows the library as the disk holds it, part new; the next recovery puts the
    // old one back.
    void annullamentoNonRiuscito() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ServerHTTP::TempiLarghi();
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        const QByteArray vecchia = MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"});
        scrivi(CartellaMatrici() + "/10N_G3.mtr", vecchia);
        // A folder in the place of the package's 09N_G3.mtr makes the install fail after
        // 07N_G5.mtr and 08N_G4.mtr have gone in.
        QVERIFY(QDir().mkdir(CartellaMatrici() + "/09N_G3.mtr"));  // in the way of the package's 09N_G3.mtr
        const QStringList prima = Fotografia(CartellaMatrici());
        server.imposta(QStringLiteral("/quintora3_matrici.zip"),
                       ServerHTTP::html(ZipCon({{"07N_G5.mtr", MatriceTesto("7", "1", "5", {"1 2 3 4 5 6"})},
                                                {"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})},
                                                {"09N_G3.mtr", MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"})}}),
                                        "application/zip"));
        // Once the install has recorded its way back, a folder takes the place where 08N_G4.mtr
        // should go back: that move fails.
        const QString appoggio = amb->cartella() + "/.matrici-aggiornamento";
        bool ostacolo = false;
        // The hook runs at each install step. Once the record in the staging folder begins with
        // "indietro\n", it creates a folder at the spot where 08N_G4.mtr must be moved back, so
        // that move fails. The ostacolo flag makes this happen once.
        ImpostaPassiInstallazioneMatrici([&](int) {
            QFile registro(appoggio + "/installazione");
            if (ostacolo || !registro.open(QIODevice::ReadOnly) || !registro.readAll().startsWith("indietro\n")) return;
            ostacolo = QDir().mkpath(appoggio + "/nuove/08N_G4.mtr/ostacolo");
        });
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        QStringList voci;
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            // Only 10N_G3.mtr is listed: 09N_G3.mtr is a folder and does not count.
            QCOMPARE(f->Combo1->count(), 1);
            QTest::mouseClick(f->axButton3, Qt::LeftButton);
            for (int i = 0; i < f->Combo1->count(); ++i) voci << f->Combo1->itemText(i);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
        ImpostaPassiInstallazioneMatrici({});
        QVERIFY(ostacolo);
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo,
                 QStringLiteral("Impossibile aggiornare le matrici.\r09N_G3.mtr: impossibile metterlo nella cartella matrici\r"
                                "Annullamento non riuscito: alcune matrici possono essere già state sostituite; il programma "
                                "completerà o annullerà l'aggiornamento al prossimo avvio."));
        QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
        // 07N_G5.mtr and 08N_G4.mtr from the package are listed beside the old 10N_G3.mtr, because
        // the failed undo left them in the library.
        QCOMPARE(voci, (QStringList{QStringLiteral("Sistema 7 numeri, 1 colonne, garanzia 5 punti"),
                                    QStringLiteral("Sistema 8 numeri, 1 colonne, garanzia 4 punti"),
                                    QStringLiteral("Sistema 10 numeri, 1 colonne, garanzia 3 punti")}));
        // The install record stays in place so that the next recovery knows how far the update
        // went.
        QVERIFY(QFileInfo::exists(appoggio + "/installazione"));

        // Once the blocking folder is removed, the recovery can move 08N_G4.mtr back and complete
        // the undo, so the library equals the snapshot again and the staging folder is gone.
        QVERIFY(QDir(appoggio + "/nuove/08N_G4.mtr").removeRecursively());
        QVERIFY(RiprendiInstallazioneMatrici(CartellaMatrici()));
        QCOMPARE(Fotografia(CartellaMatrici()), prima);
        QVERIFY(!QFileInfo::exists(appoggio));
    }

    // A package server that drips its bytes: the download shows its progress box, the one window
    // that takes input while it lasts, and its stop button ends the download at once; nothing
    // changes and nothing more is said. The network's limits are set to ten minutes: only the
    // stop can end it.
    void aggiornaMatriciFermato() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        // Both network limits are set to 600 000 ms, which is ten minutes, so within the test's
        // run only the stop button can end the download.
        ImpostaTimeoutRete(600'000);
        ImpostaScadenzaRete(600'000);
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        const QByteArray pacchetto = ZipCon({{"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})}});
        server.imposta(QStringLiteral("/quintora3_matrici.zip"), ServerHTTP::lenta(pacchetto, 100));
        scrivi(CartellaMatrici() + "/10N_G3.mtr", MatriceTesto("10", "1", "3", {"1 2 3 4 5 6"}));
        const QStringList prima = Fotografia(CartellaMatrici());
        DoppioInterfaccia ui;
        // Yes answers the "stop?" question that the click on the stop button raises.
        ui.risposte << Risposta::Yes;
        QString testo;
        bool modale = false;
        int punti = 0;
        const auto osservatore = adOgniPunto([&](Form2* f2) {
            // Only the first point is observed; punti counts every point but acts once, so only
            // one click is scheduled.
            if (punti++ > 0) return;
            testo = f2->Label1->text() + u'|' + f2->windowTitle() + u'|' + f2->axButton1->text();
            modale = QApplication::activeModalWidget() == f2;
            // The player's click, delivered while the download waits.
            QTimer::singleShot(0, f2, [f2] { QTest::mouseClick(f2->axButton1, Qt::LeftButton); });
        });
        aggiornaEChiudi();
        QCOMPARE(testo, QStringLiteral("Scaricamento in corso...|Aggiornamento delle matrici|Interrompi"));
        QVERIFY(modale);
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Interrompere l'elaborazione?"));
        // Fewer bytes sent than the package holds proves that the download ended before it
        // completed.
        QVERIFY(server.byteInviati < pacchetto.size());
        QCOMPARE(Fotografia(CartellaMatrici()), prima);
        // The pattern also matches hidden or partial files named after the package, so no leftover
        // of the download may remain.
        QCOMPARE(QDir(amb->cartella()).entryList({QStringLiteral("*quintora3_matrici.zip*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList{});
        QVERIFY(!c->trova<Form2>());
    }

    // A package server too slow for the download's deadline: the download gives up and says so.
    void aggiornaMatriciServerLento() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ImpostaTimeoutRete(600'000);
        // Only the deadline is short (300 ms against a ten-minute timeout), so the "tempo scaduto"
        // text must come from the deadline.
        ImpostaScadenzaRete(300);
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        server.imposta(QStringLiteral("/quintora3_matrici.zip"),
                       ServerHTTP::lenta(ZipCon({{"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})}}), 50));
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        aggiornaEChiudi();
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo,
                 QStringLiteral("Impossibile aggiornare le matrici.\rIl pacchetto delle matrici non si è potuto scaricare "
                                "(tempo scaduto)."));
        // The library started empty in this test and stays without files.
        QVERIFY(QDir(CartellaMatrici()).entryList(QDir::Files).isEmpty());
    }

    // A link or a named pipe named like the package in the program folder is refused before
    // anything is asked of the server, with the reason; it stays as it was, and so does what a
    // link points to.
    void pacchettoAlPostoDiUnCollegamento() {
        ServerHTTP server;
        QVERIFY(server.avvia());
        ServerHTTP::TempiLarghi();
        indirizzoMatrici(server.url(QStringLiteral("/quintora3_matrici.zip")));
        server.imposta(QStringLiteral("/quintora3_matrici.zip"),
                       ServerHTTP::html(ZipCon({{"08N_G4.mtr", MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"})}}), "application/zip"));
        QTemporaryDir fuori;
        // "di un altro" is 11 bytes; the final size check proves the linked file was not
        // overwritten.
        const QString vero = fuori.filePath(QStringLiteral("vero.zip"));
        scrivi(vero, "di un altro");
        // The path where the update stores the downloaded package; each case puts a link or a pipe
        // there first.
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
            // The refusal comes before any request reaches the server.
            QVERIFY2(server.richieste.isEmpty(), caso.nome);
            // Still a link, or still present but not a regular file as a pipe is, so the update
            // neither replaced nor removed what it found.
            QVERIFY2(QFileInfo(percorso).isSymLink() || (QFileInfo(percorso).exists() && !QFileInfo(percorso).isFile()), caso.nome);
            QVERIFY2(QDir(CartellaMatrici()).entryList(QDir::Files).isEmpty(), caso.nome);
            // Removed after each case, because both QFile::link and mkfifo fail when the path
            // already exists.
            QVERIFY2(QFile::remove(percorso), caso.nome);
        }
        QCOMPARE(QFile(vero).size(), qint64(11));
        QVERIFY(!QFileInfo::exists(fuori.filePath(QStringLiteral("nuovo.zip"))));
    }

private:
    // Opens the window, presses "AGGIORNA MATRICI" and closes it.
    void aggiornaEChiudi() {
        // axButton3 runs the whole update before axButton2 closes the dialog, so the boxes shown
        // are all in place once ApriMatriceRiduzione returns.
        quandoVisibile<Form28>(*c, [&](Form28* f) {
            QTest::mouseClick(f->axButton3, Qt::LeftButton);
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriMatriceRiduzione(*c);
    }

    // The package's address in the settings of the program's database.
    void indirizzoMatrici(const QString& valore) {
        // The address lives in the "impostazioni" table of the archive database under the key
        // indirizzo_matrici.
        QSqlQuery q(DbArchivio());
        q.prepare(QStringLiteral("update impostazioni set valore = ? where chiave = 'indirizzo_matrici'"));
        // A null QString would be bound as SQL NULL, so it is stored as an empty string, the "no
        // address" case.
        q.addBindValue(valore.isNull() ? QStringLiteral("") : valore);
        QVERIFY(q.exec());
        // One affected row proves that the key already exists; the update does not create it.
        QCOMPARE(q.numRowsAffected(), 1);
    }

    // Created in init and reset in cleanup after the context.
    std::unique_ptr<Ambiente> amb;
    // Depends on the archive database opened in init, and is reset before amb.
    std::unique_ptr<Contesto> c;
};

// QTEST_MAIN builds the application object and runs each private slot in declaration order, with
// init and cleanup around each slot. The .moc include below is needed because this Q_OBJECT class
// is declared in the .cpp file.
QTEST_MAIN(TestForm28)
#include "test_form28.moc"
