// "Aggiungi colonna": a column typed by hand, appended to the conditioned or the reduced columns.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

#include "app/main/accorpa_comandi.h"
#include "app/system/form7.h"
#include "app/main/frmownmnu.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {
// The text of the box shown for any bad box entry. Every row of caselleErrate compares it whole.
const QString Messaggio = QStringLiteral("Bisogna inserire 6 numeri da 1 a 90.");

// Clears each of the six boxes and types into it. testi.value(i) gives an empty string past the
// list's end, so a shorter list leaves the remaining boxes empty.
void scrivi(Form7* f, const QStringList& testi) {
    for (int i = 0; i < 6; ++i) {
        f->Text1[static_cast<std::size_t>(i)]->clear();
        QTest::keyClicks(f->Text1[static_cast<std::size_t>(i)], testi.value(i));
    }
}

// Copies column k (1-based) of a table, rows 1 to 6, into an array so it can be compared in one
// QCOMPARE.
std::array<int, 6> colonna(const TabellaColonne& t, std::int32_t k) {
    std::array<int, 6> out{};
    for (int r = 1; r <= 6; ++r) out[static_cast<std::size_t>(r - 1)] = t(r, k);
    return out;
}
} // namespace

// The program starts afresh for each test function, so the conditioned and reduced columns start
// empty.
class TestForm7 : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
    }
    void cleanup() {
        chiudiProgramma();
    }

    void aggiungiAlleCondizionate();
    void aggiungiAlleRidotte();
    void caselleErrate_data();
    void caselleErrate();
    void griglia_data();
    void griglia();
    void annulla();

private:
    // Opens the dialog with the command, types the six boxes, picks the set and presses OK.
    void aggiungi(const QStringList& testi, bool alleRidotte = false) {
        // Checked on every opening: the option starts on the conditioned columns and all six boxes
        // are empty, even after a previous add.
        quandoVisibile<Form7>(*c, [&](Form7* f) {
            QCOMPARE(f->windowTitle(), QString("Aggiungi colonna"));
            QVERIFY(f->Option1->isChecked());  // fresh each time
            for (QLineEdit* t : f->Text1) QVERIFY(t->text().isEmpty());
            scrivi(f, testi);
            (alleRidotte ? f->Option2 : f->Option1)->setChecked(true);
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
        });
        ApriAggiungiColonna(*c);
        // After OK the dialog is unloaded, and the command has returned.
        QVERIFY(!c->caricata<Form7>());
    }

};

void TestForm7::aggiungiAlleCondizionate() {
    Sistema& s = c->sistema();
    DoppioInterfaccia ui;
    // Stored ascending, whatever the order typed.
    aggiungi({"5", "17", "3", "90", "44", "9"});
    QCOMPARE(s.NumCondizionate, 1);
    // The table grows by exactly one column per add.
    QCOMPARE(s.Condizionate.capacita(), 1);
    QCOMPARE(colonna(s.Condizionate, 1), (std::array<int, 6>{3, 5, 9, 17, 44, 90}));
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  1"));
    // One column at the default price of 1 € gives 1,00.
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): 1,00"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  0"));

    // The price is raised to 1,5 before the second add: 2 columns × 1,5 = 3,00.
    s.CostoColonna = 15000;
    aggiungi({"1", "2", "3", "4", "5", "6"});
    QCOMPARE(s.NumCondizionate, 2);
    QCOMPARE(colonna(s.Condizionate, 1), (std::array<int, 6>{3, 5, 9, 17, 44, 90}));
    QCOMPARE(colonna(s.Condizionate, 2), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  2"));
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): 3,00"));
    QVERIFY(!s.SistemaSalvato);  // a column added is a change of the system
    QCOMPARE(ui.mostrati.size(), 0);
}

void TestForm7::aggiungiAlleRidotte() {
    Sistema& s = c->sistema();
    s.NumCondizionate = 0;
    DoppioInterfaccia ui;
    aggiungi({"10", "20", "30", "40", "50", "60"}, true);
    QCOMPARE(s.Ridotte.capacita(), 1);
    QCOMPARE(colonna(s.Ridotte, 1), (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
    QCOMPARE(s.NumCondizionate, 0);
    QCOMPARE(m->testoPannello(3), QString("Ridotte: 1"));  // one blank: now a reduced system
    QVERIFY(!s.NonRidotto());
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): 1,00"));
    // Typed in descending order with 11 in place of 10, the column is stored as 11 20 30 40 50 60.
    aggiungi({"60", "50", "40", "30", "20", "11"}, true);
    QCOMPARE(s.Ridotte.capacita(), 2);
    QCOMPARE(colonna(s.Ridotte, 2), (std::array<int, 6>{11, 20, 30, 40, 50, 60}));
    QCOMPARE(m->testoPannello(3), QString("Ridotte: 2"));
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): 2,00"));
}

void TestForm7::caselleErrate_data() {
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<int>("casella");
    // casella is the 0-based box that must get the focus after the rejection.
    QTest::newRow("vuota") << QStringList{"1", "2", "3", "", "5", "6"} << 3;
    QTest::newRow("zero") << QStringList{"0", "2", "3", "4", "5", "6"} << 0;
    QTest::newRow("oltre 90") << QStringList{"1", "2", "3", "4", "5", "91"} << 5;
    QTest::newRow("negativo") << QStringList{"1", "-7", "3", "4", "5", "6"} << 1;
    QTest::newRow("lettere") << QStringList{"1", "2", "ab", "4", "5", "6"} << 2;
    // With a repeated number, the focus goes to the later copy: box 4 here, and box 1 when all six
    // boxes hold the same number.
    QTest::newRow("ripetuto") << QStringList{"12", "2", "3", "4", "12", "6"} << 4;
    QTest::newRow("tutti uguali") << QStringList{"8", "8", "8", "8", "8", "8"} << 1;
}

void TestForm7::caselleErrate() {
    QFETCH(QStringList, testi);
    QFETCH(int, casella);
    Sistema& s = c->sistema();
    auto* f = c->carica<Form7>();
    f->show();
    scrivi(f, testi);
    DoppioInterfaccia ui;
    ui.risposte << Risposta::OK;
    QTest::mouseClick(f->axButton1, Qt::LeftButton);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, Messaggio);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    // The dialog stays open with the focus in the wrong box; nothing changed.
    QCOMPARE(c->trova<Form7>(), f);
    QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Text1[static_cast<std::size_t>(casella)]));
    QCOMPARE(s.NumCondizionate, 0);
    QCOMPARE(s.Condizionate.capacita(), 0);
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  0"));
    QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€):  0"));
}

void TestForm7::griglia_data() {
    QTest::addColumn<int>("ridotte");       // reduced columns before
    QTest::addColumn<bool>("alleRidotte");
    QTest::addColumn<int>("righe");         // rows listed in the grid
    QTest::addColumn<bool>("rigaAggiunta");
    // Rows: the grid gains a line only when the set being added to is the set listed. 1234 rows
    // check that ListaCol becomes "1235" with no grouping.
    QTest::newRow("condizionate elencate") << 0 << false << 1234 << true;
    QTest::newRow("ridotte elencate") << 3 << true << 3 << true;
    QTest::newRow("ridotte presenti, alle condizionate") << 3 << false << 3 << false;
    QTest::newRow("senza ridotte, alle ridotte") << 0 << true << 5 << false;
    QTest::newRow("griglia vuota") << 0 << false << 0 << false;
}

void TestForm7::griglia() {
    QFETCH(int, ridotte);
    QFETCH(bool, alleRidotte);
    QFETCH(int, righe);
    QFETCH(bool, rigaAggiunta);
    Sistema& s = c->sistema();
    // Ten conditioned columns are sized in, and the count is set to match, so the new column
    // becomes the eleventh.
    QVERIFY(s.Condizionate.dimensiona(10));
    s.NumCondizionate = 10;
    QVERIFY(s.Ridotte.dimensiona(ridotte));
    // The grid lists the reduced columns when there are any, otherwise the conditioned ones.
    elencaRighe(m, righe, ridotte > 0 ? InsiemeColonne::Ridotte : InsiemeColonne::Condizionate);
    const QString lista = QString::number(righe);
    m->ListaCol->setText(lista);

    DoppioInterfaccia ui;
    // A box is expected only when a column goes to the conditioned columns of a system that has
    // reduced ones. Its OK is scripted.
    const bool nonGiocata = !alleRidotte && ridotte > 0;
    if (nonGiocata) ui.risposte << Risposta::OK;
    aggiungi({"45", "9", "67", "3", "90", "10"}, alleRidotte);
    // Added to the conditioned columns of a reduced system, the column is not played, and the
    // window says so.
    QCOMPARE(ui.mostrati.size(), nonGiocata ? 1 : 0);
    if (nonGiocata) QCOMPARE(ui.mostrati[0].testo, MsgCondizionataNonGiocata);
    if (rigaAggiunta) {
        QCOMPARE(m->modelloColonne->rowCount(), righe + 1);
        // Column 1 of the new row holds the six numbers as text.
        const QString testo = m->modelloColonne->data(m->modelloColonne->index(righe, 1)).toString();
        // Written from the stored (ascending) numbers, three characters a number...
        QCOMPARE(testo, QString(" 3  9  10 45 67 90"));
        // ...so reading the fields back gives the column stored.
        const TabellaColonne& t = alleRidotte ? s.Ridotte : s.Condizionate;
        // The new column is the last of its table: the capacity for the reduced columns,
        // NumCondizionate for the conditioned ones.
        const std::int32_t k = alleRidotte ? s.Ridotte.capacita() : s.NumCondizionate;
        // Field i spans characters 3i−3 to 3i−1. For i = 3 that is " 10", which reads back as 10.
        for (int i = 1; i <= 6; ++i) QCOMPARE(testo.mid(3 * i - 3, 3).trimmed().toInt(), t(i, k));
        // Column 0 holds the 1-based row number, one past the rows listed before.
        QCOMPARE(m->modelloColonne->data(m->modelloColonne->index(righe, 0)).toString(), QString::number(righe + 1));
        QCOMPARE(m->ListaCol->text(), QString::number(righe + 1));  // plain digits, no grouping
    } else {
        QCOMPARE(m->modelloColonne->rowCount(), righe);
        QCOMPARE(m->ListaCol->text(), lista);
    }
    if (!alleRidotte) {
        // The ten columns sized in plus the one added make 11.
        QCOMPARE(s.NumCondizionate, 11);
        // The cost of the columns played: the reduced ones when there are.
        QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): %1,00").arg(ridotte > 0 ? ridotte : 11));
    } else {
        QCOMPARE(s.Ridotte.capacita(), ridotte + 1);
        // The reduced columns before plus the new one, at 1 € each: from 3 the cost becomes 4,00.
        QCOMPARE(m->testoPannello(4), QString("Costo Sistema (€): %1,00").arg(ridotte + 1));
    }
}

void TestForm7::annulla() {
    Sistema& s = c->sistema();
    quandoVisibile<Form7>(*c, [](Form7* f) {
        scrivi(f, {"1", "2", "3", "4", "5", "6"});
        // axButton2 cancels the dialog and discards the six numbers typed.
        QTest::mouseClick(f->axButton2, Qt::LeftButton);
    });
    ApriAggiungiColonna(*c);
    QVERIFY(!c->caricata<Form7>());
    // Closing the window is the same.
    quandoVisibile<Form7>(*c, [](Form7* f) {
        scrivi(f, {"1", "2", "3", "4", "5", "6"});
        f->close();
    });
    ApriAggiungiColonna(*c);
    QVERIFY(!c->caricata<Form7>());
    // Neither the cancel nor the close added a column to either set.
    QCOMPARE(s.NumCondizionate, 0);
    QCOMPARE(s.Ridotte.capacita(), 0);
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  0"));
}

QTEST_MAIN(TestForm7)
#include "test_form7.moc"
