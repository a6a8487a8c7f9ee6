// Every command that changes the system in memory (a column set, the forecast, the conditions,
// the description, the shares) marks a saved system as unsaved, so that leaving asks to save; and
// every one that changes its columns makes the checking window forget the check it holds.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "app/checking/form6.h"
#include "app/core/form5.h"
#include "app/core/modellocolonne.h"
#include "app/forecasts/form14.h"
#include "app/main/comandiriduzione.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "app/printing/form23.h"
#include "app/reduction/form19.h"
#include "app/reduction/form26.h"
#include "app/reduction/form28.h"
#include "app/reduction/form4.h"
#include "app/reduction/matrici.h"
#include "engine/core/accorpa.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// The save question that leaving must ask exactly once, once a command has marked the saved system
// as unsaved.
const QString Domanda = QStringLiteral("Vuoi salvare il sistema in memoria?");

// What the saved system holds besides the 28 conditioned columns of the forecast 1..8.
enum class Base { Condizionate, Parziali, Ridotte, Accorpate, ConCondizione };

// One row of both data-driven tests: the name is the row tag, the base picks what prepara builds,
// and cambiaLeColonne tells the checking test whether the counts must be reset to zero or kept.
struct Caso {
    const char* nome;
    Base base;
    // Gets the test's interface double so that a command can queue answers or texts before it
    // acts.
    std::function<void(Contesto&, frmOwnMnu*, DoppioInterfaccia&)> comando;
    bool cambiaLeColonne = false;  // the command changes the system's columns
};

// The outcome box that a command shows at its end, closed with its OK.
void chiudiEsito(Contesto& c) {
    // Must be called before the command starts, because the outcome window shows while the command
    // is still running and is pressed as soon as it appears.
    quandoVisibile<Form5>(c, [](Form5* f) { f->axButton1->click(); });
}

// A function-local static, so the table is built once and both tests, whose data functions are the
// same, read the same case for each index.
const std::vector<Caso>& casi() {
    static const std::vector<Caso> tabella = {
        {"casella del pronostico", Base::Condizionate, [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) { m->chkPron[9]->click(); }},
        {"SVILUPPO", Base::Condizionate,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) {
             // Kept alive only while the click runs, so the modal windows that development opens
             // are closed and the click returns.
             ChiudiModali chiudi;
             m->axButton1->click();
         }, true},
        {"Elimina colonne: condizionate selezionate", Base::Condizionate,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) {
             elencaESeleziona(m, 0, 1);
             m->axButton8->click();
         }, true},
        {"Elimina colonne: ridotte selezionate", Base::Ridotte,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) {
             elencaESeleziona(m, 0, 1);
             m->axButton8->click();
         }, true},
        {"Elimina colonne: accorpate selezionate", Base::Accorpate,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) {
             elencaESeleziona(m, 0, 1);
             m->axButton8->click();
         }, true},
        {"Elimina colonne: tutte le ridotte", Base::Ridotte,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia& ui) {
             // Yes is queued before the click, because the question the button asks is answered
             // while the click is still running.
             ui.risposte << Risposta::Yes;
             m->axButton8->click();
         }, true},
        {"Elimina colonne: tutte le condizionate", Base::Condizionate,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia& ui) {
             ui.risposte << Risposta::Yes;
             m->axButton8->click();
         }, true},
        {"Aggiungi colonna alle condizionate", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) { aggiungiColonnaAMano(c, m, {11, 12, 13, 14, 15, 16}, false); }, true},
        {"Aggiungi colonna alle ridotte", Base::Ridotte, [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) { aggiungiColonnaAMano(c, m, {11, 12, 13, 14, 15, 16}, true); }, true},
        {"Accorpa", Base::Parziali,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             // Armed before the trigger, since the merge shows its outcome box before trigger()
             // returns.
             chiudiEsito(c);
             m->Accorpa->trigger();
         }, true},
        {"Disaccorpa", Base::Accorpate, [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) { m->Disaccorpa->trigger(); }, true},
        {"condizione accesa dal menu", Base::Condizionate,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) { m->vociCondizioni[2]->trigger(); }},
        {"condizione spenta dal menu", Base::ConCondizione,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) { m->vociCondizioni[2]->trigger(); }},
        {"CONDIZIONI", Base::Condizionate,
         [](Contesto&, frmOwnMnu* m, DoppioInterfaccia&) {
             ChiudiModali chiudi;
             m->axButton2->click();
         }},
        {"RIDUZIONE", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             // Inside the reduction window's handler, the outcome closer is armed first and only
             // then is its button pressed, because the outcome box opens during that press.
             quandoVisibile<Form4>(c, [&c](Form4* f) {
                 chiudiEsito(c);
                 f->axButton1->click();
             });
             m->axButton3->click();
         }, true},
        {"riduzione rapida N-1", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             chiudiEsito(c);
             m->pulsanteToolbar("n-1")->trigger();
         }, true},
        {"5 Punti al 100%", Base::Ridotte,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             chiudiEsito(c);
             m->Garantisci5->trigger();
         }, true},
        {"Riduzione ortogonale", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             quandoVisibile<Form26>(c, [&c](Form26* f) {
                 chiudiEsito(c);
                 f->axButton1->click();
             });
             m->RiduzioneOrtogonale->trigger();
         }, true},
        {"Sviluppo ridotto", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             quandoVisibile<Form19>(c, [&c](Form19* f) {
                 chiudiEsito(c);
                 f->axButton1->click();
             });
             m->SviluppoRidotto->trigger();
         }, true},
        {"Applica matrice di riduzione", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             // Writes a small matrix file into the matrix folder, so that Form28's combo box has
             // an entry at index 0 to choose.
             QFile f(CartellaMatrici() + "/08N_G5.mtr");
             QVERIFY(f.open(QIODevice::WriteOnly));
             f.write("8\r\n1\r\n5\r\n\"1 2 3 4 5 6\"\r\n");
             f.close();
             quandoVisibile<Form28>(c, [](Form28* f) {
                 f->Combo1->setCurrentIndex(0);
                 f->axButton1->click();
             });
             m->ApplicaMatriceRiduzione->trigger();
         }, true},
        {"Crea pronostico", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia&) {
             quandoVisibile<Form14>(c, [](Form14* f) { f->axButton1->click(); });
             m->GeneraPronostico->trigger();
         }, true},
        {"Divisione in quote, a share added", Base::Condizionate,
         [](Contesto& c, frmOwnMnu* m, DoppioInterfaccia& ui) {
             // Texts for the input boxes that the shares window asks, given in the order they are
             // asked.
             ui.testi << QStringLiteral("Bea") << QStringLiteral("1") << QStringLiteral("1");
             quandoVisibile<Form23>(c, [](Form23* f) {
                 f->axButton1->click();
                 f->axButton5->click();
             });
             m->DividiQuote->trigger();
         }},
    };
    return tabella;
}

} // namespace

class TestSistemaModificato : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        // The temporary folder holds the system file that each row saves before it runs its
        // command.
        QVERIFY(dir.isValid());
        QVERIFY(avviaProgramma());
        // Created at every start, because the matrix case writes its file into this folder.
        QDir().mkpath(CartellaMatrici());
    }
    void cleanup() { chiudiProgramma(); }

    void ogniComandoSegnaIlSistemaModificato_data();
    void ogniComandoSegnaIlSistemaModificato();
    // The same rows under the same indices, so each command is checked both for the unsaved mark
    // and for the check it resets.
    void loSpoglioDimenticaLeColonneCambiate_data() { ogniComandoSegnaIlSistemaModificato_data(); }
    void loSpoglioDimenticaLeColonneCambiate();

private:
    // The forecast 1..8 with its 28 conditioned columns, and what the row's system holds besides.
    void prepara(Base base);

    QTemporaryDir dir;
};

void TestSistemaModificato::ogniComandoSegnaIlSistemaModificato_data() {
    QTest::addColumn<int>("indice");
    // Only the index is row data; each test looks the case up again in the static table.
    for (std::size_t i = 0; i < casi().size(); ++i) QTest::newRow(casi()[i].nome) << static_cast<int>(i);
}

void TestSistemaModificato::prepara(Base base) {
    Sistema& s = c->sistema();
    // Ticks the first eight boxes, forecast 1..8; its conditioned columns number C(8,6) = 28.
    spuntaPrimi(m, 8);
    condizionateDalPronostico(s);
    switch (base) {
    case Base::Condizionate: break;
    // C(7,6) = 7 columns, so the forecast's number 8 is left out of all of them and the merge has
    // something to do.
    case Base::Parziali:
        // The seven columns of 1..7 only: the whole forecast would merge into itself, which is refused.
        impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 5, 6, 7},
                                {1, 2, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}});
        break;
    case Base::Ridotte:
        // Two reduced columns, with the panel and description set to match, as a reduction would
        // leave them.
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}});
        s.ImpostaPannello(3, "Ridotte:  2");
        s.DescrizioneSistema = "N-1 (5 punti), non al 100%";
        break;
    case Base::Accorpate:
        Accorpa(s);
        // At least two merged rows are required for the cases that select one of them or undo the
        // merge.
        QVERIFY(s.Settine.capacita() >= 2);
        break;
    case Base::ConCondizione:
        // Switches condition 2 on, so the menu item in the "spenta" row turns it off again.
        CommutaCondizione(*c, 2);
        QVERIFY(c->parametri().CondizioneAttiva[2]);
        break;
    }
}

void TestSistemaModificato::ogniComandoSegnaIlSistemaModificato() {
    QFETCH(int, indice);
    const Caso& caso = casi()[static_cast<std::size_t>(indice)];
    Sistema& s = c->sistema();
    prepara(caso.base);
    {
        DoppioInterfaccia ui;
        // The path is taken by the save dialog that SalvaConNome asks for.
        ui.file << dir.filePath("sistema.qsy");
        QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    }
    QVERIFY(s.SistemaSalvato);

    {
        // Each step has its own interface double in its own block, so the answers queued for one
        // step are not used in the next, and the last double sees only the question asked on
        // leaving.
        DoppioInterfaccia ui;
        ui.confermaAutomatica = true;  // the information boxes at a command's end
        caso.comando(*c, m, ui);
    }
    // The row's name is printed when the command leaves the system marked as saved.
    QVERIFY2(!s.SistemaSalvato, caso.nome);
    // Leaving asks.
    DoppioInterfaccia ui;
    // Answering No leaves without saving, so the main window is unloaded after the single
    // question.
    ui.risposte << Risposta::No;
    m->Esci->trigger();
    QCOMPARE(ui.messaggi().size(), 1);
    QCOMPARE(ui.messaggi()[0].testo, Domanda);
    QVERIFY(!c->caricata<frmOwnMnu>());
}

// The check shown, of the columns as they were, is forgotten (its counts, and "Salva esito" until the
// next check) exactly when the command changes the columns.
void TestSistemaModificato::loSpoglioDimenticaLeColonneCambiate() {
    QFETCH(int, indice);
    const Caso& caso = casi()[static_cast<std::size_t>(indice)];
    prepara(caso.base);
    Form6* f = c->carica<Form6>();
    // Numbers 1..7 typed into the seven fields and checked against the prepared columns.
    for (int i = 0; i < 7; ++i) f->Text1[static_cast<std::size_t>(i)]->setText(QString::number(i + 1));
    f->axButton1_Click();
    const auto contatori = [f] {
        QStringList l;
        for (QLabel* x : f->lblPunti) l << x->text();
        return l;
    };
    const QStringList zero(NumeroCategorie, QStringLiteral("0"));
    const QStringList prima = contatori();
    // The first check must find something; otherwise a reset to zero could not be told apart from
    // no change.
    QVERIFY(prima != zero);
    // Marked saved, so that commands which ask about unsaved changes go straight on.
    c->sistema().SistemaSalvato = true;  // no save question on the way
    {
        DoppioInterfaccia ui;
        ui.confermaAutomatica = true;
        caso.comando(*c, m, ui);
    }
    // The checking window is the same instance, not a new one that would show zero counts in any
    // case.
    QCOMPARE(c->trova<Form6>(), f);
    // Counts become zero and the save-result button is disabled exactly when the command changes
    // the columns; otherwise both stay as they were.
    QCOMPARE(contatori(), caso.cambiaLeColonne ? zero : prima);
    QCOMPARE(f->axButton3->isEnabled(), !caso.cambiaLeColonne);
}

// Generates main, which creates the test object and runs its private slots with init and cleanup
// around each one.
QTEST_MAIN(TestSistemaModificato)
#include "test_sistema_modificato.moc"
