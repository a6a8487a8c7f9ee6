// "Salva esito" records a check once, only when it ran to its end, of the columns the system has
// now, against the winning column now typed: whatever the player did in the checking window, the
// ledger gains exactly what the window showed, or nothing. The prizes may be typed after the check.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/checking/form6.h"
#include "app/checking/form8.h"
#include "app/checking/registro_vincite.h"
#include "app/main/frmownmnu.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

RegistroVincite registro() {
    RegistroVincite r;
    QString errore;
    if (!LeggiRegistroVincite(r, errore)) QTest::qFail(qPrintable(errore), __FILE__, __LINE__);
    return r;
}

QStringList contatori(const Form6* f) {
    QStringList l;
    for (const QLabel* x : f->lblPunti) l << x->text();
    return l;
}

// The winning column 1 2 3 4 5 6, jolly 7, typed after "resetta"; Enter in the jolly's box runs the check.
void controlla(Form6* f) {
    f->axButton4->click();
    for (int i = 0; i < 7; ++i) QTest::keyClicks(f->Text1[static_cast<std::size_t>(i)], QString::number(i + 1));
    QTest::keyClick(f->Text1[6], Qt::Key_Return);
}

// A box typed over with `testo`, as a player selects it and types.
void riscrivi(QLineEdit* casella, const QString& testo) {
    casella->setFocus();
    casella->selectAll();
    QTest::keyClicks(casella, testo);
}

void premi(Form6* f, const QStringList& premi) {
    for (int i = 0; i < premi.size(); ++i) f->txtCifre[static_cast<std::size_t>(i)]->setText(premi[i]);
}

// "Ai 6" .. "Ai 4": against 1 2 3 4 5 6 jolly 7 the 28 columns of 1..8 make one 6, six 5+1, six 5
// and fifteen 4: 1.000 + 600 + 60 + 15 euro.
const QStringList Premi = {"1.000,00", "100,00", "10,00", "1,00"};
const QStringList Vincenti = {"1", "6", "6", "15", "0", "0", "0", "0"};
constexpr Denaro Vinta = 1675 * UnEuro;

Form6* esc(Contesto& c, Form6* f) {
    QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape);
    distruggiSospese();
    f = c.carica<Form6>();
    f->show();
    return f;
}

struct Caso {
    const char* nome;
    // What the player does in the window opened afresh, with the prizes typed; the window shown then.
    std::function<Form6*(Contesto&, frmOwnMnu*, Form6*, DoppioInterfaccia&)> azione;
    bool salvabile;   // "Salva esito" on, and one outcome (the check of the 28 columns) recorded
    QString avviso;   // what lblInterrotto says, "" when hidden
};

const std::vector<Caso>& casi() {
    static const std::vector<Caso> tabella = {
        {"window just opened", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia&) { return f; }, false, ""},
        {"a check, saved over and over", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             return f;
         }, true, ""},
        {"a check, then reopened after Escape", [](Contesto& c, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             return esc(c, f);
         }, false, ""},
        {"a check, then reopened after the close box", [](Contesto& c, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             f->close();
             distruggiSospese();
             f = c.carica<Form6>();
             f->show();
             return f;
         }, false, ""},
        {"a check, a column deleted, then Escape", [](Contesto& c, frmOwnMnu* m, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             f->hide();
             elencaESeleziona(m, 0, 0);
             m->axButton8->click();
             [&c] { QCOMPARE(c.sistema().NumCondizionate, 27); }();
             f->show();
             return esc(c, f);
         }, false, ""},
        {"a run stopped at the full list", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia& ui) {
             f->capacitaElenco = 10;
             ui.risposte << Risposta::No;
             controlla(f);
             return f;
         }, false, "Spoglio interrotto: controllate 11 colonne su 28."},
        {"a run stopped, then a whole one", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia& ui) {
             f->capacitaElenco = 10;
             ui.risposte << Risposta::No;
             controlla(f);
             f->capacitaElenco = CapacitaElencoVincenti;
             controlla(f);
             return f;
         }, true, ""},
        {"a check, then a number typed otherwise", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             riscrivi(f->Text1[5], QStringLiteral("9"));
             return f;
         }, false, ""},
        {"a check, then the jolly typed otherwise", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             riscrivi(f->Text1[6], QStringLiteral("8"));
             return f;
         }, false, ""},
        {"a check, then resetta", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             f->axButton4->click();
             return f;
         }, false, ""},
        {"a check, then a number typed again the same", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             controlla(f);
             riscrivi(f->Text1[5], QStringLiteral("6"));
             return f;
         }, true, ""},
        {"a check, then the prizes typed", [](Contesto&, frmOwnMnu*, Form6* f, DoppioInterfaccia&) {
             premi(f, {"0,00", "0,00", "0,00", "0,00"});
             controlla(f);
             [f] { QCOMPARE(f->lblTotale->text(), QStringLiteral("0,00")); }();
             premi(f, Premi);
             [f] { QCOMPARE(f->lblTotale->text(), QStringLiteral("1.675,00")); }();
             return f;
         }, true, ""},
    };
    return tabella;
}

} // namespace

class TestSalvaEsito : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }

    void unEsitoSalvatoUnaVolta_data();
    void unEsitoSalvatoUnaVolta();
};

void TestSalvaEsito::unEsitoSalvatoUnaVolta_data() {
    QTest::addColumn<int>("indice");
    for (std::size_t i = 0; i < casi().size(); ++i) QTest::newRow(casi()[i].nome) << static_cast<int>(i);
}

void TestSalvaEsito::unEsitoSalvatoUnaVolta() {
    QFETCH(int, indice);
    const Caso& caso = casi()[static_cast<std::size_t>(indice)];
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    m->show();
    spuntaPrimi(m, 8);
    {
        ChiudiModali chiudi;  // the outcome box
        m->axButton1->click();  // SVILUPPO
    }
    QCOMPARE(s.NumCondizionate, 28);
    Form6* f = c->carica<Form6>();
    f->show();
    premi(f, Premi);
    f = caso.azione(*c, m, f, ui);
    if (QTest::currentTestFailed()) return;

    QCOMPARE(f->axButton3->isEnabled(), caso.salvabile);
    QCOMPARE(f->lblInterrotto->isVisible(), !caso.avviso.isEmpty());
    if (!caso.avviso.isEmpty()) {
        QCOMPARE(f->lblInterrotto->text(), caso.avviso);
        std::int64_t contate = 0;
        for (const QString& n : contatori(f)) contate += n.toLongLong();
        QCOMPARE(contate, 11);
    }
    if (caso.salvabile) QCOMPARE(contatori(f), Vincenti);

    // Pressed, pressed again, and once more through a click that got through all the same.
    const RegistroVincite prima = registro();
    const auto mostrati = ui.mostrati.size();
    ui.confermaAutomatica = true;  // "Salvataggio eseguito con successo."
    QTest::mouseClick(f->axButton3, Qt::LeftButton);
    QVERIFY(!f->axButton3->isEnabled());
    QTest::mouseClick(f->axButton3, Qt::LeftButton);
    f->axButton3_Click();

    const RegistroVincite dopo = registro();
    RegistroVincite atteso = prima;
    if (caso.salvabile) {
        QVERIFY(AggiungiEsito(atteso, {1, 6, 6, 15, 0, 0}, Vinta, 28 * s.CostoColonna));
        QCOMPARE(ui.mostrati.size(), mostrati + 1);
        QCOMPARE(ui.mostrati.last().testo, QStringLiteral("Salvataggio eseguito con successo."));
    } else {
        QCOMPARE(ui.mostrati.size(), mostrati);
    }
    QCOMPARE(dopo.conteggi, atteso.conteggi);
    QCOMPARE(dopo.sommavinta, atteso.sommavinta);
    QCOMPARE(dopo.sommaspesa, atteso.sommaspesa);
    // What the window shows stays after the save: only the button goes off.
    if (caso.salvabile) QCOMPARE(contatori(f), Vincenti);
}

QTEST_MAIN(TestSalvaEsito)
#include "test_salva_esito.moc"
