// Every Yes/No question of the program, shown by the real message boxes: a question has no Cancel,
// so Escape, Alt+F4 and the desktop's close leave it on screen and only "Sì" or "No" answers it;
// Enter presses the focused button, which is the default one when the box opens.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "platform/messaggi.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

struct Domanda {
    const char* chi;
    const char* testo;
    Icona icona;
    const char* titolo;  // nullptr: the program's title
    int predefinito;
};

// Each Yes/No box the program asks, as its caller asks it.
const Domanda Domande[] = {
    {"uscita e nuovo sistema", "Vuoi salvare il sistema in memoria?", Icona::Question, "Attenzione", 1},
    {"salvataggio prima dell'esportazione", "Vuoi salvare il sistema ?", Icona::Exclamation, "ATTENZIONE", 1},
    {"salvataggio delle condizionate", "Il sistema in memoria contiene un numero molto alto di colonne; ...",
     Icona::Question, "Attenzione", 1},
    {"interruzione del calcolo", "Interrompere l'elaborazione?", Icona::Question, "Attenzione", 2},
    {"eliminazione delle condizionate", "Si vogliono eliminare le colonne condizionate dalla memoria?",
     Icona::Question, nullptr, 2},
    {"eliminazione delle ridotte", "Si vogliono eliminare le colonne ridotte dalla memoria?", Icona::Question,
     nullptr, 2},
    {"nuova versione", "nuova versione disponibile di Quintora3\nAggiornare adesso?", Icona::Nessuna, nullptr, 1},
    {"condizioni disattivate", "Ci sono delle condizioni attive, per effettuare lo sviluppo ridotto verranno "
     "disattive.\rProseguire?", Icona::Question, "Attenzione", 1},
    {"reset delle condizioni", "Si è sicuri di voler resettare tutte le condizioni?", Icona::Question, "Attenzione", 2},
    {"reset delle colonne filtro", "Si è sicuri di voler cancellare tutte le colonne filtro?", Icona::Question,
     "Attenzione", 2},
    {"eliminazione dall'archivio", "Si è sicuri di volere eliminare la colonna n°  12 dall'archivio?",
     Icona::Question, "Attenzione", 2},
    {"pronostico dalle statistiche", "Attenzione modificando il pronostico le colonne in memoria verranno perse, "
     "continuare?", Icona::Question, "ATTENZIONE", 2},
    {"colonne vincenti oltre il limite", "Attenzione il numero di colonne vincenti non può essere memorizzato "
     "oltre. \rProseguire?", Icona::Information, "ATTENZIONE", 1},
    {"tempo della riduzione", "L'elaborazione potrebbe richiedere molto tempo. Proseguire?", Icona::Question,
     "Attenzione", 2},
    {"riduzione accurata", "La riduzione accurata potrebbe richiedere molto tempo. Proseguire?", Icona::Question,
     nullptr, 1},
    {"interruzione della stampa", "Si vuole interrompere la stampa?", Icona::Question, "STAMPA SCHEDINE", 1},
    {"pagine del tabulato", "Il tabulato sarà di 1.234 pagine. Continuare?", Icona::Question, "Attenzione", 2},
    {"eliminazione di una quota", "Eliminare la quota relativa a Rossi?", Icona::Question, "Attenzione", 1},
    {"reset delle quote", "Resettare le quote?", Icona::Question, "Attenzione", 2},
};

QMessageBox* boxAperto() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

QWidget* destinatario(QMessageBox* box) {
    QWidget* f = box->focusWidget();
    return f ? f : box;
}

QAbstractButton* pulsante(QMessageBox* box, const QString& testo) {
    for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons())
        if (b->text() == testo) return b;
    return nullptr;
}

} // namespace

class TestDomande : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallaInterfacciaUtente(nullptr); }
    void nessunaUscitaSenzaRisposta_data();
    void nessunaUscitaSenzaRisposta();
    void escapeChiudeDoveCeUnaUscita_data();
    void escapeChiudeDoveCeUnaUscita();
};

void TestDomande::nessunaUscitaSenzaRisposta_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("icona");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("predefinito");
    QTest::addColumn<QString>("ultimoTasto");  // how the box is finally answered
    QTest::addColumn<int>("attesa");
    for (const Domanda& d : Domande) {
        const QString titolo = d.titolo ? QString::fromUtf8(d.titolo) : TitoloProgramma;
        const int predefinita = static_cast<int>(d.predefinito == 1 ? Risposta::Yes : Risposta::No);
        QTest::addRow("%s, Invio", d.chi) << QString::fromUtf8(d.testo) << static_cast<int>(d.icona) << titolo
                                          << d.predefinito << QString("Invio") << predefinita;
        QTest::addRow("%s, No", d.chi) << QString::fromUtf8(d.testo) << static_cast<int>(d.icona) << titolo
                                       << d.predefinito << QString("No") << static_cast<int>(Risposta::No);
        QTest::addRow("%s, Sì", d.chi) << QString::fromUtf8(d.testo) << static_cast<int>(d.icona) << titolo
                                       << d.predefinito << QString("Sì") << static_cast<int>(Risposta::Yes);
    }
}

void TestDomande::nessunaUscitaSenzaRisposta() {
    QFETCH(QString, testo);
    QFETCH(int, icona);
    QFETCH(QString, titolo);
    QFETCH(int, predefinito);
    QFETCH(QString, ultimoTasto);
    QFETCH(int, attesa);

    bool visto = false, dopoEscape = false, dopoChiusura = false, dopoEscapeSulBox = false, conChiusura = true;
    QString premuto;
    auto t = quando([] { return boxAperto() != nullptr; }, [&] {
        QPointer<QMessageBox> box = boxAperto();
        visto = true;
        conChiusura = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        QTest::keyClick(destinatario(box), Qt::Key_Escape);
        dopoEscape = box && box->isVisible() && !box->clickedButton();
        if (!box) return;
        QTest::keyClick(box, Qt::Key_Escape);
        dopoEscapeSulBox = box && box->isVisible() && !box->clickedButton();
        if (!box) return;
        box->close();  // what Alt+F4 and the desktop's close ask
        dopoChiusura = box && box->isVisible() && !box->clickedButton();
        if (!box) return;
        if (ultimoTasto == "Invio") {
            QTest::keyClick(destinatario(box), Qt::Key_Return);
        } else {
            QAbstractButton* b = pulsante(box, ultimoTasto);
            QVERIFY(b);
            // The button given the focus by Tab, then pressed with Enter.
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Return);
        }
        if (box && box->isVisible()) box->done(0);  // never hang the test
    });
    const Risposta r = MsgBox(testo, Pulsanti::YesNo, static_cast<Icona>(icona), titolo, predefinito);
    QVERIFY(visto);
    QVERIFY2(dopoEscape, "Escape on the focused button closed the box");
    QVERIFY2(dopoEscapeSulBox, "Escape on the box closed it");
    QVERIFY2(dopoChiusura, "a close request closed the box");
    QVERIFY2(!conChiusura, "the title bar offers a close box");
    QCOMPARE(static_cast<int>(r), attesa);
}

// Where the box has a way out (a lone OK, a Cancel button) Escape still takes it.
void TestDomande::escapeChiudeDoveCeUnaUscita_data() {
    QTest::addColumn<int>("pulsanti");
    QTest::addColumn<int>("attesa");
    QTest::newRow("OK") << static_cast<int>(Pulsanti::OK) << static_cast<int>(Risposta::OK);
    QTest::newRow("OKCancel") << static_cast<int>(Pulsanti::OKCancel) << static_cast<int>(Risposta::Cancel);
    QTest::newRow("YesNoCancel") << static_cast<int>(Pulsanti::YesNoCancel) << static_cast<int>(Risposta::Cancel);
    QTest::newRow("RetryCancel") << static_cast<int>(Pulsanti::RetryCancel) << static_cast<int>(Risposta::Cancel);
}

void TestDomande::escapeChiudeDoveCeUnaUscita() {
    QFETCH(int, pulsanti);
    QFETCH(int, attesa);
    auto t = quando([] { return boxAperto() != nullptr; }, [] {
        QPointer<QMessageBox> box = boxAperto();
        QTest::keyClick(destinatario(box), Qt::Key_Escape);
        if (box && box->isVisible()) box->done(0);
    });
    QCOMPARE(static_cast<int>(MsgBox("Testo", static_cast<Pulsanti>(pulsanti))), attesa);
}

QTEST_MAIN(TestDomande)
#include "test_domande.moc"
