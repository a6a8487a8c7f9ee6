// The win-percentages window: the menu's refusals, the figures of the two small systems of the
// program's examples in the labels, "CHIUDI" keeping the figures without computing again, the
// close box clearing PercentualiCalcolate, and columns deleted or added by hand dropping the figures.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "app/checking/form9.h"
#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/checking/form6.h"
#include "app/main/frmownmnu.h"
#include "app/main/gestionesistema.h"
#include "app/printing/form21.h"
#include "app/system/form11.h"
#include "archive/ambiente_archivio.h"
#include "conditions/aspetto.h"
#include "support/modale.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

using Sei = std::array<int, 6>;

std::vector<Sei> Tutte(int n) {
    std::vector<Sei> v;
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            for (int c = b + 1; c <= n; ++c)
                for (int d = c + 1; d <= n; ++d)
                    for (int e = d + 1; e <= n; ++e)
                        for (int f = e + 1; f <= n; ++f) v.push_back({a, b, c, d, e, f});
    return v;
}

void Sistema_(Contesto& c, int n, const std::vector<Sei>& ridotte) {
    Sistema& s = c.sistema();
    s.NumeriPronostico.assign(1, 0);
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
    impostaCondizionate(s, Tutte(n));
    s.Ridotte = tabella(ridotte);
}

// Every value label and the guarantee as the window shows them, read when it is on screen, then "CHIUDI".
QStringList Mostra(Contesto& c) {
    QStringList l;
    quandoVisibile<Form9>(c, [&](Form9* f) {
        for (QLabel* x : f->lblPerc)
            if (x) l << x->text();
        for (QLabel* x : f->lblPuntiMin) l << x->text();
        for (QLabel* x : f->lblPuntiMax)
            if (x) l << x->text();
        l << f->lblGaranzia->text();
        f->axButton1->click();
    });
    MostraPercentualiVincita(c);
    return l;
}

// The six reduced columns of the second example, on the forecast 1..8.
const std::vector<Sei> SeiRidotte = {{1, 2, 3, 4, 5, 6}, {2, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 7},
                                     {1, 2, 3, 5, 7, 8}, {1, 3, 4, 5, 6, 8}, {2, 3, 4, 5, 6, 8}};

} // namespace

class TestForm9 : public QObject {
    Q_OBJECT
private slots:
    void menuRefusals();
    void figuresOfTheExamples_data();
    void figuresOfTheExamples();
    void chiudiKeepsTheFiguresAndTheCloseBoxDropsThem();
    void redevelopmentJudgesKind15OnTheCurrentStatistics();
    void aNewSystemUnloadsTheCheckingWindows();
    void columnsChangedByHandDropTheFigures_data();
    void columnsChangedByHandDropTheFigures();
    void aStoppedComputationSaysSo_data();
    void aStoppedComputationSaysSo();
};

void TestForm9::menuRefusals() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    ui.risposte << Risposta::OK << Risposta::OK;
    MostraPercentualiVincita(c);
    impostaCondizionate(c.sistema(), {{1, 2, 3, 4, 5, 6}});
    MostraPercentualiVincita(c);
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Bisogna prima sviluppare un sistema."));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    QCOMPARE(ui.mostrati[1].testo, QStringLiteral("Il sistema non ha colonne ridotte, pertanto la garanzia minima sarà di 1/6."));
    QCOMPARE(ui.mostrati[1].icona, Icona::Information);
    for (const auto& b : ui.mostrati) QCOMPARE(b.titolo, QStringLiteral("Attenzione"));
    QVERIFY(!c.caricata<Form9>());
}

void TestForm9::figuresOfTheExamples_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("ridotte");  // columns separated by ';', numbers by blanks
    // lblPerc 0..4, 6..9; lblPuntiMin 0..7; lblPuntiMax 0..4, 6..9; lblGaranzia.
    QTest::addColumn<QStringList>("attese");
    QTest::newRow("1..7, one reduced column")
        << 7 << QStringLiteral("1 2 3 4 5 6")
        << QStringList{"14,29", "100,00", "100,00", "100,00", "100,00", "28,57", "42,86", "57,14", "71,43",
                       "0", "1", "0", "0", "0", "0", "0", "0",
                       "1", "1", "0", "0", "0", "1", "1", "1", "1",
                       "Garanzia minima:  1/5"};
    QTest::newRow("1..8, six reduced columns")
        << 8 << QStringLiteral("1 2 3 4 5 6;2 4 5 6 7 8;1 2 3 4 5 7;1 2 3 5 7 8;1 3 4 5 6 8;2 3 4 5 6 8")
        << QStringList{"21,43", "100,00", "100,00", "100,00", "100,00", "53,57", "81,43", "96,43", "100,00",
                       "0", "1", "2", "0", "0", "0", "0", "1",
                       "1", "5", "5", "0", "0", "2", "3", "4", "5",
                       "Garanzia minima:  1/5"};
}

void TestForm9::figuresOfTheExamples() {
    QFETCH(int, n);
    QFETCH(QString, ridotte);
    QFETCH(QStringList, attese);
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    std::vector<Sei> colonne;
    for (const QString& col : ridotte.split(QLatin1Char(';'))) {
        const QStringList numeri = col.split(QLatin1Char(' '));
        Sei x{};
        for (std::size_t i = 0; i < 6; ++i) x[i] = numeri[static_cast<qsizetype>(i)].toInt();
        colonne.push_back(x);
    }
    Sistema_(c, n, colonne);
    QCOMPARE(Mostra(c), attese);
    QVERIFY(c.sistema().PercentualiCalcolate);
    QCOMPARE(c.sistema().NumCondizionate, static_cast<std::int32_t>(Tutte(n).size()));
    QVERIFY(!c.caricata<Form2>());
    QVERIFY(ui.mostrati.isEmpty());
}

void TestForm9::chiudiKeepsTheFiguresAndTheCloseBoxDropsThem() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema_(c, 7, {{1, 2, 3, 4, 5, 6}});
    const QStringList prima = Mostra(c);
    QVERIFY(c.caricata<Form9>());
    // Another reduced system: the window still shows its figures, computing nothing.
    c.sistema().Ridotte = tabella({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}});
    QCOMPARE(Mostra(c), prima);
    QCOMPARE(c.trova<Form9>()->figure().sinistra[0].percentuale, 100.0 / 7);
    // The close box unloads it: PercentualiCalcolate goes, the next opening computes afresh.
    c.trova<Form9>()->close();
    distruggiSospese();
    QVERIFY(!c.caricata<Form9>());
    QVERIFY(!c.sistema().PercentualiCalcolate);
    QCOMPARE(Mostra(c).first(), QStringLiteral("28,57"));
}

void TestForm9::redevelopmentJudgesKind15OnTheCurrentStatistics() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema_(c, 8, {{1, 2, 3, 4, 5, 6}});
    c.sistema().SviluppoDaRifare = true;
    // Mean delay 10..20: the evaluator's copy (all 0, as an old "Accetta" left it) would refuse
    // every column; the statistics now give every number a delay of 15.
    ParametriCondizioni& p = c.parametri();
    p.CondizioneAttiva[CondRitardoFrequenza] = true;
    p.ParRitardoFrequenza(1, 1) = 10;
    p.ParRitardoFrequenza(1, 2) = 20;
    p.ParRitardoFrequenza(2, 2) = 1000;
    for (int n = 1; n <= 90; ++n) c.statistiche().StatisticheNumeri(n, 1) = 15;
    QCOMPARE(Mostra(c).first(), QStringLiteral("3,57"));  // 1 of the 28 columns
    QCOMPARE(c.sistema().NumCondizionate, 28);           // as before the computation
}

void TestForm9::aNewSystemUnloadsTheCheckingWindows() {
    Ambiente amb;
    auto c = avvia(amb);
    QVERIFY(c);
    DoppioInterfaccia ui;
    Sistema_(*c, 7, {{1, 2, 3, 4, 5, 6}});
    Mostra(*c);
    c->carica<Form6>();
    QVERIFY(c->sistema().PercentualiCalcolate);
    AzzeraSistema(*c);
    QVERIFY(!c->caricata<Form9>());
    QVERIFY(!c->caricata<Form6>());
    QVERIFY(!c->sistema().PercentualiCalcolate);
}

void TestForm9::columnsChangedByHandDropTheFigures_data() {
    QTest::addColumn<int>("comando");
    QTest::addColumn<QString>("seiPunti");      // the 6-point row computed afresh; "" = no reduced columns left
    QTest::addColumn<QString>("descrizione");  // the system's description afterwards
    const QString ridotto = QStringLiteral("N-2 (4 punti), al 100%");
    QTest::newRow("reduced rows deleted") << 0 << QStringLiteral("14,29") << QStringLiteral("N-2 (4 punti), colonne tolte");
    QTest::newRow("every reduced column deleted") << 1 << QString() << QStringLiteral("Nessuna");
    QTest::newRow("a column added to the reduced ones") << 2 << QStringLiteral("25,00") << ridotto;
    // Not played, and no reduced column makes 4 points with it: no longer at 100%.
    QTest::newRow("a column added to the conditioned ones") << 3 << QStringLiteral("20,69")
                                                           << QStringLiteral("N-2 (4 punti), non al 100%");
}

// Figures of columns that are gone are never shown nor printed: deleting columns or adding one by
// hand unloads the window, the listing no longer offers them, and the next opening computes them
// for the columns there are. A reduction's guarantee is no longer claimed once reduced columns are
// deleted; a column added to the reduced ones keeps it, one added to the conditioned ones keeps it
// only when a reduced column reaches it.
void TestForm9::columnsChangedByHandDropTheFigures() {
    QFETCH(int, comando);
    QFETCH(QString, seiPunti);
    QFETCH(QString, descrizione);
    Ambiente amb;
    auto c = avvia(amb);
    QVERIFY(c);
    frmOwnMnu* m = c->trova<frmOwnMnu>();
    QVERIFY(m);
    m->show();
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    spuntaPrimi(m, 8);
    Sistema_(*c, 8, SeiRidotte);
    s.ImpostaPannello(2, "Condizionate:  28");
    s.ImpostaPannello(3, "Ridotte:  6");
    s.DescrizioneSistema = "N-2 (4 punti), al 100%";
    QCOMPARE(Mostra(*c).first(), QStringLiteral("21,43"));
    QVERIFY(c->caricata<Form9>() && s.PercentualiCalcolate);

    switch (comando) {
    case 0:
        elencaESeleziona(m, 0, 1);
        m->axButton8->click();
        break;
    case 1:
        ui.risposte << Risposta::Yes;
        m->ImpostaSelezioneValida(false);
        m->axButton8->click();
        break;
    case 2: aggiungiColonnaAMano(*c, m, {1, 2, 3, 4, 6, 7}, true); break;
    case 3:
        ui.risposte << Risposta::OK;  // the column is not played
        aggiungiColonnaAMano(*c, m, {11, 12, 13, 14, 15, 16}, false);
        break;
    }
    distruggiSospese();
    QVERIFY(!c->caricata<Form9>());
    QVERIFY(!s.PercentualiCalcolate);
    QVERIFY(!c->carica<Form21>()->Check4->isEnabled());
    c->scarica<Form21>();
    QCOMPARE(QString::fromStdString(s.DescrizioneSistema), descrizione);
    if (s.Ridotte.capacita() > 0) {
        // The information window tells the description as it is now.
        const QString frase = c->carica<Form11>()->lbltiposistema->text();
        c->scarica<Form11>();
        QVERIFY2(frase.contains(descrizione), qPrintable(frase));
    }

    if (seiPunti.isEmpty()) {
        ui.risposte << Risposta::OK;
        MostraPercentualiVincita(*c);
        QCOMPARE(ui.mostrati.last().testo, QStringLiteral("Il sistema non ha colonne ridotte, pertanto la garanzia minima sarà di 1/6."));
        QVERIFY(!c->caricata<Form9>());
    } else {
        QCOMPARE(Mostra(*c).first(), seiPunti);
        QVERIFY(s.PercentualiCalcolate);
    }
}

void TestForm9::aStoppedComputationSaysSo_data() {
    QTest::addColumn<int>("oltre");          // the stop is asked at the first progress point past this many draws
    QTest::addColumn<QList<int>>("vuote");   // the labels left empty, as Mostra() lists them
    QTest::addColumn<QString>("garanzia");  // "" = the guarantee of the whole computation
    QTest::addColumn<bool>("calcolate");     // PercentualiCalcolate afterwards
    // 13 numbers: 1716 draws on the left, then 1287, 715, 286 and 78 sets of 5, 4, 3 and 2 numbers.
    QList<int> tutte;
    for (int i = 0; i <= 25; ++i)
        if (i != 17) tutte << i;  // the 6-point row's "a" is a fixed 1
    QTest::newRow("during the left panel") << 0 << tutte << QStringLiteral("Garanzia di vincita:  non calcolata") << false;
    // Rows 4, 3 and 2 of the right panel: lblPerc 7..9, lblPuntiMin 5..7, lblPuntiMax 7..9.
    QTest::newRow("during the right 4-point row") << 1716 + 1287 << QList<int>{6, 7, 8, 14, 15, 16, 23, 24, 25} << QString() << true;
}

// A computation stopped with the stop button shows what it finished, and says that the rest was
// not computed: no row of zeros, nor "nessuna" as the guarantee, as if the system had scored them.
void TestForm9::aStoppedComputationSaysSo() {
    QFETCH(int, oltre);
    QFETCH(QList<int>, vuote);
    QFETCH(QString, garanzia);
    QFETCH(bool, calcolate);
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema_(c, 13, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 3, 5, 7, 9, 13}, {2, 4, 6, 8, 10, 13}});
    const QStringList intere = Mostra(c);
    QVERIFY(c.trova<Form9>()->lblInterrotto->isHidden());
    c.trova<Form9>()->close();
    distruggiSospese();

    bool chiesto = false;
    auto osservatore = adOgniPunto([&](Form2* f2) {
        if (chiesto || f2->valore() <= oltre) return;
        chiesto = true;
        ui.risposte << Risposta::Yes;
        f2->axButton1_Click();
    });
    QStringList attese = intere;
    for (int i : vuote) attese[i] = QString();
    if (!garanzia.isEmpty()) attese[26] = garanzia;
    QCOMPARE(Mostra(c), attese);
    QVERIFY(chiesto);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Interrompere l'elaborazione?"));
    // Hidden by "CHIUDI", still loaded: the line that says so, whole in the window.
    Form9* f = c.trova<Form9>();
    QVERIFY(f);
    QVERIFY(!f->lblInterrotto->isHidden());
    QCOMPARE(f->lblInterrotto->text(), QStringLiteral("Calcolo interrotto dall'utente: le caselle vuote non sono state calcolate."));
    f->show();
    QApplication::processEvents();
    const QStringList difetti = DifettiDiAspetto(f);
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QStringLiteral("; "))));
    f->hide();
    QCOMPARE(c.sistema().PercentualiCalcolate, calcolate);
    QCOMPARE(c.sistema().NumCondizionate, 1716);
}

QTEST_MAIN(TestForm9)
#include "test_form9.moc"
