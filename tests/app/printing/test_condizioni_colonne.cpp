// The listing's conditions are those the columns in memory were made with: settings changed after
// the development with "Accetta", or a condition switched off in the menu, wait for the next
// development; a new development prints its own. Driven through the real main window and editor.
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "app/conditions/form3.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "app/printing/tabulato.h"
#include "printing/prova_stampa.h"
#include "support/modale.h"
#include "support/stampante_prova.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

const QString SommaPrima = QStringLiteral("Valore minimo:  150  -  valore massimo:  300");
const QString SommaDopo = QStringLiteral("Valore minimo:  200  -  valore massimo:  300");
const QString DistanzaPrima = QStringLiteral("Distanza minima: 2  -  Distanza massima: 30 - Unità");
const QString DistanzaDopo = QStringLiteral("Distanza minima: 2  -  Distanza massima: 10 - Unità");

// Types a text into a field of the editor, as the user does, and leaves it with Enter.
void scrivi(QLineEdit* campo, const QString& testo) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
    QTest::keyClick(campo, Qt::Key_Return);
}

// On the editor shown: kind k's tab, its "attivo" switched on when it is off.
void accendi(Form3* f, int k) {
    QTest::mouseClick(f->controlli().schede[static_cast<std::size_t>(k - 1)], Qt::LeftButton);
    if (!f->chkAttivo[static_cast<std::size_t>(k - 1)])
        QTest::mouseClick(f->controlli().chkAttivo[static_cast<std::size_t>(k - 1)], Qt::LeftButton);
}

} // namespace

class TestCondizioniColonne : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m));
    }
    void cleanup() { chiudiProgramma(); }

    void condizioniDelloSviluppo_data();
    void condizioniDelloSviluppo();
    void condizioniDiUnSistemaAperto();

private:
    // "CONDIZIONI": the editor opens modal; the sum and the distance limits typed, then "Accetta".
    void editore(const QString& sommaMin, const QString& distanzaMax) {
        bool fatto = false;
        quandoVisibile<Form3>(*c, [&](Form3* f) {
            accendi(f, CondSomma);
            scrivi(f->findChild<QLineEdit*>("txtSomma_0"), sommaMin);
            scrivi(f->findChild<QLineEdit*>("txtSomma_1"), "300");
            accendi(f, CondDistanza);
            scrivi(f->findChild<QLineEdit*>("txtDistanzaMin"), "2");
            scrivi(f->findChild<QLineEdit*>("txtDistanzaMax"), distanzaMax);
            QTest::mouseClick(f->controlli().axButton1, Qt::LeftButton);
            fatto = true;
        });
        QTest::mouseClick(m->axButton2, Qt::LeftButton);
        QVERIFY(fatto);
    }
    // "SVILUPPO", its outcome box closed.
    void sviluppa() {
        bool visto = false;
        quandoVisibile<Form5>(*c, [&](Form5* f) {
            visto = true;
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
        });
        QTest::mouseClick(m->axButton1, Qt::LeftButton);
        QVERIFY(visto);
    }
};

void TestCondizioniColonne::condizioniDelloSviluppo_data() {
    QTest::addColumn<QString>("dopo");  // what follows the development
    QTest::addColumn<QString>("somma");     // the sum's line printed, empty for no SOMMA block
    QTest::addColumn<QString>("distanza");  // the distance's line printed
    QTest::newRow("nothing changed") << "" << SommaPrima << DistanzaPrima;
    QTest::newRow("new limits accepted") << "accetta" << SommaPrima << DistanzaPrima;
    QTest::newRow("sum switched off in the menu") << "menu" << SommaPrima << DistanzaPrima;
    QTest::newRow("developed again") << "sviluppa" << SommaDopo << DistanzaDopo;
    QTest::newRow("switched off, developed again") << "menu sviluppa" << QString() << DistanzaPrima;
}

void TestCondizioniColonne::condizioniDelloSviluppo() {
    QFETCH(QString, dopo);
    QFETCH(QString, somma);
    QFETCH(QString, distanza);
    DoppioInterfaccia ui;
    spunta(m, {1, 5, 12, 23, 34, 40, 45, 52, 60, 67, 75, 88});
    editore("150", "30");
    sviluppa();
    const std::int32_t sviluppate = c->sistema().NumCondizionate;
    QVERIFY(sviluppate > 0);

    if (dopo.contains("accetta")) editore("200", "10");
    if (dopo.contains("menu")) m->findChild<QAction*>("MnuSomma")->trigger();
    if (dopo == "sviluppa") editore("200", "10");
    if (dopo.contains("sviluppa")) {
        sviluppa();
        QVERIFY(c->sistema().NumCondizionate != sviluppate);
    }
    QCOMPARE(c->parametri().attiva(CondSomma), !dopo.contains("menu"));

    StampanteRegistratrice stampante;
    DocumentoStampa d;
    QCOMPARE(CostruisciTabulato(d, *c, {false, true, false, false}, {}), EsitoTabulato::Completo);
    const PaginaLetta p = LeggiPagina(d, 1);
    QCOMPARE(bool(p.trova("SOMMA")), !somma.isEmpty());
    if (!somma.isEmpty()) QVERIFY2(p.trova(somma), qPrintable(somma));
    QVERIFY2(p.trova(distanza), qPrintable(distanza));
}

// A system opened from its file: the conditions the file holds are those of its columns, until a
// development; "Nuovo sistema" forgets them.
void TestCondizioniColonne::condizioniDiUnSistemaAperto() {
    DoppioInterfaccia ui;
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString file = cartella.filePath("sistema.qsy");
    spunta(m, {1, 5, 12, 23, 34, 40, 45, 52, 60, 67, 75, 88});
    editore("150", "30");
    sviluppa();
    ui.file << file;
    m->findChild<QAction*>("SalvaConNome")->trigger();
    QVERIFY(QFile::exists(file));
    m->findChild<QAction*>("Nuovo")->trigger();
    QVERIFY(!c->condizioniColonne);
    ui.file << file;
    m->findChild<QAction*>("Apri")->trigger();
    QVERIFY(c->sistema().NumCondizionate > 0);
    editore("200", "10");

    StampanteRegistratrice stampante;
    DocumentoStampa d;
    QCOMPARE(CostruisciTabulato(d, *c, {false, true, false, false}, {}), EsitoTabulato::Completo);
    const PaginaLetta p = LeggiPagina(d, 1);
    QVERIFY(p.trova(SommaPrima));
    QVERIFY(p.trova(DistanzaPrima));
}

QTEST_MAIN(TestCondizioniColonne)
#include "test_condizioni_colonne.moc"
