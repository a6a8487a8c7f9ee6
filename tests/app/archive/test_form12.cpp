// The archive window: the grid bound to table sestine, the date of the last draw, deletion with the
// renumbering of the later ids (one transaction), hand entry through Form25, the count of draws and
// the main window's "Estrazioni".
#include <QAction>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "app/archive/archivio.h"
#include "app/archive/form12.h"
#include "app/archive/form25.h"
#include "app/core/contesto.h"
#include "app/main/frmownmnu.h"
#include "archive/ambiente_archivio.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// The ids shown by the grid, in grid order.
std::vector<int> idsDellaGriglia(Form12* f) {
    // Reads the "id" field of each record of the grid's model Data1, row by row, so the vector
    // follows the grid's row order rather than the table's.
    std::vector<int> ids;
    for (int r = 0; r < f->Data1->rowCount(); ++r) ids.push_back(f->Data1->record(r).value("id").toInt());
    return ids;
}

// Builds 1, 2, …, n to compare with the grid's ids; for n of zero or less the loop never runs and
// the vector is empty.
std::vector<int> da1a(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// Turns an ISO date into the day/month/year form Label6 shows, e.g. "2031-02-03" becomes
// "03/02/2031"; text that does not parse as ISO gives an invalid QDate and so an empty string.
QString dataItaliana(const QString& iso) { return QDate::fromString(iso, Qt::ISODate).toString("dd/MM/yyyy"); }

// The deletion question as the form must word it, including the two spaces after "n°"; %1 is the
// draw's id, which is one more than the zero-based row, so row 99 is asked as 100.
const QString Domanda = QStringLiteral("Si è sicuri di volere eliminare la colonna n°  %1 dall'archivio?");

} // namespace

// Each test builds its own ArchivioProva, MessaggiFinti and Contesto as locals, in that order, so
// they are destroyed in reverse order at the end of each test.
class TestForm12 : public QObject {
    Q_OBJECT
private slots:
    void listsTheShippedArchiveInIdOrder();
    void deletesADrawAndRenumbersTheLaterOnes();
    void deletionFailureChangesNothingAndShowsTheError();
    void emptyArchive();
    void handEntryShowsTheNewDrawAsLastRow();
    void countOfDrawsFollowsTheTable();
    void mainMenuOpensTheArchive();
    void closingARealMessageBoxDoesNotRequery();

private:
    // Today is one fixed day for the whole run.
    quintora::prova::GiornoFisso giorno_;
};

void TestForm12::listsTheShippedArchiveInIdOrder() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto righe = ArchivioProva::righe();
    // Guards that the test runs on the large shipped archive and not on a nearly empty table,
    // since later checks use its size.
    QVERIFY(righe.size() > 4000);
    auto* f = c.carica<Form12>();
    QCOMPARE(f->windowTitle(), QStringLiteral("Archivio colonne vincenti"));
    // Before the window is shown, Label6 holds only the caption; the date is appended at
    // activation, as the check after show() confirms.
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento"));  // written at activation
    QCOMPARE(f->RecordCount(), static_cast<int>(righe.size()));
    QCOMPARE(idsDellaGriglia(f), da1a(static_cast<int>(righe.size())));
    // On loading, the cursor is on the last row, index N-1.
    QCOMPARE(f->RigaCorrente(), static_cast<int>(righe.size()) - 1);

    // Eleven visible columns in order, the date not among them; read-only grid.
    QStringList titoli;
    // Walks the header in visual order and maps each section to its logical column, so the list
    // follows what the user sees and skips hidden columns such as the date.
    QHeaderView* h = f->DBGrid1->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int logico = h->logicalIndex(v);
        if (!f->DBGrid1->isColumnHidden(logico)) titoli << f->Data1->headerData(logico, Qt::Horizontal).toString();
    }
    QCOMPARE(titoli, (QStringList{"Sestina", "1° N.", "2° N.", "3° N.", "4° N.", "5° N.", "6° N.", "Jolly", "PARI",
                                  "DISPARI", "SOMMA"}));
    QCOMPARE(f->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Masks the model's flags with ItemIsEditable and expects nothing left, so the model itself
    // refuses edits as well as the view.
    QCOMPARE(f->Data1->flags(f->Data1->index(0, 0)) & Qt::ItemIsEditable, Qt::ItemFlags());

    // Captions and tooltips.
    QCOMPARE(f->DBGrid1Caption->text(), QStringLiteral("COLONNE ESTRATTE NEI CONCORSI PRECEDENTI"));
    QCOMPARE(f->Frame2->title(), QStringLiteral("Gestione archivio"));
    QCOMPARE(f->Frame1->title(), QStringLiteral("Statistiche "));
    QCOMPARE(f->Command3->text(), QStringLiteral("Aggiungi"));
    QCOMPARE(f->Command3->toolTip(), QStringLiteral("Aggiunge una colonna in archivio"));
    QCOMPARE(f->Command4->text(), QStringLiteral("Elimina"));
    QCOMPARE(f->Command4->toolTip(), QStringLiteral("Elimina la colonna selezionata"));
    QCOMPARE(f->Command1->text(), QStringLiteral("Ritardi"));
    QCOMPARE(f->Command1->toolTip(), QStringLiteral("Visualizza i numeri in ordine di ritardo"));
    QCOMPARE(f->Command2->text(), QStringLiteral("Frequenze"));
    QCOMPARE(f->Command2->toolTip(), QStringLiteral("Visualizza i numeri in ordine di frequenza"));
    QCOMPARE(f->axButton3->text(), QStringLiteral("Chiudi Finestra"));

    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento ") + dataItaliana(righe.back().data));

    // A table changed meanwhile shows at the next activation.
    ArchivioProva::aggiungi({{1, 2, 3, 4, 5, 6}}, QStringLiteral("2031-02-03"));
    // A WindowActivate event sent by hand makes the form re-read the table: one added draw gives
    // N+1 rows and the date 03/02/2031 in Label6.
    QEvent attivazione(QEvent::WindowActivate);
    QApplication::sendEvent(f, &attivazione);
    QCOMPARE(f->RecordCount(), static_cast<int>(righe.size()) + 1);
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento 03/02/2031"));

    f->axButton3->click();
    QVERIFY(!c.caricata<Form12>());
    QVERIFY(m.mostrati.empty());
}

void TestForm12::deletesADrawAndRenumbersTheLaterOnes() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto prima = ArchivioProva::righe();
    const int N = static_cast<int>(prima.size());
    auto* f = c.carica<Form12>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));

    // No: nothing changes, the cursor stays where it was.
    f->VaiARiga(99);
    m.risposte = {Risposta::No};
    f->Command4->click();
    QCOMPARE(m.mostrati.size(), qsizetype{1});
    const auto& q = m.mostrati.back();
    QCOMPARE(q.testo, Domanda.arg(100));
    QCOMPARE(q.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(q.pulsanti, Pulsanti::YesNo);
    QCOMPARE(q.icona, Icona::Question);
    QCOMPARE(q.predefinito, 2);
    QCOMPARE(ArchivioProva::righe().size(), prima.size());
    // Answering No leaves both the table and the cursor untouched.
    QCOMPARE(f->RigaCorrente(), 99);

    // Yes on draw 100: draws 101..N become 100..N-1 with their contents, no gap.
    m.risposte = {Risposta::Yes};
    f->Command4->click();
    auto dopo = ArchivioProva::righe();
    QCOMPARE(static_cast<int>(dopo.size()), N - 1);
    for (int i = 0; i < N - 1; ++i) {
        QCOMPARE(dopo[static_cast<std::size_t>(i)].id, i + 1);
        // Maps each surviving row to its source: below row 99 it is the same row, from there on it
        // is the next one, e.g. new row 99 (id 100) must hold what old row 100 (id 101) held.
        const auto& originale = prima[static_cast<std::size_t>(i < 99 ? i : i + 1)];
        QCOMPARE(dopo[static_cast<std::size_t>(i)].data, originale.data);
        QCOMPARE(dopo[static_cast<std::size_t>(i)].num, originale.num);
    }
    QCOMPARE(idsDellaGriglia(f), da1a(N - 1));
    // After deleting, the cursor sits on the last remaining row, N-2.
    QCOMPARE(f->RigaCorrente(), N - 2);
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento ") + dataItaliana(prima.back().data));

    // The last draw: no id changes, Label6 shows the date of the one before.
    m.risposte = {Risposta::Yes};
    f->Command4->click();
    QCOMPARE(m.mostrati.back().testo, Domanda.arg(N - 1));
    dopo = ArchivioProva::righe();
    QCOMPARE(static_cast<int>(dopo.size()), N - 2);
    QCOMPARE(dopo.back().id, N - 2);
    // After the first deletion the last row is the old row N-1; deleting it leaves the old row N-2
    // as the newest, whose date Label6 now shows.
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento ") + dataItaliana(prima[static_cast<std::size_t>(N - 2)].data));

    // The only draw: the grid empties and Label6 keeps its date.
    ArchivioProva::svuota();
    ArchivioProva::aggiungi({{5, 10, 15, 20, 25, 30}}, QStringLiteral("2024-05-06"));
    // Form_Activate is called directly to refresh Label6 after the table was rebuilt behind the
    // form.
    f->Form_Activate();
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento 06/05/2024"));
    m.risposte = {Risposta::Yes};
    f->Command4->click();
    QCOMPARE(m.mostrati.back().testo, Domanda.arg(1));
    QCOMPARE(ArchivioProva::intero("select count(*) from sestine"), 0);
    QCOMPARE(f->RecordCount(), 0);
    // Emptying the table does not clear Label6: it keeps the date of the draw just removed.
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento 06/05/2024"));
}

void TestForm12::deletionFailureChangesNothingAndShowsTheError() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const auto prima = ArchivioProva::righe();
    // The renumbering fails half way: the deletion and the ids already lowered are rolled back.
    ArchivioProva::esegui(
        "create trigger blocca before update on sestine when old.id = 50 begin select raise(abort, 'rinumerazione bloccata'); end");
    auto* f = c.carica<Form12>();
    f->VaiARiga(9);
    m.risposte = {Risposta::Yes};
    f->Command4->click();
    // Two messages: the question first, then the error carrying the trigger's text.
    QCOMPARE(m.mostrati.size(), qsizetype{2});
    QCOMPARE(m.mostrati[1].testo, QStringLiteral("Si è verificato l'errore seguente: rinumerazione bloccata"));
    QCOMPARE(m.mostrati[1].icona, Icona::Critical);
    QCOMPARE(m.mostrati[1].titolo, QStringLiteral("Errore"));
    const auto dopo = ArchivioProva::righe();
    QCOMPARE(dopo.size(), prima.size());
    // Every id still runs 1..N with its original numbers, so the deletion and the ids already
    // lowered were undone together.
    for (std::size_t i = 0; i < dopo.size(); ++i) {
        QCOMPARE(dopo[i].id, static_cast<int>(i) + 1);
        QCOMPARE(dopo[i].num, prima[i].num);
    }
}

void TestForm12::emptyArchive() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    ArchivioProva::svuota();
    // Counting on an empty table gives 0 and does not leave Form12 loaded.
    QCOMPARE(NumeroEstrazioniArchiviate(c), 0);
    QVERIFY(!c.caricata<Form12>());
    auto* f = c.carica<Form12>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->RecordCount(), 0);
    // With no rows the cursor is -1, and Elimina asks nothing.
    QCOMPARE(f->RigaCorrente(), -1);
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento"));
    f->Command4->click();  // nothing to delete, nothing asked
    QVERIFY(m.mostrati.empty());
}

void TestForm12::handEntryShowsTheNewDrawAsLastRow() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const int N = ArchivioProva::intero("select count(*) from sestine");
    auto* f = c.carica<Form12>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    bool compilato = false;
    const QDate oggi = Oggi();
    // Command3 opens Form25 modally and does not return until it closes, so the form is filled
    // from a zero-delay timer that runs inside that modal loop.
    QTimer::singleShot(0, [&] {
        auto* e = c.trova<Form25>();
        QVERIFY(e && e->isVisible());
        const char* numeri[7] = {"45", "12", "90", "3", "7", "60", "13"};
        for (int i = 0; i < 7; ++i) e->Numeri[static_cast<std::size_t>(i)]->setText(numeri[i]);
        e->txtDay->setText(QString::number(oggi.day()));
        e->txtMonth->setText(QString::number(oggi.month()));
        // The year is typed with two digits, as "yy" gives.
        e->txtYear->setText(oggi.toString("yy"));
        compilato = true;
        e->axButton1->click();
    });
    f->Command3->click();  // Form25 modal
    QVERIFY(compilato);
    QVERIFY(!c.caricata<Form25>());
    QCOMPARE(f->RecordCount(), N + 1);
    // The new draw is the last row, index N, with id N+1.
    QCOMPARE(f->RigaCorrente(), N);
    QCOMPARE(f->IdCorrente(), N + 1);
    QCOMPARE(f->Label6->text(), QStringLiteral("Ultimo aggiornamento ") + oggi.toString("dd/MM/yyyy"));
    QVERIFY(m.mostrati.empty());
}

void TestForm12::countOfDrawsFollowsTheTable() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    const int N = ArchivioProva::intero("select count(*) from sestine");
    QCOMPARE(NumeroEstrazioniArchiviate(c), N);
    QVERIFY(!c.caricata<Form12>());
    ArchivioProva::aggiungi({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    QCOMPARE(NumeroEstrazioniArchiviate(c), N + 2);
    // A loaded archive window is read, not unloaded under its user.
    auto* f = c.carica<Form12>();
    QCOMPARE(NumeroEstrazioniArchiviate(c), N + 2);
    QCOMPARE(c.trova<Form12>(), f);
}

void TestForm12::mainMenuOpensTheArchive() {
    ArchivioProva a;
    MessaggiFinti m;
    Impostazioni imp;
    // Skipping the splash pause keeps the main window's loading quick.
    imp.saltaPausaSplash = true;
    Contesto c(imp);
    auto* principale = c.carica<frmOwnMnu>();
    // The menu action is looked up by object name, and must belong to the Archivio menu.
    auto* voce = principale->findChild<QAction*>("ColonneVincenti");
    QVERIFY(voce);
    QCOMPARE(voce->text(), QStringLiteral("Estrazioni"));
    QVERIFY(principale->Archivio->actions().contains(voce));
    bool aperta = false;
    // trigger() only returns once the archive window is closed, so the check and the closing run
    // from a timer inside that wait.
    QTimer::singleShot(0, [&] {
        auto* f = c.trova<Form12>();
        aperta = f && f->isVisible() && f->RecordCount() > 4000;
        if (f) f->axButton3->click();
    });
    voce->trigger();
    QVERIFY(aperta);
    QVERIFY(!c.caricata<Form12>());
}

void TestForm12::closingARealMessageBoxDoesNotRequery() {
    ArchivioProva a;  // the real message boxes: no test double
    Contesto c;
    auto* f = c.carica<Form12>();
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->VaiARiga(20);
    bool risposto = false;
    // quando receives a condition, that a QMessageBox is the active modal window, and an action
    // that checks its text for id 21 (row 20) and answers No.
    auto risposta = quando([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QCOMPARE(box->text(), Domanda.arg(21));
        box->button(QMessageBox::No)->click();
        risposto = true;
    });
    f->Command4->click();
    QVERIFY(risposto);
    // The activation that follows the box's closing leaves the grid as it was.
    QTest::qWait(50);
    QEvent attivazione(QEvent::WindowActivate);
    QApplication::sendEvent(f, &attivazione);
    // The cursor is still on row 20, so the activation did not reset it to the last row.
    QCOMPARE(f->RigaCorrente(), 20);
}

QTEST_MAIN(TestForm12)
#include "test_form12.moc"
