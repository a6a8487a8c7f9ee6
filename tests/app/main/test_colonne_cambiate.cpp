// When the system's columns change, the windows holding results of them forget those results: the
// checking window, reopened after columns were deleted or reduced, shows no count of the columns
// that were checked and "Salva esito" records nothing of them, while the winning column and the
// prizes typed stay. A change that comes while a window computes from the columns waits for the
// computation to end.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/checking/form6.h"
#include "app/checking/form8.h"
#include "app/checking/form9.h"
#include "app/checking/registro_vincite.h"
#include "app/core/form2.h"
#include "app/main/frmownmnu.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

QStringList contatori(const Form6* f) {
    QStringList l;
    for (const QLabel* x : f->lblPunti) l << x->text();
    return l;
}

std::int64_t somma(const QStringList& contati) {
    std::int64_t n = 0;
    for (const QString& x : contati) n += x.toLongLong();
    return n;
}

// The winning column 1 2 3 4 5 6, jolly 7, typed after "resetta"; Enter in the jolly's box runs the check.
void digitaEControlla(Form6* f) {
    f->axButton4->click();
    for (int i = 0; i < 7; ++i) QTest::keyClicks(f->Text1[static_cast<std::size_t>(i)], QString::number(i + 1));
    QTest::keyClick(f->Text1[6], Qt::Key_Return);
}

// Hides the modal window when the action on it ends, also when a check failed on the way.
struct Nascondi {
    QWidget* finestra;
    ~Nascondi() {
        if (finestra->isVisible()) finestra->hide();
    }
};

// The prize of the 6 as typed, whatever the box's format while it has the focus.
QString premioDel6(const Form6* f) { return f->txtCifre[0]->text().remove(QLatin1Char('.')); }

RegistroVincite registro() {
    RegistroVincite r;
    QString errore;
    if (!LeggiRegistroVincite(r, errore)) QTest::qFail(qPrintable(errore), __FILE__, __LINE__);
    return r;
}

struct Caso {
    const char* nome;
    std::function<void(Contesto&, frmOwnMnu*)> cambia;
};

const std::vector<Caso>& casi() {
    static const std::vector<Caso> tabella = {
        {"the checked column 1 2 3 4 5 6 deleted",
         [](Contesto& c, frmOwnMnu* m) {
             elencaESeleziona(m, 0, 0);
             m->axButton8->click();
             QCOMPARE(c.sistema().NumCondizionate, 923);
         }},
        {"reduced at 4 points",
         [](Contesto& c, frmOwnMnu* m) {
             ChiudiModali chiudi;  // the outcome box
             m->pulsanteToolbar(QStringLiteral("n-2"))->trigger();
             QVERIFY(c.sistema().Ridotte.capacita() > 0);
         }},
    };
    return tabella;
}

} // namespace

class TestColonneCambiate : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }

    void spoglioRiapertoDopoIlCambio_data();
    void spoglioRiapertoDopoIlCambio();
    void unCambioDuranteLePercentualiAttendeLaFine();
    void unCambioDuranteLoSpoglioAttendeLaFine();
};

void TestColonneCambiate::spoglioRiapertoDopoIlCambio_data() {
    QTest::addColumn<int>("indice");
    for (std::size_t i = 0; i < casi().size(); ++i) QTest::newRow(casi()[i].nome) << static_cast<int>(i);
}

void TestColonneCambiate::spoglioRiapertoDopoIlCambio() {
    QFETCH(int, indice);
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;  // "Salvataggio eseguito con successo."
    Sistema& s = c->sistema();
    m->show();
    spuntaPrimi(m, 12);
    {
        ChiudiModali chiudi;  // the outcome box
        m->axButton1->click();  // SVILUPPO
    }
    QCOMPARE(s.NumCondizionate, 924);

    // The check of the 924 columns: one six; then "Chiudi finestra".
    quandoVisibile<Form6>(*c, [](Form6* f) {
        const Nascondi nascondi{f};
        f->txtCifre[0]->setText(QStringLiteral("1.000,00"));
        digitaEControlla(f);
        QCOMPARE(contatori(f)[0], QStringLiteral("1"));
        QCOMPARE(somma(contatori(f)), 924);
        QCOMPARE(f->lblTotale->text(), QStringLiteral("1.000,00"));
        f->axButton2[2]->click();
    });
    m->axButton6->click();  // SPOGLIO
    QVERIFY(c->caricata<Form6>());

    casi()[static_cast<std::size_t>(indice)].cambia(*c, m);
    const std::int32_t colonne = s.NumeroColonneAttive();
    const RegistroVincite prima = registro();

    bool riaperta = false;
    quandoVisibile<Form6>(*c, [&](Form6* f) {
        const Nascondi nascondi{f};
        riaperta = true;
        // Nothing of the check of the columns as they were; what the player typed stays.
        QCOMPARE(contatori(f), QStringList(NumeroCategorie, QStringLiteral("0")));
        QCOMPARE(f->lblTotale->text(), QStringLiteral("0,00"));
        QVERIFY(!c->caricata<Form8>());
        for (int i = 0; i < 7; ++i) QCOMPARE(f->Text1[static_cast<std::size_t>(i)]->text(), QString::number(i + 1));
        QCOMPARE(premioDel6(f), QStringLiteral("1000,00"));
        // "Salva esito" waits for a check of the columns there are now.
        QVERIFY(!f->axButton3->isEnabled());
        f->axButton3->click();
        QCOMPARE(registro().conteggi, prima.conteggi);
        QCOMPARE(registro().sommaspesa, prima.sommaspesa);

        digitaEControlla(f);
        const QStringList contati = contatori(f);
        QCOMPARE(somma(contati), colonne);
        QVERIFY(f->axButton3->isEnabled());
        f->axButton3->click();
        const RegistroVincite dopo = registro();
        for (std::size_t i = 0; i < CategoriePremiate; ++i)
            QCOMPARE(dopo.conteggi[i], prima.conteggi[i] + contati[static_cast<qsizetype>(i)].toLongLong());
        QCOMPARE(dopo.sommaspesa, prima.sommaspesa + colonne * s.CostoColonna);
        f->axButton2[2]->click();
    });
    m->axButton6->click();
    QVERIFY(riaperta);
}

// The win percentages compute inside their window's load, letting the event loop run at their
// progress points: a change announced there stops the computation, and the window, never shown,
// goes once the computation has ended.
void TestColonneCambiate::unCambioDuranteLePercentualiAttendeLaFine() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    spuntaPrimi(m, 12);
    condizionateDalPronostico(s);
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    int punti = 0;
    auto osservatore = adOgniPunto([&](Form2*) {
        if (punti++ > 0) return;
        c->AnnunciaColonneCambiate();
        distruggiSospese();  // as a pass of the event loop there would: nothing it writes into may go
    });
    int mostrata = 0;
    auto finestra = allaMostra<Form9>([&mostrata](Form9*) { ++mostrata; });
    m->PercentualiVincita->trigger();
    distruggiSospese();
    QCOMPARE(punti, 1);  // stopped at the point after the change
    QCOMPARE(mostrata, 0);
    QVERIFY(!c->caricata<Form9>());
    QVERIFY(!c->caricata<Form2>());
    QVERIFY(!s.PercentualiCalcolate);
    QCOMPARE(s.NumCondizionate, 924);
    QVERIFY(ui.mostrati.isEmpty());
}

// During a run the checking window lets the event loop run every 500 columns: a change announced
// then leaves the run to its end, and its result, of columns that changed, is not kept.
void TestColonneCambiate::unCambioDuranteLoSpoglioAttendeLaFine() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    spuntaPrimi(m, 12);
    condizionateDalPronostico(s);
    Form6* f = c->carica<Form6>();
    f->show();
    bool annunciato = false;
    QObject::connect(f->ARProgressBar1, &QProgressBar::valueChanged, f, [&](int valore) {
        if (valore == 0 || annunciato) return;
        annunciato = true;
        c->AnnunciaColonneCambiate();
        distruggiSospese();
        QVERIFY(f->ricercaInCorso());
    });
    digitaEControlla(f);
    QVERIFY(annunciato);
    QCOMPARE(c->trova<Form6>(), f);
    QCOMPARE(contatori(f), QStringList(NumeroCategorie, QStringLiteral("0")));
    QVERIFY(!f->axButton3->isEnabled());
    QVERIFY(f->axButton1->isEnabled());
    // The next run checks the columns as they are and can be saved.
    digitaEControlla(f);
    QCOMPARE(somma(contatori(f)), 924);
    QVERIFY(f->axButton3->isEnabled());
    QVERIFY(ui.mostrati.isEmpty());
}

QTEST_MAIN(TestColonneCambiate)
#include "test_colonne_cambiate.moc"
