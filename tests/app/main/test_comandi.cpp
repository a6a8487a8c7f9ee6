// The main window's commands: captions, refusals, the progress-dialog guard and what each command
// reaches.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/conditions/form3.h"
#include "app/core/form2.h"
#include "app/main/frmownmnu.h"
#include "platform/apertura.h"
#include "platform/cartella.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {
// The captions of a menu's entries, "-" for a separator, "Sub>" for a submenu.
QStringList voci(QMenu* menu) {
    // Walks the menu's actions in order. A separator becomes "-" and an entry opening a submenu
    // gets ">" after its caption, so nesting shows in one flat list.
    QStringList r;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) r << "-";
        else if (a->menu()) r << a->text() + ">";
        else r << a->text();
    }
    return r;
}
} // namespace

class TestComandi : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    // raggiunti is a member, so it is emptied before each test and each data row.
    void init() {
        QVERIFY(avviaProgramma());
        raggiunti.clear();
    }
    void cleanup() {
        chiudiProgramma();
    }

    void menuEToolbar();
    void ogniMenuHaLaSuaLettera();
    void comandi_data();
    void comandi();
    void guardia();
    void condizioniSegnaNonSalvato();
    void guida_data();
    void guida();

private:
    // Runs a command by name: "axButtonN", "toolbar:key" or a menu item's name.
    void esegui(const QString& comando) {
        // The chiave: prefix passes the key to Toolbar1_ButtonClick exactly as written, without
        // looking up a toolbar action, so a key that no action has can be tried.
        if (comando.startsWith("chiave:")) {
            m->Toolbar1_ButtonClick(comando.mid(7));
        } else if (comando.startsWith("toolbar:")) {
            QAction* a = m->pulsanteToolbar(comando.mid(8));
            QVERIFY2(a, qPrintable(comando));
            a->trigger();
        } else if (comando.startsWith("axButton")) {
            // Buttons and menu items are found by objectName; if none is found, the test fails
            // with the command as its message.
            auto* b = m->findChild<QPushButton*>(comando);
            QVERIFY2(b, qPrintable(comando));
            b->click();
        } else {
            auto* a = m->findChild<QAction*>(comando);
            QVERIFY2(a, qPrintable(comando));
            a->trigger();
        }
    }
    // Names of the windows that ChiudiModali closed while a command ran, in order.
    QStringList raggiunti;
};

void TestComandi::menuEToolbar() {
    QCOMPARE(voci(m->MenuFile), (QStringList{"&Nuovo sistema", "&Apri sistema", "-", "&Salva", "Salva &con nome...",
                                            "Esporta come &matrice", "-", "Stampa su &Tabulato", "Stampa su Sc&hedine",
                                            "-", "&Esci"}));
    QCOMPARE(voci(m->Calcola), (QStringList{"&Sviluppo sistema condizionato", "-", "Accorpa", "Disaccorpa", "-",
                                           "Percentuali di vincita", "-", "Divisione in quote"}));
    QCOMPARE(voci(m->Condizioni),
             (QStringList{"&Visualizza", "-", "Numeri Fissi", QString::fromUtf8("Consecutività"), "Interruzioni",
                          "Colonne Filtro", "Sezioni", "Somma", "Pari e Dispari", "Distanza", "Gruppi", "InterruzioniPD",
                          "PosizioniNumeri", "SequelePD", "Punti su Sestine", "Recupero"}));
    QCOMPARE(voci(m->Riduzione),
             (QStringList{"N-1 (5 Punti)>", "N-2 (4 Punti)>", "N-3 (3 Punti)>", "-", "5 Punti al 100%", "4 Punti al 100%",
                          "3 Punti al 100%", "-", "Riduzione ortogonale", "-", "Sviluppo ridotto", "-",
                          "Sistema a Cruciverba", "-", "Applica matrice di riduzione"}));
    for (QMenu* g : {m->Garanzia5, m->Garanzia4, m->Garanzia3})
        QCOMPARE(voci(g), (QStringList{"Garanzia di vincita al &100%", "Garanzia di vincita al &90%",
                                      "Garanzia di vincita al &60-90%"}));
    QCOMPARE(voci(m->Visualizza),
             (QStringList{"Informazioni sul sistema", "-", "Visualizza colonne", "-", "Spoglio vincite"}));
    QCOMPARE(voci(m->Archivio), (QStringList{"Estrazioni", "Elabora condizioni", "Crea pronostico", "-",
                                            "Statistiche Vincite", "Aggiorna archivio"}));
    QCOMPARE(voci(m->Aiuto), (QStringList{"Informazioni sul programma"}));
    QStringList menu;
    for (QAction* a : m->menuBar()->actions()) menu << a->text();
    QCOMPARE(menu, (QStringList{"&File", "&Calcola", "C&ondizioni", "&Riduzione", "&Visualizza", "&Archivio", "&?"}));

    QStringList chiavi, suggerimenti;
    // Each toolbar action's key is its data() string, which pulsanteToolbar and the toolbar:
    // prefix look up. Keys and tooltips are checked in toolbar order.
    for (QAction* a : m->Toolbar1->actions()) {
        chiavi << a->data().toString();
        suggerimenti << a->toolTip();
    }
    QCOMPARE(chiavi, (QStringList{"nuovo", "apri", "salva", "stampa", "calcola", "accorpa", "disaccorpa", "n-1", "n-2",
                                  "n-3", "percentuali", "visualizza", "quote", "spoglio", "archivio", "help", "esci"}));
    QCOMPARE(suggerimenti,
             (QStringList{"Crea un nuovo sistema", "Apre un sistema", "Salva il sistema", "Stampa il sistema",
                          "Calcola il sistema", "Accorpa il sistema", "Disaccorpa il sistema", "Riduci N-1",
                          "Riduci N-2", "Riduci N-3", "Calcola prospetto vincite", "Visualizza le colonne del sistema",
                          "Dividi in quote il sistema", "Effettua lo spoglio delle colonne vincenti",
                          "Apre l'archivio delle sestine vincenti", "Visualizza l'help del programma",
                          "Esce dal programma"}));

    const QStringList titoli{"SVILUPPO", "CONDIZIONI", "RIDUZIONE", "VISUALIZZA", "STAMPA", "SPOGLIO",
                             "Aggiungi colonna", "Elimina colonne"};
    const QStringList consigli{"Avvia lo sviluppo del sistema", "Apre la finestra delle condizioni",
                               "Riduce le colonne condizionate", "Visualizza le sestine del sistema",
                               "Stampa le sestine su tabulato/schedine", "Apre la finestra di spoglio",
                               "Aggiunge una colonna a quelle del sistema", "Elimina le colonne selezionate in lista"};
    // axButton1..axButton8 are checked by index against titoli and consigli: axButton1 is
    // SVILUPPO, and axButton8 is Elimina colonne.
    for (int i = 0; i < 8; ++i) {
        auto* b = m->findChild<QPushButton*>(QString("axButton%1").arg(i + 1));
        QVERIFY(b);
        QCOMPARE(b->text(), titoli[i]);
        QCOMPARE(b->toolTip(), consigli[i]);
    }
    // SPOGLIO sits in the management frame, and Elimina colonne in the display frame.
    QVERIFY(m->FrameGestione->isAncestorOf(m->axButton6));
    QVERIFY(m->FrameVisualizzazione->isAncestorOf(m->axButton8));
}

// Alt and a top menu's letter opens that menu and no other: no two top menus share a letter, and the
// same keys pressed twice open the same menu again (two menus on one letter would take turns).
void TestComandi::ogniMenuHaLaSuaLettera() {
    // The window must be shown and active for Alt key sequences to reach its menu bar.
    m->show();
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    QMap<QString, QString> lettere;  // letter -> menu
    for (QAction* voce : m->menuBar()->actions()) {
        const QString nome = voce->menu()->objectName();
        // mnemonic takes the letter marked with & in the caption as an Alt sequence, and is empty
        // when the caption has none; PortableText writes it as, for example, Alt+C.
        const QKeySequence tasti = QKeySequence::mnemonic(voce->text());
        QVERIFY2(!tasti.isEmpty(), qPrintable(nome));
        const QString lettera = tasti.toString(QKeySequence::PortableText);
        QVERIFY2(!lettere.contains(lettera), qPrintable(lettera + ": " + lettere.value(lettera) + ", " + nome));
        lettere.insert(lettera, nome);
    }
    QCOMPARE(lettere.value("Alt+C"), QStringLiteral("Calcola"));
    QCOMPARE(lettere.value("Alt+O"), QStringLiteral("Condizioni"));
    // Seven top menus need seven distinct letters.
    QCOMPARE(lettere.size(), 7);
    for (auto it = lettere.cbegin(); it != lettere.cend(); ++it) {
        const QKeySequence tasti = QKeySequence::fromString(it.key(), QKeySequence::PortableText);
        for (int volta = 0; volta < 2; ++volta) {
            QTest::keySequence(m, tasti);
            auto* aperto = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(aperto, qPrintable(it.key()));
            QCOMPARE(aperto->objectName(), it.value());
            aperto->close();
            // No popup may stay open, so the second press starts from the same closed state as the
            // first.
            QVERIFY(!QApplication::activePopupWidget());
        }
    }
}

// Each command with a system state: the refusal it shows ("" for none) or the window it reaches.
void TestComandi::comandi_data() {
    // Each row holds the command, the forecast size, the sizes of the conditioned, reduced and
    // merged sets, the expected box text (empty for none) and the window reached (empty for none).
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("numeri");       // forecast size
    QTest::addColumn<int>("condizionate");
    QTest::addColumn<int>("ridotte");
    QTest::addColumn<int>("settine");
    QTest::addColumn<QString>("rifiuto");
    QTest::addColumn<QString>("raggiunto");

    const QString pronostico = "Impostare un pronostico.";
    const QString pronosticoSenzaPunto = "Impostare un pronostico";
    const QString nessuna = "Nessuna colonna condizionata in memoria.";
    const QString sviluppare = "Bisogna prima sviluppare un sistema.";
    const QString ridurre = "Bisogna prima ridurre il sistema condizionato.";
    auto riga = [](const char* nome, const QString& cmd, int n, int cond, int rid, int sett, const QString& rif,
                   const QString& ragg) { QTest::newRow(nome) << cmd << n << cond << rid << sett << rif << ragg; };

    // With 5 numbers ticked, commands that need a forecast refuse; with 6 numbers they go through.
    riga("CONDIZIONI, 5 numbers", "axButton2", 5, 0, 0, 0, pronostico, "");
    riga("CONDIZIONI, 6 numbers", "axButton2", 6, 0, 0, 0, "", "Form3");
    riga("Condizioni > Visualizza, 5", "ApriCondizioni", 5, 0, 0, 0, pronostico, "");
    riga("STAMPA, 5", "axButton5", 5, 0, 0, 0, pronosticoSenzaPunto, "");
    riga("STAMPA, 6", "axButton5", 6, 0, 0, 0, "", "Form22");
    riga("toolbar stampa, 5", "toolbar:stampa", 5, 0, 0, 0, pronosticoSenzaPunto, "");
    riga("StampaTabulato, 5", "StampaTabulato", 5, 0, 0, 0, pronosticoSenzaPunto, "");
    riga("StampaTabulato, 6", "StampaTabulato", 6, 0, 0, 0, "", "Form21");
    riga("StampaSchedine, 5", "StampaSchedine", 5, 0, 0, 0, pronosticoSenzaPunto, "");
    riga("StampaSchedine, 6", "StampaSchedine", 6, 3, 0, 0, "", "Form20");
    riga("RIDUZIONE, none", "axButton3", 6, 0, 0, 0, nessuna, "");
    riga("RIDUZIONE, conditioned", "axButton3", 6, 3, 0, 0, "", "Form4");
    riga("RiduzioneOrtogonale, none", "RiduzioneOrtogonale", 6, 0, 0, 0, nessuna, "");
    riga("RiduzioneOrtogonale", "RiduzioneOrtogonale", 6, 3, 0, 0, "", "Form26");
    riga("preset, none", "Garanzia4al90", 6, 0, 0, 0, nessuna, "");
    riga("n-2, none", "toolbar:n-2", 6, 0, 0, 0, nessuna, "");
    riga("n-1, none", "toolbar:n-1", 6, 0, 0, 0, nessuna, "");
    riga("percentuali, none", "PercentualiVincita", 6, 0, 0, 0, sviluppare, "");
    // The i: prefix, stripped in comandi, marks a box with the information icon; without it the
    // box must carry the critical icon.
    const QString garanzia = QString::fromUtf8("i:Il sistema non ha colonne ridotte, pertanto la garanzia minima sarà di 1/6.");
    riga("percentuali, not reduced", "PercentualiVincita", 6, 3, 0, 0, garanzia, "");
    riga("toolbar percentuali, not reduced", "toolbar:percentuali", 6, 3, 0, 0, garanzia, "");
    riga("percentuali, reduced", "PercentualiVincita", 6, 3, 2, 0, "", "Form9");
    riga("toolbar percentuali, none", "toolbar:percentuali", 6, 0, 0, 0, sviluppare, "");
    riga("DividiQuote, none", "DividiQuote", 6, 0, 0, 0, sviluppare, "");
    riga("DividiQuote, merged only", "DividiQuote", 6, 0, 0, 2, "", "Form23");
    riga("toolbar quote, reduced only", "toolbar:quote", 6, 0, 1, 0, "", "Form23");
    // The guarantee items need a reduced set, so a developed or merged system alone is refused.
    riga("4 Punti, developed only", "Garantisci4", 6, 3, 0, 0, ridurre, "");
    riga("5 Punti, merged", "Garantisci5", 6, 3, 0, 2, ridurre, "");
    riga("SviluppoRidotto, 5", "SviluppoRidotto", 5, 0, 0, 0, pronostico, "");
    riga("SviluppoRidotto, 6", "SviluppoRidotto", 6, 0, 0, 0, "", "Form19");
    riga("condition item, 5", "MnuSomma", 5, 0, 0, 0, pronostico, "");
    // All three routes to SVILUPPO reach Form5.
    riga("SVILUPPO", "axButton1", 6, 0, 0, 0, "", "Form5");
    riga("Sviluppo", "Sviluppo", 6, 0, 0, 0, "", "Form5");
    riga("toolbar calcola", "toolbar:calcola", 6, 0, 0, 0, "", "Form5");
    // These commands reach their windows even with no forecast ticked and no columns.
    riga("SPOGLIO", "axButton6", 0, 0, 0, 0, "", "Form6");
    riga("Spoglio", "Spoglio", 0, 0, 0, 0, "", "Form6");
    riga("toolbar spoglio", "toolbar:spoglio", 0, 0, 0, 0, "", "Form6");
    riga("Aggiungi colonna", "axButton7", 0, 0, 0, 0, "", "Form7");
    riga("Accorpa, merged", "toolbar:accorpa", 6, 3, 0, 2, "i:Il sistema in memoria è già stato accorpato!", "");
    riga("Accorpa, integral", "Accorpa", 6, 1, 0, 0, "i:L'accorpamento del sistema genera 1 colonna composta da tutti i numeri in pronostico.\rL'operazione pertanto sarà interrotta.", "");
    riga("SistemaCruciverba", "SistemaCruciverba", 0, 0, 0, 0, "", "Form27");
    riga("ApplicaMatriceRiduzione", "ApplicaMatriceRiduzione", 0, 0, 0, 0, "", "Form28");
    riga("Informazioni", "Informazioni", 0, 0, 0, 0, "", "Form11");
    riga("ColonneVincenti", "ColonneVincenti", 0, 0, 0, 0, "", "Form12");
    riga("toolbar archivio", "toolbar:archivio", 0, 0, 0, 0, "", "Form12");
    riga("GeneraPronostico", "GeneraPronostico", 0, 0, 0, 0, "", "Form14");
    riga("Vincite", "Vincite", 0, 0, 0, 0, "", "Form18");
    riga("AggiornaArchivio, no server set", "AggiornaArchivio", 0, 0, 0, 0,
         "Aggiornamento NON effettuato!\rL'indirizzo del server dei risultati non è impostato.", "");
    riga("InformazioniProgramma", "InformazioniProgramma", 0, 0, 0, 0, "", "Form24");
    // The key is in upper case while the toolbar's is nuovo, so the click must show no box and
    // open no window.
    riga("key of another case", "chiave:NUOVO", 0, 0, 0, 0, "", "");
}

void TestComandi::comandi() {
    QFETCH(QString, comando);
    QFETCH(int, numeri);
    QFETCH(int, condizionate);
    QFETCH(int, ridotte);
    QFETCH(int, settine);
    QFETCH(QString, rifiuto);
    QFETCH(QString, raggiunto);
    DoppioInterfaccia ui;
    // Ticks the first numeri numbers of the forecast.
    spuntaPrimi(m, numeri);
    Sistema& s = c->sistema();
    std::vector<std::array<int, 6>> cond;
    // Builds distinct columns that differ only in the last number: k = 0 gives 1 2 3 4 5 7, and k
    // = 2 gives 1 2 3 4 5 9.
    for (int k = 0; k < condizionate; ++k) cond.push_back({1, 2, 3, 4, 5, 7 + k});
    impostaCondizionate(s, cond);
    // A reduced or merged set is simulated by sizing it and writing its count in panel 3.
    if (ridotte > 0) {
        s.Ridotte.dimensiona(ridotte);
        s.ImpostaPannello(3, "Ridotte:  " + std::to_string(ridotte));
    }
    if (settine > 0) {
        s.Settine.dimensiona(settine);
        s.ImpostaPannello(3, "Accorpate:  " + std::to_string(settine));
    }
    // The saved flag is set and the panel state copied, so a refusal can be shown to change
    // neither.
    s.SistemaSalvato = true;
    const auto pannelli = s.StatoSistema;
    // An answer is queued only when a box is expected; any other box finds no answer, which fails
    // the test.
    if (!rifiuto.isEmpty()) ui.risposte << Risposta::OK;
    {
        ChiudiModali modali;  // a window the command shows modal counts as reached
        esegui(comando);
        raggiunti << modali.chiuse;
    }
    if (rifiuto.isEmpty()) {
        QCOMPARE(ui.mostrati.size(), 0);
    } else {
        // "i:" marks a message with the information icon instead of a refusal.
        const bool informa = rifiuto.startsWith("i:");
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, informa ? rifiuto.mid(2) : rifiuto);
        QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
        QCOMPARE(ui.mostrati[0].icona, informa ? Icona::Information : Icona::Critical);
        // A refusal changes nothing.
        QVERIFY(s.SistemaSalvato);
        QVERIFY(s.StatoSistema == pannelli);
    }
    // The command must have reached exactly the expected window, or none.
    QCOMPARE(raggiunti, raggiunto.isEmpty() ? QStringList{} : QStringList{raggiunto});
}

void TestComandi::guardia() {
    DoppioInterfaccia ui;  // any box would fail the test
    spuntaPrimi(m, 7);
    Sistema& s = c->sistema();
    condizionateDalPronostico(s);
    s.Ridotte.dimensiona(1);
    s.ImpostaPannello(3, "Ridotte:  1");
    s.SistemaSalvato = true;
    // Form2, loaded and shown, stands for a computation in progress; showing it disables the main
    // menus.
    auto* f2 = c->carica<Form2>();
    f2->Mostra();
    QVERIFY(!m->MenuPrincipaliAbilitati());
    {
        ChiudiModali modali;  // and so would any window shown modal
        for (int i = 1; i <= 8; ++i) m->findChild<QPushButton*>(QString("axButton%1").arg(i))->click();
        for (QAction* a : m->Toolbar1->actions())
            if (a->data().toString() != "esci") a->trigger();
        m->pulsanteToolbar("esci")->trigger();
        QVERIFY(modali.chiuse.isEmpty());
    }
    QVERIFY(ui.mostrati.isEmpty());
    // The system is as it was before: 7 conditioned, one reduced, still saved, and the listing
    // untouched.
    QCOMPARE(s.NumCondizionate, 7);
    QCOMPARE(s.Ridotte.capacita(), 1);
    QVERIFY(s.SistemaSalvato);
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QVERIFY(c->caricata<Form2>());
    // Loaded but hidden: the guard unloads it and the command runs.
    f2->hide();
    ChiudiModali modali;
    // SPOGLIO now runs, after the guard unloads the hidden Form2, and reaches Form6.
    m->axButton6->click();
    QVERIFY(!c->caricata<Form2>());
    QVERIFY(m->MenuPrincipaliAbilitati());
    QCOMPARE(modali.chiuse, QStringList{"Form6"});
}

// Opening the conditions editor, even when it is closed untouched, marks the system unsaved, the
// development to be redone and the percentages no longer computed.
void TestComandi::condizioniSegnaNonSalvato() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 6);
    Sistema& s = c->sistema();
    s.SistemaSalvato = true;
    s.SviluppoDaRifare = false;
    s.PercentualiCalcolate = true;
    {
        ChiudiModali modali;  // the editor opens modal: closed untouched
        m->axButton2->click();
        QCOMPARE(modali.chiuse, QStringList{"Form3"});
    }
    QVERIFY(!s.SistemaSalvato);
    QVERIFY(s.SviluppoDaRifare);
    QVERIFY(!s.PercentualiCalcolate);
    QVERIFY(c->caricata<Form3>());
    // Leaving the program now asks to save.
    ui.risposte << Risposta::No;
    // The queued No declines saving when the question is asked on leaving.
    m->Esci->trigger();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Vuoi salvare il sistema in memoria?"));
}

void TestComandi::guida_data() {
    QTest::addColumn<bool>("presente");  // guida.pdf in the program folder
    QTest::addColumn<bool>("lettore");   // the desktop has a program for it
    QTest::addColumn<bool>("chiesta");   // the desktop was asked to open it
    QTest::addColumn<QString>("messaggio");
    // <cartella> stands for the program folder; guida replaces it with that folder in native
    // separators before comparing.
    const QString cartella = "\r<cartella>";
    // Rows: found and opened with no message; found with no reader, still asked, with a message;
    // file absent, never asked.
    QTest::newRow("aperta") << true << true << true << QString();
    QTest::newRow("senza lettore")
        << true << false << true
        << "Impossibile aprire la guida: non c'è un programma per leggere i file PDF.\r"
           "La guida è il file guida.pdf nella cartella del programma:" + cartella;
    QTest::newRow("file mancante") << false << true << false
                                   << "Impossibile aprire la guida: il file guida.pdf non si trova nella cartella "
                                      "del programma:" + cartella;
}

void TestComandi::guida() {
    QFETCH(bool, presente);
    QFETCH(bool, lettore);
    QFETCH(bool, chiesta);
    QFETCH(QString, messaggio);
    const QString guida = CartellaProgramma() + "/guida.pdf";
    if (presente) {
        QFile f(guida);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A minimal PDF header and end marker, enough for a file named guida.pdf to exist.
        f.write("%PDF-1.4\n%%EOF\n");
    }
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    QStringList aperti;
    // Replaces the desktop opener: every request is recorded in aperti, and the returned lettore
    // tells whether a reader opened it. It is reset right after the command so no later test uses
    // it.
    InstallaApertura([&](const QString& p) {
        aperti << p;
        return lettore;
    });
    // Shown so that the main window can own the box, which is checked by the last comparison.
    m->show();
    m->pulsanteToolbar("help")->trigger();
    InstallaApertura({});
    // The opener is asked for the file's full path only when the file exists.
    QCOMPARE(aperti, chiesta ? QStringList{guida} : QStringList{});
    if (messaggio.isEmpty()) {
        QVERIFY(ui.mostrati.isEmpty());
        return;
    }
    QCOMPARE(ui.mostrati.size(), 1);
    const BoxMostrato& b = ui.mostrati[0];
    QCOMPARE(b.testo, QString(messaggio).replace("<cartella>", QDir::toNativeSeparators(CartellaProgramma())));
    QCOMPARE(b.titolo, QString("Attenzione"));
    // Every guide message uses the exclamation icon and an OK button only, and is owned by the
    // main window.
    QCOMPARE(b.icona, Icona::Exclamation);
    QCOMPARE(b.pulsanti, Pulsanti::OK);
    QCOMPARE(b.proprietario.data(), static_cast<QWidget*>(m));
}

QTEST_MAIN(TestComandi)
#include "test_comandi.moc"
