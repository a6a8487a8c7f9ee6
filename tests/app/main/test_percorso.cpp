// A player's road through the real main window: forecast, conditions editor, development, listing,
// deletion, quick reduction, completion, merge and un-merge, a column by hand, the system
// information, a new system, the archive window and the exit. Every step goes through the widgets
// (buttons, menu items, toolbar keys); message boxes are answered by the double and modal windows
// are acted on from the event loop as soon as they show.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "app/archive/form12.h"
#include "app/conditions/form3.h"
#include "app/system/form11.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/system/form7.h"
#include "app/main/frmownmnu.h"
#include "engine/core/formato.h"
#include "platform/database.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

using Sestina = std::array<int, 6>;

// What the outcome box showed.
struct Esito {
    bool mostrato = false;
    // When it showed: the progress dialog gone, the menus back, the normal pointer.
    bool dopoAvanzamento = false;
    QString titolo;
    QString integrali, condizionate, ridotte, perCondizionate, percRidotte, label5, frame2;
};

// The twelve numbers of the road and the sum limits typed in the editor.
const std::vector<int> Pronostico = {3, 8, 12, 17, 21, 26, 33, 40, 45, 58, 67, 81};
constexpr int SommaMinima = 120, SommaMassima = 220;

// Every six-number column of `numeri` whose sum lies in [minimo, massimo], in lexicographic order.
std::vector<Sestina> colonneConSomma(const std::vector<int>& numeri, int minimo, int massimo) {
    std::vector<Sestina> r;
    const int n = static_cast<int>(numeri.size());
    std::array<int, 6> i{};
    for (i[0] = 0; i[0] < n; ++i[0])
        for (i[1] = i[0] + 1; i[1] < n; ++i[1])
            for (i[2] = i[1] + 1; i[2] < n; ++i[2])
                for (i[3] = i[2] + 1; i[3] < n; ++i[3])
                    for (i[4] = i[3] + 1; i[4] < n; ++i[4])
                        for (i[5] = i[4] + 1; i[5] < n; ++i[5]) {
                            Sestina s{};
                            int somma = 0;
                            for (int k = 0; k < 6; ++k) somma += s[static_cast<std::size_t>(k)] = numeri[static_cast<std::size_t>(i[static_cast<std::size_t>(k)])];
                            if (somma >= minimo && somma <= massimo) r.push_back(s);
                        }
    return r;
}

std::vector<Sestina> sestine(const TabellaColonne& t, std::int32_t quante) {
    std::vector<Sestina> r;
    for (std::int32_t c = 1; c <= quante; ++c) {
        Sestina s{};
        for (int k = 1; k <= 6; ++k) s[static_cast<std::size_t>(k - 1)] = t(k, c);
        r.push_back(s);
    }
    return r;
}

int comuni(const Sestina& a, const Sestina& b) {
    int n = 0;
    for (int x : a) n += static_cast<int>(std::count(b.begin(), b.end(), x));
    return n;
}

// The cell text of a column in the grid: three characters a number.
QString testoRiga(const std::vector<int>& numeri) {
    QString t;
    for (int x : numeri) t += QStringLiteral(" %1").arg(x) + (x <= 9 ? QStringLiteral(" ") : QString());
    return t;
}

// How many times each number was drawn in the `quante` most recent draws of the database at
// `percorso` (num1..num6).
std::array<int, 91> presenzeRecenti(const QString& percorso, int quante) {
    std::array<int, 91> conta{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("presenze"));
        db.setDatabaseName(percorso);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT num1, num2, num3, num4, num5, num6 FROM sestine ORDER BY id DESC LIMIT ?"));
            q.addBindValue(quante);
            if (q.exec())
                while (q.next())
                    for (int k = 0; k < 6; ++k) ++conta[static_cast<std::size_t>(q.value(k).toInt())];
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("presenze"));
    return conta;
}

// The columns of `numeri` whose mean presence (the integer part) lies in [minimo, massimo].
int colonneConFrequenza(const std::vector<int>& numeri, const std::array<int, 91>& presenze, int minimo, int massimo) {
    int quante = 0;
    for (const Sestina& col : colonneConSomma(numeri, 0, 1000)) {
        int somma = 0;
        for (int x : col) somma += presenze[static_cast<std::size_t>(x)];
        quante += (somma / 6 >= minimo && somma / 6 <= massimo) ? 1 : 0;
    }
    return quante;
}

QString euro(int colonne) { return QStringLiteral("Costo Sistema (€): %1,00").arg(colonne); }

} // namespace

class TestPercorso : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
        m->resize(1200, 860);
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m));
    }
    void cleanup() {
        chiudiProgramma();
    }

    void stradaDelGiocatore();
    void condizioniEPronostico();
    void finestraInerteDuranteLoSviluppo();
    void somiglianzaDalMenu();

private:
    // Clicks a forecast box as the user does.
    void clicca(int numero) { QTest::mouseClick(m->chkPron[static_cast<std::size_t>(numero - 1)], Qt::LeftButton); }
    // Presses a toolbar key.
    void tasto(const QString& chiave) {
        QAction* a = m->pulsanteToolbar(chiave);
        QVERIFY(a);
        QWidget* w = m->Toolbar1->widgetForAction(a);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Reads the outcome box when it shows, then presses its "OK".
    void leggiEsito(Esito& e) {
        quandoVisibile<Form5>(*c, [this, &e](Form5* f) {
            e.mostrato = true;
            e.dopoAvanzamento = !c->caricata<Form2>() && m->MenuPrincipaliAbilitati() && !QApplication::overrideCursor();
            e.titolo = f->windowTitle();
            e.integrali = f->lblIntegrali->text();
            e.condizionate = f->lblCondizionate->text();
            e.ridotte = f->lblRidotte->text();
            e.perCondizionate = f->lblPerCondizionate->text();
            e.percRidotte = f->lblPercRidotte->text();
            e.label5 = f->Label5->text();
            e.frame2 = f->Frame2->title();
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
        });
    }
    // "SVILUPPO" with its outcome box read and closed.
    Esito sviluppa() {
        Esito e;
        leggiEsito(e);
        QTest::mouseClick(m->axButton1, Qt::LeftButton);
        return e;
    }
    // Types a text into a field of the editor, as the user does, and leaves it with Enter.
    static void scrivi(QLineEdit* campo, const QString& testo) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // "CONDIZIONI": the editor opens modal; `azione` works in it, then "Accetta" is pressed.
    void editore(std::function<void(Form3*)> azione) {
        bool fatto = false;
        quandoVisibile<Form3>(*c, [&](Form3* f) {
            azione(f);
            QTest::mouseClick(f->controlli().axButton1, Qt::LeftButton);
            fatto = true;
        });
        QTest::mouseClick(m->axButton2, Qt::LeftButton);
        QVERIFY(fatto);
        QVERIFY(!c->trova<Form3>()->isVisible());
    }
    // Clicks grid rows prima..ultima (0-based) as the user does: a click, then a shift-click.
    void selezionaRighe(int prima, int ultima) {
        // The offscreen platform has no window manager to give the activation back to the main
        // window after a modal window has gone: do what it would. (The main window counts as
        // active while a dialog it holds has the focus, even a hidden one: wait for the widget.)
        m->activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == m; }));
        QTableView* g = m->MSFlexGrid1;
        const QRect r1 = g->visualRect(m->modelloColonne->index(prima, 1));
        const QRect r2 = g->visualRect(m->modelloColonne->index(ultima, 1));
        QVERIFY(g->viewport()->rect().contains(r2.center()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r1.center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, r2.center());
    }
    QString cella(int riga, int colonna) const {
        return m->modelloColonne->data(m->modelloColonne->index(riga, colonna)).toString();
    }
    QStringList marcheCondizioni() const {
        QStringList r;
        for (int k = 1; k <= 14; ++k)
            if (m->vociCondizioni[static_cast<std::size_t>(k)]->isChecked()) r << m->vociCondizioni[static_cast<std::size_t>(k)]->text();
        return r;
    }

};

void TestPercorso::stradaDelGiocatore() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    int salvataggiChiesti = 0;
    c->SalvaConNome = [&salvataggiChiesti](Contesto&) {
        ++salvataggiChiesti;
        return EsitoSalvataggio::Annullato;
    };

    // ---- the forecast: twelve numbers clicked on the grid ----
    for (int n : Pronostico) clicca(n);
    QCOMPARE(m->lblNumeri->text(), QString("12"));
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  924"));
    QVERIFY(!s.SistemaSalvato);
    QCOMPARE(ui.mostrati.size(), 0);

    // ---- CONDIZIONI: the sum between 120 and 220, switched on in its tab ----
    QString titolo, minimaPreparata, massimaPreparata;
    editore([&](Form3* f) {
        titolo = f->windowTitle();
        const auto& ui3 = f->controlli();
        QTest::mouseClick(ui3.schede[5], Qt::LeftButton);
        QCOMPARE(ui3.SSTab1->currentIndex(), 5);
        QCOMPARE(ui3.schede[5]->text(), QString("Somma"));
        minimaPreparata = ui3.campi.at(Campo::Somma0)->text();
        massimaPreparata = ui3.campi.at(Campo::Somma1)->text();
        scrivi(ui3.campi.at(Campo::Somma0), QString::number(SommaMinima));
        scrivi(ui3.campi.at(Campo::Somma1), QString::number(SommaMassima));
        QTest::mouseClick(ui3.chkAttivo[5], Qt::LeftButton);
        QVERIFY(ui3.chkAttivo[5]->isChecked());
    });
    QCOMPARE(titolo, QString("Impostazione delle condizioni"));
    // Prepared for the forecast: the six smallest and the six largest numbers.
    QCOMPARE(minimaPreparata, QString("87"));
    QCOMPARE(massimaPreparata, QString("324"));
    QCOMPARE(marcheCondizioni(), QStringList{"Somma"});
    QVERIFY(c->parametri().CondizioneAttiva[6]);
    QVERIFY(s.SviluppoDaRifare);
    QCOMPARE(ui.mostrati.size(), 0);

    // ---- SVILUPPO ----
    const std::vector<Sestina> attese = colonneConSomma(Pronostico, SommaMinima, SommaMassima);
    const int N = static_cast<int>(attese.size());
    QVERIFY(N > 100 && N < 924);
    Esito e = sviluppa();
    QVERIFY(e.mostrato);
    QVERIFY(e.dopoAvanzamento);
    QCOMPARE(e.titolo, QString("Esito dell'elaborazione"));
    QCOMPARE(e.label5, QString("Colonne ridotte:"));
    QCOMPARE(e.frame2, QString("Ridotte/Condizionate"));
    QCOMPARE(e.integrali, QString("924"));
    QCOMPARE(e.condizionate, QString::number(N));
    QCOMPARE(e.ridotte, QString("0"));
    QCOMPARE(e.perCondizionate, QString("1: %1").arg(924 / N));
    QCOMPARE(e.percRidotte, QString("0:0"));
    QVERIFY(sestine(s.Condizionate, s.NumCondizionate) == attese);
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  924"));
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  %1").arg(N));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QCOMPARE(m->testoPannello(4), euro(N));
    QVERIFY(!s.SviluppoDaRifare);
    QVERIFY(m->MenuPrincipaliAbilitati());
    QVERIFY(!c->caricata<Form2>());
    QCOMPARE(ui.mostrati.size(), 0);

    // ---- VISUALIZZA ----
    QTest::mouseClick(m->axButton4, Qt::LeftButton);
    QCOMPARE(m->modelloColonne->rowCount(), N);
    QCOMPARE(m->ListaCol->text(), QString::number(N));
    QCOMPARE(cella(0, 0), QString("1"));
    QCOMPARE(cella(0, 1), testoRiga({attese[0].begin(), attese[0].end()}));
    QCOMPARE(cella(N - 1, 0), QString::number(N));
    QCOMPARE(cella(N - 1, 1), testoRiga({attese.back().begin(), attese.back().end()}));

    // ---- rows 2 to 4 selected with the mouse, then "Elimina colonne" ----
    selezionaRighe(1, 3);
    QTest::mouseClick(m->axButton8, Qt::LeftButton);
    QCOMPARE(ui.mostrati.size(), 0);  // a selection is deleted without a question
    std::vector<Sestina> rimaste = attese;
    rimaste.erase(rimaste.begin() + 1, rimaste.begin() + 4);
    const int N1 = N - 3;
    QCOMPARE(s.NumCondizionate, N1);
    QVERIFY(sestine(s.Condizionate, s.NumCondizionate) == rimaste);
    QCOMPARE(m->modelloColonne->rowCount(), N1);
    QCOMPARE(m->ListaCol->text(), QString::number(N1));
    QCOMPARE(cella(1, 0), QString("2"));
    QCOMPARE(cella(1, 1), testoRiga({rimaste[1].begin(), rimaste[1].end()}));
    QCOMPARE(m->testoPannello(2), QString("Condizionate: %1").arg(N1));  // one blank after a deletion
    QCOMPARE(m->testoPannello(4), euro(N1));
    QVERIFY(!m->SelezioneValida());

    // ---- toolbar "n-1": the quick reduction to five points ----
    e = {};
    leggiEsito(e);
    tasto("n-1");
    QVERIFY(e.mostrato);
    QVERIFY(e.dopoAvanzamento);
    const int R = s.Ridotte.capacita();
    QVERIFY(R > 0 && R < N1);
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    QCOMPARE(e.integrali, QString("924"));
    QCOMPARE(e.condizionate, QString::number(N1));
    QCOMPARE(e.ridotte, QString::number(R));
    QCOMPARE(e.perCondizionate, QString("1: %1").arg(924 / N1));
    QCOMPARE(e.percRidotte, QString("1: %1").arg(N1 / R));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  %1").arg(R));
    QCOMPARE(m->testoPannello(4), euro(R));
    QCOMPARE(m->modelloColonne->rowCount(), 0);
    QCOMPARE(m->ListaCol->text(), QString("0"));
    const std::vector<Sestina> ridotte = sestine(s.Ridotte, R);
    for (const Sestina& col : rimaste)
        QVERIFY(std::any_of(ridotte.begin(), ridotte.end(), [&](const Sestina& r) { return comuni(col, r) >= 5; }));
    QVERIFY(m->MenuPrincipaliAbilitati());
    QCOMPARE(ui.mostrati.size(), 0);

    // ---- the reduced columns listed, the first one deleted, then "5 Punti al 100%" ----
    tasto("visualizza");
    QCOMPARE(m->modelloColonne->rowCount(), R);
    QCOMPARE(m->ListaCol->text(), QString::number(R));
    selezionaRighe(0, 0);
    QVERIFY(m->SelezioneValida());  // the grid took the focus
    QTest::mouseClick(m->axButton8, Qt::LeftButton);
    QCOMPARE(s.Ridotte.capacita(), R - 1);
    QCOMPARE(m->testoPannello(3), QString("Ridotte: %1").arg(R - 1));
    QCOMPARE(s.NumCondizionate, N1);  // the conditioned columns stay
    e = {};
    leggiEsito(e);
    m->Garantisci5->trigger();
    QVERIFY(e.mostrato);
    QVERIFY(e.dopoAvanzamento);
    const int R2 = s.Ridotte.capacita();
    QVERIFY(R2 >= R);
    QCOMPARE(m->testoPannello(3), QString("Ridotte: %1").arg(R2));  // one blank after a completion
    QCOMPARE(m->testoPannello(4), euro(R2));
    QCOMPARE(e.ridotte, QString::number(R2));
    QCOMPARE(e.condizionate, QString::number(N1));
    QCOMPARE(e.percRidotte, QString("1: %1").arg(N1 / R2));
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    QCOMPARE(m->ListaCol->text(), QString("0"));  // the listing no longer showed every reduced column
    const std::vector<Sestina> completate = sestine(s.Ridotte, R2);
    for (const Sestina& col : rimaste)
        QVERIFY(std::any_of(completate.begin(), completate.end(), [&](const Sestina& r) { return comuni(col, r) >= 5; }));
    QCOMPARE(ui.mostrati.size(), 0);

    // ---- a fresh development, then the merge ----
    e = sviluppa();
    QVERIFY(e.mostrato);
    QVERIFY(e.dopoAvanzamento);
    QCOMPARE(s.NumCondizionate, N);
    QCOMPARE(s.Ridotte.capacita(), 0);
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));

    ui.risposte << Risposta::OK;
    tasto("disaccorpa");
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Il sistema in memoria non è un sistema accorpato!"));
    QCOMPARE(ui.mostrati[0].titolo, QString("DISACCORPA"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Information);

    e = {};
    leggiEsito(e);
    m->Accorpa->trigger();
    QVERIFY(e.mostrato);
    QVERIFY(e.dopoAvanzamento);
    const int M = s.Settine.capacita();
    QVERIFY(M > 0 && M < N);
    QCOMPARE(m->testoPannello(3), QString("Accorpate:  %1").arg(M));
    QCOMPARE(e.label5, QString("Colonne accorpate:"));
    QCOMPARE(e.frame2, QString("Accorpate/Condizionate"));
    QCOMPARE(e.ridotte, QString::number(M));
    QCOMPARE(e.condizionate, QString::number(N));
    QCOMPARE(e.percRidotte, QString("1:") + QLocale(QLocale::Italian).toString(static_cast<double>(N) / M, 'f', 2));
    QCOMPARE(m->testoPannello(4), euro(N));  // a merge prices the conditioned columns
    QCOMPARE(m->ListaCol->text(), QString("0"));
    {
        // The merged and kept columns play exactly the conditioned ones.
        std::set<Sestina> giocate;
        int quante = 0;
        for (std::int32_t k = 1; k <= M; ++k) {
            std::vector<int> col;
            for (int r = 1; r <= 7; ++r)
                if (s.Settine(r, k) > 0) col.push_back(s.Settine(r, k));
            for (std::size_t via = 0; via < col.size(); ++via) {
                if (col.size() == 6 && via > 0) break;
                Sestina x{};
                std::size_t j = 0;
                for (std::size_t i = 0; i < col.size(); ++i)
                    if (col.size() == 6 || i != via) x[j++] = col[i];
                giocate.insert(x);
                ++quante;
            }
        }
        QCOMPARE(quante, N);
        QVERIFY(giocate == std::set<Sestina>(attese.begin(), attese.end()));
    }

    ui.risposte << Risposta::OK;
    tasto("accorpa");
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(ui.mostrati[1].testo, QString("Il sistema in memoria è già stato accorpato!"));
    QCOMPARE(ui.mostrati[1].titolo, QString("Attenzione"));
    QCOMPARE(s.Settine.capacita(), M);

    // The merged columns are the active set.
    QTest::mouseClick(m->axButton4, Qt::LeftButton);
    QCOMPARE(m->modelloColonne->rowCount(), M);
    QCOMPARE(m->ListaCol->text(), QString::number(M));

    // ---- "Informazioni sul sistema" on the merged system ----
    QString frase, tolleranza, prezzo;
    QStringList condizioni;
    auto leggiInformazioni = [&] {
        quandoVisibile<Form11>(*c, [&](Form11* f) {
            frase = f->lbltiposistema->text();
            condizioni.clear();
            for (int i = 0; i < f->List1->count(); ++i) condizioni << f->List1->item(i)->text();
            tolleranza = f->Label1->text();
            prezzo = f->Text1->text();
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
        });
        m->Informazioni->trigger();
    };
    leggiInformazioni();
    QCOMPARE(frase, QString("Sistema condizionato accorpato, sono presenti sestine e settine, è possibile mandare in "
                            "stampa il sistema o ridurlo ulteriormente."));
    QCOMPARE(condizioni, QStringList{"Somma"});
    QCOMPARE(tolleranza, QString("Nessuna condizione errata ammessa."));
    QCOMPARE(prezzo, QString("1"));
    QCOMPARE(m->testoPannello(4), euro(N));
    QVERIFY(!c->caricata<Form11>());

    // ---- "Disaccorpa" ----
    ui.risposte << Risposta::OK;
    m->Disaccorpa->trigger();
    QCOMPARE(ui.mostrati.size(), 3);
    QCOMPARE(ui.mostrati[2].testo, QString("Le colonne del sistema sono state disaccorpate."));
    QCOMPARE(ui.mostrati[2].titolo, QString("DISACCORPA"));
    QCOMPARE(s.Settine.capacita(), 0);
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QCOMPARE(m->ListaCol->text(), QString("0"));

    // ---- "Aggiungi colonna": 5 17 3 90 44 9 to the listed conditioned columns ----
    QTest::mouseClick(m->axButton4, Qt::LeftButton);
    QCOMPARE(m->modelloColonne->rowCount(), N);
    bool aperta = false;
    quandoVisibile<Form7>(*c, [&](Form7* f) {
        aperta = f->Option1->isChecked() && f->windowTitle() == QLatin1String("Aggiungi colonna");
        const char* numeri[] = {"5", "17", "3", "90", "44", "9"};
        for (int i = 0; i < 6; ++i) QTest::keyClicks(f->Text1[static_cast<std::size_t>(i)], QString::fromLatin1(numeri[i]));
        QTest::mouseClick(f->axButton1, Qt::LeftButton);
    });
    QTest::mouseClick(m->axButton7, Qt::LeftButton);
    QVERIFY(aperta);
    QVERIFY(!c->caricata<Form7>());
    QCOMPARE(s.NumCondizionate, N + 1);
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  %1").arg(N + 1));
    QCOMPARE(m->testoPannello(4), euro(N + 1));
    QCOMPARE(m->modelloColonne->rowCount(), N + 1);
    QCOMPARE(m->ListaCol->text(), QString::number(N + 1));
    QCOMPARE(cella(N, 0), QString::number(N + 1));
    QCOMPARE(ui.mostrati.size(), 3);

    // ---- "Informazioni sul sistema" on the conditioned system listed in the grid ----
    leggiInformazioni();
    QCOMPARE(frase, QString("Sistema condizionato, senza riduzione, è possibile mandare in stampa il sistema."));
    QCOMPARE(condizioni, QStringList{"Somma"});
    QCOMPARE(m->testoPannello(4), euro(N + 1));

    // ---- "Nuovo sistema": the save question, answered Yes and the save dialog cancelled: the
    // system stays; answered No: a new system ----
    ui.risposte << Risposta::Yes;
    m->Nuovo->trigger();
    QCOMPARE(ui.mostrati.size(), 4);
    QCOMPARE(ui.mostrati[3].testo, QString("Vuoi salvare il sistema in memoria?"));
    QCOMPARE(ui.mostrati[3].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[3].icona, Icona::Question);
    QCOMPARE(salvataggiChiesti, 1);
    QCOMPARE(s.NumCondizionate, N + 1);
    QVERIFY(!s.SistemaSalvato);
    ui.risposte << Risposta::No;
    m->Nuovo->trigger();
    QCOMPARE(ui.mostrati.size(), 5);
    QCOMPARE(salvataggiChiesti, 1);
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  0"));
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  0"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€):  0"));
    QCOMPARE(m->windowTitle(), QString("Quintora 3.0 - sistema senza nome"));
    QCOMPARE(m->lblNumeri->text(), QString("0"));
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QCOMPARE(m->modelloColonne->rowCount(), 0);
    QCOMPARE(marcheCondizioni(), QStringList{});
    for (bool a : c->parametri().CondizioneAttiva) QVERIFY(!a);
    QVERIFY(s.SistemaSalvato);
    QVERIFY(!m->Salva->isEnabled());
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
    for (QPushButton* b : m->chkPron) QVERIFY(!b->isChecked());

    // ---- Archivio, "Estrazioni": the archive window with the date of the last draw ----
    QString ultimo;
    int estrazioni = 0;
    quandoVisibile<Form12>(*c, [&](Form12* f) {
        ultimo = f->Label6->text();
        estrazioni = f->RecordCount();
        QTest::mouseClick(f->axButton3, Qt::LeftButton);
    });
    m->ColonneVincenti->trigger();
    QCOMPARE(ultimo, QString("Ultimo aggiornamento 08/10/2026"));
    QCOMPARE(estrazioni, amb->righe("sestine"));
    QVERIFY(!c->caricata<Form12>());

    // ---- "Esci" with the save question (a number ticked since the new system) ----
    clicca(7);
    QVERIFY(!s.SistemaSalvato);
    bool finito = false;
    c->impostazioni().allaFineProgramma = [&finito] { finito = true; };
    ui.risposte << Risposta::No;
    m->Esci->trigger();
    QCOMPARE(ui.mostrati.size(), 6);
    QCOMPARE(ui.mostrati[5].testo, QString("Vuoi salvare il sistema in memoria?"));
    QCOMPARE(salvataggiChiesti, 1);
    QVERIFY(finito);
    QVERIFY(!c->caricata<frmOwnMnu>());
    QCOMPARE(c->registro().numeroCaricate(), 0);
    QVERIFY(!DbArchivioAperto());
    m = nullptr;
    distruggiSospese();
}

void TestPercorso::condizioniEPronostico() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    for (int n : Pronostico) clicca(n);

    // The sum (kind 6) and the mean delay and frequency (kind 15): any delay, a mean frequency of
    // 7 to 8 over the 90 recent draws (the editor's default; the 91 most recent ones are counted).
    constexpr int FrequenzaMin = 7, FrequenzaMax = 8;
    editore([&](Form3* f) {
        const auto& ui3 = f->controlli();
        QTest::mouseClick(ui3.schede[5], Qt::LeftButton);
        QTest::mouseClick(ui3.chkAttivo[5], Qt::LeftButton);
        QTest::mouseClick(ui3.schede[13], Qt::LeftButton);
        QCOMPARE(ui3.schede[13]->text(), QString("Rit/Frq"));
        QCOMPARE(ui3.campi.at(Campo::UltimeEstrazioni)->text(), QString("90"));
        scrivi(ui3.campi.at(Campo::RitardoMax), QStringLiteral("9999"));
        scrivi(ui3.campi.at(Campo::FrequenzaMin), QString::number(FrequenzaMin));
        scrivi(ui3.campi.at(Campo::FrequenzaMax), QString::number(FrequenzaMax));
        QTest::mouseClick(ui3.chkAttivo[14], Qt::LeftButton);
    });
    QCOMPARE(marcheCondizioni(), QStringList{"Somma"});
    QVERIFY(c->parametri().CondizioneAttiva[6]);
    QVERIFY(c->parametri().CondizioneAttiva[15]);
    QCOMPARE(ui.mostrati.size(), 0);

    // A change of the forecast: the message once, every kind off, the editor's box of kind 15 kept.
    ui.risposte << Risposta::OK;
    clicca(50);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo,
             QString("Ci sono delle condizioni attive, modificando il pronostico tali condizioni verranno disattivate."));
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Information);
    for (bool a : c->parametri().CondizioneAttiva) QVERIFY(!a);
    QCOMPARE(marcheCondizioni(), QStringList{});
    QVERIFY(!c->trova<Form3>()->chkAttivo[5]);
    QVERIFY(c->trova<Form3>()->chkAttivo[14]);
    QCOMPARE(m->lblNumeri->text(), QString("13"));
    clicca(51);
    QCOMPARE(ui.mostrati.size(), 1);  // nothing active any more: no message

    // The development accepts the editor first: kind 15 alone is on again, with the statistics of
    // the archive.
    const std::array<int, 91> presenze = presenzeRecenti(amb->percorsoDb(), 91);
    std::vector<int> quattordici = Pronostico;
    quattordici.push_back(50);
    quattordici.push_back(51);
    std::sort(quattordici.begin(), quattordici.end());
    const int attese14 = colonneConFrequenza(quattordici, presenze, FrequenzaMin, FrequenzaMax);
    QVERIFY(attese14 > 0 && attese14 < 3003);
    Esito e = sviluppa();
    QVERIFY(e.mostrato);
    QVERIFY(e.dopoAvanzamento);
    QVERIFY(c->parametri().CondizioneAttiva[15]);
    QVERIFY(!c->parametri().CondizioneAttiva[6]);
    QCOMPARE(e.integrali, QString("3.003"));
    QCOMPARE(s.NumCondizionate, attese14);
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  ") + QString::fromStdString(FormatoMigliaia(attese14)));
    QCOMPARE(marcheCondizioni(), QStringList{});  // kind 15 has no menu item
    QCOMPARE(ui.mostrati.size(), 1);

    // Kind 15 alone survives a change of the forecast, without a message, and the next
    // development applies it to the new forecast.
    clicca(51);
    QCOMPARE(ui.mostrati.size(), 1);
    QVERIFY(c->parametri().CondizioneAttiva[15]);
    quattordici.erase(std::find(quattordici.begin(), quattordici.end(), 51));
    const int attese13 = colonneConFrequenza(quattordici, presenze, FrequenzaMin, FrequenzaMax);
    QVERIFY(attese13 > 0 && attese13 < 1716);
    e = sviluppa();
    QCOMPARE(e.integrali, QString("1.716"));
    QCOMPARE(s.NumCondizionate, attese13);

    // Switched off in the editor, the same forecast develops whole: the rejections were kind 15's.
    editore([](Form3* f) {
        QTest::mouseClick(f->controlli().schede[13], Qt::LeftButton);
        QTest::mouseClick(f->controlli().chkAttivo[14], Qt::LeftButton);
    });
    QVERIFY(!c->parametri().CondizioneAttiva[15]);
    e = sviluppa();
    QCOMPARE(e.condizionate, QString("1.716"));
    QCOMPARE(s.NumCondizionate, 1716);
    QCOMPARE(ui.mostrati.size(), 1);
}

void TestPercorso::finestraInerteDuranteLoSviluppo() {
    // Twenty numbers: 38,760 columns, a progress point every 5000. At the first one the user clicks
    // about the main window: nothing may happen, and the run goes on to its end.
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    for (int n = 1; n <= 20; ++n) clicca(n);
    QTest::mouseClick(m->axButton4, Qt::LeftButton);  // an empty listing
    bool provato = false;
    QString fase, esaminate;
    int modaliAperte = 0;
    QTimer spia;
    spia.setInterval(0);
    connect(&spia, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() && !qobject_cast<Form5*>(QApplication::activeModalWidget())) ++modaliAperte;
        auto* f2 = c->trova<Form2>();
        if (provato || !f2 || !f2->isVisible()) return;
        provato = true;
        fase = f2->Label1->text();
        esaminate = f2->lblEsaminate->text();
        QVERIFY(!m->MenuPrincipaliAbilitati());
        for (QPushButton* b : {m->axButton1, m->axButton2, m->axButton3, m->axButton4, m->axButton7, m->axButton8})
            QTest::mouseClick(b, Qt::LeftButton);
        for (const char* chiave : {"calcola", "n-1", "visualizza", "nuovo", "esci"}) tasto(QString::fromLatin1(chiave));
        clicca(30);
        clicca(1);
        QVERIFY(!m->close());
    });
    spia.start();
    const Esito e = sviluppa();
    spia.stop();
    QVERIFY(provato);
    QVERIFY(e.mostrato);
    QVERIFY(e.dopoAvanzamento);
    QCOMPARE(modaliAperte, 0);
    QCOMPARE(ui.mostrati.size(), 0);
    QCOMPARE(fase, QString("Calcolo in corso..."));
    QCOMPARE(esaminate, QString("5000"));
    QCOMPARE(e.integrali, QString("38.760"));
    QCOMPARE(e.condizionate, QString("38.760"));
    QCOMPARE(s.NumCondizionate, 38760);
    QCOMPARE(m->lblNumeri->text(), QString("20"));
    QVERIFY(!m->chkPron[29]->isChecked());
    QVERIFY(m->chkPron[0]->isChecked());
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QVERIFY(c->caricata<frmOwnMnu>());
    QVERIFY(m->isVisible());
    QVERIFY(m->MenuPrincipaliAbilitati());
    QCOMPARE(s.Ridotte.capacita(), 0);
}

void TestPercorso::somiglianzaDalMenu() {
    // The numbers of the two most recent draws as the forecast; "Punti su sestine" over the last
    // draw alone with at most two numbers in common, switched off and on again from the menu.
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    std::vector<std::vector<int>> ultime;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ultime"));
        db.setDatabaseName(amb->percorsoDb());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT num1, num2, num3, num4, num5, num6 FROM sestine ORDER BY id DESC LIMIT 2")));
        while (q.next()) {
            std::vector<int> v;
            for (int k = 0; k < 6; ++k) v.push_back(q.value(k).toInt());
            ultime.push_back(v);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ultime"));
    QCOMPARE(ultime.size(), std::size_t{2});
    std::set<int> insieme(ultime[0].begin(), ultime[0].end());
    insieme.insert(ultime[1].begin(), ultime[1].end());
    const std::vector<int> pronostico(insieme.begin(), insieme.end());
    for (int n : pronostico) clicca(n);
    const std::vector<Sestina> tutte = colonneConSomma(pronostico, 0, 1000);
    const int attese = static_cast<int>(std::count_if(tutte.begin(), tutte.end(), [&](const Sestina& col) {
        return std::count_if(col.begin(), col.end(), [&](int x) {
                   return std::find(ultime[0].begin(), ultime[0].end(), x) != ultime[0].end();
               }) <= 2;
    }));
    QVERIFY(attese > 0 && attese < static_cast<int>(tutte.size()));

    editore([&](Form3* f) {
        const auto& u = f->controlli();
        QTest::mouseClick(u.schede[12], Qt::LeftButton);
        QCOMPARE(u.schede[12]->text(), QString("Punti su sestine"));
        scrivi(u.campi.at(Campo::NSestine), QStringLiteral("1"));
        u.Combo10->setCurrentIndex(2);
        QTest::mouseClick(u.chkAttivo[12], Qt::LeftButton);
    });
    QCOMPARE(marcheCondizioni(), QStringList{"Punti su Sestine"});
    Esito e = sviluppa();
    QCOMPARE(s.NumCondizionate, attese);

    m->vociCondizioni[13]->trigger();
    QCOMPARE(marcheCondizioni(), QStringList{});
    e = sviluppa();
    QCOMPARE(s.NumCondizionate, static_cast<int>(tutte.size()));

    m->vociCondizioni[13]->trigger();
    QCOMPARE(marcheCondizioni(), QStringList{"Punti su Sestine"});
    e = sviluppa();
    QCOMPARE(s.NumCondizionate, attese);
    QCOMPARE(ui.mostrati.size(), 0);
}

QTEST_MAIN(TestPercorso)
#include "test_percorso.moc"
