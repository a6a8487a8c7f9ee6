// "Anteprima di stampa su schede": the slip layout in the preview and on paper, the calibration,
// the range and the single-slip prompts, on the recording printer.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include "app/printing/form20.h"
#include "engine/core/formato.h"
#include "engine/core/numero_semplice.h"
#include "platform/database.h"
#include "support/locale_prova.h"
#include "support/stampante_prova.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// `n` columns whose column j holds j, j+1, ..., j+5 wrapped into 1..90 (sorted).
std::vector<std::array<int, 6>> colonne(int n) {
    std::vector<std::array<int, 6>> v;
    for (int j = 1; j <= n; ++j) {
        std::array<int, 6> c{};
        // Each value wraps into 1..90 before sorting; for example, j = 87 gives 87, 88, 89, 90, 1,
        // 2, which is stored as 1, 2, 87, 88, 89, 90.
        for (int r = 0; r < 6; ++r) c[std::size_t(r)] = (j - 1 + r) % 90 + 1;
        std::sort(c.begin(), c.end());
        v.push_back(c);
    }
    return v;
}

// Panels (1..5) holding at least one shown mark.
std::vector<int> pannelliMarcati(Form20* f) {
    std::vector<int> p;
    for (int s = 1; s <= 5; ++s)
        for (int n = 1; n <= 90; ++n)
            if (f->lblPannello1[std::size_t(90 * (s - 1) + n - 1)]->isVisibleTo(f)) {
                p.push_back(s);
                break;
            }
    return p;
}

int segni(Form20* f) {
    int n = 0;
    // Counts every visible mark on all five panels together, with no regard to which panel holds
    // it.
    for (QLabel* l : f->lblPannello1) n += l->isVisibleTo(f) ? 1 : 0;
    return n;
}

// Each printed mark is a rectangle operation in the recorded job, so the count of rectangles is
// the count of numbers printed.
std::vector<const OperazioneStampata*> quadrati(const LavoroStampa& l) { return l.tutte(OperazionePagina::Tipo::Rettangolo); }

// The calibration is written, read, printed and stored the same way in the C locale and in the
// players' Italian locale, whose C library writes a decimal comma.
void righeLocale() {
    // The two rows feed the _data slots of the calibration tests, so each of those tests runs once
    // per locale.
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("italiano") << QByteArray(prova::LocaleItaliano);
}

} // namespace

// Sets the row's locale until the end of the test; skips the row on a machine without it.
#define SOTTO_LOCALE()                                   \
    QFETCH(QByteArray, locale);                          \
    const prova::ConLocale sottoLocale(locale.constData()); \
    if (!sottoLocale.impostato()) QSKIP("locale not available on this machine")

// Each test gets a fresh environment, an open archive database, a new context and a new UI double
// from init, and cleanup releases them again.
class TestForm20 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void anteprimaSegueLaDisposizione_data();
    void anteprimaSegueLaDisposizione();
    void sistemaSenzaSchede();
    void stampaConLaCalibrazioneDiFabbrica_data() { righeLocale(); }
    void stampaConLaCalibrazioneDiFabbrica();
    void frecceEPosizionamentoOriginale_data() { righeLocale(); }
    void frecceEPosizionamentoOriginale();
    void salvaPosizionamento_data() { righeLocale(); }
    void salvaPosizionamento();
    void schedinaSingolaChiedePrimaDiOgniScheda();
    void senzaStampante();
    void intervalloESchedaMassima();
    void colonneAccorpate();
    void testiDellaFinestra();

private:
    Form20* apri();
    // Owns the files and the database path; it is released last in cleanup because the context and
    // form read from it.
    std::unique_ptr<Ambiente> ambiente_;
    std::unique_ptr<Contesto> c_;
    std::unique_ptr<DoppioInterfaccia> ui_;
};

void TestForm20::init() {
    ambiente_ = std::make_unique<Ambiente>();
    QString errore;
    // The archive must be open before the form loads, since the factory calibration is read from
    // its Stampante table.
    QVERIFY(ApriDbArchivio(ambiente_->percorsoDb(), errore));
    c_ = nuovoContesto();
    ui_ = std::make_unique<DoppioInterfaccia>();
}

void TestForm20::cleanup() {
    // The context goes first, then the pending objects are destroyed, and only then the UI double
    // and the environment they may still use.
    c_.reset();
    distruggiSospese();
    ui_.reset();
    ambiente_.reset();
}

// Loads the form through the context. A test that reopens it must first call scarica, as
// salvaPosizionamento does.
Form20* TestForm20::apri() { return c_->carica<Form20>(); }

void TestForm20::anteprimaSegueLaDisposizione_data() {
    // "perScheda" lists how many columns each slip holds, at most five. No slip is left with a
    // single column: 6 splits 4+2 rather than 5+1, and 11 splits 5+4+2.
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QList<int>>("perScheda");
    QTest::newRow("2") << 2 << QList<int>{2};
    QTest::newRow("6") << 6 << QList<int>{4, 2};
    QTest::newRow("7") << 7 << QList<int>{5, 2};
    QTest::newRow("10") << 10 << QList<int>{5, 5};
    QTest::newRow("11") << 11 << QList<int>{5, 4, 2};
}

void TestForm20::anteprimaSegueLaDisposizione() {
    QFETCH(int, colonne);
    QFETCH(QList<int>, perScheda);
    impostaCondizionate(c_->sistema(), ::colonne(colonne));
    c_->sistema().CostoColonna = 5000;
    Form20* f = apri();
    // A set with enough columns opens without any message box.
    QVERIFY(ui_->mostrati.isEmpty());
    QCOMPARE(f->NumSchede(), perScheda.size());
    QCOMPARE(f->txtSchedeA->text(), QString::number(perScheda.size()));
    QCOMPARE(f->lblSchedeMax->text(), QStringLiteral("di %1").arg(perScheda.size()));
    // For slip k, panels 1..perScheda[k-1] carry marks, and the title's price is perScheda[k-1] ×
    // 5000 through FormatoEuro. Command2 (">>") then moves the preview on by one slip.
    for (int k = 1; k <= perScheda.size(); ++k) {
        QCOMPARE(f->lblScheda->text(), QString::number(k));
        std::vector<int> attesi;
        for (int s = 1; s <= perScheda[k - 1]; ++s) attesi.push_back(s);
        QCOMPARE(pannelliMarcati(f), attesi);
        QCOMPARE(f->lblTitolo->text(), QStringLiteral("Quintora 3.0 - scheda n° %1 - €. %2")
                                           .arg(k)
                                           .arg(QString::fromStdString(FormatoEuro(perScheda[k - 1] * 5000))));
        f->Command2->click();
    }
    QCOMPARE(f->lblScheda->text(), QString::number(perScheda.size()));  // ">>" stops at the last
    // Command1 ("<<") is clicked once per step back to slip 1, plus one extra click, which must
    // leave the preview at 1.
    for (int k = 1; k < perScheda.size(); ++k) f->Command1->click();
    f->Command1->click();
    QCOMPARE(f->lblScheda->text(), QStringLiteral("1"));
}

void TestForm20::sistemaSenzaSchede() {
    struct Caso {
        const char* nome;
        int condizionate, ridotte;
    };
    // No set, one conditioned column, and a reduced set of one column over many conditioned
    // ones: the active set is what the window prints, and one column is no slip.
    const Caso casi[] = {{"vuoto", 0, 0}, {"una", 1, 0}, {"ridotta singola", 30, 1}};
    ui_->confermaAutomatica = true;
    for (const Caso& k : casi) {
        DoppioInterfaccia& ui = *ui_;
        // Cleared per case, so each case must show exactly one warning of its own.
        ui.mostrati.clear();
        Contesto c;
        impostaCondizionate(c.sistema(), colonne(k.condizionate));
        if (k.ridotte) c.sistema().Ridotte = tabella(colonne(k.ridotte));
        Form20* f = c.carica<Form20>();
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Nessun sistema sviluppato in memoria o numero di colonne "
                                                       "insufficiente per la stampa su schede."));
        QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Attenzione"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
        // With nothing printable, both printing (axButton1) and saving the calibration (Command12)
        // are disabled, and no mark is shown.
        QVERIFY2(!f->axButton1->isEnabled(), k.nome);
        QVERIFY2(!f->Command12->isEnabled(), k.nome);
        QCOMPARE(segni(f), 0);
        c.scarica<Form20>();
        distruggiSospese();
    }
}

void TestForm20::stampaConLaCalibrazioneDiFabbrica() {
    SOTTO_LOCALE();
    StampanteRegistratrice stampante;
    // Column 1 holds 1, column 5 holds 90 (5..10 wrapped is not needed: set it by hand).
    auto v = colonne(5);
    v[4] = {40, 50, 60, 70, 80, 90};
    impostaCondizionate(c_->sistema(), v);
    c_->sistema().CostoColonna = 5000;  // 50 cents
    // Five columns at 5000 each make the "2,50" in the title. In the calibration fields, numbers
    // are shown with a leading space.
    Form20* f = apri();
    // Read from Stampante.
    QCOMPARE(f->txtMSuperiore->text(), QStringLiteral(" 23.82"));
    QCOMPARE(f->txtMSinistro->text(), QStringLiteral(" 9"));
    QCOMPARE(f->txtPOrizzontale->text(), QStringLiteral(" 4.5"));
    QCOMPARE(f->txtPVerticale->text(), QStringLiteral(" 2.57"));
    QCOMPARE(f->lblTitolo->text(), QStringLiteral("Quintora 3.0 - scheda n° 1 - €. 2,50"));
    // Unchecking "Schedina singola" prints without the per-slip prompts, so no answers need to be
    // queued.
    f->Check1->setChecked(false);
    f->axButton1->click();
    QCOMPARE(stampante.lavori.size(), std::size_t(1));
    const LavoroStampa& l = stampante.lavori[0];
    const auto* intestazione = l.testo(QStringLiteral("Quintora 3.0 - scheda n° 1 - €. 2,50"));
    QVERIFY(intestazione);
    QVERIFY(std::abs(stampante.mm(intestazione->dispositivo.left()) - 25) < 0.05);
    QVERIFY(std::abs(stampante.mm(intestazione->dispositivo.top()) - 11) < 0.05);
    const auto q = quadrati(l);
    // Five columns of six numbers each give 30 squares. Positions are compared in millimetres
    // within 0.05 of the expected values.
    QCOMPARE(q.size(), std::size_t(30));
    auto vicino = [&](double x, double y) {
        for (const auto* op : q)
            if (std::abs(stampante.mm(op->dispositivo.left()) - x) < 0.05 && std::abs(stampante.mm(op->dispositivo.top()) - y) < 0.05)
                return true;
        return false;
    };
    QVERIFY(vicino(0.86, 22.82));   // number 1 of panel 1
    QVERIFY(vicino(68.9, 114.89));  // number 90 of panel 5
}

void TestForm20::frecceEPosizionamentoOriginale() {
    SOTTO_LOCALE();
    impostaCondizionate(c_->sistema(), colonne(6));
    Form20* f = apri();
    const QPoint prima = f->lblPannello1[0]->pos();
    // Each click of Command6 adds 0.1 mm to the top margin: ten clicks take 23.82 to 24.82. The
    // mark moves down only, keeping its x.
    for (int i = 0; i < 10; ++i) f->Command6->click();  // 1 mm down in ten steps
    QCOMPARE(f->txtMSuperiore->text(), QStringLiteral(" 24.82"));
    QVERIFY(f->lblPannello1[0]->pos().y() > prima.y());
    QCOMPARE(f->lblPannello1[0]->pos().x(), prima.x());
    // Command11 restores the factory values, so a single further click gives 23.92, not 24.92.
    f->Command11->click();
    f->Command6->click();
    QCOMPARE(f->txtMSuperiore->text(), QStringLiteral(" 23.92"));
    struct Caso {
        QPushButton* freccia;
        QLineEdit* casella;
        const char* atteso;
    };
    f->Command11->click();
    // The cases run in order, in pairs. One arrow moves a field by 0.1 (margins) or 0.01 (steps),
    // and the next arrow brings it back, e.g. 4.5 → 4.49 → 4.5.
    const Caso casi[] = {{f->Command3, f->txtMSuperiore, " 23.72"}, {f->Command4, f->txtMSinistro, " 8.9"},
                         {f->Command5, f->txtMSinistro, " 9"},       {f->Command9, f->txtPOrizzontale, " 4.49"},
                         {f->Command8, f->txtPOrizzontale, " 4.5"},   {f->Command10, f->txtPVerticale, " 2.56"},
                         {f->Command7, f->txtPVerticale, " 2.57"}};
    for (const Caso& k : casi) {
        k.freccia->click();
        QCOMPARE(k.casella->text(), QString::fromLatin1(k.atteso));
    }
    f->Command11->click();
    // After Command11 the factory values are written without the leading space that arrow clicks
    // produce.
    QCOMPARE(f->txtMSuperiore->text(), QStringLiteral("23.82"));
    QCOMPARE(f->txtPVerticale->text(), QStringLiteral("2.57"));
    QCOMPARE(f->lblPannello1[0]->pos(), prima);
    // Moving the calibration and restoring it stores nothing and shows no message.
    QVERIFY(ui_->mostrati.isEmpty());  // nothing stored, nothing said
}

void TestForm20::salvaPosizionamento() {
    SOTTO_LOCALE();
    impostaCondizionate(c_->sistema(), colonne(6));
    Form20* f = apri();
    // One step down on the top margin (23.82 → 23.92) and one up on the horizontal step (4.5 →
    // 4.51). Only these two differ from the factory values in the saved row.
    f->Command6->click();
    f->Command8->click();
    // The queued OK answers the success box that saving shows.
    ui_->risposte << Risposta::OK;
    f->Command12->click();
    QCOMPARE(ui_->mostrati.size(), 1);
    QCOMPARE(ui_->mostrati[0].testo, QStringLiteral("Posizionamento quadrettatura salvato con successo."));
    QCOMPARE(ui_->mostrati[0].titolo, QStringLiteral("Salva margini/passi"));
    QCOMPARE(ui_->mostrati[0].icona, Icona::Information);
    QSqlQuery q(DbArchivio());
    QVERIFY(q.exec(QStringLiteral("SELECT marginesuperiore, marginesinistro, passoorizzontale, passoverticale FROM Stampante")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 23.92);
    QCOMPARE(q.value(1).toDouble(), 9.0);
    QCOMPARE(q.value(2).toDouble(), 4.51);
    // Saving keeps a single row in Stampante rather than adding one.
    QVERIFY(!q.next());
    // A new opening reads the stored values.
    c_->scarica<Form20>();
    // Reopening shows the stored 23.92, formatted like the other field texts, with its leading
    // space.
    QCOMPARE(apri()->txtMSuperiore->text(), QStringLiteral(" 23.92"));
}

void TestForm20::schedinaSingolaChiedePrimaDiOgniScheda() {
    StampanteRegistratrice stampante;
    // "Schedina singola" starts checked, so the prompt comes before every slip.
    impostaCondizionate(c_->sistema(), colonne(15));  // three slips
    Form20* f = apri();
    QVERIFY(f->Check1->isChecked());
    // Slip 1: OK. Slip 2: Cancel, then No (printed all the same). Slip 3: Cancel, then Yes (stop).
    ui_->risposte << Risposta::OK << Risposta::Cancel << Risposta::No << Risposta::Cancel << Risposta::Yes;
    f->axButton1->click();
    QCOMPARE(stampante.lavori.size(), std::size_t(2));
    const auto m = ui_->messaggi();
    QCOMPARE(m.size(), 5);
    QCOMPARE(m[0].testo, QStringLiteral("Inserire una schedina nuova e premere invio."));
    QCOMPARE(m[0].titolo, QStringLiteral("STAMPA SCHEDINE"));
    QCOMPARE(m[0].pulsanti, Pulsanti::OKCancel);
    // m[2] is the question that follows slip 2's Cancel, asked with Yes/No buttons.
    QCOMPARE(m[2].testo, QStringLiteral("Si vuole interrompere la stampa?"));
    QCOMPARE(m[2].pulsanti, Pulsanti::YesNo);
    QVERIFY(stampante.lavori[1].testo(QStringLiteral("Quintora 3.0 - scheda n° 2 - €. 5,00")));

    // Released: no prompts, still one job per slip.
    f->Check1->setChecked(false);
    // Without the prompts all three slips print as three more jobs (2 + 3 = 5), and no message is
    // added to the five already counted.
    f->axButton1->click();
    QCOMPARE(stampante.lavori.size(), std::size_t(5));
    QCOMPARE(ui_->mostrati.size(), 5);
}

void TestForm20::senzaStampante() {
    StampanteRegistratrice stampante;
    // With no printer present, pressing print gives one warning and records no job.
    stampante.presente = false;
    impostaCondizionate(c_->sistema(), colonne(6));
    Form20* f = apri();
    f->Check1->setChecked(false);
    ui_->risposte << Risposta::OK;
    f->axButton1->click();
    QCOMPARE(ui_->mostrati.size(), 1);
    QCOMPARE(ui_->mostrati[0].testo, QStringLiteral("Nessuna stampante installata!!"));
    QCOMPARE(ui_->mostrati[0].titolo, QStringLiteral("Attenzione"));
    QVERIFY(stampante.lavori.empty());
}

void TestForm20::intervalloESchedaMassima() {
    StampanteRegistratrice stampante;
    // Twenty columns split into four slips of five.
    impostaCondizionate(c_->sistema(), colonne(20));  // four slips
    Form20* f = apri();
    f->Check1->setChecked(false);
    f->txtSchedeA->setText(QStringLiteral("9"));
    // The last slip is clamped on leaving the field: 9 becomes 4, and the up arrow at 4 leaves it
    // at 4.
    f->txtSchedeA_LostFocus();
    QCOMPARE(f->txtSchedeA->text(), QStringLiteral("4"));
    f->UpDown2Su->click();
    QCOMPARE(f->txtSchedeA->text(), QStringLiteral("4"));
    // Two clicks of the first slip's up arrow take it from 1 to 3. Slips 3 and 4 then print as two
    // jobs.
    f->UpDown1Su->click();
    f->UpDown1Su->click();
    QCOMPARE(f->txtSchedeDa->text(), QStringLiteral("3"));
    QCOMPARE(f->lblScheda->text(), QStringLiteral("3"));  // the preview follows the first slip
    f->axButton1->click();
    QCOMPARE(stampante.lavori.size(), std::size_t(2));
    QVERIFY(stampante.lavori[0].testo(QStringLiteral("Quintora 3.0 - scheda n° 3 - €. 5,00")));
    // Each slip is a job titled by the program and the slip.
    QCOMPARE(stampante.lavori[0].titolo, QStringLiteral("Quintora 3.0 - schedina n° 3"));
    QCOMPARE(stampante.lavori[1].titolo, QStringLiteral("Quintora 3.0 - schedina n° 4"));
    // A first slip above the last prints nothing and says nothing.
    f->txtSchedeDa->setText(QStringLiteral("4"));
    f->txtSchedeA->setText(QStringLiteral("2"));
    // With the first slip above the last, printing adds no job and shows no message.
    f->axButton1->click();
    QCOMPARE(stampante.lavori.size(), std::size_t(2));
    QVERIFY(ui_->mostrati.isEmpty());
    f->txtSchedeDa->setText(QStringLiteral("0"));
    // Leaving the first-slip field raises 0 to 1.
    f->txtSchedeDa_LostFocus();
    QCOMPARE(f->txtSchedeDa->text(), QStringLiteral("1"));
}

void TestForm20::colonneAccorpate() {
    StampanteRegistratrice stampante;
    // A grouped set given only through Settine: two columns of seven rows.
    TabellaColonne settine(7);
    settine.dimensiona(2);
    // Column 1 holds 1..6 and a 0 in its seventh row, which draws no mark. Column 2 holds seven
    // numbers, so 6 + 7 = 13 marks in the preview and 13 squares on paper.
    const int a[7] = {1, 2, 3, 4, 5, 6, 0}, b[7] = {10, 20, 30, 40, 50, 60, 70};
    for (int r = 1; r <= 7; ++r) {
        settine.imposta(r, 1, a[r - 1]);
        settine.imposta(r, 2, b[r - 1]);
    }
    c_->sistema().Settine = settine;
    Form20* f = apri();
    QCOMPARE(segni(f), 13);
    f->Check1->setChecked(false);
    f->axButton1->click();
    QCOMPARE(stampante.lavori.size(), std::size_t(1));
    QCOMPARE(quadrati(stampante.lavori[0]).size(), std::size_t(13));
}

QTEST_MAIN(TestForm20)
// Every caption, frame title and tooltip of the window, and nothing else: two columns on one
// slip at 0,50 a column.
void TestForm20::testiDellaFinestra() {
    impostaCondizionate(c_->sistema(), colonne(2));
    c_->sistema().CostoColonna = 5000;
    Form20* f = apri();
    // Two columns at 5000 each make the "1,00" of the title. Tooltips are listed with a "tip: "
    // prefix.
    QStringList attesi = {
        QStringLiteral("Anteprima di stampa su schede"), QStringLiteral("Quintora 3.0 - scheda n° 1 - €. 1,00"),
        QStringLiteral("Opzioni di stampa"), QStringLiteral("Calibrazione quadrettatura"), QStringLiteral("Margini"),
        QStringLiteral("Margine superiore"), QStringLiteral("Margine sinistro"), QStringLiteral("Passo quadrettatura"),
        QStringLiteral("Passo orizzontale"), QStringLiteral("Passo verticale"), QStringLiteral("salva posizionamento"),
        QStringLiteral("posizionamento originale"), QStringLiteral("N° schede da stampare"), QStringLiteral("Da scheda n°"),
        QStringLiteral("a"), QStringLiteral("Alimentazione schede:"), QStringLiteral("Schedina singola"),
        QStringLiteral("Anteprima scheda n°"), QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("1"),
        QStringLiteral("di 1"), QStringLiteral("Avvia la stampa"), QStringLiteral("tip: Avvia la stampa delle schedine"),
        QStringLiteral("Chiudi finestra"), QStringLiteral("tip: Chiude la finestra di anteprima di stampa")};
    // One "mm" unit label beside each of the four calibration fields.
    for (int i = 0; i < 4; ++i) attesi << QStringLiteral("mm");
    // The nudge arrows: up and down for the top margin and the vertical step, left and right for
    // the left margin and the horizontal step.
    for (QChar freccia : {QChar(0x2191), QChar(0x2193), QChar(0x2190), QChar(0x2192)}) attesi << QString(freccia) << QString(freccia);
    // The marks of the two columns' twelve numbers (six each, on panels 1 and 2).
    for (int i = 0; i < 12; ++i) attesi << QStringLiteral("■");
    // The expected texts are listed by meaning here. They are sorted because testiFinestra's list
    // is compared in sorted order, not widget order.
    attesi.sort();
    QCOMPARE(testiFinestra(f), attesi);
}

#include "test_form20.moc"
