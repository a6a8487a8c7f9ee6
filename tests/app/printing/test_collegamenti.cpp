// The printing windows reached from the main window: STAMPA's choice leading to the listing, the
// slips and the shares, and the shares window marking the system as changed for the exit.
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "app/main/frmownmnu.h"
#include "app/printing/form20.h"
#include "app/printing/form21.h"
#include "app/printing/form23.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

class TestCollegamenti : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }
    void stampaSceglieSchedine();
    void quoteFannoChiedereDiSalvare();
};

void TestCollegamenti::stampaSceglieSchedine() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 7);
    condizionateDalPronostico(c->sistema());  // 7 columns: two slips
    std::int32_t schede = 0;
    quandoVisibile<Form22>(*c, [&](Form22* f) {
        f->Option2->click();
        quandoVisibile<Form20>(*c, [&](Form20* s) {
            schede = s->NumSchede();
            s->axButton2->click();
        });
        f->axButton1->click();
    });
    m->axButton5->click();
    QCOMPARE(schede, 2);
    QVERIFY(!c->caricata<Form22>());
    QVERIFY(!c->caricata<Form20>());
    QVERIFY(ui.mostrati.isEmpty());
}

// Only a share changed makes leaving ask to save: the window opened and closed does not.
void TestCollegamenti::quoteFannoChiedereDiSalvare() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 6);
    condizionateDalPronostico(c->sistema());
    c->sistema().SistemaSalvato = true;
    quandoVisibile<Form23>(*c, [](Form23* f) { f->axButton5->click(); });
    m->findChild<QAction*>(QStringLiteral("DividiQuote"))->trigger();
    QVERIFY(!c->caricata<Form23>());
    QVERIFY(c->sistema().SistemaSalvato);
    quandoVisibile<Form23>(*c, [&](Form23* f) {
        ui.testi << QStringLiteral("Bea") << QStringLiteral("1") << QStringLiteral("1");
        f->axButton1->click();
        f->axButton5->click();
    });
    m->findChild<QAction*>(QStringLiteral("DividiQuote"))->trigger();
    QVERIFY(!c->caricata<Form23>());
    ui.risposte << Risposta::No;
    c->SalvaConNome = [](Contesto&) { return EsitoSalvataggio::Annullato; };
    m->Esci->trigger();
    QCOMPARE(ui.messaggi().size(), 1);
    QCOMPARE(ui.messaggi()[0].testo, QStringLiteral("Vuoi salvare il sistema in memoria?"));
}

QTEST_MAIN(TestCollegamenti)
#include "test_collegamenti.moc"
