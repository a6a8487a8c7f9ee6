// "Divisione in quote del sistema": the cost of a share, free shares, adding, deleting and
// resetting participants, the locks, and the share report.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include "app/printing/form23.h"
#include "app/printing/frmprintview.h"
#include "platform/database.h"
#include "printing/prova_stampa.h"
#include "support/modale.h"
#include "support/stampante_prova.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

// Each test runs on a fresh database and context made in init. Windows are driven by clicking
// their buttons, and every input or message box is answered from the queues of the
// DoppioInterfaccia, then read back through inputChiesti and messaggi.
class TestForm23 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void primaAperturaTabellaVuota();
    void testiDellaFinestra();
    void costoDiUnaQuota_data();
    void costoDiUnaQuota();
    void aggiungiQuote();
    void risposteRifiutate_data();
    void risposteRifiutate();
    void eliminaEResetta();
    void riaperturaPrendeLeQuoteDellaTabella();
    void soloUnCambiamentoSegnaIlSistema();
    void troppeQuote();
    void resocontoSenzaPartecipanti();
    void resocontoVentottoPartecipanti();
    void resocontoContaLeSchedineDelSistema();

private:
    Form23* apri();
    void aggiungi(Form23* f, const QString& nome, const QString& tel, const QString& quote);
    std::unique_ptr<Ambiente> ambiente_;
    std::unique_ptr<Contesto> c_;
    std::unique_ptr<DoppioInterfaccia> ui_;
};

void TestForm23::init() {
    ambiente_ = std::make_unique<Ambiente>();
    QString errore;
    QVERIFY(ApriDbArchivio(ambiente_->percorsoDb(), errore));
    // The table is emptied because shares stored by the window outlive the window:
    // riaperturaPrendeLeQuoteDellaTabella reopens on them.
    QSqlQuery(DbArchivio()).exec(QStringLiteral("DELETE FROM quotesistema"));
    c_ = nuovoContesto();
    ui_ = std::make_unique<DoppioInterfaccia>();
    Sistema& s = c_->sistema();
    // Three conditioned columns at CostoColonna 5000 make the system cost 1,50, which is the cost
    // of one share on a first opening.
    impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}});
    s.CostoColonna = 5000;
}

// The context and its windows go first, then the pending destructions run, and only then the
// interface double and the environment whose database the windows used are released.
void TestForm23::cleanup() {
    c_.reset();
    distruggiSospese();
    ui_.reset();
    ambiente_.reset();
}

// Form_Activate is called by hand after loading, since the labels and locks the tests read are set
// by it.
Form23* TestForm23::apri() {
    Form23* f = c_->carica<Form23>();
    f->Form_Activate();
    return f;
}

// The three queued texts answer, in order, the name, telephone and share-count boxes that one
// click on axButton1 opens.
void TestForm23::aggiungi(Form23* f, const QString& nome, const QString& tel, const QString& quote) {
    ui_->testi << nome << tel << quote;
    f->axButton1->click();
}

// On a first opening the box offers 1 share, so that share costs the whole 1,50 and is the one
// free share. Buying it gives 100,00 %, disables adding and locks the box.
void TestForm23::primaAperturaTabellaVuota() {
    Form23* f = apri();
    QCOMPARE(f->Text1->text(), QStringLiteral("1"));
    QCOMPARE(f->lblCostoQuota->text(), QStringLiteral("1,50"));
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral("1"));
    QVERIFY(f->axButton1->isEnabled());
    QVERIFY(!f->Text1->isReadOnly());
    QCOMPARE(f->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    aggiungi(f, QStringLiteral("Mario"), QStringLiteral("061234"), QStringLiteral("1"));
    QCOMPARE(f->partecipanti().size(), std::size_t(1));
    QCOMPARE(f->partecipanti()[0].percentuale, QStringLiteral("100,00"));
    QVERIFY(!f->axButton1->isEnabled());
    QVERIFY(f->Text1->isReadOnly());
}

// The cost of a share is columns × column cost / shares. With CostoColonna 5000 a column costs
// 0,50, as the row names show. The result is rounded to one decimal, with halves going to the even
// digit: 1,50 / 2 = 0,75 → 0,80, but 0,50 / 2 = 0,25 → 0,20, and 100,00 / 3 = 33,33 → 33,30. Zero
// or empty shares give 0,00.
void TestForm23::costoDiUnaQuota_data() {
    QTest::addColumn<qint64>("costo");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("quote");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("0,50 x 3 in 2") << qint64(5000) << 3 << "2" << "0,80";
    QTest::newRow("1 colonna in 2") << qint64(5000) << 1 << "2" << "0,20";
    QTest::newRow("1,00 x 100 in 3") << qint64(10000) << 100 << "3" << "33,30";
    QTest::newRow("zero quote") << qint64(5000) << 3 << "0" << "0,00";
    QTest::newRow("vuoto") << qint64(5000) << 3 << "" << "0,00";
}

void TestForm23::costoDiUnaQuota() {
    QFETCH(qint64, costo);
    QFETCH(int, colonne);
    QFETCH(QString, quote);
    QFETCH(QString, atteso);
    Sistema& s = c_->sistema();
    // Every column holds the same six numbers, because only their count matters to the cost.
    std::vector<std::array<int, 6>> v(static_cast<std::size_t>(colonne), std::array<int, 6>{1, 2, 3, 4, 5, 6});
    impostaCondizionate(s, v);
    s.CostoColonna = costo;
    Form23* f = apri();
    f->Text1->setText(quote);
    QCOMPARE(f->lblCostoQuota->text(), atteso);
    QCOMPARE(f->lblQuoteLibere->text(), quote);  // no participant yet: the free shares follow the box
}

// Three of 10 shares give 30,00 % and leave 10 − 3 = 7 free. Once a participant exists, the free
// count is printed with a leading blank; without participants the label shows the box's value
// bare.
void TestForm23::aggiungiQuote() {
    Form23* f = apri();
    f->Text1->setText(QStringLiteral("10"));
    // The name holds a quote and a semicolon and must come back as typed, cut to its first 25
    // characters. The telephone is cut to its first 15.
    aggiungi(f, QStringLiteral("D'Angelo; DROP TABLE quotesistema"), QStringLiteral("333 1234567890123456"), QStringLiteral("3"));
    QCOMPARE(f->partecipanti().size(), std::size_t(1));
    const Partecipante& p = f->partecipanti()[0];
    QCOMPARE(p.nominativo, QStringLiteral("D'Angelo; DROP TABLE quot"));  // 25 characters, stored as typed
    QCOMPARE(p.telefono, QStringLiteral("333 12345678901"));
    QCOMPARE(p.numeroquote, QStringLiteral("3"));
    QCOMPARE(p.percentuale, QStringLiteral("30,00"));
    QCOMPARE(p.quotesistema, QStringLiteral("10"));
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral(" 7"));
    QVERIFY(f->Text1->isReadOnly());  // the number of shares is locked while participants are recorded
    QVERIFY(f->axButton1->isEnabled());
    // The grid's fourth column shows the same percentage as the stored row.
    QCOMPARE(f->DBGrid1->item(0, 3)->text(), QStringLiteral("30,00"));
    // The longest name and telephone of the widest letters show whole, and every column is in view.
    aggiungi(f, QString(25, u'W'), QString(15, u'8'), QStringLiteral("1"));
    // The window is shown and exposed so the grid has real column widths to measure.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QFontMetrics misure(f->DBGrid1->font());
    // Four pixels are kept as the cell margin that the text must leave free.
    QVERIFY(misure.horizontalAdvance(f->DBGrid1->item(1, 0)->text()) < f->DBGrid1->columnWidth(0) - 4);
    QVERIFY(misure.horizontalAdvance(f->DBGrid1->item(1, 1)->text()) < f->DBGrid1->columnWidth(1) - 4);
    // All the headers together fit in the viewport, so no column needs horizontal scrolling.
    QVERIFY(f->DBGrid1->horizontalHeader()->length() <= f->DBGrid1->viewport()->width());
    QVERIFY(f->DBGrid1->columnWidth(3) >= 50);
    // A cancelled box abandons the row silently.
    ui_->testi << QStringLiteral("Luigi");
    ui_->annullaInput();
    f->axButton1->click();
    QCOMPARE(f->partecipanti().size(), std::size_t(2));
    QVERIFY(ui_->messaggi().isEmpty());
    // The first three boxes belong to the first participant; they are checked for their prompts
    // and for the title they share.
    const auto chiesti = ui_->inputChiesti();
    QCOMPARE(chiesti[0].testo, QStringLiteral("Inserire il nominativo"));
    QCOMPARE(chiesti[1].testo, QStringLiteral("Inserire il numero telefonico"));
    QCOMPARE(chiesti[2].testo, QStringLiteral("Inserire il numero di quote acquistate"));
    QCOMPARE(chiesti[0].titolo, QStringLiteral("aggiungi quota"));
}

void TestForm23::risposteRifiutate_data() {
    QTest::addColumn<QString>("risposta");
    QTest::newRow("negativo") << "-2";
    QTest::newRow("zero") << "0";
    QTest::newRow("testo") << "tre";
    QTest::newRow("oltre le libere") << "8";
    QTest::newRow("decimale") << "1.5";
}

// A refused count is asked again, offering what was typed: the name and telephone already typed are
// kept, and a corrected count stores the row; cancelling the count then abandons it.
void TestForm23::risposteRifiutate() {
    QFETCH(QString, risposta);
    Form23* f = apri();
    f->Text1->setText(QStringLiteral("10"));
    // Anna takes 3 of 10 shares, leaving 7, which is the upper bound quoted in the refusal
    // message.
    aggiungi(f, QStringLiteral("Anna"), QStringLiteral("1"), QStringLiteral("3"));
    // The OK answers the one refusal message. The texts feed Bruno's name, his telephone, the
    // refused count and then the corrected 4.
    ui_->risposte << Risposta::OK;
    ui_->testi << QStringLiteral("Bruno") << QStringLiteral("2") << risposta << QStringLiteral("4");
    f->axButton1->click();
    // Every queued text was consumed, so the count was asked exactly twice.
    QVERIFY(ui_->testi.isEmpty());
    QCOMPARE(ui_->messaggi().size(), 1);
    QCOMPARE(ui_->messaggi()[0].testo, QStringLiteral("Il numero di quote acquistate deve essere un numero intero da 1 a 7."));
    const QList<BoxMostrato> chiesti = ui_->inputChiesti();
    QCOMPARE(chiesti.size(), 7);  // Anna's three, then Bruno's name, telephone and the count twice
    QCOMPARE(chiesti[5].testo, QStringLiteral("Inserire il numero di quote acquistate"));
    // The first count box offers nothing; the second offers the refused answer back.
    QCOMPARE(chiesti[5].proposto, QString());
    QCOMPARE(chiesti[6].testo, QStringLiteral("Inserire il numero di quote acquistate"));
    QCOMPARE(chiesti[6].proposto, risposta);
    QCOMPARE(f->partecipanti().size(), std::size_t(2));
    const Partecipante& bruno = f->partecipanti()[1];
    QCOMPARE(bruno.nominativo, QStringLiteral("Bruno"));
    QCOMPARE(bruno.telefono, QStringLiteral("2"));
    QCOMPARE(bruno.numeroquote, QStringLiteral("4"));
    // 10 − 3 − 4 = 3 free shares.
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral(" 3"));

    // Refused again, then the count box cancelled: nothing stored.
    ui_->risposte << Risposta::OK;
    // Carla's refused count leaves the re-asked box with nothing queued, and that box is then
    // cancelled.
    ui_->testi << QStringLiteral("Carla") << QStringLiteral("3") << risposta;
    ui_->annullaInput();
    f->axButton1->click();
    QVERIFY(ui_->testi.isEmpty());
    // A second refusal message was shown, but no row was stored and the free shares stay at 3.
    QCOMPARE(ui_->messaggi().size(), 2);
    QCOMPARE(f->partecipanti().size(), std::size_t(2));
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral(" 3"));
}

// Zeno's 2 and Alba's 3 use all 5 shares, so adding is disabled. Rows come back sorted by name, so
// row 1 is Zeno.
void TestForm23::eliminaEResetta() {
    Form23* f = apri();
    f->Text1->setText(QStringLiteral("5"));
    aggiungi(f, QStringLiteral("Zeno"), QStringLiteral("1"), QStringLiteral("2"));
    aggiungi(f, QStringLiteral("Alba"), QStringLiteral("2"), QStringLiteral("3"));
    QVERIFY(!f->axButton1->isEnabled());
    QCOMPARE(f->partecipanti()[0].nominativo, QStringLiteral("Alba"));  // name order
    f->DBGrid1->selectRow(1);
    // The first delete is answered No and keeps both rows; the second is answered Yes and removes
    // Zeno.
    ui_->risposte << Risposta::No << Risposta::Yes;
    f->axButton2->click();
    QCOMPARE(f->partecipanti().size(), std::size_t(2));
    f->DBGrid1->selectRow(1);
    f->axButton2->click();
    QCOMPARE(ui_->messaggi()[1].testo, QStringLiteral("Eliminare la quota relativa a Zeno?"));
    // messaggi()[1] is the second confirmation, the one answered Yes, and it names the participant
    // of the selected row.
    QCOMPARE(ui_->messaggi()[1].predefinito, 1);
    QCOMPARE(f->partecipanti().size(), std::size_t(1));
    // Removing Zeno's 2 shares frees 2 of the 5 and enables adding again.
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral(" 2"));
    QVERIFY(f->axButton1->isEnabled());
    f->DBGrid1->selectRow(0);
    ui_->risposte << Risposta::Yes;
    f->axButton2->click();
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral("5"));  // the only participant gone: the box again
    QVERIFY(!f->Text1->isReadOnly());
    aggiungi(f, QStringLiteral("Carla"), QStringLiteral("3"), QStringLiteral("1"));
    ui_->risposte << Risposta::Yes;
    // With Carla added, Resetta quote answered Yes empties the list.
    f->axButton4->click();
    QCOMPARE(ui_->messaggi().last().testo, QStringLiteral("Resettare le quote?"));
    QCOMPARE(ui_->messaggi().last().predefinito, 2);
    QVERIFY(f->partecipanti().empty());
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral("5"));
    // The quotesistema table itself is counted, not only the window's list, so the reset must
    // reach the database.
    QSqlQuery conta(QStringLiteral("SELECT COUNT(*) FROM quotesistema"), DbArchivio());
    QVERIFY(conta.next());
    QCOMPARE(conta.value(0).toInt(), 0);
}

// Unloading the window and running the pending destructions make the next apri a fresh load. That
// load must read the 4 shares and Bea's 1 back from the table, leaving 3 free.
void TestForm23::riaperturaPrendeLeQuoteDellaTabella() {
    Form23* f = apri();
    f->Text1->setText(QStringLiteral("4"));
    aggiungi(f, QStringLiteral("Bea"), QStringLiteral("1"), QStringLiteral("1"));
    c_->scarica<Form23>();
    distruggiSospese();
    f = apri();
    QCOMPARE(f->Text1->text(), QStringLiteral("4"));
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral(" 3"));
    QCOMPARE(f->lblCostoQuota->text(), QStringLiteral("0,40"));  // 1,50 / 4 = 0,375 -> 0,4
}

// Opening, looking and closing leave the system saved; adding, deleting and resetting a share
// mark it changed, and so does nothing that changes no share (a "No", a reset of no share).
void TestForm23::soloUnCambiamentoSegnaIlSistema() {
    // Starting from a saved system: setting the box, activating again, and clicking reset and
    // delete on an empty list must leave SistemaSalvato set.
    Sistema& s = c_->sistema();
    s.SistemaSalvato = true;
    Form23* f = apri();
    f->Text1->setText(QStringLiteral("4"));
    f->Form_Activate();
    ui_->risposte << Risposta::Yes;
    f->axButton4->click();  // no share to reset
    f->axButton2->click();  // no share to delete
    c_->scarica<Form23>();
    distruggiSospese();
    QVERIFY(s.SistemaSalvato);

    f = apri();
    f->Text1->setText(QStringLiteral("4"));
    aggiungi(f, QStringLiteral("Bea"), QStringLiteral("1"), QStringLiteral("1"));
    // Adding Bea clears the flag. It is set again by hand so the reopening can be checked on its
    // own.
    QVERIFY(!s.SistemaSalvato);
    s.SistemaSalvato = true;
    c_->scarica<Form23>();
    distruggiSospese();
    f = apri();  // reopened on the share: still saved
    QCOMPARE(f->Text1->text(), QStringLiteral("4"));
    QVERIFY(s.SistemaSalvato);
    // Each step starts from a saved system and queues its answer. Refusing the delete or the reset
    // changes nothing; confirming the reset removes Bea and clears SistemaSalvato.
    struct Passo { QPushButton* pulsante; Risposta risposta; bool cambia; };
    const Passo passi[] = {{f->axButton2, Risposta::No, false}, {f->axButton4, Risposta::No, false},
                           {f->axButton4, Risposta::Yes, true}};
    for (const Passo& p : passi) {
        s.SistemaSalvato = true;
        ui_->risposte << p.risposta;
        p.pulsante->click();
        QCOMPARE(s.SistemaSalvato, !p.cambia);
    }
    // Bea is added again and deleted with Yes: the list empties and the system is marked changed.
    aggiungi(f, QStringLiteral("Bea"), QStringLiteral("1"), QStringLiteral("1"));
    s.SistemaSalvato = true;
    ui_->risposte << Risposta::Yes;
    f->axButton2->click();
    QVERIFY(f->partecipanti().empty());
    QVERIFY(!s.SistemaSalvato);
}

// A number of shares beyond what the program holds is refused before anything is asked: a saved
// file with it could not be opened again. The largest one is taken.
void TestForm23::troppeQuote() {
    // A 1 followed by 399 zeros: the cost label shows 0,00, and adding shows only the warning,
    // with no input box and no row stored.
    Form23* f = apri();
    f->Text1->setText(QStringLiteral("1") + QString(399, u'0'));
    QCOMPARE(f->lblCostoQuota->text(), QStringLiteral("0,00"));
    ui_->risposte << Risposta::OK;
    f->axButton1->click();
    QCOMPARE(ui_->messaggi().size(), 1);
    QCOMPARE(ui_->messaggi()[0].testo, QStringLiteral("Il numero di quote in cui dividere il sistema non può superare 2.147.483.647."));
    QCOMPARE(ui_->messaggi()[0].titolo, QStringLiteral("Attenzione"));
    QVERIFY(ui_->inputChiesti().isEmpty());
    QVERIFY(f->partecipanti().empty());
    // 2147483648, one past the limit quoted in the message, is refused too.
    f->Text1->setText(QStringLiteral("2147483648"));
    ui_->risposte << Risposta::OK;
    f->axButton1->click();
    QCOMPARE(ui_->messaggi().size(), 2);
    // The limit itself is accepted: 2147483647 − 999999999 = 1147483648 free shares.
    f->Text1->setText(QStringLiteral("2147483647"));
    aggiungi(f, QStringLiteral("Bea"), QStringLiteral("1"), QStringLiteral("999999999"));
    QCOMPARE(f->partecipanti().size(), std::size_t(1));
    QCOMPARE(f->lblQuoteLibere->text(), QStringLiteral(" 1147483648"));
}

// With no participant the report is one page. Its frame runs from 1300 to 1640 around the title,
// the share count, the cost and the participant count.
void TestForm23::resocontoSenzaPartecipanti() {
    StampanteRegistratrice stampante;
    Form23* f = apri();
    PaginaLetta pagina;
    int pagine = 0;
    // The callback runs when the preview becomes visible: it reads the document and closes the
    // preview without printing.
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* v) {
        pagine = v->PrinterPreview1->documento().Pages();
        pagina = LeggiPagina(v->PrinterPreview1->documento(), 1);
        v->close();
    });
    f->axButton3->click();
    QCOMPARE(pagine, 1);
    QCOMPARE(pagina.trova(QStringLiteral("Divisione in quote del sistema"))->punto, QPoint(110, 1320));
    QCOMPARE(pagina.trova(QStringLiteral("Numero di quote: 1"))->punto, QPoint(120, 1420));
    QCOMPARE(pagina.trova(QStringLiteral("Costo di una quota: 1,50"))->punto, QPoint(120, 1490));
    QCOMPARE(pagina.trova(QStringLiteral("Partecipanti al sistema: 0"))->punto, QPoint(120, 1570));
    QVERIFY(pagina.haRettangolo({100, 1300}, {2700, 1640}));
    QVERIFY(pagina.trova(QStringLiteral("Pronostico: 0 numeri")));
    QVERIFY(c_->caricata<Form23>());  // the window stays
}

// 28 participants, each with 1 of 30 shares, get 3,33 % apiece. Rows 80 apart from 1670 put the
// 27th (index 26) at 3750 on page 1 and push the 28th to page 2 at 120, under a continuation
// frame.
void TestForm23::resocontoVentottoPartecipanti() {
    StampanteRegistratrice stampante;
    Form23* f = apri();
    f->Text1->setText(QStringLiteral("30"));
    for (int i = 0; i < 28; ++i) aggiungi(f, QStringLiteral("Socio %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("0"), QStringLiteral("1"));
    QCOMPARE(f->partecipanti().size(), std::size_t(28));
    PaginaLetta uno, due;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* v) {
        uno = LeggiPagina(v->PrinterPreview1->documento(), 1);
        due = LeggiPagina(v->PrinterPreview1->documento(), 2);
        // Printing from the preview sends one job per page, each named with its page and the
        // total.
        v->PrinterPreview1->btn_stampa->click();
    });
    f->axButton3->click();
    QCOMPARE(stampante.lavori.size(), std::size_t(2));
    QCOMPARE(stampante.lavori[0].titolo, QStringLiteral("Quintora 3.0 - quote del sistema, pagina 1 di 2"));
    QCOMPARE(stampante.lavori[1].titolo, QStringLiteral("Quintora 3.0 - quote del sistema, pagina 2 di 2"));
    const QString riga27 = QStringLiteral("Socio 26                  Tel. 0               Quote: 1  - %Vincita: 3,33%");
    QCOMPARE(uno.trova(riga27)->punto, QPoint(120, 1670 + 26 * 80));
    // Page 1's frame closes 70 below its last row: 3750 + 70 = 3820.
    QVERIFY(uno.haRettangolo({100, 1300}, {2700, 1670 + 26 * 80 + 70}));
    QCOMPARE(due.trova(QStringLiteral("Pagina  2"))->punto, QPoint(1200, 3900));
    QVERIFY(due.haRettangolo({100, 100}, {2700, 190}));
    QCOMPARE(due.trova(QStringLiteral("Socio 27                  Tel. 0               Quote: 1  - %Vincita: 3,33%"))->punto,
             QPoint(120, 120));
    QVERIFY(due.haRettangolo({100, 100}, {2700, 190}));
}

// The slips of the report are those of the columns played: a single reduced column over twelve
// conditioned ones is one slip.
void TestForm23::resocontoContaLeSchedineDelSistema() {
    // Twelve conditioned columns with one reduced column: the report prints the reduced count at
    // 880 and counts one slip.
    StampanteRegistratrice stampante;
    Sistema& s = c_->sistema();
    std::vector<std::array<int, 6>> dodici;
    for (int j = 0; j < 12; ++j) dodici.push_back({1, 2, 3, 4, 5, 6 + j});
    impostaCondizionate(s, dodici);
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    Form23* f = apri();
    PaginaLetta pagina;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* v) {
        pagina = LeggiPagina(v->PrinterPreview1->documento(), 1);
        v->close();
    });
    f->axButton3->click();
    QCOMPARE(pagina.trova(QStringLiteral("Colonne ridotte: 1"))->punto, QPoint(120, 880));
    QVERIFY(pagina.trova(QStringLiteral("Numero Schedine: 1")));
}

// Every caption, frame title and grid header of the window, and nothing else, at its first opening.
void TestForm23::testiDellaFinestra() {
    // The cost label's text is taken as it reads, since its value is checked elsewhere. Both lists
    // are sorted, so only which texts appear and how often they appear count.
    Form23* f = apri();
    QStringList attesi = {QStringLiteral("Divisione in quote del sistema"), QStringLiteral("Impostazione numero di quote"),
                          QStringLiteral("Numero di quote in cui dividere il sistema:"), QStringLiteral("Costo di una quota €."),
                          f->lblCostoQuota->text(), QStringLiteral("Quote libere:"), QStringLiteral("1"),
                          QStringLiteral("Resetta quote"), QStringLiteral("Stampa quote"), QStringLiteral("Aggiungi quota"),
                          QStringLiteral("Elimina quota"), QStringLiteral("Visualizzazione quote vendute"),
                          QStringLiteral("Nominativo"), QStringLiteral("Telefono"), QStringLiteral("Quote"),
                          QStringLiteral("%"), QStringLiteral("Chiudi finestra")};
    attesi.sort();
    QCOMPARE(testiFinestra(f), attesi);
}

QTEST_MAIN(TestForm23)
#include "test_form23.moc"
