// Enter on the keyboard: on a focused push button it presses the button, in every kind of window
// (the hand entry of a draw, the print choice, the conditions editor's list commands). In the box a
// window's user fills last it presses the window's plain main action (the draw typed by hand, the
// checking after the jolly); in the other boxes, and on a button that stays down, it presses nothing.
// The print choice opens with the focus on its main button. In the reduction dialog, the print
// choice and the listing window the action is plain: Enter on any of their choices presses "Avvia"
// and "Avvia la stampa", and leaves the choice as it was.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "app/archive/form25.h"
#include "app/checking/form6.h"
#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "app/printing/form21.h"
#include "app/reduction/form4.h"
#include "platform/database.h"
#include "support/modale.h"
#include "support/stampante_prova.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

template <class W> W* figlio(QWidget* finestra, const QString& nome) {
    W* w = finestra->findChild<W*>(nome);
    if (!w) qWarning("missing %s", qPrintable(nome));
    return w;
}

// The button takes the focus (as by Tab) and the key goes to it.
void premiConInvio(QWidget* pulsante, Qt::Key tasto = Qt::Key_Return) {
    pulsante->activateWindow();
    pulsante->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pulsante, tasto);
}

int estrazioni(const Ambiente& amb) {
    Q_UNUSED(amb);
    QSqlQuery q(QSqlDatabase::database(NomeConnessioneArchivio));
    q.exec(QStringLiteral("select count(*) from sestine"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestTastiera : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }

    void nuovaColonna();
    void spoglioDopoIlJolly();
    void sceltaDiStampa();
    void comandiDellEditor();
    void riduzione_data();
    void riduzione();
    void stampaTabulato();

private:
    // Today is one fixed day for the whole run.
    quintora::prova::GiornoFisso giorno_;
};

void TestTastiera::nuovaColonna() {
    DoppioInterfaccia ui;
    const int prima = estrazioni(*amb);
    auto* f = c->carica<Form25>();
    f->show();
    const QStringList numeri{"45", "12", "90", "3", "7", "60", "13"};
    // Enter in a number's box before the column is typed: "OK" is pressed and says what is missing;
    // the window stays.
    QTest::keyClicks(f->Numeri[0], numeri[0]);
    ui.risposte << Risposta::OK;
    QTest::keyClick(f->Numeri[0], Qt::Key_Return);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Errore nell'inserimento dei numeri, verificare."));
    QVERIFY(c->caricata<Form25>());
    for (int i = 0; i < 7; ++i) f->Numeri[static_cast<std::size_t>(i)]->setText(numeri[i]);
    // Enter in the date's last box with a wrong day: "OK" is pressed, the date refused, the window
    // stays.
    f->txtDay->setText("32");
    f->txtYear->setFocus();
    ui.risposte << Risposta::OK;
    QTest::keyClick(f->txtYear, Qt::Key_Return);
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(ui.mostrati[1].testo, QString("Errore nell'inserimento della data, verificare."));
    QVERIFY(c->caricata<Form25>());
    QCOMPARE(estrazioni(*amb), prima);
    f->txtDay->setText(QString::number(Oggi().day()));
    // Shift+Enter is not Enter.
    f->Numeri[5]->setFocus();
    QTest::keyClick(f->Numeri[5], Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(c->caricata<Form25>());
    // Enter in the last number's box stores the draw and closes the window.
    QTest::keyClick(f->Numeri[5], Qt::Key_Return);
    QCOMPARE(ui.mostrati.size(), 2);
    QVERIFY(!c->caricata<Form25>());
    QCOMPARE(estrazioni(*amb), prima + 1);
    // Enter on "OK" presses it too: today's draw is now archived, so the same date is refused and
    // the window stays.
    f = c->carica<Form25>();
    f->show();
    for (int i = 0; i < 7; ++i) f->Numeri[static_cast<std::size_t>(i)]->setText(numeri[i]);
    ui.risposte << Risposta::OK;
    premiConInvio(f->axButton1);
    QCOMPARE(ui.mostrati.size(), 3);
    QVERIFY(ui.mostrati[2].testo.startsWith(QString("L'archivio ha già l'estrazione del ")));
    QVERIFY(c->caricata<Form25>());
    QCOMPARE(estrazioni(*amb), prima + 1);
    // The keypad's Enter on "Annulla" closes it without storing.
    premiConInvio(f->axButton2, Qt::Key_Enter);
    QVERIFY(!c->caricata<Form25>());
    QCOMPARE(estrazioni(*amb), prima + 1);
}

void TestTastiera::spoglioDopoIlJolly() {
    DoppioInterfaccia ui;
    impostaCondizionate(c->sistema(), {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {10, 20, 30, 40, 50, 60}});
    auto* f = c->carica<Form6>();
    f->show();
    const QStringList vincente{"1", "2", "3", "4", "5", "8", "9"};
    for (int i = 0; i < 7; ++i) f->Text1[static_cast<std::size_t>(i)]->setText(vincente[i]);
    auto contati = [f] {
        QStringList l;
        for (QLabel* x : f->lblPunti) l << x->text();
        return l;
    };
    const QStringList zero = contati();
    // Enter in a box of the six numbers searches nothing.
    f->Text1[5]->setFocus();
    QTest::keyClick(f->Text1[5], Qt::Key_Return);
    QCOMPARE(contati(), zero);
    // Enter in the jolly's box, the column complete, runs "Avvia ricerca": the counts a click gives.
    f->Text1[6]->setFocus();
    QTest::keyClick(f->Text1[6], Qt::Key_Return);
    const QStringList conInvio = contati();
    QVERIFY(conInvio != zero);
    f->axButton1->click();
    QCOMPARE(contati(), conInvio);
    QVERIFY(ui.mostrati.isEmpty());
}

void TestTastiera::sceltaDiStampa() {
    DoppioInterfaccia ui;
    ChiudiModali chiudi;
    spuntaPrimi(m, 8);
    condizionateDalPronostico(c->sistema());
    auto* f = c->carica<Form22>();
    f->show();
    // It opens with the focus on "Avvia", not on an option.
    QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->axButton1));
    // The options are chosen with the mouse or Space.
    QTest::keyClick(f->Option2, Qt::Key_Space);
    QVERIFY(f->Option2->isChecked());
    QTest::keyClick(f->Option1, Qt::Key_Space);
    QVERIFY(f->Option1->isChecked());
    // Shift+Enter is not Enter.
    QTest::keyClick(f->axButton1, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(c->caricata<Form22>());
    // Enter on the option chosen (SCHEDINE) presses "Avvia" and chooses nothing else: the slip window opens.
    QTest::keyClick(f->Option2, Qt::Key_Space);
    premiConInvio(f->Option2);
    QVERIFY(!c->caricata<Form22>());
    QCOMPARE(chiudi.chiuse, QStringList{"Form20"});
}

void TestTastiera::comandiDellEditor() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 20);
    PreparaCondizioni(*c);
    auto* f = c->carica<Form3>();
    f->show();
    QTest::mouseClick(figlio<QPushButton>(f, "SSTab1_3"), Qt::LeftButton);
    for (int n : {5, 12, 17}) QTest::mouseClick(figlio<QPushButton>(f, QStringLiteral("chkNumeriCF_%1").arg(n - 1)), Qt::LeftButton);
    QTest::mouseClick(figlio<QPushButton>(f, "chkPuntiCF_0"), Qt::LeftButton);
    auto* lista = figlio<QListWidget>(f, "List2");
    QCOMPARE(lista->count(), 0);
    premiConInvio(figlio<QPushButton>(f, "Command1"));  // "-> aggiungi ->"
    QCOMPARE(lista->count(), 1);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("5,12,17,  Punti: 0,"));
    // Space presses it too, as before.
    QTest::keyClick(figlio<QPushButton>(f, "Command1"), Qt::Key_Space);
    QCOMPARE(lista->count(), 2);
    QVERIFY(ui.mostrati.isEmpty());
}

void TestTastiera::riduzione_data() {
    QTest::addColumn<QString>("scelta");  // the toggle the focus is on ("" for where the window puts it)
    QTest::addColumn<int>("tasto");
    QTest::newRow("opening focus, Return") << QString() << int(Qt::Key_Return);
    QTest::newRow("Garanzia 4 punti, keypad Enter") << "Option2" << int(Qt::Key_Enter);
    QTest::newRow("metodo 2") << "Option5" << int(Qt::Key_Return);
    QTest::newRow("100%") << "Check1" << int(Qt::Key_Return);
}

void TestTastiera::riduzione() {
    QFETCH(QString, scelta);
    QFETCH(int, tasto);
    DoppioInterfaccia ui;
    spuntaPrimi(m, 8);
    condizionateDalPronostico(c->sistema());
    QString fuoco;
    bool cambiata = true;
    bool esito = false;
    quandoVisibile<Form5>(*c, [&](Form5* f5) {
        esito = true;
        f5->axButton1->click();
    });
    auto* f = c->carica<Form4>();
    quandoVisibile<Form4>(*c, [&](Form4* f) {
        QApplication::setActiveWindow(f);  // as the desktop does: the focus goes where the window puts it
        fuoco = f->focusWidget() ? f->focusWidget()->objectName() : QString();
        auto* b = scelta.isEmpty() ? qobject_cast<QPushButton*>(f->focusWidget()) : figlio<QPushButton>(f, scelta);
        if (!b) {
            f->axButton2->click();
            return;
        }
        b->setFocus(Qt::TabFocusReason);
        const bool prima = b->isChecked();
        QTest::keyClick(b, static_cast<Qt::Key>(tasto));
        cambiata = b->isChecked() != prima;
    });
    f->MostraModale();
    // The window opens on the first guarantee; Enter started the reduction and closed the window.
    QCOMPARE(fuoco, QString("Option1"));
    QVERIFY(!cambiata);
    QVERIFY(esito);
    QVERIFY(!c->caricata<Form4>());
    QVERIFY(!c->sistema().Ridotte.vuota());
    QVERIFY(ui.mostrati.isEmpty());
}

void TestTastiera::stampaTabulato() {
    DoppioInterfaccia ui;
    StampanteRegistratrice stampante;
    stampante.presente = false;  // "Avvia la stampa" answers at once and the window stays
    spuntaPrimi(m, 8);
    auto* f = c->carica<Form21>();
    f->show();
    int premuto = 0;
    for (QCheckBox* k : {f->Check1, f->Check2, f->Check3}) {
        ui.risposte << Risposta::OK;
        premiConInvio(k);
        QVERIFY2(k->isChecked(), qPrintable(k->objectName()));  // Enter ticks nothing off
        QCOMPARE(ui.mostrati.size(), ++premuto);
        QCOMPARE(ui.mostrati.last().testo, QString("Nessuna stampante installata!!"));
        QVERIFY(c->caricata<Form21>());
    }
    // Enter with Shift is not Enter; on "Chiudi finestra" Enter closes the window.
    QTest::keyClick(f->Check1, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(ui.mostrati.size(), premuto);
    premiConInvio(f->axButton2);
    QVERIFY(!c->caricata<Form21>());
    QCOMPARE(ui.mostrati.size(), premuto);
}

QTEST_MAIN(TestTastiera)
#include "test_tastiera.moc"
