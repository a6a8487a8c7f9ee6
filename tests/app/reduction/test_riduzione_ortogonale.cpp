// The orthogonal reduction's dialog "Riduzione Ortogonale" and the reduced development's dialog
// "Sviluppo ridotto", driven through their controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/reduction/form19.h"
#include "app/reduction/form26.h"
#include "engine/development/sviluppo.h"
#include "engine/reduction/ortogonale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

// Drives the reduction dialogs through their controls, as a user would, and checks what they leave
// in the context's system: the reduced columns, the description and the panel texts.
class TestRiduzioneOrtogonale : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh environment and a program started in it, so no system, dialog or
    // queued answer carries over from the previous test.
    void init() {
        amb = std::make_unique<Ambiente>();
        c = avvia(*amb);
        QVERIFY(c);
    }
    void cleanup() {
        // The context goes before the environment it was started in, the reverse of init.
        c.reset();
        amb.reset();
    }

    void form26ValoriIniziali();
    void form26Esegue_data();
    void form26Esegue();
    void form26DomandaOltre300000_data();
    void form26DomandaOltre300000();
    void form26Interrotta();
    void form19Esegue();
    void form19OltreQuarantaMilioni();
    void form19GruppiTroppi();

private:
    // A system whose forecast is 1..n and whose conditioned columns are all its columns.
    void sviluppa(int n) {
        Sistema& s = c->sistema();
        // A leading 0 so that number i sits at index i, as every test here builds the forecast.
        s.NumeriPronostico = {0};
        for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
        EseguiSviluppo(s, ParametriCondizioni{});
    }
    // Closes the outcome box when it shows, keeping its reduced count.
    std::unique_ptr<QTimer> chiudiEsito(QString& ridotte) {
        // Polls until the outcome box is visible, reads its reduced count, then clicks its button.
        // The returned timer must be kept alive by the caller until the command has run, and
        // `ridotte` must outlive it.
        return quando([this] { auto* f5 = c->trova<Form5>(); return f5 && f5->isVisible(); },
                      [this, &ridotte] {
                          auto* f5 = c->trova<Form5>();
                          ridotte = f5->lblRidotte->text();
                          f5->axButton1->click();
                      });
    }
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Contesto> c;
};

void TestRiduzioneOrtogonale::form26ValoriIniziali() {
    auto* f = c->carica<Form26>();
    QCOMPARE(f->windowTitle(), QString("Riduzione Ortogonale"));
    QCOMPARE(f->Combo1->count(), 4);
    QCOMPARE(f->Combo1->currentText(), QString("Garanzia 2"));
    QCOMPARE(f->Combo1->itemText(3), QString("Garanzia 5"));
    QVERIFY(f->Option1[0]->isChecked());
    QCOMPARE(f->Option1[1]->text(), QString("Accurata"));
    QVERIFY(!f->Check1->isChecked() && f->Check1->isEnabled());
    QVERIFY(f->Label1->text().startsWith("La riduzione ortogonale consente"));
    f->Check1->setChecked(true);
    f->Option1[1]->click();
    QVERIFY(!f->Check1->isChecked());
    QVERIFY(!f->Check1->isEnabled());
    f->Option1[0]->click();
    QVERIFY(f->Check1->isEnabled());
    QVERIFY(!f->Check1->isChecked());
    f->axButton2->click();
    QVERIFY(!c->caricata<Form26>());
}

void TestRiduzioneOrtogonale::form26Esegue_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("nonAl100");
    QTest::addColumn<bool>("accurata");
    QTest::newRow("garanzia 3 veloce") << 1 << false << false;
    QTest::newRow("garanzia 2 veloce non al 100%") << 0 << true << false;
    QTest::newRow("garanzia 4 accurata") << 2 << false << true;
}

void TestRiduzioneOrtogonale::form26Esegue() {
    QFETCH(int, indice);
    QFETCH(bool, nonAl100);
    QFETCH(bool, accurata);
    DoppioInterfaccia ui;
    // Ten numbers give C(10,6) = 210 conditioned columns, the count checked on panel 2 below.
    sviluppa(10);
    // The engine on a copy tells what the dialog must leave.
    Sistema copia = c->sistema();
    ParametriRiduzione par;
    const OpzioniOrtogonale o{indice, nonAl100, accurata};
    // The dialog is expected to reach the same reduced count as the engine run directly with the
    // same options.
    EseguiRiduzioneOrtogonale(copia, par, o);

    auto* f = c->carica<Form26>();
    f->Combo1->setCurrentIndex(indice);
    // The mode is clicked before the checkbox is set, because clicking "Accurata" unchecks and
    // disables Check1; the reverse order would lose nonAl100.
    f->Option1[accurata ? 1 : 0]->click();
    f->Check1->setChecked(nonAl100);
    QString ridotte;
    // Armed before the click, so that the outcome box is closed while the click is still running
    // and its count is in `ridotte` by the next line.
    auto t = chiudiEsito(ridotte);
    f->axButton1->click();
    const Sistema& s = c->sistema();
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(!c->caricata<Form26>());
    // Neither the dialog nor the progress window Form2 is left loaded.
    QVERIFY(!c->caricata<Form2>());
    QCOMPARE(s.Ridotte.capacita(), copia.Ridotte.capacita());
    QCOMPARE(ridotte, QString::number(copia.Ridotte.capacita()));
    QCOMPARE(QString::fromStdString(s.DescrizioneSistema), QString::fromStdString(DescrizioneOrtogonale(o)));
    QCOMPARE(QString::fromStdString(s.Pannello(2)), QString("Condizionate:  210"));
    QCOMPARE(QString::fromStdString(s.Pannello(3)), "Ridotte:  " + QString::number(copia.Ridotte.capacita()));
    // A reduced system is a changed one, so it counts as not saved.
    QVERIFY(!s.SistemaSalvato);
}

void TestRiduzioneOrtogonale::form26DomandaOltre300000_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<bool>("domanda");
    // The question is asked only strictly above 300,000 conditioned columns: 300,000 runs at once,
    // 300,001 asks first.
    QTest::newRow("300.000") << 300'000 << false;
    QTest::newRow("300.001") << 300'001 << true;
}

void TestRiduzioneOrtogonale::form26DomandaOltre300000() {
    QFETCH(int, colonne);
    QFETCH(bool, domanda);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    // The same column many times: the accurate cover keeps the first and stops at once.
    s.Condizionate.dimensiona(colonne);
    for (int k = 1; k <= colonne; ++k)
        for (int r = 1; r <= 6; ++r) s.Condizionate.imposta(r, k, r);
    s.NumCondizionate = colonne;
    s.DescrizioneSistema = "prima";
    auto* f = c->carica<Form26>();
    f->Option1[1]->click();
    // Answering No leaves the dialog open and the system untouched: description still "prima", no
    // reduced columns.
    if (domanda) ui.risposte << Risposta::No;
    QString ridotte;
    auto t = chiudiEsito(ridotte);
    f->axButton1->click();
    if (domanda) {
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QString("L'elaborazione potrebbe richiedere del tempo, vuoi proseguire?"));
        QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::YesNo);
        QCOMPARE(ui.mostrati[0].icona, Icona::Question);
        QVERIFY(c->caricata<Form26>());
        QCOMPARE(QString::fromStdString(s.DescrizioneSistema), QString("prima"));
        QVERIFY(s.Ridotte.vuota());
        // Closes the dialog that the refusal left open.
        f->axButton2->click();
    } else {
        QVERIFY(ui.mostrati.isEmpty());
        QCOMPARE(ridotte, QString("1"));
    }
}

void TestRiduzioneOrtogonale::form26Interrotta() {
    DoppioInterfaccia ui;
    // Sixteen numbers give C(16,6) = 8008 conditioned columns at guarantee 4 (index 2), enough to
    // keep the progress window up long enough to press its button.
    sviluppa(16);
    const Sistema prima = c->sistema();
    auto* f = c->carica<Form26>();
    f->Combo1->setCurrentIndex(2);
    // Queued for the confirmation that pressing the progress window's button raises.
    ui.risposte << Risposta::Yes;  // "Interrompere l'elaborazione?"
    auto t = quando([this] { auto* f2 = c->trova<Form2>(); return f2 && f2->isVisible(); },
                    [this] { c->trova<Form2>()->axButton1->click(); });
    f->axButton1->click();
    const Sistema& s = c->sistema();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Interrompere l'elaborazione?"));
    QVERIFY(!c->caricata<Form5>());
    QVERIFY(!c->caricata<Form2>());
    // After the interruption no outcome box shows and the reduction is empty, yet the description
    // already names the chosen reduction.
    QVERIFY(s.Ridotte.vuota());
    QCOMPARE(s.NumCondizionate, prima.NumCondizionate);
    QCOMPARE(QString::fromStdString(s.Pannello(2)), QString::fromStdString(prima.Pannello(2)));
    QCOMPARE(QString::fromStdString(s.Pannello(3)), QString("Ridotte:  0"));
    QCOMPARE(QString::fromStdString(s.DescrizioneSistema), QString("N-2 ortogonale (4 punti), al 100%"));
}

void TestRiduzioneOrtogonale::form19Esegue() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    // Seven numbers give C(7,6) = 7 conditioned columns; guarantee 2 reduces them to 3, and the
    // third reduced column has 7 in its sixth row.
    s.NumeriPronostico = {0, 1, 2, 3, 4, 5, 6, 7};
    auto* f = c->carica<Form19>();
    QCOMPARE(f->windowTitle(), QString("Sviluppo ridotto"));
    QCOMPARE(f->Combo1->currentText(), QString("Garanzia 2"));
    QVERIFY(!f->Check1->isChecked());
    QString ridotte;
    auto t = chiudiEsito(ridotte);
    f->axButton1->click();
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(!c->caricata<Form19>());
    QCOMPARE(ridotte, QString("3"));
    QCOMPARE(s.Ridotte.capacita(), 3);
    QCOMPARE(s.Ridotte(6, 3), 7);
    QCOMPARE(s.NumCondizionate, 7);
    QCOMPARE(QString::fromStdString(s.DescrizioneSistema), QString("N-4 (2 punti con 2 numeri), al 100%"));
    QCOMPARE(QString::fromStdString(s.Pannello(2)), QString("Condizionate:  7"));
    QCOMPARE(QString::fromStdString(s.Pannello(3)), QString("Ridotte:  3"));
}

void TestRiduzioneOrtogonale::form19OltreQuarantaMilioni() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    s.NumeriPronostico = {0};
    // Fifty-eight numbers give C(58,6) = 40,475,358 conditioned columns, above forty million.
    for (int i = 1; i <= 58; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
    auto* f = c->carica<Form19>();
    // The OK is for the memory message. The conditioned columns are then dropped (panel 2 shows
    // 0), but the reduction still runs and its outcome box still shows.
    ui.risposte << Risposta::OK;
    QString ridotte;
    auto t = chiudiEsito(ridotte);
    f->axButton1->click();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Memoria insufficiente per elaborare le colonne condizionate."));
    QCOMPARE(ui.mostrati[0].titolo, QString("Memoria insufficiente"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    QCOMPARE(QString::fromStdString(s.Pannello(2)), QString("Condizionate:  0"));
    QVERIFY(s.Ridotte.capacita() > 0);
    QCOMPARE(ridotte, QString::number(s.Ridotte.capacita()));
}

void TestRiduzioneOrtogonale::form19GruppiTroppi() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    s.NumeriPronostico = {0};
    // Ninety numbers at guarantee 5 (index 3) are refused before any work: the memory message
    // shows, the dialog stays open without a progress window, and the description is unchanged.
    for (int i = 1; i <= 90; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
    s.DescrizioneSistema = "prima";
    auto* f = c->carica<Form19>();
    f->Combo1->setCurrentIndex(3);
    ui.risposte << Risposta::OK;
    f->axButton1->click();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].titolo, QString("Memoria insufficiente"));
    QVERIFY(c->caricata<Form19>());
    QVERIFY(!c->caricata<Form2>());
    QCOMPARE(QString::fromStdString(s.DescrizioneSistema), QString("prima"));
    // Closes the dialog that the refusal left open.
    f->axButton2->click();
}

QTEST_MAIN(TestRiduzioneOrtogonale)
#include "test_riduzione_ortogonale.moc"
