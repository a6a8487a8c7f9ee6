// "Nuovo sistema", the exit (menu, toolbar, close box) and their save question.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include "app/core/modellocolonne.h"
#include <QTest>
#include <QWindow>

#include "app/conditions/form3.h"
#include "app/main/avvio.h"
#include "app/core/form17.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

// Registering EsitoSalvataggio and Risposta as metatypes lets casi_data declare them as QTest
// columns and lets the tests read them back with QFETCH.
Q_DECLARE_METATYPE(quintora::EsitoSalvataggio)
Q_DECLARE_METATYPE(quintora::Risposta)

namespace {
// The question that Nuovo, Esci and the close box ask when the system is unsaved. Apri asks a
// different text, which siSenzaSalvataggio checks on its own.
const QString Domanda = QStringLiteral("Vuoi salvare il sistema in memoria?");
// Names the exit must delete, set against AltriFile, whose names it must leave alone. Each name in
// AltriFile misses by one trait: lower-case letters, another extension, an upper-case extension,
// no leading tilde, or the database. So esci also proves that the deletion is this narrow.
const QStringList FilePagina{"~EMF1.emf", "~EMF.emf", "~Pagina12.emf"};
const QStringList AltriFile{"disegno.emf", "~emf2.emf", "~EMF3.txt", "~Pagina.EMF", "archivio.db"};

// Writes a one-byte file for each name in cartella and skips names that already exist. If an open
// fails, QVERIFY marks the test failed and returns from this helper only, not from the calling
// test.
void creaFile(const QString& cartella, const QStringList& nomi) {
    for (const QString& n : nomi) {
        QFile f(QDir(cartella).filePath(n));
        if (f.exists()) continue;
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
}
} // namespace

class TestUscita : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    // Each test starts a fresh program whose SalvaConNome is replaced by a stub. The stub counts
    // its calls and returns whatever esito holds when it is called. Tests can therefore set esito
    // after init, and no real save dialog ever appears unless a test puts the real function back,
    // as siSenzaSalvataggio does.
    void init() {
        QVERIFY(avviaProgramma());
        c->SalvaConNome = [this](Contesto&) {
            ++salvataggi;
            return esito;
        };
        salvataggi = 0;
        esito = EsitoSalvataggio::Annullato;
    }
    void cleanup() {
        chiudiProgramma();
    }

    // One table shared by nuovoSistema and esci through their two _data wrappers. prosegue is true
    // only in three cases: no question was due, the answer was No, or Yes was followed by a save
    // that reports Salvato.
    void casi_data();
    void nuovoSistema_data() { casi_data(); }
    void nuovoSistema();
    void esci_data() { casi_data(); }
    void esci();
    void siSenzaSalvataggio_data();
    void siSenzaSalvataggio();
    void toolbar();
    void chiusuraDallUtente();
    void chiudiProgrammaScaricaLeAltre();
    void distruzioneDelContestoNonTermina();

private:
    // A system with something in it: a forecast, columns in the grid, shares, a file name.
    void riempi();
    void verificaVuoto();

    // Number of calls to the SalvaConNome stub. The tests expect 1 only when Yes is answered for
    // an unsaved system.
    int salvataggi = 0;
    EsitoSalvataggio esito = EsitoSalvataggio::Annullato;
};

// Fills every place a reset must clear, so that verificaVuoto has something to check. Seven
// forecast numbers give the panel "Sestine Integrali:  7", since seven numbers make 7 sextets. The
// two-row grid makes rowCount 2, and the editor mark and the share row test the editor and the
// database.
void TestUscita::riempi() {
    spunta(m, {1, 2, 3, 4, 5, 6, 7});
    Sistema& s = c->sistema();
    s.Condizionate.dimensiona(7);
    s.NumCondizionate = 7;
    s.Ridotte.dimensiona(2);
    s.ImpostaPannello(2, "Condizionate:  7");
    s.ImpostaPannello(3, "Ridotte:  2");
    s.ImpostaPannello(4, "Costo Sistema (€): 2,00");
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    s.SviluppoDaRifare = true;
    s.PercentualiCalcolate = true;
    { TabellaColonne t(6); t.dimensiona(2); m->modelloColonne->elenca(t, 2, InsiemeColonne::Condizionate); }
    m->ListaCol->setText("2");
    m->AbilitaSalva(true);
    m->setWindowTitle("Quintora 3.0 - sistema: /tmp/a.qsy");
    c->NomeFileSistema = "/tmp/a.qsy";
    c->carica<Form3>()->chkAttivo[3] = true;
    QVERIFY(amb->esegui("INSERT INTO quotesistema DEFAULT VALUES"));
}

// The state a completed "Nuovo" or exit must leave: no ticks, zero panels, empty tables, Salva
// disabled in the menu and the toolbar, no file name, an untitled window, no shares, the column
// cost back to UnEuro. SviluppoDaRifare stays as riempi set it.
void TestUscita::verificaVuoto() {
    const Sistema& s = c->sistema();
    for (QPushButton* b : m->chkPron) QVERIFY(!b->isChecked());
    QCOMPARE(s.dimensionePronostico(), 0);
    QCOMPARE(m->lblNumeri->text(), QString("0"));
    QCOMPARE(s.NumCondizionate, 0);
    QVERIFY(s.Condizionate.vuota() && s.Ridotte.vuota() && s.Settine.vuota());
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  0"));
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  0"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QCOMPARE(m->testoPannello(4), QString::fromUtf8("Costo Sistema (€):  0"));
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
    QVERIFY(s.SistemaSalvato);
    QVERIFY(!s.PercentualiCalcolate);
    QVERIFY(s.SviluppoDaRifare);  // left as it was
    QCOMPARE(m->modelloColonne->rowCount(), 0);
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QVERIFY(!m->Salva->isEnabled());
    QVERIFY(!m->pulsanteToolbar("salva")->isEnabled());
    QVERIFY(c->NomeFileSistema.isEmpty());
    QCOMPARE(m->windowTitle(), QString("Quintora 3.0 - sistema senza nome"));
    QCOMPARE(amb->righe("quotesistema"), 0);
    QCOMPARE(s.CostoColonna, UnEuro);
    // The editor was destroyed: it starts again from its defaults.
    auto* f3 = c->trova<Form3>();
    QVERIFY(!f3 || !f3->chkAttivo[3]);
}

void TestUscita::casi_data() {
    QTest::addColumn<bool>("salvato");
    QTest::addColumn<Risposta>("risposta");
    QTest::addColumn<EsitoSalvataggio>("esitoSalva");
    QTest::addColumn<bool>("prosegue");
    QTest::newRow("salvato: nessuna domanda") << true << Risposta::No << EsitoSalvataggio::Annullato << true;
    QTest::newRow("No") << false << Risposta::No << EsitoSalvataggio::Annullato << true;
    QTest::newRow("Si e salvato") << false << Risposta::Yes << EsitoSalvataggio::Salvato << true;
    QTest::newRow("Si e annullato") << false << Risposta::Yes << EsitoSalvataggio::Annullato << false;
    QTest::newRow("Si e fallito") << false << Risposta::Yes << EsitoSalvataggio::Fallito << false;
}

void TestUscita::nuovoSistema() {
    QFETCH(bool, salvato);
    QFETCH(Risposta, risposta);
    QFETCH(EsitoSalvataggio, esitoSalva);
    QFETCH(bool, prosegue);
    riempi();
    c->sistema().SistemaSalvato = salvato;
    esito = esitoSalva;
    DoppioInterfaccia ui;
    if (!salvato) ui.risposte << risposta;

    m->Nuovo->trigger();

    if (salvato) {
        QVERIFY(ui.mostrati.isEmpty());
    } else {
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, Domanda);
        QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Question);
        QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::YesNo);
    }
    // The stub runs only when the user answers Yes to an unsaved system; in every other row it is
    // never reached.
    QCOMPARE(salvataggi, risposta == Risposta::Yes && !salvato ? 1 : 0);
    if (prosegue) {
        verificaVuoto();
    } else {
        // Not saved (dialog cancelled or write failed): the system stays in memory, untouched.
        QCOMPARE(c->sistema().dimensionePronostico(), 7);
        QCOMPARE(c->sistema().NumCondizionate, 7);
        QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  7"));
        QVERIFY(!c->sistema().SistemaSalvato);
        QCOMPARE(c->NomeFileSistema, QString("/tmp/a.qsy"));
        QCOMPARE(amb->righe("quotesistema"), 1);
    }
}

// Checks the exit for each row of casi_data. When the exit goes ahead, the page files are gone,
// the main window is unloaded and the archive database is closed. When it stops, all of these
// remain and the forecast keeps its 7 numbers.
void TestUscita::esci() {
    QFETCH(bool, salvato);
    QFETCH(Risposta, risposta);
    QFETCH(EsitoSalvataggio, esitoSalva);
    QFETCH(bool, prosegue);
    int fine = 0;
    // As the program's end does: leaving the event loop closes every window still on screen.
    c->impostazioni().allaFineProgramma = [&fine] {
        ++fine;
        QApplication::closeAllWindows();
    };
    creaFile(amb->cartella(), FilePagina + AltriFile);
    riempi();
    c->sistema().SistemaSalvato = salvato;
    esito = esitoSalva;
    DoppioInterfaccia ui;
    if (!salvato) ui.risposte << risposta;

    m->Esci->trigger();

    QCOMPARE(ui.messaggi().size(), salvato ? 0 : 1);
    if (!salvato) QCOMPARE(ui.mostrati[0].testo, Domanda);
    QCOMPARE(salvataggi, risposta == Risposta::Yes && !salvato ? 1 : 0);
    const QDir dir(amb->cartella());
    for (const QString& n : AltriFile) QVERIFY2(dir.exists(n), qPrintable(n));
    for (const QString& n : FilePagina) QCOMPARE(dir.exists(n), !prosegue);
    QCOMPARE(c->caricata<frmOwnMnu>(), !prosegue);
    QCOMPARE(DbArchivioAperto(), !prosegue);
    QCOMPARE(fine, prosegue ? 1 : 0);
    if (prosegue) {
        // After a completed exit no window at all is left loaded, not even the main one.
        QCOMPARE(c->registro().numeroCaricate(), 0);
    } else {
        QVERIFY(m->isVisible());
        QCOMPARE(c->sistema().dimensionePronostico(), 7);
    }
}

// "Sì" to the save question, then no save made (the real save dialog cancelled, by Annulla or
// Escape alike, or a write that fails): every command that asked stops, and the program and the
// system stay as they were.
void TestUscita::siSenzaSalvataggio_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("annullato");
    for (const char* comando : {"Esci", "chiusura", "toolbar esci", "Nuovo", "toolbar nuovo", "Apri"}) {
        QTest::addRow("%s, dialogo annullato", comando) << QString(comando) << true;
        QTest::addRow("%s, scrittura fallita", comando) << QString(comando) << false;
    }
}

// The real SalvaConNome is put back, so that the save dialog and the write error are actually
// shown. An empty file name cancels the dialog. A path under the missing folder "manca" makes the
// write fail, and the OK that follows answers the I/O error box.
void TestUscita::siSenzaSalvataggio() {
    QFETCH(QString, comando);
    QFETCH(bool, annullato);
    c->SalvaConNome = quintora::SalvaConNome;
    int fine = 0;
    c->impostazioni().allaFineProgramma = [&fine] {
        ++fine;
        QApplication::closeAllWindows();
    };
    creaFile(amb->cartella(), FilePagina);
    riempi();
    c->sistema().SistemaSalvato = false;
    DoppioInterfaccia ui;
    ui.risposte << Risposta::Yes;
    ui.file << (annullato ? QString() : amb->cartella() + "/manca/x.qsy");
    if (!annullato) ui.risposte << Risposta::OK;  // the write error

    if (comando == "Esci") m->Esci->trigger();
    else if (comando == "chiusura") m->windowHandle()->close();
    else if (comando == "toolbar esci") m->pulsanteToolbar("esci")->trigger();
    else if (comando == "Nuovo") m->Nuovo->trigger();
    else if (comando == "toolbar nuovo") m->pulsanteToolbar("nuovo")->trigger();
    else if (comando == "Apri") m->Apri->trigger();

    // The question, the save dialog, the write error: no open dialog, nothing after.
    QCOMPARE(ui.mostrati.size(), annullato ? 2 : 3);
    // Apri asks its own question text; every other command asks Domanda.
    QCOMPARE(ui.mostrati[0].testo, comando == "Apri" ? QString("Vuoi salvare il sistema ?") : Domanda);
    QCOMPARE(ui.mostrati[1].tipo, BoxMostrato::Tipo::Salva);
    if (!annullato) QCOMPARE(ui.mostrati[2].titolo, QString("Errore di I/O"));
    // The program stays.
    QVERIFY(c->caricata<frmOwnMnu>());
    QVERIFY(m->isVisible());
    QVERIFY(DbArchivioAperto());
    QCOMPARE(fine, 0);
    QVERIFY(QDir(amb->cartella()).exists("~EMF1.emf"));
    // The system stays, still unsaved, on its own file.
    const Sistema& s = c->sistema();
    QCOMPARE(s.dimensionePronostico(), 7);
    QCOMPARE(s.NumCondizionate, 7);
    // The capacity of 2 comes from riempi's Ridotte.dimensiona(2). It shows the reduced table was
    // not cleared.
    QCOMPARE(s.Ridotte.capacita(), 2);
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  7"));
    QCOMPARE(m->modelloColonne->rowCount(), 2);
    QVERIFY(c->carica<Form3>()->chkAttivo[3]);
    QCOMPARE(amb->righe("quotesistema"), 1);
    QVERIFY(!s.SistemaSalvato);
    QCOMPARE(c->NomeFileSistema, QString("/tmp/a.qsy"));
    QCOMPARE(m->windowTitle(), QString("Quintora 3.0 - sistema: /tmp/a.qsy"));
    QVERIFY(m->Salva->isEnabled());
    // No stays No: the same command answered No goes on.
    ui.risposte << Risposta::No;
    if (comando == "Apri") ui.file << QString();
    if (comando == "Esci" || comando == "toolbar esci" || comando == "chiusura") {
        m->Esci->trigger();
        QCOMPARE(fine, 1);
        QVERIFY(!c->caricata<frmOwnMnu>());
    } else if (comando == "Apri") {
        m->Apri->trigger();
        QCOMPARE(ui.mostrati.last().tipo, BoxMostrato::Tipo::Apri);
    } else {
        m->Nuovo->trigger();
        verificaVuoto();
    }
}

// The system is marked saved, so no question interrupts the toolbar. First the progress dialog is
// shown and both buttons do nothing. Once hidden, the dialog is unloaded by "nuovo", the main
// menus come back and the forecast empties. An unknown key is ignored, and "esci" finally unloads
// the main window.
void TestUscita::toolbar() {
    riempi();
    c->sistema().SistemaSalvato = true;
    DoppioInterfaccia ui;
    // While the progress dialog is shown the toolbar does nothing.
    c->carica<Form2>()->Mostra();
    m->pulsanteToolbar("nuovo")->trigger();
    m->pulsanteToolbar("esci")->trigger();
    QCOMPARE(c->sistema().dimensionePronostico(), 7);
    QVERIFY(c->caricata<frmOwnMnu>());
    // Loaded but hidden: the toolbar unloads it and goes on.
    c->trova<Form2>()->hide();
    m->pulsanteToolbar("nuovo")->trigger();
    QVERIFY(!c->caricata<Form2>());
    QVERIFY(m->MenuPrincipaliAbilitati());
    QCOMPARE(c->sistema().dimensionePronostico(), 0);
    m->Toolbar1_ButtonClick("sconosciuto");  // a key not listed does nothing
    QVERIFY(c->caricata<frmOwnMnu>());
    m->pulsanteToolbar("esci")->trigger();
    QVERIFY(!c->caricata<frmOwnMnu>());
    QVERIFY(ui.mostrati.isEmpty());
}

// Closing through the native window handle goes the same way as the title-bar close box. While
// Form2 is shown, the close is refused with no box and the page file stays. After Form2 is
// unloaded, the close runs the full exit with its question.
void TestUscita::chiusuraDallUtente() {
    creaFile(amb->cartella(), FilePagina);
    spunta(m, {5});
    c->impostazioni().allaFineProgramma = [] { QApplication::closeAllWindows(); };
    DoppioInterfaccia ui;
    QWindow* finestra = m->windowHandle();
    QVERIFY(finestra);
    // Refused without a message while the progress dialog is shown.
    c->carica<Form2>()->Mostra();
    finestra->close();
    QVERIFY(c->caricata<frmOwnMnu>());
    QVERIFY(m->isVisible());
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(QDir(amb->cartella()).exists("~EMF1.emf"));
    c->scarica<Form2>();
    // Otherwise the exit: question, page files, windows and database closed.
    ui.risposte << Risposta::No;
    finestra->close();
    QCOMPARE(ui.messaggi().size(), 1);
    QCOMPARE(ui.mostrati[0].testo, Domanda);
    QVERIFY(!c->caricata<frmOwnMnu>());
    QVERIFY(!QDir(amb->cartella()).exists("~EMF1.emf"));
    QVERIFY(!DbArchivioAperto());
}

// Loading the other windows disables the main menus. ChiudiProgramma unloads all of them but the
// main window, enables the menus again and closes the archive. A second call finds nothing left to
// unload and still leaves one window loaded.
void TestUscita::chiudiProgrammaScaricaLeAltre() {
    c->carica<Form2>();
    c->carica<Form3>();
    c->carica<Form5>();
    c->carica<Form17>();
    QVERIFY(!m->MenuPrincipaliAbilitati());
    ChiudiProgramma(*c);
    QCOMPARE(c->registro().numeroCaricate(), 1);
    QVERIFY(c->caricata<frmOwnMnu>());
    QVERIFY(m->MenuPrincipaliAbilitati());
    QVERIFY(!DbArchivioAperto());
    ChiudiProgramma(*c);  // again: nothing left to do, nothing fails
    QCOMPARE(c->registro().numeroCaricate(), 1);
}

void TestUscita::distruzioneDelContestoNonTermina() {
    // Tearing the context down unloads the main window, but that is not the program ending: the
    // hook, which may refer to things already gone, is not run.
    int fine = 0;
    c->impostazioni().allaFineProgramma = [&fine] { ++fine; };
    QVERIFY(c->caricata<frmOwnMnu>());
    // Destroying the context unloads the main window without calling allaFineProgramma, so fine
    // stays 0.
    c.reset();
    QCOMPARE(fine, 0);
}

QTEST_MAIN(TestUscita)
#include "test_uscita.moc"
