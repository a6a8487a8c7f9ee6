// The progress dialog (stop question, menus, caller API), the outcome box and the file progress box.
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/core/form17.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/comando_sviluppo.h"
#include "app/main/frmownmnu.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

Q_DECLARE_METATYPE(quintora::Risposta)

class TestDialoghi : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
    }
    void cleanup() {
        chiudiProgramma();
    }

    void form2Aspetto();
    void interrompi_data();
    void interrompi();
    void menuDisabilitatiDaCaricato();
    void avanzamento();
    void form5();
    void form17();
    void form17DisegnataDuranteIlLavoro();
    void senzaUscitaDallaTastiera();
    void form2RestaDuranteIlCalcolo();

private:
};

void TestDialoghi::form2Aspetto() {
    auto* f2 = c->carica<Form2>();
    QVERIFY(!f2->isVisible());  // loaded hidden
    QCOMPARE(f2->Label1->text(), QString("Calcolo in corso..."));
    QCOMPARE(f2->Label1->font().family(), QString("Verdana"));
    QVERIFY(f2->Label1->font().bold() && f2->Label1->font().italic());
    QCOMPARE(f2->Label1->font().pointSize(), 12);
    QCOMPARE(f2->Label2->text(), QString("Combinazioni esaminate"));
    QCOMPARE(f2->Label3->text(), QString("Combinazioni accettate"));
    QCOMPARE(f2->lblEsaminate->text(), QString("0"));
    QCOMPARE(f2->lblAccettate->text(), QString("0"));
    QVERIFY(f2->axButton1->text().isEmpty());
    QCOMPARE(Form2::TestoFase(2, 3), QString("Calcolo in corso...(fase 2 di 3)"));
    QVERIFY(f2->windowFlags() & Qt::FramelessWindowHint);
    f2->Mostra();
    QVERIFY(f2->isVisible());
    QVERIFY(!f2->isModal());
    f2->NascondiContatori();
    QVERIFY(f2->Label2->isHidden() && f2->Label3->isHidden() && f2->lblEsaminate->isHidden() &&
            f2->lblAccettate->isHidden());
    // Esc does not close it.
    QTest::keyClick(f2, Qt::Key_Escape);
    QVERIFY(f2->isVisible());
}

void TestDialoghi::interrompi_data() {
    QTest::addColumn<Risposta>("risposta");
    QTest::addColumn<bool>("interrompi");
    QTest::newRow("Si") << Risposta::Yes << true;
    QTest::newRow("No") << Risposta::No << false;
}

void TestDialoghi::interrompi() {
    QFETCH(Risposta, risposta);
    QFETCH(bool, interrompi);
    auto* f2 = c->carica<Form2>();
    f2->Mostra();
    c->sistema().Interrompi = false;
    DoppioInterfaccia ui;
    ui.risposte << risposta;
    QTest::mouseClick(f2->axButton1, Qt::LeftButton);
    QCOMPARE(ui.mostrati.size(), 1);
    const BoxMostrato& b = ui.mostrati[0];
    QCOMPARE(b.testo, QString("Interrompere l'elaborazione?"));
    QCOMPARE(b.titolo, QString("Attenzione"));
    QCOMPARE(b.icona, Icona::Question);
    QCOMPARE(b.pulsanti, Pulsanti::YesNo);
    QCOMPARE(b.predefinito, 2);  // No
    QCOMPARE(c->sistema().Interrompi, interrompi);
    // The stop button stops nothing by itself: the dialog stays.
    QVERIFY(f2->isVisible());
    QCOMPARE(f2->Avanza(10), interrompi);
}

void TestDialoghi::menuDisabilitatiDaCaricato() {
    QVERIFY(m->MenuPrincipaliAbilitati());
    c->carica<Form2>();  // loaded, not shown
    for (QMenu* menu : {m->MenuFile, m->Calcola, m->Condizioni, m->Riduzione, m->Visualizza, m->Archivio, m->Aiuto})
        QVERIFY2(!menu->menuAction()->isEnabled(), qPrintable(menu->objectName()));
    QCOMPARE(m->MenuFile->title(), QString("&File"));
    QCOMPARE(m->Aiuto->title(), QString("&?"));
    // Hidden: the guard of a button unloads it and lets the command go on.
    QVERIFY(m->GuardiaForm2());
    QVERIFY(!c->caricata<Form2>());
    QVERIFY(m->MenuPrincipaliAbilitati());
    // Shown: the guard stops the command.
    c->carica<Form2>()->Mostra();
    QVERIFY(!m->GuardiaForm2());
    QVERIFY(c->caricata<Form2>());
    QVERIFY(!m->MenuPrincipaliAbilitati());
    c->scarica<Form2>();
    QVERIFY(m->MenuPrincipaliAbilitati());
}

void TestDialoghi::avanzamento() {
    auto* f2 = c->carica<Form2>();
    c->sistema().Interrompi = false;
    f2->ImpostaMassimo(622'614'630);
    f2->Mostra();
    QVERIFY(!f2->Avanza(5000, 5000, 1234));
    QCOMPARE(f2->lblEsaminate->text(), QString("5000"));
    QCOMPARE(f2->lblAccettate->text(), QString("1234"));  // plain digits, no grouping
    QCOMPARE(f2->AXProgress1->maximum(), 622'614'630);
    QCOMPARE(f2->AXProgress1->value(), 5000);
    f2->Avanza(123'456'789, 123'456'789, 2'000'000);
    QCOMPARE(f2->lblEsaminate->text(), QString("123456789"));
    // Beyond the bar's range the values are scaled, the proportion kept.
    f2->ImpostaMassimo(6'000'000'000LL);
    f2->ImpostaValore(3'000'000'000LL);
    QVERIFY(f2->AXProgress1->maximum() > 0);
    QCOMPARE(f2->AXProgress1->value() * 2 / 100, f2->AXProgress1->maximum() / 100);
    // The event loop runs at the first point after Mostra() (then at most every 20 ms): a stop
    // asked there is returned by that point.
    f2->Mostra();
    QTimer::singleShot(0, [this] { c->sistema().Interrompi = true; });
    QVERIFY(f2->Avanza(1));
}

void TestDialoghi::form5() {
    auto* f5 = c->carica<Form5>();
    QCOMPARE(f5->windowTitle(), QString("Esito dell'elaborazione"));
    QCOMPARE(f5->label1->text(), QString("Colonne integrali:"));
    QCOMPARE(f5->Label2->text(), QString("Colonne condizionate:"));
    QCOMPARE(f5->Label5->text(), QString("Colonne ridotte:"));
    QCOMPARE(f5->Frame1->title(), QString("Condizionate/Integrali"));
    QCOMPARE(f5->Frame2->title(), QString("Ridotte/Condizionate"));
    for (QLabel* l : {f5->lblIntegrali, f5->lblCondizionate, f5->lblRidotte}) QCOMPARE(l->text(), QString("0"));
    QCOMPARE(f5->lblPerCondizionate->text(), QString("0:0"));
    QCOMPARE(f5->lblPercRidotte->text(), QString("0:0"));
    QCOMPARE(f5->axButton1->text(), QString("OK"));

    // The line of a stopped run: none by default, nor for an empty text; shown whole between the
    // ratios and "OK", the box as wide as before and taller.
    QVERIFY(f5->lblInterruzione->isHidden());
    const QSize prima = f5->size();
    f5->MostraInterruzione(QString());
    QVERIFY(f5->lblInterruzione->isHidden());
    QCOMPARE(f5->size(), prima);
    const QString linea = QString::fromUtf8("Riduzione interrotta dall'utente: il risultato è incompleto.");
    f5->MostraInterruzione(linea);
    f5->show();
    QVERIFY(QTest::qWaitForWindowExposed(f5));
    QCOMPARE(f5->lblInterruzione->text(), linea);
    QVERIFY(f5->lblInterruzione->isVisible());
    QCOMPARE(f5->width(), prima.width());
    QVERIFY(f5->height() > prima.height());
    const auto in = [f5](QWidget* w) { return w->mapTo(f5, QPoint(0, 0)); };
    QVERIFY(in(f5->lblInterruzione).y() >= in(f5->Frame2).y() + f5->Frame2->height());
    QVERIFY(in(f5->axButton1).y() >= in(f5->lblInterruzione).y() + f5->lblInterruzione->height());
    QVERIFY(f5->lblInterruzione->height() >= f5->lblInterruzione->heightForWidth(f5->lblInterruzione->width()));
    QVERIFY(in(f5->lblInterruzione).x() >= 0 && in(f5->lblInterruzione).x() + f5->lblInterruzione->width() <= f5->width());
    f5->hide();

    // A merge writes its captions; OK unloads the box; the next showing has the defaults again.
    f5->Label5->setText("Colonne accorpate:");
    f5->Frame2->setTitle("Accorpate/Condizionate");
    f5->lblIntegrali->setText("210");
    QTimer::singleShot(0, [f5] { QTest::mouseClick(f5->axButton1, Qt::LeftButton); });
    f5->MostraModale();
    QVERIFY(!c->caricata<Form5>());
    auto* nuovo = c->carica<Form5>();
    QCOMPARE(nuovo->Label5->text(), QString("Colonne ridotte:"));
    QCOMPARE(nuovo->Frame2->title(), QString("Ridotte/Condizionate"));
    QCOMPARE(nuovo->lblIntegrali->text(), QString("0"));
    // The menus stay enabled with the outcome box.
    QVERIFY(m->MenuPrincipaliAbilitati());
}

void TestDialoghi::form17() {
    auto* f17 = c->carica<Form17>();
    QCOMPARE(f17->Frame1->title(), QString("Salvataggio in corso..."));
    QCOMPARE(f17->Frame1->font().family(), QString("Verdana"));
    f17->ImpostaTesto("Apertura file in corso...");
    f17->ImpostaMassimo(200);
    f17->ImpostaValore(50);
    f17->Mostra();
    QCOMPARE(f17->Frame1->title(), QString("Apertura file in corso..."));
    QCOMPARE(f17->ProgressBar1->value(), 50);
    QVERIFY(m->MenuPrincipaliAbilitati());
    c->scarica<Form17>();
    QCOMPARE(c->carica<Form17>()->Frame1->title(), QString("Salvataggio in corso..."));
}

namespace {
// Counts the paint events a widget receives.
class ContaDisegni : public QObject {
public:
    explicit ContaDisegni(QWidget* w) { w->installEventFilter(this); }
    int disegni = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++disegni;
        return false;
    }
};
} // namespace

// A save or an opening holds the event loop from Mostra() to the end: the box must already be on
// screen when Mostra() returns, and each step of the bar drawn at once, without the event loop.
void TestDialoghi::form17DisegnataDuranteIlLavoro() {
    auto* f17 = c->carica<Form17>();
    f17->ImpostaMassimo(1000);
    ContaDisegni conta(f17->ProgressBar1);
    f17->Mostra();
    QVERIFY(f17->windowHandle() && f17->windowHandle()->isExposed());
    QVERIFY(conta.disegni > 0);
    for (int passo = 1; passo <= 4; ++passo) {
        const int prima = conta.disegni;
        f17->ImpostaValore(passo * 250);
        QCOMPARE(f17->ProgressBar1->value(), passo * 250);
        QVERIFY2(conta.disegni > prima, "the bar was not drawn");
    }
    c->scarica<Form17>();
}

// Neither progress box has a control box: Escape, Alt+F4 (on the box or its focused button) and the
// desktop's close request leave it on screen.
void TestDialoghi::senzaUscitaDallaTastiera() {
    DoppioInterfaccia ui;  // no question may be asked
    c->sistema().Interrompi = false;
    auto* f2 = c->carica<Form2>();
    f2->Mostra();
    auto* f17 = c->carica<Form17>();
    f17->Mostra();
    for (QWidget* w : {static_cast<QWidget*>(f2), static_cast<QWidget*>(f17)}) {
        for (QWidget* bersaglio : {w, w->focusWidget() ? w->focusWidget() : w}) {
            QTest::keyClick(bersaglio, Qt::Key_Escape);
            QTest::keyClick(bersaglio, Qt::Key_F4, Qt::AltModifier);
        }
        QVERIFY(!w->close());
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    }
    QVERIFY(!c->sistema().Interrompi);
    QVERIFY(!m->MenuPrincipaliAbilitati());
    QVERIFY(ui.mostrati.isEmpty());
    c->scarica<Form17>();
    c->scarica<Form2>();
}

// Keys and a close request that reach the progress dialog while a development runs are handled by
// the event loop of a progress point: the dialog stays, the menus stay off, the run goes to its end.
void TestDialoghi::form2RestaDuranteIlCalcolo() {
    DoppioInterfaccia ui;
    ChiudiModali chiudi;  // the outcome box at the end
    spuntaPrimi(m, 20);    // 38.760 columns: several progress points
    auto* f2 = c->carica<Form2>();
    QCoreApplication::postEvent(f2, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(f2, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(f2, new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier));
    QCoreApplication::postEvent(f2, new QCloseEvent);
    // Runs right after those, in the same progress point.
    bool visto = false, visibile = false, menuSpenti = false;
    QMetaObject::invokeMethod(
        f2,
        [&] {
            visto = true;
            visibile = f2->isVisible();
            menuSpenti = !m->MenuPrincipaliAbilitati();
        },
        Qt::QueuedConnection);
    SviluppaSistema(*c);
    QVERIFY(visto);
    QVERIFY(visibile);
    QVERIFY(menuSpenti);
    QCOMPARE(c->sistema().NumEsaminate, 38760);
    QCOMPARE(c->sistema().NumCondizionate, 38760);
    QVERIFY(ui.mostrati.isEmpty());
    QCOMPARE(chiudi.chiuse, QStringList{"Form5"});
}

QTEST_MAIN(TestDialoghi)
#include "test_dialoghi.moc"
