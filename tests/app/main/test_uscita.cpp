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
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

Q_DECLARE_METATYPE(quintora::EsitoSalvataggio)
Q_DECLARE_METATYPE(quintora::Risposta)

namespace {
const QString Domanda = QStringLiteral("Vuoi salvare il sistema in memoria?");
const QStringList FilePagina{"~EMF1.emf", "~EMF.emf", "~Pagina12.emf"};
const QStringList AltriFile{"disegno.emf", "~emf2.emf", "~EMF3.txt", "~Pagina.EMF", "archivio.db"};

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

    void casi_data();
    void nuovoSistema_data() { casi_data(); }
    void nuovoSistema();
    void esci_data() { casi_data(); }
    void esci();
    void toolbar();
    void chiusuraDallUtente();
    void chiudiProgrammaScaricaLeAltre();
    void distruzioneDelContestoNonTermina();

private:
    // A system with something in it: a forecast, columns in the grid, shares, a file name.
    void riempi();
    void verificaVuoto();

    int salvataggi = 0;
    EsitoSalvataggio esito = EsitoSalvataggio::Annullato;
};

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
    QTest::newRow("Si e annullato") << false << Risposta::Yes << EsitoSalvataggio::Annullato << true;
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
    QCOMPARE(salvataggi, risposta == Risposta::Yes && !salvato ? 1 : 0);
    if (prosegue) {
        verificaVuoto();
    } else {
        // The save failed: the system stays in memory, untouched.
        QCOMPARE(c->sistema().dimensionePronostico(), 7);
        QCOMPARE(c->sistema().NumCondizionate, 7);
        QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  7"));
        QVERIFY(!c->sistema().SistemaSalvato);
        QCOMPARE(c->NomeFileSistema, QString("/tmp/a.qsy"));
        QCOMPARE(amb->righe("quotesistema"), 1);
    }
}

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
        QCOMPARE(c->registro().numeroCaricate(), 0);
    } else {
        QVERIFY(m->isVisible());
        QCOMPARE(c->sistema().dimensionePronostico(), 7);
    }
}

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
    c.reset();
    QCOMPARE(fine, 0);
}

QTEST_MAIN(TestUscita)
#include "test_uscita.moc"
