// The print preview's viewer: page buttons, go-to box, zoom, printing one page or all of them.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "app/core/contesto.h"
#include "app/printing/frmprintview.h"
#include "engine/core/casuale.h"
#include "support/modale.h"
#include "support/stampante_prova.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// A document of `pagine` pages, each with its number written large and a frame.
PrinterPreview& documento(Contesto& c, int pagine) {
    PrinterPreview& v = AnteprimaDiStampa(c);
    DocumentoStampa& d = v.documento();
    // The scale maps the page to 3000 by 4000 user units, so the frame from 100 to 2900 and 3900
    // and the middle line at y 2000 fall inside each page.
    d.Orientation(1);
    d.StartDoc();
    d.ScaleMode(0, 0, 3000, 4000);
    d.FontName(QStringLiteral("verdana"));
    for (int p = 1; p <= pagine; ++p) {
        // Only pages after the first need NewPage, since StartDoc already opened page 1.
        if (p > 1) {
            d.NewPage();
            d.backColor(0xFFFFFF);
        }
        d.FontSize(40);
        d.PrintOut(300, 300, QStringLiteral("Pagina %1").arg(p));
        d.DrawRect(false, 100, 100, 2900, 3900);
        d.DrawLine(100, 2000, 2900, 2000);
    }
    // Nothing can be shown or printed until EndDoc closes the document, as
    // primaDiEndDocNonMostraNulla checks.
    d.EndDoc();
    return v;
}

// Finds the page number from the first text starting with "Pagina ": "Pagina 3" gives mid(7) =
// "3", so 3; a job with no such text gives 0.
int paginaStampata(const LavoroStampa& l) {
    for (const auto& op : l.operazioni)
        if (op.testo.startsWith(QStringLiteral("Pagina "))) return op.testo.mid(7).toInt();
    return 0;
}

} // namespace

class TestAnteprima : public QObject {
    Q_OBJECT
private slots:
    void init() { c_ = nuovoContesto(); }
    // The context is reset first, then distruggiSospese runs, so each test starts from a fresh
    // context made by init.
    void cleanup() {
        c_.reset();
        distruggiSospese();
    }
    void primaDiEndDocNonMostraNulla();
    void aperturaRisemina();
    void testiDelVisore();
    void pulsantiDiPagina();
    void vaiA_data();
    void vaiA();
    void stampaPaginaUnLavoro();
    void stampaTutteEChiude();
    void stampaDueVolteNonRipetePagine();
    void zoomEBarre();
    void anteprimaComeLaStampa();

private:
    std::unique_ptr<Contesto> c_;
};

void TestAnteprima::primaDiEndDocNonMostraNulla() {
    StampanteRegistratrice stampante;
    PrinterPreview& v = AnteprimaDiStampa(*c_);
    v.documento().StartDoc();
    v.ShowReport();  // returns at once: nothing to show
    QVERIFY(!c_->trova<frmPrintView>()->isVisible());
    // Before EndDoc neither a page view nor a page print succeeds, and no job reaches the
    // recording printer.
    QVERIFY(!v.ShowPage(1));
    QVERIFY(!v.PrintPage(1));
    QVERIFY(stampante.lavori.empty());
}

// Opening a document reseeds the program's random generator from the clock; a StartDoc that finds
// the document open already does nothing, and so leaves the generator alone.
void TestAnteprima::aperturaRisemina() {
    StampanteRegistratrice stampante;
    GeneratoreCasuale& g = c_->casuale();
    g.Semina(7);
    PrinterPreview& v = AnteprimaDiStampa(*c_);
    QVERIFY(v.documento().StartDoc());
    // A generator seeded with 7 yields a different next value only if StartDoc reseeded the
    // program's one.
    GeneratoreCasuale fisso(7);
    QVERIFY(g.Prossimo() != fisso.Prossimo());

    g.Semina(7);
    QVERIFY(v.documento().StartDoc());
    GeneratoreCasuale ancora(7);
    QCOMPARE(g.Prossimo(), ancora.Prossimo());
    QVERIFY(v.documento().EndDoc());
}

void TestAnteprima::pulsantiDiPagina() {
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 7);
    QStringList etichette;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* f) {
        auto* p = f->PrinterPreview1;
        etichette << p->txt_Pagina->text();
        p->btn_Prec->click();  // page 1: nothing
        etichette << p->txt_Pagina->text();
        p->btn_End->click();
        etichette << p->txt_Pagina->text();
        p->btn_Succ->click();  // last page: nothing
        // "@" and the document's page show that Next on the last page leaves the document itself
        // on page 7, not just the label.
        etichette << p->txt_Pagina->text() + QStringLiteral("@%1").arg(p->documento().Page());
        p->btn_Prec->click();
        etichette << p->txt_Pagina->text();
        p->btn_Begin->click();
        etichette << p->txt_Pagina->text();
        p->btn_Succ->click();
        etichette << p->txt_Pagina->text();
        f->close();
    });
    v.ShowReport();
    // Traced: start 1/7, Prev at 1 stays 1/7, End 7/7, Next at 7 stays 7/7@7, Prev 6/7, Begin 1/7,
    // Next 2/7.
    QCOMPARE(etichette, (QStringList{"1/7", "1/7", "7/7", "7/7@7", "6/7", "1/7", "2/7"}));
    QVERIFY(!c_->caricata<frmPrintView>());  // closing unloads the host
    QVERIFY(stampante.lavori.empty());
}

void TestAnteprima::vaiA_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("casella");
    // Each row starts from page 3 of 3: "0" is raised to page 1 and "99" lowered to 3; Enter works
    // like Return; a non-number or a key other than Enter leaves page 3, and the box keeps the
    // typed text.
    QTest::newRow("zero") << "0" << int(Qt::Key_Return) << 1 << "1";
    QTest::newRow("oltre") << "99" << int(Qt::Key_Return) << 3 << "3";
    QTest::newRow("dentro") << "2" << int(Qt::Key_Enter) << 2 << "2";
    QTest::newRow("non numero") << "due" << int(Qt::Key_Return) << 3 << "due";
    QTest::newRow("altro tasto") << "1" << int(Qt::Key_Tab) << 3 << "1";
}

void TestAnteprima::vaiA() {
    QFETCH(QString, testo);
    QFETCH(int, tasto);
    QFETCH(int, pagina);
    QFETCH(QString, casella);
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 3);
    int vista = 0;
    QString scritta;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* f) {
        auto* p = f->PrinterPreview1;
        // Starting from the last page makes the rows that must not move end on 3, distinct from a
        // jump to 1.
        p->btn_End->click();
        p->txt_VaiA->setText(testo);
        QTest::keyClick(p->txt_VaiA, Qt::Key(tasto));
        vista = p->documento().Page();
        scritta = p->txt_VaiA->text();
        // The page label must follow the document's page whatever the key did.
        QCOMPARE(p->txt_Pagina->text(), QStringLiteral("%1/3").arg(vista));
        f->close();
    });
    v.ShowReport();
    QCOMPARE(vista, pagina);
    QCOMPARE(scritta, casella);
}

void TestAnteprima::stampaPaginaUnLavoro() {
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 5);
    int vistaDopo = 0;
    bool aperta = false;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* f) {
        auto* p = f->PrinterPreview1;
        // Two Next clicks from page 1 land on page 3; printing it neither moves the view nor
        // closes the window.
        p->btn_Succ->click();
        p->btn_Succ->click();
        p->btn_stampaPagina->click();
        vistaDopo = p->documento().Page();
        aperta = f->isVisible();
        p->btn_End->click();
        // PrintPage prints the page asked for, not the one on view, so the second job holds page
        // 2.
        p->PrintPage(2);  // while page 5 is on view
        f->close();
    });
    v.ShowReport();
    QCOMPARE(stampante.lavori.size(), std::size_t(2));
    QCOMPARE(paginaStampata(stampante.lavori[0]), 3);
    QCOMPARE(paginaStampata(stampante.lavori[1]), 2);
    QCOMPARE(vistaDopo, 3);
    QVERIFY(aperta);
}

void TestAnteprima::stampaTutteEChiude() {
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 4);
    // The store's path is taken now because the preview and its document are gone once the window
    // closes.
    const QString archivio = v.documento().archivio().percorso();
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* f) { f->PrinterPreview1->btn_stampa->click(); });
    v.ShowReport();
    QCOMPARE(stampante.lavori.size(), std::size_t(4));
    // Printing all pages makes one job per page, in page order.
    for (int p = 1; p <= 4; ++p) QCOMPARE(paginaStampata(stampante.lavori[std::size_t(p - 1)]), p);
    QVERIFY(!c_->caricata<frmPrintView>());
    distruggiSospese();
    QVERIFY(!QFile::exists(archivio));  // the page store went with the preview
}

void TestAnteprima::stampaDueVolteNonRipetePagine() {
    // Clicks and a close that arrive while the pages are being printed change nothing.
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 3);
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* f) {
        auto* p = f->PrinterPreview1;
        // The zero-delay timer fires only once events are processed, which happens while the first
        // print-all is still running; the repeated print, the page print and the close must add no
        // jobs, leaving one per page.
        QTimer::singleShot(0, p, [f, p] {
            p->btn_stampa->click();
            p->btn_stampaPagina->click();
            f->close();
        });
        p->btn_stampa->click();
    });
    v.ShowReport();
    QCOMPARE(stampante.lavori.size(), std::size_t(3));
    QVERIFY(!c_->caricata<frmPrintView>());
}

void TestAnteprima::zoomEBarre() {
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 1);
    bool barre20 = true, barre200 = false;
    QSize dim100;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* f) {
        auto* p = f->PrinterPreview1;
        // A normal window of fixed size makes scrollbar visibility depend on the zoom alone, not
        // on the screen.
        f->showNormal();
        f->resize(1200, 900);
        QCOMPARE(p->cmb_Zoom->currentText(), QStringLiteral("100%"));
        QCOMPARE(p->cmb_Zoom->count(), 10);
        dim100 = p->PCT->size();
        // Index 9 is 20% and index 0 is 200%, in the list order checked by testiDelVisore.
        p->cmb_Zoom->setCurrentIndex(9);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand; processEvents then lets the layout settle.
        emit p->cmb_Zoom->activated(9);
        QApplication::processEvents();
        barre20 = p->area->horizontalScrollBar()->isVisible() || p->area->verticalScrollBar()->isVisible();
        p->cmb_Zoom->setCurrentIndex(0);
        emit p->cmb_Zoom->activated(0);
        QApplication::processEvents();
        barre200 = p->area->horizontalScrollBar()->isVisible() && p->area->verticalScrollBar()->isVisible();
        // At 200% the page widget is twice its 100% width, rounded: 1000 pixels becomes 2000.
        QCOMPARE(p->PCT->width(), int(std::lround(dim100.width() * 2.0)));
        f->close();
    });
    v.ShowReport();
    QVERIFY(!barre20);
    QVERIFY(barre200);
}

void TestAnteprima::anteprimaComeLaStampa() {
    // The page on screen and the page on paper are played from the same recording.
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 2);
    QImage schermo;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* f) {
        auto* p = f->PrinterPreview1;
        p->btn_Succ->click();
        QApplication::processEvents();
        schermo = p->PCT->grab().toImage();
        p->btn_stampaPagina->click();
        f->close();
    });
    v.ShowReport();
    QCOMPARE(stampante.lavori.size(), std::size_t(1));
    // The printed page is rendered at the grabbed image's size so the two compare pixel by pixel.
    const QImage carta = ImmaginePagina(stampante.lavori[0].pagina, schermo.size());
    QVERIFY(!schermo.isNull());
    QVERIFY2(DifferenzaImmagini(schermo, carta) < 0.01, "the preview differs from the printed page");
    QImage bianca(schermo.size(), QImage::Format_RGB32);
    bianca.fill(Qt::white);
    // Without this check two blank images would also pass the comparison with the printed page.
    QVERIFY(DifferenzaImmagini(schermo, bianca) > 0.001);  // the page is not blank
    // Each printed page also leaves a PDF file in its job.
    QVERIFY(QFile::exists(stampante.lavori[0].pdf));
}

// Every caption and tooltip of the viewer, the zoom list in its order, and nothing else.
void TestAnteprima::testiDelVisore() {
    StampanteRegistratrice stampante;
    PrinterPreview& v = documento(*c_, 3);
    // Tooltips carry a "tip: " prefix so they can be told apart from captions in one list.
    QStringList attesi = {QStringLiteral("Anteprima di stampa su tabulato"),
                          QStringLiteral("<<"), QStringLiteral("tip: Visualizza la prima pagina"),
                          QStringLiteral("<"), QStringLiteral("tip: Visualizza la pagina precedente"),
                          QStringLiteral("1/1"),
                          QStringLiteral(">"), QStringLiteral("tip: Visualizza la pagina successiva"),
                          QStringLiteral(">>"), QStringLiteral("tip: Visualizza l'ultima pagina"),
                          QStringLiteral("Zoom"), QStringLiteral("Vai a"),
                          QStringLiteral("Stampa Pagina"), QStringLiteral("tip: Stampa la pagina corrente"),
                          QStringLiteral("Stampa"), QStringLiteral("tip: Stampa tutte le pagine")};
    const QStringList zoom = {QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("120%"), QStringLiteral("100%"),
                              QStringLiteral("80%"),  QStringLiteral("70%"),  QStringLiteral("50%"),  QStringLiteral("40%"),
                              QStringLiteral("30%"),  QStringLiteral("20%")};
    attesi << zoom;
    // Sorting makes the comparison independent of widget order, given that testiFinestra returns
    // its texts in the same sorted order.
    attesi.sort();
    QCOMPARE(testiFinestra(c_->trova<frmPrintView>()), attesi);
    for (int i = 0; i < zoom.size(); ++i) {
        QCOMPARE(v.cmb_Zoom->itemText(i), zoom[i]);
        // Each zoom entry's data is its percentage as a number: "150%" chopped to "150" gives 150.
        QCOMPARE(v.cmb_Zoom->itemData(i).toInt(), zoom[i].chopped(1).toInt());
    }
    // The go-to box starts at "1" before any page is visited.
    QCOMPARE(v.txt_VaiA->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestAnteprima)
#include "test_anteprima.moc"
