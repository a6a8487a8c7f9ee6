// The frequency window: what it shows and what it leaves in the shared arrays at its opening and
// after "RIELABORA", over the shipped archive and small hand-made ones, against a plain count.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "app/archive/archivio.h"
#include "app/archive/form12.h"
#include "app/archive/form13.h"
#include "app/core/contesto.h"
#include "archive/ambiente_archivio.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Grid, list, ClassificaNumeri and ConteggioNumeri after a count over positions da..a.
void verificaPresenze(Contesto& c, Form13* f, const std::vector<Riga>& righe, int da, int a) {
    // presenzeSemplici is indexed by number, so slot 0 is never read here. ordina(pres, false)
    // gives the ranking that the window's arrays and list must match.
    const auto pres = presenzeSemplici(righe, da, a);
    const auto classifica = ordina(pres, false);
    const StatisticheArchivio& s = c.statistiche();
    // There is one row per number whatever the range, so number n sits in row n-1, even when
    // nothing is counted.
    QCOMPARE(f->MSFlexGrid1->rowCount(), 90);
    for (int n = 1; n <= 90; ++n) {
        const int v = pres[static_cast<std::size_t>(n)];
        QCOMPARE(f->MSFlexGrid1->item(n - 1, 0)->text(), QStringLiteral(" %1").arg(n));
        // A zero count leaves the cell blank rather than showing "0", which is why an empty
        // archive or a one-draw range gives mostly empty cells.
        QCOMPARE(f->MSFlexGrid1->item(n - 1, 1)->text(), v == 0 ? QString() : QString::number(v));
    }
    for (int k = 1; k <= 90; ++k) {
        QCOMPARE(int(s.ClassificaNumeri(k, 2)), classifica[static_cast<std::size_t>(k)]);
        // ConteggioNumeri holds the same ranking read from the other end: k = 1 is checked against
        // classifica[90] and k = 90 against classifica[1].
        QCOMPARE(int(s.ConteggioNumeri[static_cast<std::size_t>(k)]), classifica[static_cast<std::size_t>(91 - k)]);
    }
    // The list label is checked as a whole string built from the same ranking, so its order,
    // spacing and trailing commas all count.
    QCOMPARE(f->Label3->text(), testoLista(classifica));
}

} // namespace

// Each slot builds its own archive fixture, fake message collector and context, so no state
// carries between slots. An empty m.mostrati means no message box was raised.
class TestForm13 : public QObject {
    Q_OBJECT
private slots:
    void opensOverTheWholeShippedArchive();
    void recomputesOverTheFirstOrLastN_data();
    void recomputesOverTheFirstOrLastN();
    void handMadeArchiveAndARangeOfOneDraw();
    void emptyArchiveShowsNoError();
    void openedFromTheArchiveWindowAndUsedHidden();
};

void TestForm13::opensOverTheWholeShippedArchive() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    // Slot 0 and column 1 are preset to 55, so any write by the frequency window outside column 2
    // would show up below.
    for (int n = 0; n <= 90; ++n) c.statistiche().StatisticheNumeri(n, 1) = 55;  // column 1 is left alone
    const auto righe = ArchivioProva::righe();
    const int D = static_cast<int>(righe.size());
    auto* f = c.carica<Form13>();
    QCOMPARE(f->windowTitle(), QStringLiteral("FREQUENZE DEI NUMERI SULLE SESTINE VINCENTI"));
    QCOMPARE(f->Label1->text(), QStringLiteral("PRESENZE TOTALI DEI NUMERI "));
    QCOMPARE(f->Label9->text(), QStringLiteral("FREQ."));
    QCOMPARE(f->Label2->text(), QStringLiteral("NUMERI CON MINORE FREQUENZA (in ordine da in alto a sinistra)"));
    // The window opens with "last N" chosen and N equal to the archive size, so the first count
    // covers positions 1..D.
    QVERIFY(f->Option2->isChecked());
    QCOMPARE(f->Text1->text(), QString::number(D));
    verificaPresenze(c, f, righe, 1, D);
    const auto pres = presenzeSemplici(righe, 1, D);
    for (int n = 1; n <= 90; ++n) {
        // Column 2 of StatisticheNumeri receives each number's presence count.
        QCOMPARE(int(c.statistiche().StatisticheNumeri(n, 2)), pres[static_cast<std::size_t>(n)]);
        QCOMPARE(int(c.statistiche().StatisticheNumeri(n, 1)), 55);
    }
    QVERIFY(m.mostrati.empty());
}

void TestForm13::recomputesOverTheFirstOrLastN_data() {
    QTest::addColumn<bool>("prime");
    QTest::addColumn<int>("N");  // 0 stands for D
    // There are six rows: "prime" and "ultime", each with N = 1, 37 and the whole archive. The
    // size is unknown when the data is built, so 0 is mapped to D later.
    for (bool prime : {false, true})
        for (int N : {1, 37, 0})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(prime ? "prime" : "ultime").arg(N))) << prime << N;
}

void TestForm13::recomputesOverTheFirstOrLastN() {
    QFETCH(bool, prime);
    QFETCH(int, N);
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto righe = ArchivioProva::righe();
    const int D = static_cast<int>(righe.size());
    if (N == 0) N = D;
    auto* f = c.carica<Form13>();
    // The copy is taken right after opening, when StatisticheNumeri holds the whole-archive
    // counts.
    const auto colonna2 = c.statistiche().StatisticheNumeri;
    (prime ? f->Option1 : f->Option2)->click();
    f->Text1->setText(QString::number(N));
    f->axButton1->click();
    QCOMPARE(f->Text1->text(), QString::number(N));
    // "ultime" with N covers D-N+1..D. For D = 100 and N = 37 that is positions 64..100.
    if (prime)
        verificaPresenze(c, f, righe, 1, N);
    else
        verificaPresenze(c, f, righe, D - N + 1, D);
    // "RIELABORA" leaves StatisticheNumeri with the whole archive's presences.
    QVERIFY(c.statistiche().StatisticheNumeri == colonna2);
    QVERIFY(m.mostrati.empty());
}

void TestForm13::handMadeArchiveAndARangeOfOneDraw() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    // After svuota only the three draws added below exist, so D is 3.
    ArchivioProva::svuota();
    // A number held twice by one draw counts twice; a value outside 1..90 counts for nobody.
    ArchivioProva::aggiungi({{5, 5, 10, 20, 30, 95}, {1, 2, 3, 4, 5, 6}, {0, 12, 24, 36, 48, 90}});
    const auto righe = ArchivioProva::righe();
    auto* f = c.carica<Form13>();
    QCOMPARE(f->Text1->text(), QStringLiteral("3"));
    verificaPresenze(c, f, righe, 1, 3);
    // Row 4 is number 5: two in the first draw plus one in the second gives 3.
    QCOMPARE(f->MSFlexGrid1->item(4, 1)->text(), QStringLiteral("3"));
    QCOMPARE(int(c.statistiche().StatisticheNumeri(5, 2)), 3);

    // A range of one draw: 1 beside its six numbers, empty beside the other 84; the list begins with
    // the 84 in ascending order and ends with the six drawn ones.
    f->Text1->setText("1");
    // Text1 is "1" and "last" is still selected, so only the third draw, {0, 12, 24, 36, 48, 90},
    // is counted.
    f->axButton1->click();
    QString atteso, finale;
    for (int n = 1; n <= 90; ++n) {
        // Of that draw's values only 12, 24, 36, 48 and 90 lie in 1..90, so only they show 1.
        const bool estratto = n == 12 || n == 24 || n == 36 || n == 48 || n == 90;
        QCOMPARE(f->MSFlexGrid1->item(n - 1, 1)->text(), estratto ? QStringLiteral("1") : QString());
        (estratto ? finale : atteso) += QStringLiteral(" %1,").arg(n);
    }
    QCOMPARE(f->Label3->text(), atteso + finale);
    // The first draw alone.
    f->Option1->click();
    // With "first" selected and N still 1, only {5, 5, 10, 20, 30, 95} is counted.
    f->axButton1->click();
    verificaPresenze(c, f, righe, 1, 1);
    QCOMPARE(f->MSFlexGrid1->item(4, 1)->text(), QStringLiteral("2"));
}

void TestForm13::emptyArchiveShowsNoError() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    ArchivioProva::svuota();
    auto* f = c.carica<Form13>();
    QVERIFY(m.mostrati.empty());
    // On an empty archive the box shows "0" and the range 1..0 counts nothing, so every cell is
    // blank.
    QCOMPARE(f->Text1->text(), QStringLiteral("0"));
    verificaPresenze(c, f, {}, 1, 0);
    for (int n = 1; n <= 90; ++n) QCOMPARE(int(c.statistiche().StatisticheNumeri(n, 2)), 0);
    f->axButton1->click();
    verificaPresenze(c, f, {}, 1, 0);
    // CalcolaPresenzeArchivio returns the number of draws it counted: 0 here, D over the shipped
    // archive.
    QCOMPARE(CalcolaPresenzeArchivio(c), 0);
    QVERIFY(m.mostrati.empty());
}

void TestForm13::openedFromTheArchiveWindowAndUsedHidden() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto righe = ArchivioProva::righe();
    const int D = static_cast<int>(righe.size());
    auto* archivio = c.carica<Form12>();
    bool vista = false;
    // The timer fires only inside an event loop, so this relies on the Command2 click running one
    // while Form13 is shown. The lambda checks the window, then closes it with axButton4.
    QTimer::singleShot(0, [&] {
        auto* f = c.trova<Form13>();
        vista = f && f->isVisible() && f->Text1->text() == QString::number(D);
        if (f) f->axButton4->click();
    });
    archivio->Command2->click();
    QVERIFY(vista);
    // Closing with axButton4 unloads the window, not just hides it.
    QVERIFY(!c.caricata<Form13>());

    // Creating and destroying the window leaves the same arrays as the direct computation.
    c.carica<Form13>();
    c.scarica<Form13>();
    const StatisticheArchivio dallaFinestra = c.statistiche();
    // The arrays are reset before the direct computation, so the comparisons below prove the
    // window's results and the direct ones agree.
    c.statistiche() = StatisticheArchivio{};
    QCOMPARE(CalcolaPresenzeArchivio(c), D);
    QVERIFY(c.statistiche().StatisticheNumeri == dallaFinestra.StatisticheNumeri);
    QVERIFY(c.statistiche().ClassificaNumeri == dallaFinestra.ClassificaNumeri);
    QVERIFY(c.statistiche().ConteggioNumeri == dallaFinestra.ConteggioNumeri);
    QVERIFY(m.mostrati.empty());
}

QTEST_MAIN(TestForm13)
#include "test_form13.moc"
