// Hand entry of a draw: the stored row (numbers ascending, parameters, id, date), the refusals that
// store nothing, the key filter, today's date, and a failing write.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/archive/form25.h"
#include "app/core/contesto.h"
#include "archive/ambiente_archivio.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Expected refusal texts, compared whole. In the last test the date refusals add the date as read
// and the bound it breaks after this text.
const QString ErroreNumeri = QStringLiteral("Errore nell'inserimento dei numeri, verificare.");
const QString ErroreData = QStringLiteral("Errore nell'inserimento della data, verificare.");

// Date parts as a user types them: day and month without a leading zero, year with two digits. For
// 2025-03-07 these give "7", "3" and "25".
QString giorno(const QDate& d) { return QString::number(d.day()); }
QString mese(const QDate& d) { return QString::number(d.month()); }
QString anno(const QDate& d) { return d.toString(QStringLiteral("yy")); }

// Types `testo` into the box with real key events, after emptying it.
void digita(QLineEdit* t, const QString& testo) {
    // Focus, select all and one Backspace empty the box with key events, as typing does, so the
    // box's key filter sees every change. QTest::keyClicks then types the new text.
    t->setFocus();
    t->selectAll();
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClicks(t, testo);
}

void compila(Form25* f, const QStringList& numeri, const QString& g, const QString& m, const QString& a) {
    // setText skips the key filter, so non-digits and out-of-range values can be set. value(i)
    // gives an empty string past the end of the list, which leaves that box empty. Index 6 is the
    // jolly.
    for (int i = 0; i < 7; ++i) f->Numeri[static_cast<std::size_t>(i)]->setText(numeri.value(i));
    f->txtDay->setText(g);
    f->txtMonth->setText(m);
    f->txtYear->setText(a);
}

} // namespace

// Each test builds its own ArchivioProva, MessaggiFinti and Contesto and loads Form25 through the
// Contesto. It then checks the messages recorded in mostrati, whether the window is still loaded,
// and the archive rows before and after.
class TestForm25 : public QObject {
    Q_OBJECT
private slots:
    void storesTheDrawSortedWithItsParameters();
    void firstDrawOfAnEmptyArchiveGetsId1();
    void refusedEntriesStoreNothing_data();
    void refusedEntriesStoreNothing();
    void keyFilterAndTodaysDate();
    void cancelStoresNothing();
    void failingWriteShowsTheErrorAndStoresNothing();
    void aDateBeforeTheLastDrawOrAfterTodayIsRefused();

private:
    // Today is one fixed day for the whole run.
    quintora::prova::GiornoFisso giorno_;
};

void TestForm25::storesTheDrawSortedWithItsParameters() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto prima = ArchivioProva::righe();
    auto* f = c.carica<Form25>();
    QCOMPARE(f->windowTitle(), QStringLiteral("Nuova colonna"));
    // Before show() the day box still holds "00". keyFilterAndTodaysDate finds today's day there
    // once the window is shown.
    QCOMPARE(f->txtDay->text(), QStringLiteral("00"));
    const QDate oggi = Oggi();
    compila(f, {"45", "12", "90", "3", "7", "60", "13"}, giorno(oggi), mese(oggi), anno(oggi));
    f->axButton1->click();
    QVERIFY(m.mostrati.empty());
    // A stored draw closes the window without any message.
    QVERIFY(!c.caricata<Form25>());
    const auto dopo = ArchivioProva::righe();
    QCOMPARE(dopo.size(), prima.size() + 1);
    const Riga& r = dopo.back();
    // The new id is one past the last row's, so the archive must start non-empty for prima.back()
    // to exist.
    QCOMPARE(r.id, prima.back().id + 1);
    // The six are sorted ascending and the jolly stays last: 45 12 90 3 7 60 become 3 7 12 45 60
    // 90, then jolly 13.
    QCOMPARE(r.num, (std::array<int, 7>{3, 7, 12, 45, 60, 90, 13}));
    // Parity and sum count only the six. The evens are 12, 60 and 90, the odds 3, 7 and 45, and
    // 3+7+12+45+60+90 = 217. The jolly 13 adds nothing.
    QCOMPARE(r.pari, 3);
    QCOMPARE(r.dispari, 3);
    QCOMPARE(r.somma, 217);
    // The date is stored as yyyy-MM-dd.
    QCOMPARE(r.data, oggi.toString(Qt::ISODate));

    // The same draw typed again is refused: the archive has today's draw; the window stays open.
    f = c.carica<Form25>();
    // The same draw is entered again with the same date.
    compila(f, {"45", "12", "90", "3", "7", "60", "13"}, giorno(oggi), mese(oggi), anno(oggi));
    f->axButton1->click();
    QCOMPARE(m.mostrati.size(), qsizetype{1});
    // The refusal quotes the archived draw with its six numbers ascending and the jolly after the
    // word jolly, with lines split by \r.
    QCOMPARE(m.mostrati[0].testo, QStringLiteral("L'archivio ha già l'estrazione del %1:\r3 7 12 45 60 90 jolly 13.\r"
                                                 "L'archivio tiene una sola estrazione per data.")
                                      .arg(oggi.toString(QStringLiteral("dd/MM/yyyy"))));
    // Unlike a stored draw, a refusal leaves the same window loaded.
    QCOMPARE(c.trova<Form25>(), f);
    QCOMPARE(ArchivioProva::righe().size(), dopo.size());
}

void TestForm25::firstDrawOfAnEmptyArchiveGetsId1() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    // The emptied archive has no previous id, so the first row gets id 1.
    ArchivioProva::svuota();
    auto* f = c.carica<Form25>();
    // The two-digit year "25" is read as 2025, giving 2025-12-31.
    compila(f, {"2", "4", "6", "8", "11", "1", "90"}, "31", "12", "25");
    f->axButton1->click();
    const auto righe = ArchivioProva::righe();
    QCOMPARE(righe.size(), qsizetype{1});
    QCOMPARE(righe[0].id, 1);
    QCOMPARE(righe[0].num, (std::array<int, 7>{1, 2, 4, 6, 8, 11, 90}));
    // The jolly 90 is even but not counted. The evens 2 4 6 8 make 4, the odds 1 and 11 make 2,
    // and the sum is 1+2+4+6+8+11 = 32.
    QCOMPARE(righe[0].pari, 4);
    QCOMPARE(righe[0].dispari, 2);
    QCOMPARE(righe[0].somma, 32);
    QCOMPARE(righe[0].data, QStringLiteral("2025-12-31"));
}

void TestForm25::refusedEntriesStoreNothing_data() {
    QTest::addColumn<QStringList>("numeri");
    QTest::addColumn<QString>("giorno");
    QTest::addColumn<QString>("messaggio");
    const QStringList buoni{"1", "2", "3", "4", "5", "6", "7"};
    // con copies the seven good values and replaces the one at index i, so each row breaks exactly
    // one box.
    auto con = [&](int i, const QString& v) {
        QStringList l = buoni;
        l[i] = v;
        return l;
    };
    QTest::newRow("zero") << con(0, "0") << "3" << ErroreNumeri;
    // 91 is one past the range 1..90.
    QTest::newRow("91") << con(3, "91") << "3" << ErroreNumeri;
    // An empty box among the six gets only the general message. An empty jolly gets a line of its
    // own.
    QTest::newRow("empty box") << con(5, "") << "3" << ErroreNumeri;
    // The jolly is named: every drawing has one, not among the six.
    const QString jollyNonValido = ErroreNumeri + QStringLiteral("\rIl jolly deve essere un numero da 1 a 90 diverso dai sei numeri.");
    QTest::newRow("jolly 0") << con(6, "0") << "3" << jollyNonValido;
    QTest::newRow("jolly 91") << con(6, "91") << "3" << jollyNonValido;
    // 34 is both the second number and the jolly.
    QTest::newRow("jolly among the six") << QStringList{"2", "34", "38", "43", "57", "79", "34"} << "3" << jollyNonValido;
    QTest::newRow("empty jolly") << con(6, "") << "3"
                                 << ErroreNumeri + QStringLiteral("\rManca il jolly: scrivere il jolly estratto, un numero da 1 "
                                                                  "a 90 diverso dai sei.");
    QTest::newRow("repeated") << QStringList{"12", "12", "30", "40", "50", "60", "1"} << "3" << ErroreNumeri;
    // Both the number 99 and the day 40 are wrong. The expected numbers message, alone, shows that
    // the numbers are checked first and only one message is shown.
    QTest::newRow("numbers before date") << con(2, "99") << "40" << ErroreNumeri;
    // The test function fixes month 2 and year 24, so day 31 names no day of February 2024.
    QTest::newRow("no such day") << buoni << "31" << ErroreData;  // 31/2
    QTest::newRow("empty day") << buoni << "" << ErroreData;
}

void TestForm25::refusedEntriesStoreNothing() {
    QFETCH(QStringList, numeri);
    QFETCH(QString, giorno);
    QFETCH(QString, messaggio);
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto prima = ArchivioProva::righe();
    auto* f = c.carica<Form25>();
    // The row's day is used with month "2" and year "24".
    compila(f, numeri, giorno, "2", "24");
    f->axButton1->click();
    // Exactly one message is shown, titled Attenzione, with a critical icon and only an OK button.
    QCOMPARE(m.mostrati.size(), qsizetype{1});
    QCOMPARE(m.mostrati[0].testo, messaggio);
    QCOMPARE(m.mostrati[0].titolo, QStringLiteral("Attenzione"));
    QCOMPARE(m.mostrati[0].icona, Icona::Critical);
    QCOMPARE(m.mostrati[0].pulsanti, Pulsanti::OK);
    QCOMPARE(c.trova<Form25>(), f);  // stays open with what was typed
    // The typed text is kept, so the user corrects it instead of typing it again.
    QCOMPARE(f->Numeri[0]->text(), numeri[0]);
    QCOMPARE(ArchivioProva::righe().size(), prima.size());
}

void TestForm25::keyFilterAndTodaysDate() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto prima = ArchivioProva::righe();
    auto* f = c.carica<Form25>();
    f->show();
    // The date boxes and the focus are checked only after the window is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(f));
    const QDate oggi = Oggi();
    QCOMPARE(f->txtDay->text(), QString::number(oggi.day()));
    QCOMPARE(f->txtMonth->text(), QString::number(oggi.month()));
    QCOMPARE(f->txtYear->text(), oggi.toString("yy"));
    QCOMPARE(QApplication::focusWidget(), f->Numeri[0]);

    // The number boxes and the three date boxes are collected so one loop checks the same filter
    // on each.
    std::vector<QLineEdit*> caselle(f->Numeri.begin(), f->Numeri.end());
    caselle.insert(caselle.end(), {f->txtDay, f->txtMonth, f->txtYear});
    for (QLineEdit* t : caselle) {
        t->clear();
        // Letters, space, dot and minus are dropped: "a 1.-x9" leaves "19".
        QTest::keyClicks(t, "a 1.-x9");  // only the digits get in
        QCOMPARE(t->text(), QStringLiteral("19"));
        QTest::keyClick(t, Qt::Key_Backspace);
        QCOMPARE(t->text(), QStringLiteral("1"));
        // With "1" left, "2345" fills the box only up to its length: "12" in a two-character box,
        // "1234" in the year box.
        QTest::keyClicks(t, "2345");  // at most two characters, four for the year
        QCOMPARE(t->text(), t == f->txtYear ? QStringLiteral("1234") : QStringLiteral("12"));
    }
    // Today's date accepted unchanged is stored.
    compila(f, {"10", "20", "30", "40", "50", "60", "70"}, QString::number(oggi.day()), QString::number(oggi.month()),
            oggi.toString("yy"));
    f->axButton1->click();
    QVERIFY(m.mostrati.empty());
    QCOMPARE(ArchivioProva::righe().size(), prima.size() + 1);
    QCOMPARE(ArchivioProva::righe().back().data, oggi.toString(Qt::ISODate));
}

void TestForm25::cancelStoresNothing() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto prima = ArchivioProva::righe();
    auto* f = c.carica<Form25>();
    compila(f, {"10", "20", "30", "40", "50", "60", "70"}, "1", "1", "24");
    // axButton2 closes the window with no message and no new row.
    f->axButton2->click();
    QVERIFY(!c.caricata<Form25>());
    QCOMPARE(ArchivioProva::righe().size(), prima.size());
    QVERIFY(m.mostrati.empty());
}

void TestForm25::failingWriteShowsTheErrorAndStoresNothing() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto prima = ArchivioProva::righe();
    // The trigger makes every insert into sestine abort with the text 'archivio bloccato'. The
    // form shows that text after its fixed prefix.
    ArchivioProva::esegui("create trigger blocca before insert on sestine begin select raise(abort, 'archivio bloccato'); end");
    const QDate oggi = Oggi();
    auto* f = c.carica<Form25>();
    compila(f, {"10", "20", "30", "40", "50", "60", "70"}, giorno(oggi), mese(oggi), anno(oggi));
    f->axButton1->click();
    QCOMPARE(m.mostrati.size(), qsizetype{1});
    QCOMPARE(m.mostrati[0].testo, QStringLiteral("Si è verificato l'errore seguente: archivio bloccato"));
    QCOMPARE(m.mostrati[0].titolo, QStringLiteral("Errore"));
    QCOMPARE(m.mostrati[0].icona, Icona::Critical);
    // A failing write closes the window, unlike a refusal, and stores nothing.
    QVERIFY(!c.caricata<Form25>());
    QCOMPARE(ArchivioProva::righe().size(), prima.size());

    // The last draw's date can't be read: the same, nothing stored.
    ArchivioProva::esegui("drop trigger blocca");
    // With the table renamed, reading the last draw's date fails. The error text names the missing
    // table, hence the contains check.
    ArchivioProva::esegui("alter table sestine rename to sestine_altrove");
    f = c.carica<Form25>();
    compila(f, {"10", "20", "30", "40", "50", "60", "70"}, giorno(oggi), mese(oggi), anno(oggi));
    f->axButton1->click();
    // mostrati was not cleared, so the second message is at index 1.
    QCOMPARE(m.mostrati.size(), qsizetype{2});
    QVERIFY2(m.mostrati[1].testo.startsWith(QStringLiteral("Si è verificato l'errore seguente: ")), qPrintable(m.mostrati[1].testo));
    QVERIFY(m.mostrati[1].testo.contains(QStringLiteral("sestine")));
    QCOMPARE(m.mostrati[1].titolo, QStringLiteral("Errore"));
    QVERIFY(!c.caricata<Form25>());
    // The table gets its name back before righe() counts the rows again.
    ArchivioProva::esegui("alter table sestine_altrove rename to sestine");
    QCOMPARE(ArchivioProva::righe().size(), prima.size());
}

// The archive grows only forwards: a date before its last draw (a slip of the two-digit year) or
// after today is refused with the reason and the date as read, the window kept with what was typed for correction; the
// last draw's own date and today are taken.
void TestForm25::aDateBeforeTheLastDrawOrAfterTodayIsRefused() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const QDate oggi = Oggi();
    // The last draw is moved to five days before today. This leaves valid dates between it and
    // today, and invalid dates on both sides.
    const QDate ultima = oggi.addDays(-5);
    ArchivioProva::esegui("update sestine set estrazione = ? where id = (select max(id) from sestine)",
                          {ultima.toString(Qt::ISODate)});
    const auto prima = ArchivioProva::righe();
    auto* f = c.carica<Form25>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QStringList numeri{"45", "12", "90", "3", "7", "60", "13"};
    // The numbers are typed once with key events. Every refusal below leaves them in place for the
    // next case.
    for (int i = 0; i < 7; ++i) digita(f->Numeri[static_cast<std::size_t>(i)], numeri[i]);

    // Each refusal quotes the date as read, the year typed with two digits or four, beside the
    // bound it breaks; the refusal of an earlier date says how a missing older draw gets in.
    const auto letta = [](const QDate& d) {
        // letta builds the line placed before each reason, quoting the date read as dd/MM/yyyy
        // with the full year.
        return QStringLiteral("\rLa data inserita, %1, è ").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
    };
    const QString anteriore = QStringLiteral("anteriore all'ultima estrazione dell'archivio (%1).\r")
                                  .arg(ultima.toString(QStringLiteral("dd/MM/yyyy"))) +
                              QStringLiteral("Un'estrazione più vecchia che manca all'archivio si aggiunge scrivendola nel "
                                             "file tmp.txt della cartella del programma (una riga per estrazione, con data, "
                                             "sei numeri e jolly separati da tabulazioni, spazi, punti e virgola o virgole; "
                                             "prima, se si vuole, fino a due righe di intestazione senza numeri) e "
                                             "scegliendo \"Aggiorna archivio\" dal menu Archivio: entra al posto della sua "
                                             "data.");
    const QString successiva = QStringLiteral("successiva a quella di oggi (%1).").arg(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    struct Caso { QDate data; QString anno; QString messaggio; };
    const auto quattro = [](const QDate& d) { return QString::number(d.year()); };
    // The expected dates show "06" and "96" read in the 2000s but "97" read as 1997. Dates before
    // 03/12/1997 get their own reason, without the tmp.txt advice.
    const Caso rifiutate[] = {
        {QDate(2006, 10, 13), QStringLiteral("06"), anteriore},   // 13/10/06 for 13/10/26
        {ultima.addDays(-1), anno(ultima.addDays(-1)), anteriore},
        {ultima.addDays(-1), quattro(ultima.addDays(-1)), anteriore},
        {oggi.addDays(1), anno(oggi.addDays(1)), successiva},
        {oggi.addYears(1), quattro(oggi.addYears(1)), successiva},
        {QDate(2096, 1, 1), QStringLiteral("96"), successiva},
        {QDate(1997, 1, 1), QStringLiteral("97"), QStringLiteral("anteriore alla prima estrazione del gioco (03/12/1997).")},
        {QDate(1996, 1, 1), QStringLiteral("1996"), QStringLiteral("anteriore alla prima estrazione del gioco (03/12/1997).")},
        {QDate(), QStringLiteral("202"), QString()},  // three digits make no year
    };
    for (const Caso& k : rifiutate) {
        // For the three-digit year, today's day and month are used so only the year is wrong. An
        // unreadable year gets the bare date error.
        const QDate d = k.data.isValid() ? k.data : oggi;
        digita(f->txtDay, giorno(d));
        digita(f->txtMonth, mese(d));
        digita(f->txtYear, k.anno);
        // Return in the year box submits the entry, here in place of a click on axButton1.
        QTest::keyClick(f->txtYear, Qt::Key_Return);
        QCOMPARE(m.mostrati.size(), qsizetype{1});
        QCOMPARE(m.mostrati[0].testo, k.data.isValid() ? ErroreData + letta(k.data) + k.messaggio : ErroreData);
        QCOMPARE(m.mostrati[0].titolo, QStringLiteral("Attenzione"));
        QCOMPARE(m.mostrati[0].icona, Icona::Critical);
        // Clearing the messages means each case is checked against its own single message.
        m.mostrati.clear();
        QCOMPARE(c.trova<Form25>(), f);
        QCOMPARE(f->Numeri[0]->text(), numeri[0]);
        // The year box keeps exactly what was typed, two digits or four.
        QCOMPARE(f->txtYear->text(), k.anno);
        QCOMPARE(ArchivioProva::righe().size(), prima.size());
    }
    // The last draw's own date: the archive holds one draw per date, and the refusal names it; the
    // window stays open with what was typed.
    const Riga& archiviata = prima.back();
    digita(f->txtDay, giorno(ultima));
    digita(f->txtMonth, mese(ultima));
    digita(f->txtYear, anno(ultima));
    QTest::keyClick(f->txtYear, Qt::Key_Return);
    QCOMPARE(m.mostrati.size(), qsizetype{1});
    QCOMPARE(m.mostrati[0].testo, QStringLiteral("L'archivio ha già l'estrazione del %1:\r%2 %3 %4 %5 %6 %7 jolly %8.\r"
                                                 "L'archivio tiene una sola estrazione per data.")
                                      .arg(ultima.toString(QStringLiteral("dd/MM/yyyy")))
                                      .arg(archiviata.num[0]).arg(archiviata.num[1]).arg(archiviata.num[2])
                                      .arg(archiviata.num[3]).arg(archiviata.num[4]).arg(archiviata.num[5])
                                      .arg(archiviata.num[6]));
    QCOMPARE(m.mostrati[0].titolo, QStringLiteral("Attenzione"));
    // The duplicate-date refusal uses an exclamation icon, where the bound refusals use a critical
    // one.
    QCOMPARE(m.mostrati[0].icona, Icona::Exclamation);
    m.mostrati.clear();
    QCOMPARE(c.trova<Form25>(), f);
    QCOMPARE(ArchivioProva::righe().size(), prima.size());

    // Corrected to the next day, its year written whole: stored, the window closes.
    digita(f->txtDay, giorno(ultima.addDays(1)));
    digita(f->txtMonth, mese(ultima.addDays(1)));
    // The next day is today minus four, inside both bounds, and its year is typed in four digits.
    digita(f->txtYear, QString::number(ultima.addDays(1).year()));
    QTest::keyClick(f->txtYear, Qt::Key_Return);
    QVERIFY(m.mostrati.empty());
    // The entry is stored and the window closes with no message.
    QVERIFY(!c.caricata<Form25>());
    QCOMPARE(ArchivioProva::righe().size(), prima.size() + 1);
    QCOMPARE(ArchivioProva::righe().back().data, ultima.addDays(1).toString(Qt::ISODate));
}

QTEST_MAIN(TestForm25)
#include "test_form25.moc"
