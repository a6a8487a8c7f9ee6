// The listing ("Stampa tabulato") and the print choice: the blocks and their places, read back
// from the recorded pages and from the recording printer.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <sys/resource.h>
#include <csignal>

#include "app/checking/form9.h"
#include "app/conditions/form3.h"
#include "app/printing/form20.h"
#include "app/printing/form21.h"
#include "app/printing/frmprintview.h"
#include "engine/reduction/sistemi_predefiniti.h"
#include "platform/database.h"
#include "printing/prova_stampa.h"
#include "support/modale.h"
#include "support/stampante_prova.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Column j takes 1 + (j + 13r) mod 90 for r = 0..5, sorted: j = 0 gives 1, 14, 27, 40, 53, 66. The
// six numbers are distinct because 13r stays below 90, and the pattern repeats every 90 columns.
std::vector<std::array<int, 6>> colonne(int n) {
    std::vector<std::array<int, 6>> v;
    for (int j = 0; j < n; ++j) {
        std::array<int, 6> c{};
        for (int r = 0; r < 6; ++r) c[std::size_t(r)] = 1 + (j + 13 * r) % 90;
        std::sort(c.begin(), c.end());
        v.push_back(c);
    }
    return v;
}

// Element 0 is a placeholder 0; the forecast numbers 1..n follow from index 1.
void pronostico(Sistema& s, int n) {
    s.NumeriPronostico.assign(1, 0);
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(std::int16_t(i));
}

// The reference picture of the listing's first page. primaPaginaComeRiferimento writes it when
// QUINTORA_SCRIVI_RIFERIMENTI is set.
const QString Riferimento = QStringLiteral(QUINTORA_TEST_DATA "/stampa/tabulato_pagina1.png");

} // namespace

class TestTabulato : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void senzaStampante();
    void prospettoSoloConPercentuali();
    void soloIntestazioneEInformazioni();
    void nomeDelSistema_data();
    void nomeDelSistema();
    void novantaNumeri();
    void descrizioneNelRiquadro_data();
    void descrizioneNelRiquadro();
    void prospettoESchedine();
    void prospettoDallaFinestraDellePercentuali();
    void ventiseiesimaSchedaSuNuovaPagina();
    void colonneAccorpate();
    void insiemeDiUnaColonna();
    void avviaMostraEStampa();
    void tabulatoLungoChiedePrima();
    void archivioPienoNessunaAnteprima();
    void sceltaDiStampa();
    void testiDelleFinestre();
    void primaPaginaComeRiferimento();

private:
    // The listing built on a fresh document.
    EsitoTabulato costruisci(const OpzioniTabulato& o, const ProspettoVincite& p = {});
    std::unique_ptr<Ambiente> ambiente_;
    std::unique_ptr<Contesto> c_;
    std::unique_ptr<DoppioInterfaccia> ui_;
    std::unique_ptr<StampanteRegistratrice> stampante_;
    std::unique_ptr<DocumentoStampa> d_;
};

void TestTabulato::init() {
    ambiente_ = std::make_unique<Ambiente>();
    QString errore;
    QVERIFY(ApriDbArchivio(ambiente_->percorsoDb(), errore));
    stampante_ = std::make_unique<StampanteRegistratrice>();
    c_ = nuovoContesto();
    ui_ = std::make_unique<DoppioInterfaccia>();
    d_ = std::make_unique<DocumentoStampa>();
    // A forecast of 8 numbers gives the 28 integral columns (8 choose 6) that the information
    // block prints.
    pronostico(c_->sistema(), 8);
}

// The document goes first, then the context and its windows, and only then the printer and the
// environment.
void TestTabulato::cleanup() {
    d_.reset();
    c_.reset();
    distruggiSospese();
    ui_.reset();
    stampante_.reset();
    ambiente_.reset();
}

EsitoTabulato TestTabulato::costruisci(const OpzioniTabulato& o, const ProspettoVincite& p) {
    return CostruisciTabulato(*d_, *c_, o, p);
}

// With no printer, Avvia shows a critical warning, answered OK. It does not open the preview, and
// Form21 stays loaded.
void TestTabulato::senzaStampante() {
    stampante_->presente = false;
    Form21* f = c_->carica<Form21>();
    ui_->risposte << Risposta::OK;
    f->axButton1->click();
    QCOMPARE(ui_->mostrati.size(), 1);
    QCOMPARE(ui_->mostrati[0].testo, QStringLiteral("Nessuna stampante installata!!"));
    QCOMPARE(ui_->mostrati[0].icona, Icona::Critical);
    QCOMPARE(ui_->mostrati[0].titolo, QStringLiteral("Attenzione"));
    QVERIFY(!c_->caricata<frmPrintView>());
    QVERIFY(c_->caricata<Form21>());
}

// The win-table option is off and disabled until the percentages are computed; the other three
// options start ticked.
void TestTabulato::prospettoSoloConPercentuali() {
    Form21* f = c_->carica<Form21>();
    QVERIFY(!f->Check4->isChecked());
    QVERIFY(!f->Check4->isEnabled());
    for (QCheckBox* k : {f->Check1, f->Check2, f->Check3}) QVERIFY(k->isChecked());
    c_->scarica<Form21>();
    c_->sistema().PercentualiCalcolate = true;
    f = c_->carica<Form21>();
    QVERIFY(f->Check4->isChecked());
    QVERIFY(f->Check4->isEnabled());
}

// With every option off only the header and the information block print: 12 texts on one page, a
// frame from (100, 450) to (1200, 1250), and two lines. Twelve conditioned columns make 3 slips of
// at most 5 columns.
void TestTabulato::soloIntestazioneEInformazioni() {
    impostaCondizionate(c_->sistema(), colonne(12));
    QCOMPARE(costruisci({false, false, false, false}), EsitoTabulato::Completo);
    QCOMPARE(d_->Pages(), 1);
    const PaginaLetta p = LeggiPagina(*d_, 1);
    struct Caso {
        const char* testo;
        QPoint punto;
    };
    const Caso casi[] = {{"Quintora 3.0", {100, 100}},
                         {"Elaboratore avanzato di sistemi SuperEnalotto.", {100, 200}},
                         {"Pagina  1", {1200, 3900}},
                         {"Informazioni sul sistema", {110, 470}},
                         {"Nome del sistema: ", {120, 600}},
                         {"Colonne integrali: 28", {120, 670}},
                         {"Colonne condizionate: 12", {120, 740}},
                         {"Colonne accorpate: 0", {120, 810}},
                         {"Colonne ridotte: 0", {120, 880}},
                         {"Tipo riduzione: Nessuna", {120, 960}},
                         {"Numero Schedine: 3", {120, 1030}},
                         {"Costo Sistema (€):  0", {120, 1100}}};
    for (const Caso& k : casi) {
        const auto* t = p.trova(QString::fromUtf8(k.testo));
        QVERIFY2(t, k.testo);
        QCOMPARE(t->punto, k.punto);
    }
    QCOMPARE(p.testi.size(), std::size_t(12));
    QVERIFY(p.haRettangolo({100, 450}, {1200, 1250}));
    QCOMPARE(p.linee.size(), std::size_t(2));
}

// The printed name is the file name without its folder. 21 characters print whole; 22 keep the
// first 18 plus "...". A system never saved prints an empty name.
void TestTabulato::nomeDelSistema_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stampato");
    QTest::newRow("mai salvato") << QString() << QString();
    QTest::newRow("21") << "/home/gioco/" + QString(17, 'a') + ".qsy" << QString(17, 'a') + ".qsy";
    QTest::newRow("22") << "/home/gioco/" + QString(18, 'b') + ".qsy" << QString(18, 'b') + "...";
}

void TestTabulato::nomeDelSistema() {
    QFETCH(QString, file);
    QFETCH(QString, stampato);
    c_->NomeFileSistema = file;
    QCOMPARE(costruisci({false, false, false, false}), EsitoTabulato::Completo);
    QVERIFY(LeggiPagina(*d_, 1).trova(QStringLiteral("Nome del sistema: ") + stampato));
}

// Ninety forecast numbers fill nine columns of ten. Number i sits at x 1270 + 100 × ((i − 1) / 10)
// and y 560 + 70 × ((i − 1) mod 10), so 90 is at (2070, 1190).
void TestTabulato::novantaNumeri() {
    pronostico(c_->sistema(), 90);
    QCOMPARE(costruisci({true, false, false, false}), EsitoTabulato::Completo);
    const PaginaLetta p = LeggiPagina(*d_, 1);
    QCOMPARE(p.trova(QStringLiteral("Pronostico: 90 numeri"))->punto, QPoint(1260, 470));
    QVERIFY(p.haRettangolo({1250, 450}, {2200, 1250}));
    for (int i = 1; i <= 90; ++i) {
        const auto* t = p.trova(QStringLiteral(" %1").arg(i));
        QVERIFY(t);
        QCOMPARE(t->punto, QPoint(1270 + 100 * ((i - 1) / 10), 560 + 70 * ((i - 1) % 10)));
    }
}

// A description too wide for the information box goes on under its own start and the lines below
// it move down one; one that two lines can't hold is printed smaller, and only what even that can't
// hold ends in "...". No text of the box crosses its edges into the forecast box beside it, whose
// numbers stay where they were. A description kept by an older file with a blank in front prints
// without it.
void TestTabulato::descrizioneNelRiquadro_data() {
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<int>("righe");      // lines of the description
    QTest::addColumn<bool>("intera");    // printed whole, else cut with "..."
    QTest::addColumn<QStringList>("testi");  // the lines exactly, when given
    const QString matrice = QString::fromStdString(DescrizioneSistemaMatrice("5"));
    // The matrix description of guarantee 5 wraps after "riduzione a", since the whole line is too
    // wide for the box.
    const QStringList aCapo{"Tipo riduzione: Sistema con riduzione a", "matrice con garanzia 5"};
    QTest::newRow("Nessuna") << "Nessuna" << 1 << true << QStringList{"Tipo riduzione: Nessuna"};
    QTest::newRow("N-2 colonne tolte") << "N-2 (4 punti), colonne tolte" << 1 << true << QStringList{};
    QTest::newRow("matrice") << matrice << 2 << true << aCapo;
    QTest::newRow("matrice di un file vecchio") << " " + matrice << 2 << true << aCapo;
    QTest::newRow("crossword") << QString::fromStdString(DescrizioneSistemaCruciverba({"", "", 0, 0, 3})) << 2 << true << QStringList{};
    QTest::newRow("matrice, colonne tolte") << matrice + ", colonne tolte" << 2 << true << QStringList{};
    QTest::newRow("ortogonale non completata, colonne tolte")
        << "N-4 ortogonale (2 punti con 2 numeri), non completato, colonne tolte" << 2 << true << QStringList{};
    QTest::newRow("una parola sola") << QString(70, 'x') << 2 << false << QStringList{};
}

void TestTabulato::descrizioneNelRiquadro() {
    QFETCH(QString, descrizione);
    QFETCH(int, righe);
    QFETCH(bool, intera);
    QFETCH(QStringList, testi);
    pronostico(c_->sistema(), 40);
    c_->sistema().DescrizioneSistema = descrizione.toStdString();
    QCOMPARE(costruisci({true, false, false, false}), EsitoTabulato::Completo);
    const PaginaLetta p = LeggiPagina(*d_, 1);

    const QString etichetta = QStringLiteral("Tipo riduzione: ");
    QStringList letti;
    // Exactly one line at 960 starts with the label. Continuation lines are the texts at 1030 to
    // the right of x 120.
    for (const TestoStampato& t : p.riga(960))
        if (t.testo.startsWith(etichetta)) letti << t.testo;
    QCOMPARE(letti.size(), 1);
    for (const TestoStampato& t : p.riga(1030))
        if (t.punto.x() > 120) {
            QVERIFY(t.punto.x() < 700);  // under the description's own start, past its label
            letti << t.testo;
        }
    QCOMPARE(letti.size(), righe);
    if (!testi.isEmpty()) QCOMPARE(letti, testi);
    // Joining the lines with a blank and cutting off the label rebuilds the description. A cut one
    // must end in "..." and, with its blanks removed, must be the start of the original.
    const QString stampata = QStringList(letti).join(' ').mid(etichetta.size()).trimmed();
    if (intera) {
        QCOMPARE(stampata, descrizione.trimmed());
    } else {
        QVERIFY2(stampata.endsWith("..."), qPrintable(stampata));
        QVERIFY(descrizione.startsWith(stampata.chopped(3).remove(' ')));
    }
    // Each extra description line pushes the slip count and the cost down 70, so a two-line
    // description puts them at 1100 and 1170.
    const int giu = 70 * (righe - 1);
    QCOMPARE(p.trova("Numero Schedine: 0")->punto, QPoint(120, 1030 + giu));
    QCOMPARE(p.trova(QString::fromUtf8("Costo Sistema (€):  0"))->punto, QPoint(120, 1100 + giu));

    const QRect informazioni(QPoint(100, 450), QPoint(1200, 1250)), previsione(QPoint(1250, 450), QPoint(2200, 1250));
    QVERIFY(p.haRettangolo(informazioni.topLeft(), informazioni.bottomRight()));
    // Only texts anchored inside the information box are checked. Their whole boxes must stay
    // inside it and off the forecast box.
    for (const TestoStampato& t : p.testi) {
        if (!informazioni.contains(t.punto)) continue;
        QVERIFY2(informazioni.contains(t.riquadro), qPrintable(t.testo));
        QVERIFY2(!previsione.intersects(t.riquadro), qPrintable(t.testo));
    }
    for (int i = 1; i <= 40; ++i)
        QCOMPARE(p.trova(QStringLiteral(" %1").arg(i))->punto, QPoint(1270 + 100 * ((i - 1) / 10), 560 + 70 * ((i - 1) % 10)));
}

// Options one, three and four are on: forecast, slips and win table. Win lines are 70 apart from
// 1420. The first line has no points range; the others print min-max before the slash. The number
// after the slash goes 6, 5, 4, 3, 2, so the fifth line, at 1700, reads 3-9/2.
void TestTabulato::prospettoESchedine() {
    impostaCondizionate(c_->sistema(), colonne(12));
    ProspettoVincite v;
    v.lblPerc = {"1,50", "10,00", "50,00", "90,00", "100,00"};
    v.lblPuntiMin = {"", "0", "1", "2", "3"};
    v.lblPuntiMax = {"", "1", "2", "5", "9"};
    v.lblGaranzia = QStringLiteral("Garanzia minima: 1/4");
    QCOMPARE(costruisci({true, false, true, true}, v), EsitoTabulato::Completo);
    const PaginaLetta p = LeggiPagina(*d_, 1);
    QCOMPARE(p.trova(QStringLiteral("Prospetto vincite"))->punto, QPoint(120, 1320));
    QVERIFY(p.haRettangolo({100, 1300}, {1000, 1900}));
    QCOMPARE(p.trova(QStringLiteral("1/6 al..... 1,50%"))->punto, QPoint(100, 1420));
    QCOMPARE(p.trova(QStringLiteral("0-1/5 al..... 10,00%"))->punto, QPoint(100, 1490));
    QCOMPARE(p.trova(QStringLiteral("3-9/2 al..... 100,00%"))->punto, QPoint(100, 1700));
    QCOMPARE(p.trova(QStringLiteral("Garanzia minima: 1/4"))->punto, QPoint(200, 1800));
    QCOMPARE(p.trova(QStringLiteral("SCHEDINE DEL SISTEMA"))->punto, QPoint(110, 2000));
    // Slips sit 550 apart across the page: slip 3 is at 120 + 2 × 550 = 1220.
    QCOMPARE(p.trova(QStringLiteral("Scheda n° 1"))->punto, QPoint(120, 2100));
    QVERIFY(p.haRettangolo({100, 2080}, {600, 2680}));
    // Twelve columns: slips of 5, 5 and 2; the first number of a slip's first column at (130, 2190).
    QCOMPARE(p.trova(QStringLiteral("Scheda n° 3"))->punto, QPoint(1220, 2100));
    // Row 2190 holds the first number of each of the 12 columns.
    QCOMPARE(p.riga(2190).size(), std::size_t(12));
}

void TestTabulato::prospettoDallaFinestraDellePercentuali() {
    Sistema& s = c_->sistema();
    pronostico(s, 7);
    condizionateDalPronostico(s);
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}});
    // Loading Form9 fills its labels with computed values, and LeggiProspettoVincite must return
    // those same texts.
    Form9* f9 = c_->carica<Form9>();
    const ProspettoVincite p = LeggiProspettoVincite(*c_);
    for (std::size_t i = 0; i <= 4; ++i) QCOMPARE(p.lblPerc[i], f9->lblPerc[i]->text());
    for (std::size_t k = 1; k <= 4; ++k) {
        QCOMPARE(p.lblPuntiMin[k], f9->lblPuntiMin[k]->text());
        QCOMPARE(p.lblPuntiMax[k], f9->lblPuntiMax[k]->text());
    }
    QCOMPARE(p.lblGaranzia, f9->lblGaranzia->text());
    QVERIFY(p.lblPerc[0] != QStringLiteral("0"));  // computed, not the initial caption
}

void TestTabulato::ventiseiesimaSchedaSuNuovaPagina() {
    // 205 columns at 5 per slip make 41 slips. Page 1 fits 15 under the information block. Each
    // following page fits 25 in five rows of five, 550 apart across and 700 down, so slip 40 lands
    // at (120 + 4 × 550, 220 + 4 × 700) = (2320, 3020) and slip 41 opens page 3.
    impostaCondizionate(c_->sistema(), colonne(205));  // 41 slips
    QCOMPARE(costruisci({false, false, true, false}), EsitoTabulato::Completo);
    QCOMPARE(d_->Pages(), 3);
    const PaginaLetta uno = LeggiPagina(*d_, 1), due = LeggiPagina(*d_, 2), tre = LeggiPagina(*d_, 3);
    QCOMPARE(uno.trova(QStringLiteral("SCHEDINE DEL SISTEMA"))->punto, QPoint(110, 1300));
    QVERIFY(uno.trova(QStringLiteral("Scheda n° 15")));
    QVERIFY(!uno.trova(QStringLiteral("Scheda n° 16")));
    QCOMPARE(due.trova(QStringLiteral("SCHEDINE DEL SISTEMA"))->punto, QPoint(110, 120));
    QCOMPARE(due.trova(QStringLiteral("Pagina  2"))->punto, QPoint(1200, 3900));
    QCOMPARE(due.trova(QStringLiteral("Scheda n° 16"))->punto, QPoint(120, 220));
    QCOMPARE(due.trova(QStringLiteral("Scheda n° 40"))->punto, QPoint(2320, 3020));
    QCOMPARE(tre.trova(QStringLiteral("SCHEDINE DEL SISTEMA"))->punto, QPoint(110, 120));
    QCOMPARE(tre.trova(QStringLiteral("Scheda n° 41"))->punto, QPoint(120, 220));
}

void TestTabulato::colonneAccorpate() {
    // The grouped table has 7 rows and 2 columns. The 0 in the second column's seventh row leaves
    // that column six numbers.
    TabellaColonne settine(7);
    settine.dimensiona(2);
    const int a[7] = {1, 2, 3, 4, 5, 6, 70}, b[7] = {11, 12, 13, 14, 15, 16, 0};
    for (int r = 1; r <= 7; ++r) {
        settine.imposta(r, 1, a[r - 1]);
        settine.imposta(r, 2, b[r - 1]);
    }
    c_->sistema().Settine = settine;
    QCOMPARE(costruisci({false, false, true, false}), EsitoTabulato::Completo);
    const PaginaLetta p = LeggiPagina(*d_, 1);
    // Numbers start at 1490 and go down 70 per row. The seventh row, at y + 420, holds only the
    // first column's 70, and the second column prints 90 to the right.
    const int y = 1380 + 110;
    QCOMPARE(p.trova(QStringLiteral(" 70"))->punto, QPoint(130, y + 420));
    QCOMPARE(p.trova(QStringLiteral(" 16"))->punto, QPoint(220, y + 350));
    QCOMPARE(p.riga(y + 420).size(), std::size_t(1));  // the second column has six numbers
}

void TestTabulato::insiemeDiUnaColonna() {
    // The slips are those of the columns printed, the active set's, whatever the sets below it hold:
    // reduced rows deleted down to one leave one slip, not the conditioned columns' 39.
    struct Caso {
        const char* nome;
        int condizionate;
        std::vector<std::array<int, 6>> ridotte;
        int schede;
    };
    const std::array<int, 6> a{5, 15, 25, 35, 45, 55}, b{6, 16, 26, 36, 46, 56};
    const Caso casi[] = {{"una colonna in tutto il sistema", 1, {}, 1},
                         {"una ridotta rimasta su 195 condizionate", 195, {a}, 1},
                         {"sei ridotte su 195 condizionate", 195, {a, b, a, b, a, b}, 2}};
    for (const Caso& caso : casi) {
        d_ = std::make_unique<DocumentoStampa>();
        Sistema& s = c_->sistema();
        impostaCondizionate(s, colonne(caso.condizionate));
        s.Ridotte = tabella(caso.ridotte);
        QCOMPARE(costruisci({false, false, true, false}), EsitoTabulato::Completo);
        const PaginaLetta p = LeggiPagina(*d_, 1);
        QVERIFY2(p.trova(QStringLiteral("Numero Schedine: %1").arg(caso.schede)), caso.nome);
        QVERIFY2(p.trova(QStringLiteral("SCHEDINE DEL SISTEMA")), caso.nome);
        for (int k = 1; k <= caso.schede + 1; ++k)
            QVERIFY2(bool(p.trova(QStringLiteral("Scheda n° %1").arg(k))) == (k <= caso.schede), caso.nome);
        // The slips hold the active set's columns and nothing else.
        const std::size_t numeri = 6 * std::max<std::size_t>(caso.ridotte.size(), 1);
        std::size_t stampati = 0;
        for (int r = 0; r < 6; ++r) stampati += p.riga(1490 + 70 * r).size();
        QVERIFY2(stampati == numeri, caso.nome);
        // The single reduced column's sixth number, 55, sits at row 1490 + 5 × 70.
        if (caso.ridotte.size() == 1) QCOMPARE(p.trova(QStringLiteral(" 55"))->punto, QPoint(130, 1490 + 350));
    }
}

// The callback reads the page counter and prints from the preview. One job comes out, and both
// windows close.
void TestTabulato::avviaMostraEStampa() {
    impostaCondizionate(c_->sistema(), colonne(10));
    Form21* f = c_->carica<Form21>();
    QString etichetta;
    quandoVisibile<frmPrintView>(*c_, [&](frmPrintView* v) {
        etichetta = v->PrinterPreview1->txt_Pagina->text();
        v->PrinterPreview1->btn_stampa->click();
    });
    f->axButton1->click();
    QCOMPARE(etichetta, QStringLiteral("1/1"));
    QCOMPARE(stampante_->lavori.size(), std::size_t(1));
    // The job names the program and what it prints (a printer that writes files names them so).
    QCOMPARE(stampante_->lavori[0].titolo, QStringLiteral("Quintora 3.0 - tabulato, pagina 1 di 1"));
    const auto* pie = stampante_->lavori[0].testo(QStringLiteral("Pagina  1"));
    QVERIFY(pie);
    // 1200 × 1.6 = 1920 and 3900 × 1.65 = 6435.
    QCOMPARE(pie->dispositivo.topLeft(), QPointF(1920, 6435));  // (1200, 3900) on 4800 x 6600 pixels
    QVERIFY(!c_->caricata<Form21>());
    QVERIFY(!c_->caricata<frmPrintView>());
}

void TestTabulato::tabulatoLungoChiedePrima() {
    // 5 × 25 × 1001 columns make 25 × 1001 slips, over a thousand pages at 25 slips a page, so
    // Avvia asks first. Answering No leaves no preview, no job, and Form21 still loaded.
    impostaCondizionate(c_->sistema(), colonne(5 * 25 * 1001));
    Form21* f = c_->carica<Form21>();
    ui_->risposte << Risposta::No;
    f->axButton1->click();
    QCOMPARE(ui_->mostrati.size(), 1);
    QVERIFY(ui_->mostrati[0].testo.startsWith(QStringLiteral("Il tabulato sarà di 1.00")));
    QVERIFY(ui_->mostrati[0].testo.endsWith(QStringLiteral(" pagine. Continuare?")));
    QCOMPARE(ui_->mostrati[0].pulsanti, Pulsanti::YesNo);
    QVERIFY(!c_->caricata<frmPrintView>());
    QVERIFY(c_->caricata<Form21>());
    QVERIFY(stampante_->lavori.empty());
}

void TestTabulato::archivioPienoNessunaAnteprima() {
    // 4500 columns make 900 slips. With files capped at 100000 bytes the listing cannot be
    // completed, and the failure is shown as a critical message instead of a preview.
    impostaCondizionate(c_->sistema(), colonne(5 * 900));
    Form21* f = c_->carica<Form21>();
    ui_->risposte << Risposta::OK;
    // SIGXFSZ would otherwise end the process when a write passes the cap. With the signal
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit prima{};
    getrlimit(RLIMIT_FSIZE, &prima);
    rlimit limite = prima;
    limite.rlim_cur = 100000;
    setrlimit(RLIMIT_FSIZE, &limite);
    f->axButton1->click();
    // The old limit is restored before any check, so later writes are not capped.
    setrlimit(RLIMIT_FSIZE, &prima);
    QCOMPARE(ui_->mostrati.size(), 1);
    QVERIFY(ui_->mostrati[0].testo.startsWith(QStringLiteral("Si è verificato l'errore seguente: ")));
    QCOMPARE(ui_->mostrati[0].icona, Icona::Critical);
    QVERIFY(!c_->caricata<frmPrintView>());
    QVERIFY(stampante_->lavori.empty());
}

void TestTabulato::sceltaDiStampa() {
    ui_->confermaAutomatica = true;
    struct Caso {
        bool tabulato;
        const char* finestra;
    };
    // Each choice, confirmed automatically, closes the choice window and opens the listing window
    // for TABULATO or the slips window for SCHEDINE. The opened window is found among the modal
    // windows that ChiudiModali closed.
    for (const Caso& k : {Caso{true, "Form21"}, Caso{false, "Form20"}}) {
        ChiudiModali modali;
        Form22* f = c_->carica<Form22>();
        QVERIFY(f->Option1->isChecked());
        QCOMPARE(f->Option1->text(), QStringLiteral("TABULATO"));
        QCOMPARE(f->Option2->text(), QStringLiteral("SCHEDINE"));
        if (!k.tabulato) f->Option2->click();
        QVERIFY(f->Option1->isChecked() == k.tabulato);
        f->axButton1->click();
        QVERIFY(!c_->caricata<Form22>());
        QVERIFY2(modali.chiuse.contains(QString::fromLatin1(k.finestra)), k.finestra);
        distruggiSospese();
    }
    Form22* f = c_->carica<Form22>();
    // Annulla only closes the choice window.
    f->axButton2->click();
    QVERIFY(!c_->caricata<Form22>());
}

void TestTabulato::primaPaginaComeRiferimento() {
    // A full listing: every option, every condition kind, the win table and 30 slips. Its first
    // page is kept in the tests as the reference picture; later changes are compared with it.
    Sistema& s = c_->sistema();
    pronostico(s, 30);
    impostaCondizionate(s, colonne(150));
    c_->NomeFileSistema = QStringLiteral("/home/gioco/sistema di prova.qsy");
    s.DescrizioneSistema = "Nessuna";
    // Panel 4 carries the cost line that the information block prints.
    s.ImpostaPannello(4, "Costo Sistema (€): 150,00");
    // The editor first: loading it switches every condition off and sizes the parameters.
    Form3* editor = c_->carica<Form3>();
    editor->List2 << QStringLiteral("1,2,3,4,5,6,  Punti: 0,1,2,");
    editor->List3 << QStringLiteral("Da 1 a 30, min 1 max 4, c.min 0 c.max 2");
    editor->List4 << QStringLiteral("PD;  Passo: N; Presenze: 0,1,2,");
    ParametriCondizioni& p = c_->parametri();
    for (int k = 1; k <= 15; ++k) p.CondizioneAttiva[std::size_t(k)] = true;
    p.ParSomma = {0, 100, 400};
    p.ParPariDispari = {0, 1, 5, 3, 1, 5, 3};
    p.NumeriFissi = {0, 3, 17};
    p.PosizioniNumeri(1, 91) = 1;
    for (int n = 1; n <= 30; ++n) p.PosizioniNumeri(1, n) = 1;
    ProspettoVincite v;
    v.lblPerc = {"0,01", "1,20", "12,50", "60,00", "95,00"};
    v.lblPuntiMin = {"", "0", "0", "1", "2"};
    v.lblPuntiMax = {"", "1", "3", "6", "12"};
    v.lblGaranzia = QStringLiteral("Garanzia minima: 1/3");
    QCOMPARE(costruisci({true, true, true, true}, v), EsitoTabulato::Completo);
    PaginaRegistrata prima;
    QVERIFY(d_->getPage(1, prima));
    // The page is rendered at 0.15 scale. It must match the reference in size and differ from it
    // by less than 0.01.
    const QImage immagine = stampante_->immagine(prima, 0.15);
    if (qEnvironmentVariableIsSet("QUINTORA_SCRIVI_RIFERIMENTI")) {
        QDir().mkpath(QFileInfo(Riferimento).path());
        QVERIFY(immagine.save(Riferimento));
    }
    const QImage riferimento(Riferimento);
    QVERIFY2(!riferimento.isNull(), "reference picture missing");
    QCOMPARE(immagine.size(), riferimento.size());
    QVERIFY2(DifferenzaImmagini(immagine, riferimento) < 0.01, "the listing's first page differs from its reference");
}

// Every caption of the print choice and of the listing window, and nothing else.
void TestTabulato::testiDelleFinestre() {
    // Both lists are sorted, so they compare as sets of captions with their repetitions.
    QStringList scelta = {QStringLiteral("Scelta di stampa"), QStringLiteral("TABULATO"), QStringLiteral("SCHEDINE"),
                          QStringLiteral("Avvia"), QStringLiteral("Annulla")};
    scelta.sort();
    QCOMPARE(testiFinestra(c_->carica<Form22>()), scelta);
    QStringList tabulato = {QStringLiteral("Stampa tabulato"), QStringLiteral("Opzioni di stampa"),
                            QStringLiteral("Stampa pronostico"), QStringLiteral("Stampa condizioni"),
                            QStringLiteral("Stampa colonne"), QStringLiteral("Stampa prospetto vincite"),
                            QStringLiteral("Avvia la stampa"), QStringLiteral("Chiudi finestra")};
    tabulato.sort();
    QCOMPARE(testiFinestra(c_->carica<Form21>()), tabulato);
}

QTEST_MAIN(TestTabulato)
#include "test_tabulato.moc"
