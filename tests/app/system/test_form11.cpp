// "Informazioni sul sistema in memoria": the sentence for each kind of system, the active
// conditions, the price of a column (spin buttons, bounds, storing in table costo).
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "app/main/accorpa_comandi.h"
#include "app/system/form11.h"
#include "app/main/frmownmnu.h"
#include "engine/core/informazioni_sistema.h"
#include "platform/database.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {
// The whole text of the box shown when a typed price is turned down. costoRifiutato compares it
// exactly, so any change of wording or punctuation fails every row.
const QString Rifiuto = QStringLiteral("Il costo di una colonna deve essere un importo maggiore di zero, fino a 1.000 €.");

// Reads costocol from the first row of table costo through DbArchivio(), the program's own
// connection, so it sees what the open program wrote. It returns -1 when the query fails or the
// table has no row, and a comparison with any stored price then fails.
double costoInArchivio(Ambiente&) {
    QSqlQuery q(DbArchivio());
    if (!q.exec("SELECT costocol FROM costo") || !q.next()) return -1;
    return q.value(0).toDouble();
}
} // namespace

// Each test function gets a freshly started program. chiudiProgramma in cleanup also fails the
// test when a quandoVisibile wait was left unmet.
class TestForm11 : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
    }
    void cleanup() {
        chiudiProgramma();
    }

    void frase_data();
    void frase();
    void condizioni();
    void pulsantiCosto_data();
    void pulsantiCosto();
    void salvaCosto();
    void costoRifiutato_data();
    void costoRifiutato();
    void pannelloCosto_data();
    void pannelloCosto();
    void chiudereNonSalva();
    void archivioSenzaRiga_data();
    void archivioSenzaRiga();
    void costoFuoriDalleFrecce_data();
    void costoFuoriDalleFrecce();
    void costoInArchivioInservibile_data();
    void costoInArchivioInservibile();

private:
    // Loads the dialog through the context and shows it without the menu command. The test then
    // fills its boxes and presses its buttons directly, and nothing waits on it.
    Form11* apri() {
        auto* f = c->carica<Form11>();
        f->show();
        return f;
    }
};

void TestForm11::frase_data() {
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<QString>("p3");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QString>("frase");
    // Panel texts with nonzero counts. The sentence depends on these texts as well as on the rows
    // listed in the grid.
    const QString integr = "Sestine Integrali:  210", cond = "Condizionate:  120";
    const QString condizionatoStampa = "Sistema condizionato, senza riduzione, è possibile stampare il sistema oppure "
                                       "visualizzare le colonne a video.";
    const QString ridotto = "Sistema ridotto di tipo N-1 (5 punti), al 100%, è possibile mandare in stampa il "
                            "sistema. Per ottenere le percentuali di vincita del sistema utilizzare la voce "
                            "corrispondente dal menù 'Calcola'.";
    QTest::newRow("nessun pronostico")
        << "Sestine Integrali:  0" << "Condizionate:  0" << "Ridotte:  0" << 0
        << "Sistema non ancora impostato. Bisogna per prima cosa impostare un pronostico.";
    // Panel 1 at zero picks the "not set" sentence even though panels 2 and 3 hold values and
    // three rows are listed.
    QTest::newRow("nessun pronostico, ridotto") << "Sestine Integrali:  0" << cond << "Ridotte: 4" << 3
        << "Sistema non ancora impostato. Bisogna per prima cosa impostare un pronostico.";
    QTest::newRow("non sviluppato") << integr << "Condizionate:  0" << "Ridotte:  0" << 0
        << "Pronostico impostato correttamente, ma il sistema non è ancora stato sviluppato nè ridotto.";
    QTest::newRow("condizionato") << integr << cond << "Ridotte:  0" << 0 << condizionatoStampa;
    // Listing rows changes the conditioned sentence from "print or view on screen" to "print"
    // only.
    QTest::newRow("condizionato elencato") << integr << cond << "Ridotte:  0" << 5
        << "Sistema condizionato, senza riduzione, è possibile mandare in stampa il sistema.";
    // Deleted selected conditioned columns: one blank, still compared as a whole text.
    QTest::newRow("condizionate con un blank") << integr << "Condizionate: 0" << "Ridotte:  0" << 0
                                               << condizionatoStampa;
    // Panel 3 starting with "Accorpate:" picks the merged sentence. With its 40 rows listed (next
    // row), the sentence offers a further reduction instead.
    QTest::newRow("accorpato") << integr << cond << "Accorpate:  40" << 0
        << "Sistema condizionato accorpato, sono presenti sestine e settine, è possibile stampare il sistema "
           "oppure visualizzare le colonne a video.";
    QTest::newRow("accorpato elencato") << integr << cond << "Accorpate:  40" << 40
        << "Sistema condizionato accorpato, sono presenti sestine e settine, è possibile mandare in stampa il "
           "sistema o ridurlo ulteriormente.";
    QTest::newRow("ridotto") << integr << cond << "Ridotte:  30" << 0 << ridotto;
    // "Ridotte: 0" has one blank, where an unreduced system shows two, so it reads as a reduced
    // system whatever its count.
    QTest::newRow("ridotto con un blank") << integr << cond << "Ridotte: 0" << 7 << ridotto;
    // Row 2 needs both panels: no conditioned columns but a reduced set goes on to the later rows.
    QTest::newRow("solo ridotte") << integr << "Condizionate:  0" << "Ridotte: 1" << 0 << ridotto;
    // The lowercase "accorpate" does not match the merged prefix. Case matters, and the row falls
    // through to the reduced sentence.
    QTest::newRow("accorpate minuscolo") << integr << cond << "accorpate:  40" << 0 << ridotto;
}

void TestForm11::frase() {
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    QFETCH(QString, p3);
    QFETCH(int, righe);
    QFETCH(QString, frase);
    Sistema& s = c->sistema();
    s.ImpostaPannello(1, p1.toStdString());
    s.ImpostaPannello(2, p2.toStdString());
    s.ImpostaPannello(3, p3.toStdString());
    // Fills the "N-1 (5 punti), al 100%" part of the reduced sentence.
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    // With righe 0 the grid is left empty, so only the panel texts decide.
    elencaRighe(m, righe, InsiemeColonne::Condizionate);
    auto* f = apri();
    QCOMPARE(f->windowTitle(), QString("Informazioni sul sistema in memoria"));
    QCOMPARE(f->lbltiposistema->text(), frase);
}

void TestForm11::condizioni() {
    auto& attiva = c->parametri().CondizioneAttiva;
    // Nine kinds are switched on, and nine lines are expected in List1, in this order.
    for (int k : {2, 3, 6, 7, 8, 9, 10, 11, 13}) attiva[static_cast<std::size_t>(k)] = true;
    auto* f = apri();
    QStringList righe;
    for (int i = 0; i < f->List1->count(); ++i) righe << f->List1->item(i)->text();
    QCOMPARE(righe, (QStringList{"Consecutività", "Interruzioni", "Somma", "Pari e Dispari", "Distanza", "Gruppi",
                                 "InterruzioniPD", "Posizioni Numeri", "Punti su sestine"}));
    QCOMPARE(f->Label1->text(), QString("Nessuna condizione errata ammessa."));
    // Unloads the dialog so that the next apri builds it again from the changed flags.
    c->scarica<Form11>();

    // Kinds 14 and 15 only: no line, and the tolerance shown.
    attiva.fill(false);
    attiva[14] = attiva[15] = true;
    f = apri();
    QCOMPARE(f->List1->count(), 0);
    QCOMPARE(f->Label1->text(), QString("Condizioni errate ammesse: 0"));
}

void TestForm11::pulsantiCosto_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("pulsanti");  // s = up, g = down
    QTest::addColumn<QString>("testo");
    // From 1, each press of up adds 0,5. One press gives 1,5 and two presses give 2.
    QTest::newRow("su") << "1" << "s" << "1,5";
    QTest::newRow("su su") << "1" << "ss" << "2";
    QTest::newRow("giu") << "1" << "g" << "0,5";
    // Down stops at 0,5. The second press from 0,5 leaves it there.
    QTest::newRow("giu giu") << "1" << "gg" << "0,5";
    // Up never goes past 10. From 25, above the range, one press brings the price down to 10.
    QTest::newRow("su da 10") << "10" << "s" << "10";
    QTest::newRow("su da 9,5") << "9,5" << "s" << "10";
    QTest::newRow("su da 25") << "25" << "s" << "10";
    // From 0,2, below the range, down gives 0,5, the lowest value.
    QTest::newRow("giu da 0,2") << "0,2" << "g" << "0,5";
    QTest::newRow("illeggibile") << "x" << "s" << "1,5";  // from the current price
}

void TestForm11::pulsantiCosto() {
    QFETCH(QString, da);
    QFETCH(QString, pulsanti);
    QFETCH(QString, testo);
    auto* f = apri();
    QCOMPARE(f->Text1->text(), QString("1"));  // the price, written as the dialog shows
    f->Text1->setText(da);
    // 's' clicks the up button; any other character clicks the down button.
    for (QChar p : pulsanti) QTest::mouseClick(p == 's' ? f->UpDown1_Su : f->UpDown1_Giu, Qt::LeftButton);
    QCOMPARE(f->Text1->text(), testo);
    QCOMPARE(c->sistema().CostoColonna, UnEuro);  // the spin alone changes nothing
}

void TestForm11::salvaCosto() {
    Sistema& s = c->sistema();
    // Ticking eight numbers sets a forecast, so the system gets a cost. With 20 conditioned
    // columns at 2,5 that cost is 50,00.
    spunta(m, {1, 2, 3, 4, 5, 6, 7, 8});
    s.NumCondizionate = 20;
    s.ImpostaPannello(2, "Condizionate:  20");
    DoppioInterfaccia ui;
    // The callback types the price and presses OK while ApriInformazioniSistema is still running.
    // The checks after it see the dialog already closed.
    quandoVisibile<Form11>(*c, [](Form11* f) {
        QCOMPARE(f->Text1->text(), QString("1"));
        f->Text1->clear();
        QTest::keyClicks(f->Text1, "2,5");
        QTest::mouseClick(f->axButton1, Qt::LeftButton);
    });
    ApriInformazioniSistema(*c);
    // A valid price is taken without any box.
    QCOMPARE(ui.mostrati.size(), 0);
    QVERIFY(!c->caricata<Form11>());
    // Denaro counts ten-thousandths of a euro, as the rows of costoFuoriDalleFrecce show. 2,5 € is
    // 25000, and 0,30 € is 3000.
    QCOMPARE(s.CostoColonna, Denaro{25000});
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): 50,00"));
    QCOMPARE(costoInArchivio(*amb), 2.5);
    // The price replaces the single row; it is not added as a second row.
    QCOMPARE(amb->righe("costo"), 1);

    // The next start reads it.
    c.reset();
    c = avvia(*amb);
    QVERIFY(c);
    QCOMPARE(c->sistema().CostoColonna, Denaro{25000});
    QCOMPARE(apri()->Text1->text(), QString("2,5"));
}

void TestForm11::costoRifiutato_data() {
    QTest::addColumn<QString>("testo");
    // Rows cover zero (also with decimals), a negative amount, just over 1.000 by one unit of the
    // fourth decimal, letters, empty text, a point as the decimal separator and trailing words.
    for (const char* t : {"0", "0,0000", "-1", "1000,0001", "1001", "abc", "", "1.5", "2 euro"})
        QTest::newRow(t) << QString(t);
}

void TestForm11::costoRifiutato() {
    QFETCH(QString, testo);
    Sistema& s = c->sistema();
    // Memory and archive both start at 1,5, so the price restored after the rejection can be told
    // apart from the default 1.
    s.CostoColonna = 15000;
    QVERIFY(amb->esegui("UPDATE costo SET costocol = 1.5"));
    // Captured before the click to show that a rejected price does not change the system's cost.
    const QString pannello4 = m->testoPannello(4);
    auto* f = apri();
    QCOMPARE(f->Text1->text(), QString("1,5"));
    f->Text1->setText(testo);
    DoppioInterfaccia ui;
    // One OK is scripted for the rejection box. An unscripted box would fail the test at once.
    ui.risposte << Risposta::OK;
    QTest::mouseClick(f->axButton1, Qt::LeftButton);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, Rifiuto);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    // The previous price comes back; nothing is stored; the dialog stays open.
    QCOMPARE(f->Text1->text(), QString("1,5"));
    QCOMPARE(c->trova<Form11>(), f);
    QCOMPARE(s.CostoColonna, Denaro{15000});
    QCOMPARE(costoInArchivio(*amb), 1.5);
    QCOMPARE(m->testoPannello(4), pannello4);
}

void TestForm11::pannelloCosto_data() {
    QTest::addColumn<bool>("pronostico");
    QTest::addColumn<int>("ridotte");
    QTest::addColumn<int>("settine");  // merged rows, the first two of seven numbers
    QTest::addColumn<QString>("p3");
    QTest::addColumn<QString>("pannello4");
    // Without a forecast, panel 4 keeps its zero text even with 20 conditioned columns and a price
    // of 3.
    QTest::newRow("nessun pronostico") << false << 0 << 0 << "Ridotte:  0" << "Costo Sistema (€):  0";
    // 20 conditioned columns at 3 € each give 60,00.
    QTest::newRow("condizionato") << true << 0 << 0 << "Ridotte:  0" << "Costo Sistema (€): 60,00";
    // 2 x 7 + 2 six-number columns played.
    QTest::newRow("accorpato") << true << 0 << 4 << "Accorpate:  4" << "Costo Sistema (€): 48,00";
    // The 5 reduced columns are the ones played: 5 × 3 = 15,00.
    QTest::newRow("ridotto") << true << 5 << 0 << "Ridotte: 5" << "Costo Sistema (€): 15,00";
}

void TestForm11::pannelloCosto() {
    QFETCH(bool, pronostico);
    QFETCH(int, ridotte);
    QFETCH(int, settine);
    QFETCH(QString, p3);
    QFETCH(QString, pannello4);
    Sistema& s = c->sistema();
    if (pronostico) spunta(m, {1, 2, 3, 4, 5, 6, 7, 8});
    s.NumCondizionate = 20;
    s.ImpostaPannello(2, "Condizionate:  20");
    // A size of 0 leaves the table empty. QVERIFY catches a sizing that fails.
    QVERIFY(s.Ridotte.dimensiona(ridotte));
    QVERIFY(s.Settine.dimensiona(settine));
    // Writes 8 as the seventh number of the first min(settine, 2) columns, making them
    // seven-number columns. With settine 0 the loop does not run.
    for (int k = 1; k <= std::min(settine, 2); ++k) s.Settine.imposta(7, k, 8);
    s.ImpostaPannello(3, p3.toStdString());
    auto* f = apri();
    f->Text1->setText("3");
    // Nothing is scripted, so the save must show no box.
    DoppioInterfaccia ui;
    QTest::mouseClick(f->axButton1, Qt::LeftButton);
    QCOMPARE(m->testoPannello(4), pannello4);
    // UnEuro counts 10000, so the price is 30000.
    QCOMPARE(s.CostoColonna, 3 * UnEuro);
}

void TestForm11::chiudereNonSalva() {
    DoppioInterfaccia ui;
    quandoVisibile<Form11>(*c, [](Form11* f) {
        // The price is typed, but the window is closed instead of pressing OK.
        f->Text1->setText("4");
        f->close();
    });
    ApriInformazioniSistema(*c);
    QVERIFY(!c->caricata<Form11>());
    QCOMPARE(c->sistema().CostoColonna, UnEuro);
    // The archive still holds 1.
    QCOMPARE(costoInArchivio(*amb), 1.0);
    // There is no forecast, so panel 4 keeps its zero text.
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€):  0"));
}

void TestForm11::archivioSenzaRiga_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("nessuna riga") << "DELETE FROM costo";
    QTest::newRow("nessuna tabella") << "DROP TABLE costo";
}

void TestForm11::archivioSenzaRiga() {
    // A price that can't be stored is not taken either: the user is told and the dialog stays.
    QFETCH(QString, sql);
    // Changes the archive through the program's open connection so that the next save meets it.
    QSqlQuery q(DbArchivio());
    QVERIFY(q.exec(sql));
    auto* f = apri();
    f->Text1->setText("2");
    DoppioInterfaccia ui;
    ui.risposte << Risposta::OK;
    QTest::mouseClick(f->axButton1, Qt::LeftButton);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Impossibile salvare il costo di una colonna nell'archivio."));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    QCOMPARE(c->trova<Form11>(), f);
    // The price in memory stays at one euro even though "2" was a valid amount.
    QCOMPARE(c->sistema().CostoColonna, UnEuro);
}

// A price outside the spin buttons' 0,5..10 (any positive amount with at most four decimals up to
// 1.000 euro) is stored by "OK", costs the system and survives a restart, shown as it was typed.
void TestForm11::costoFuoriDalleFrecce_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<qint64>("costo");
    QTest::addColumn<QString>("pannello");  // 20 conditioned columns
    // 0,30 is 3000 units, and 20 × 0,30 gives 6,00.
    QTest::newRow("0,30") << "0,30" << qint64(3000) << "Costo Sistema (€): 6,00";
    QTest::newRow("12") << "12" << qint64(120000) << "Costo Sistema (€): 240,00";
    // Thousands are grouped with a point: 20 × 1000 gives 20.000,00.
    QTest::newRow("1000") << "1000" << qint64(10000000) << "Costo Sistema (€): 20.000,00";
    // 0,0001 is a single unit. 20 units are 0,002 €, which shows as 0,00.
    QTest::newRow("0,0001") << "0,0001" << qint64(1) << "Costo Sistema (€): 0,00";
    // 20 × 2,3456 = 46,912, shown rounded to 46,91.
    QTest::newRow("2,3456") << "2,3456" << qint64(23456) << "Costo Sistema (€): 46,91";
}

void TestForm11::costoFuoriDalleFrecce() {
    QFETCH(QString, testo);
    QFETCH(qint64, costo);
    QFETCH(QString, pannello);
    Sistema& s = c->sistema();
    spunta(m, {1, 2, 3, 4, 5, 6, 7, 8});
    s.NumCondizionate = 20;
    s.ImpostaPannello(2, "Condizionate:  20");
    auto* f = apri();
    f->Text1->setText(testo);
    DoppioInterfaccia ui;
    QTest::mouseClick(f->axButton1, Qt::LeftButton);
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(!c->caricata<Form11>());
    QCOMPARE(s.CostoColonna, Denaro(costo));
    QCOMPARE(m->testoPannello(4), pannello);

    c.reset();
    c = avvia(*amb);
    QVERIFY(c);
    // The main window was destroyed with the old context, so the pointer is read again from the
    // new one.
    m = c->trova<frmOwnMnu>();
    QCOMPARE(c->sistema().CostoColonna, Denaro(costo));
    // TestoImporto of the stored units must give back the typed text, for example "2,3456".
    QCOMPARE(apri()->Text1->text(), QString::fromStdString(TestoImporto(costo)));
}

void TestForm11::costoInArchivioInservibile_data() {
    QTest::addColumn<QString>("costocol");
    // Each value is rejected at start-up: overflowing amounts, infinity and NaN as text, a
    // negative price, zero, just over 1.000, letters and NULL.
    for (const char* v : {"1e30", "-1e30", "'inf'", "'nan'", "-2", "0", "1000.01", "'abc'", "NULL"})
        QTest::newRow(v) << QString(v);
}

void TestForm11::costoInArchivioInservibile() {
    // A stored price the dialog could never have stored is not taken at start-up: the program keeps
    // the price of one euro, shows it and costs a system with it.
    QFETCH(QString, costocol);
    // Written through the environment's own connection, then the program is restarted, so the
    // value read at start-up is what gets tested.
    QVERIFY(amb->esegui("UPDATE costo SET costocol = " + costocol));
    c.reset();
    c = avvia(*amb);
    QVERIFY(c);
    m = c->trova<frmOwnMnu>();
    Sistema& s = c->sistema();
    QCOMPARE(s.CostoColonna, UnEuro);
    spunta(m, {1, 2, 3, 4, 5, 6, 7, 8});
    s.NumCondizionate = 20;
    s.ImpostaPannello(2, "Condizionate:  20");
    // Panel 4 is rebuilt from the system with the price read at start-up: 20 columns × 1 € give
    // 20,00.
    s.ImpostaPannello(4, PannelloCostoSistema(s));
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): 20,00"));
    QCOMPARE(apri()->Text1->text(), QString("1"));
}

QTEST_MAIN(TestForm11)
#include "test_form11.moc"
