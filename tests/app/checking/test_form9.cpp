// The win-percentages window: the menu's refusals, the figures of the two small systems of the
// program's examples in the labels, "CHIUDI" keeping the figures without computing again, and the
// close box clearing PercentualiCalcolate.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/checking/form9.h"
#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/checking/form6.h"
#include "app/main/gestionesistema.h"
#include "archive/ambiente_archivio.h"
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

QTEST_MAIN(TestForm9)
#include "test_form9.moc"
