// The delay window: what it shows and what it leaves in the shared arrays, over the shipped archive
// and small hand-made ones, checked against a plain computation; the box's filter and clamp; the
// error box; the buttons towards the forecast window and the archive parameters.
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "app/archive/archivio.h"
#include "app/archive/evidenziazione.h"
#include "app/archive/form12.h"
#include "app/archive/form15.h"
#include "app/core/contesto.h"
#include "archive/ambiente_archivio.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// The box text is compared verbatim, so any change in wording or spelling breaks the error-box
// checks.
const QString Errore = QStringLiteral(
    "Si è verificato un errore! Controllare che l'archivio delle colonne sia presente nella directory del progamma e "
    "che contenga un numero di sestine sufficiente a garantire l'elaborazione.");

// The window and the arrays after a delay computation over positions da..a, against the plain one.
void verificaRitardi(Contesto& c, Form15* f, const std::vector<Riga>& righe, int da, int a) {
    // ordina(rit, true) ranks the delays the other way from the frequency window. Delays land in
    // column 1 of StatisticheNumeri.
    const auto rit = ritardiSemplici(righe, da, a);
    const auto classifica = ordina(rit, true);
    const StatisticheArchivio& s = c.statistiche();
    QCOMPARE(f->MSFlexGrid1->rowCount(), 90);
    for (int n = 1; n <= 90; ++n) {
        QCOMPARE(f->MSFlexGrid1->item(n - 1, 0)->text(), QStringLiteral(" %1").arg(n));
        // Unlike the frequency grid, a delay of 0 is shown as "0", not left blank.
        QCOMPARE(f->MSFlexGrid1->item(n - 1, 1)->text(), QString::number(rit[static_cast<std::size_t>(n)]));
        QCOMPARE(int(s.StatisticheNumeri(n, 1)), rit[static_cast<std::size_t>(n)]);
    }
    for (int k = 1; k <= 90; ++k) {
        QCOMPARE(int(s.ClassificaNumeri(k, 2)), classifica[static_cast<std::size_t>(k)]);
        QCOMPARE(int(s.ConteggioNumeri[static_cast<std::size_t>(k)]), classifica[static_cast<std::size_t>(91 - k)]);
    }
    QCOMPARE(f->Label3->text(), testoLista(classifica));
}

void entra(QWidget* w) {
    // The local, window and screen positions are all (1,1). Only the event's arrival matters for
    // the hover colours tested below.
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &e);
}

void perdeFocus(QLineEdit* t) {
    // The FocusOut is sent directly, so the box need not hold focus for its clamp to run.
    QFocusEvent fuori(QEvent::FocusOut);
    QApplication::sendEvent(t, &fuori);
}

} // namespace

class TestForm15 : public QObject {
    Q_OBJECT
private slots:
    void opensOverTheWholeShippedArchive();
    void recomputesOverTheFirstOrLastN_data();
    void recomputesOverTheFirstOrLastN();
    void tiesAndARangeOfOneDraw();
    void emptyArchiveShowsTheErrorBox();
    void boxFilterAndClamp();
    void forecastButtonOpensTheWindowWithoutAsking();
    void parametersButtonSetsTheExaminedRange();
    void openedFromTheArchiveWindowAndUsedHidden();
    void hoverColours();
};

void TestForm15::opensOverTheWholeShippedArchive() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    // Column 2 and slot 0 are preset to 77, to show that the delay window writes only column 1.
    for (int n = 0; n <= 90; ++n) c.statistiche().StatisticheNumeri(n, 2) = 77;  // column 2 is left alone
    const auto righe = ArchivioProva::righe();
    const int D = static_cast<int>(righe.size());
    auto* f = c.carica<Form15>();
    QVERIFY(m.mostrati.empty());
    QCOMPARE(f->windowTitle(), QStringLiteral("RITARDI DEI NUMERI SULLE SESTINE VINCENTI"));
    QCOMPARE(f->Label1->text(), QStringLiteral("RITARDI TOTALI DEI NUMERI "));
    QCOMPARE(f->Label7->text(), QStringLiteral("N°"));
    QCOMPARE(f->Label9->text(), QStringLiteral("RIT."));
    QCOMPARE(f->Label2->text(), QStringLiteral("NUMERI CON MAGGIORE RITARDO"));
    QCOMPARE(f->Label8->text(), QStringLiteral("SESTINE"));
    QCOMPARE(f->Option2->text(), QStringLiteral("Esamina le ultime"));
    QCOMPARE(f->Option1->text(), QStringLiteral("Esamina le prime"));
    QCOMPARE(f->axButton1->text(), QStringLiteral("RIELABORA"));
    QCOMPARE(f->Command1->text(), QStringLiteral("Imposta un pronostico"));
    QCOMPARE(f->Command2->text(), QStringLiteral("Visualizza parametri"));
    QCOMPARE(f->axButton4->text(), QStringLiteral("Chiudi Finestra"));
    QVERIFY(f->Option2->isChecked());
    QVERIFY(!f->Option1->isChecked());
    QCOMPARE(f->Text1->text(), QString::number(D));
    // Table gets one entry per draw, D in all.
    QCOMPARE(static_cast<int>(f->Table.size()), D);
    verificaRitardi(c, f, righe, 1, D);
    for (int n = 1; n <= 90; ++n) QCOMPARE(int(c.statistiche().StatisticheNumeri(n, 2)), 77);
    // Each list entry has the form " n,", so the text starts with a space and ends with a comma.
    QVERIFY(f->Label3->text().startsWith(' '));
    QVERIFY(f->Label3->text().endsWith(','));
    f->axButton4->click();
    // The close button unloads the window.
    QVERIFY(!c.caricata<Form15>());
}

void TestForm15::recomputesOverTheFirstOrLastN_data() {
    QTest::addColumn<bool>("prime");
    QTest::addColumn<int>("N");  // 0 stands for D
    for (bool prime : {false, true})
        for (int N : {1, 2, 37, 500, 0})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(prime ? "prime" : "ultime").arg(N))) << prime << N;
}

void TestForm15::recomputesOverTheFirstOrLastN() {
    QFETCH(bool, prime);
    QFETCH(int, N);
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto righe = ArchivioProva::righe();
    const int D = static_cast<int>(righe.size());
    if (N == 0) N = D;
    auto* f = c.carica<Form15>();
    (prime ? f->Option1 : f->Option2)->click();
    f->Text1->setText(QString::number(N));
    f->axButton1->click();
    QVERIFY(m.mostrati.empty());
    QCOMPARE(f->Text1->text(), QString::number(N));
    if (prime)
        verificaRitardi(c, f, righe, 1, N);
    else
        verificaRitardi(c, f, righe, D - N + 1, D);
}

void TestForm15::tiesAndARangeOfOneDraw() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    ArchivioProva::svuota();
    // 3 and 7 come out in the first draw only: both have delay 12, and no other number has 12.
    std::vector<std::array<int, 6>> sestine{{3, 7, 20, 21, 22, 23}};
    for (int i = 0; i < 12; ++i) sestine.push_back({20, 21, 22, 23, 30 + i, 60 + i});
    ArchivioProva::aggiungi(sestine);
    const auto righe = ArchivioProva::righe();
    auto* f = c.carica<Form15>();
    QCOMPARE(f->Text1->text(), QStringLiteral("13"));
    verificaRitardi(c, f, righe, 1, 13);
    const StatisticheArchivio& s = c.statistiche();
    int k3 = 0, k7 = 0, j3 = 0, j7 = 0;
    for (int k = 1; k <= 90; ++k) {
        if (s.ClassificaNumeri(k, 2) == 3) k3 = k;
        if (s.ClassificaNumeri(k, 2) == 7) k7 = k;
        if (s.ConteggioNumeri[static_cast<std::size_t>(k)] == 3) j3 = k;
        if (s.ConteggioNumeri[static_cast<std::size_t>(k)] == 7) j7 = k;
    }
    // With equal delays, 3 comes right before 7 in ClassificaNumeri, and ConteggioNumeri holds
    // them in the opposite order.
    QCOMPARE(k7, k3 + 1);
    QCOMPARE(j3, j7 + 1);
    QCOMPARE(f->MSFlexGrid1->item(2, 1)->text(), QStringLiteral("12"));
    // Number 1 never appears, so its delay is the count of draws examined, 13.
    QCOMPARE(f->MSFlexGrid1->item(0, 1)->text(), QStringLiteral("13"));  // never drawn: N

    // A range of one draw: 0 beside its six numbers, 1 beside the others; the list ends with the six.
    f->Text1->setText("1");
    f->axButton1->click();
    // These are the last draw's values for i = 11: 30+11 = 41 and 60+11 = 71.
    const std::array<int, 6> ultima{20, 21, 22, 23, 41, 71};
    QString atteso;
    for (int n = 1; n <= 90; ++n) {
        const bool estratto = std::find(ultima.begin(), ultima.end(), n) != ultima.end();
        QCOMPARE(f->MSFlexGrid1->item(n - 1, 1)->text(), estratto ? QStringLiteral("0") : QStringLiteral("1"));
        if (!estratto) atteso += QStringLiteral(" %1,").arg(n);
    }
    // The six drawn numbers close the list in ascending order, after every undrawn one.
    for (int n : ultima) atteso += QStringLiteral(" %1,").arg(n);
    QCOMPARE(f->Label3->text(), atteso);
    // Enter in the box of the number of draws does what "RIELABORA" does.
    f->Text1->setText("2");
    f->axButton1->click();
    // Moving to two draws changes the list first, so the Enter check below can only pass if Enter
    // really recomputes.
    QVERIFY(f->Label3->text() != atteso);
    // The window is shown so that focus and the key click reach the box.
    f->show();
    f->Text1->setText("1");
    f->Text1->setFocus();
    QTest::keyClick(f->Text1, Qt::Key_Return);
    QCOMPARE(f->Label3->text(), atteso);
    // With "Esamina le prime" the single draw is the first one.
    f->Option1->click();
    f->axButton1->click();
    // With "first" selected and N still 1, only the first draw is examined.
    verificaRitardi(c, f, righe, 1, 1);
    QVERIFY(m.mostrati.empty());
}

void TestForm15::emptyArchiveShowsTheErrorBox() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    {
        // A range reaching past the archive fails too, and the window keeps what it showed.
        auto* f = c.carica<Form15>();
        const QString lista = f->Label3->text();
        const auto statistiche = c.statistiche().StatisticheNumeri;
        // 99999 is past the shipped archive's end, so the recomputation fails with the error box.
        f->Text1->setText("99999");
        f->axButton1->click();
        QCOMPARE(m.mostrati.size(), qsizetype{1});
        QCOMPARE(m.mostrati[0].testo, Errore);
        QCOMPARE(m.mostrati[0].titolo, QStringLiteral("ERRORE"));
        QCOMPARE(m.mostrati[0].icona, Icona::Critical);
        QCOMPARE(f->Label3->text(), lista);
        // A failed recomputation leaves both the list and StatisticheNumeri as they were.
        QVERIFY(c.statistiche().StatisticheNumeri == statistiche);
        c.scarica<Form15>();
    }
    m.mostrati.clear();
    ArchivioProva::svuota();
    auto* f = c.carica<Form15>();
    QCOMPARE(m.mostrati.size(), qsizetype{1});
    QCOMPARE(m.mostrati[0].testo, Errore);
    QCOMPARE(m.mostrati[0].titolo, QStringLiteral("ERRORE"));
    // On an empty archive the box stays empty, while the frequency window shows "0".
    QCOMPARE(f->Text1->text(), QString());
    f->axButton1->click();
    // RIELABORA on the empty archive raises the same box again, the second one.
    QCOMPARE(m.mostrati.size(), qsizetype{2});
    c.scarica<Form15>();
    // The whole-archive statistics for other windows: the same box and an archive size of 0.
    QCOMPARE(CalcolaRitardiArchivio(c), 0);
    QCOMPARE(m.mostrati.size(), qsizetype{3});
    QCOMPARE(m.mostrati[2].testo, Errore);
}

void TestForm15::boxFilterAndClamp() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    // D is read straight from the archive's table, independently of the window.
    const int D = ArchivioProva::intero("select count(*) from sestine");
    auto* f = c.carica<Form15>();
    f->Text1->clear();
    // Typed one key at a time, only the digits survive: "1a2 -3." gives "123".
    QTest::keyClicks(f->Text1, "1a2 -3.");
    QCOMPARE(f->Text1->text(), QStringLiteral("123"));
    QTest::keyClick(f->Text1, Qt::Key_Backspace);
    QCOMPARE(f->Text1->text(), QStringLiteral("12"));
    perdeFocus(f->Text1);
    // A value within 1..D is kept as typed when focus leaves.
    QCOMPARE(f->Text1->text(), QStringLiteral("12"));
    // Empty, zero, one past the end, and a value beyond the int range are each replaced by D when
    // focus leaves.
    for (const QString& fuori : {QString(), QStringLiteral("0"), QString::number(D + 1), QStringLiteral("99999999999")}) {
        f->Text1->setText(fuori);
        perdeFocus(f->Text1);
        QCOMPARE(f->Text1->text(), QString::number(D));
    }
}

// The button opens the forecast window at once, whatever the system holds: opening it loses
// nothing, and the window's "Ok" asks to save a system with unsaved changes.
void TestForm15::forecastButtonOpensTheWindowWithoutAsking() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    auto* f = c.carica<Form15>();
    int aperture = 0;
    // The hook stands in for opening the forecast window, so the test counts the calls instead.
    f->MostraForm14 = [&](Contesto&) { ++aperture; };
    Sistema& s = c.sistema();
    struct Caso {
        int condizionate;
        bool salvato;
    };
    // The cases are: no conditions, saved conditions, and unsaved conditions.
    const Caso casi[] = {{0, false}, {5, true}, {5, false}};
    for (const Caso& caso : casi) {
        s.NumCondizionate = caso.condizionate;
        s.SistemaSalvato = caso.salvato;
        m.mostrati.clear();
        aperture = 0;
        f->Command1->click();
        QCOMPARE(aperture, 1);
        QVERIFY(m.mostrati.empty());
        QCOMPARE(s.NumCondizionate, caso.condizionate);
        // The click changes neither the condition count nor the saved flag.
        QCOMPARE(s.SistemaSalvato, caso.salvato);
    }
}

void TestForm15::parametersButtonSetsTheExaminedRange() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    ArchivioProva::svuota();
    std::vector<std::array<int, 6>> sestine;
    // There are 2000 draws, each holding 1 + i % 80 and the fixed 81..85.
    for (int i = 0; i < 2000; ++i) sestine.push_back({1 + i % 80, 81, 82, 83, 84, 85});
    ArchivioProva::aggiungi(sestine);
    auto* f = c.carica<Form15>();
    int aperture = 0;
    std::int16_t da = 0, totale = 0;
    // The hook records EsameDa and EsameTotale as they stand when the parameters window would
    // open.
    f->MostraForm16 = [&](Contesto& cc) {
        ++aperture;
        da = cc.EsameDa;
        totale = cc.EsameTotale;
    };
    f->Text1->setText("50");
    f->Command2->click();
    QCOMPARE(aperture, 1);
    // With "last" and N = 50, the range starts at 2000 - 50 + 1 = 1951 and ends at 2000.
    QCOMPARE(int(da), 1951);
    QCOMPARE(int(totale), 2000);
    f->Option1->click();
    f->Command2->click();
    // With "first", the range is 1..50, so EsameTotale holds the last position examined, not a
    // count.
    QCOMPARE(int(da), 1);
    QCOMPARE(int(totale), 50);
    QVERIFY(!c.caricata<Form12>());  // loaded only to count
    QVERIFY(m.mostrati.empty());
}

void TestForm15::openedFromTheArchiveWindowAndUsedHidden() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto righe = ArchivioProva::righe();
    const int D = static_cast<int>(righe.size());
    auto* archivio = c.carica<Form12>();
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* f = c.trova<Form15>();
        vista = f && f->isVisible() && f->Text1->text() == QString::number(D);
        if (!f) return;
        // The timer fires only inside an event loop, so this relies on the Command1 click running
        // one while the window is shown.
        verificaRitardi(c, f, righe, 1, D);
        // Another window asks for the whole archive's delays while this one shows the first 10 draws.
        f->Option1->click();
        f->Text1->setText("10");
        f->axButton1->click();
        const QString lista = f->Label3->text();
        // The whole-archive computation returns D and rewrites ClassificaNumeri with the
        // whole-archive ranking, while the window keeps its 10-draw list and box.
        QCOMPARE(CalcolaRitardiArchivio(c), D);
        const auto tutto = ordina(ritardiSemplici(righe, 1, D), true);
        for (int k = 1; k <= 90; ++k)
            QCOMPARE(int(c.statistiche().ClassificaNumeri(k, 2)), tutto[static_cast<std::size_t>(k)]);
        QCOMPARE(f->Label3->text(), lista);
        QCOMPARE(f->Text1->text(), QStringLiteral("10"));
        f->axButton4->click();
    });
    archivio->Command1->click();
    QVERIFY(vista);
    QVERIFY(!c.caricata<Form15>());
    // Hidden use: create, read the archive size, destroy.
    auto* nascosta = c.carica<Form15>();
    QVERIFY(!nascosta->isVisible());
    QCOMPARE(nascosta->Text1->text(), QString::number(D));
    c.scarica<Form15>();
    QVERIFY(m.mostrati.empty());
}

void TestForm15::hoverColours() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    // Buttons rest in the window colour and turn cyan under the pointer; the archive window's
    // buttons rest in their own colour.
    const QColor finestra(135, 199, 166), ciano(0, 255, 255), archivio(57, 200, 182);
    auto* f = c.carica<Form15>();
    QCOMPARE(ColoreDi(f->Command1), finestra);
    entra(f->Command1);
    QCOMPARE(ColoreDi(f->Command1), ciano);
    QCOMPARE(ColoreDi(f->Command2), finestra);
    entra(f->Command2);
    // Entering Command2 gives Command1 its resting colour back.
    QCOMPARE(ColoreDi(f->Command1), finestra);
    QCOMPARE(ColoreDi(f->Command2), ciano);
    // Entering the window itself restores Command2.
    entra(f);
    QCOMPARE(ColoreDi(f->Command2), finestra);

    // The archive window: two pairs, each button giving its own partner its colour back.
    auto* g = c.carica<Form12>();
    entra(g->Command1);
    // Command1 and Command3 can both be cyan at once, because neither restores the other.
    entra(g->Command3);
    QCOMPARE(ColoreDi(g->Command1), ciano);
    QCOMPARE(ColoreDi(g->Command3), ciano);
    entra(g->Command4);
    QCOMPARE(ColoreDi(g->Command3), archivio);
    QCOMPARE(ColoreDi(g->Command4), ciano);
    // Command4 restores only Command3, so Command1 stays cyan.
    QCOMPARE(ColoreDi(g->Command1), ciano);
    entra(g->Frame2);
    // Entering Frame2 restores all four buttons to the archive colour.
    for (QPushButton* b : {g->Command1, g->Command2, g->Command3, g->Command4}) QCOMPARE(ColoreDi(b), archivio);
}

QTEST_MAIN(TestForm15)
#include "test_form15.moc"
