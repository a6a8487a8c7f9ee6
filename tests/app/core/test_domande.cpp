// The real message boxes and the way out they offer, decided by their buttons: a box none of whose
// buttons cancels (Sì/No, Interrompi/Riprova/Ignora) is answered only by one of its buttons, so
// Escape, Alt+F4 and the desktop's close leave it on screen and its title bar has no close box;
// Enter presses the focused button, which is the default one when the box opens. A box with a way
// out (a lone OK, a Cancel) closes on Escape as that button.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "platform/messaggi.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

QMessageBox* boxAperto() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

QWidget* destinatario(QMessageBox* box) {
    QWidget* f = box->focusWidget();
    return f ? f : box;
}

// The button whose caption reads `testo` (a mnemonic's "&" aside).
QAbstractButton* pulsante(QMessageBox* box, const QString& testo) {
    for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons())
        if (b->text().remove(QLatin1Char('&')) == testo) return b;
    return nullptr;
}

// What happened to a box without a way out while it was tried and answered.
struct Tentativo {
    bool visto = false;
    bool restaDopoEscape = false;        // Escape on the focused button
    bool restaDopoEscapeSulBox = false;  // Escape on the box itself
    bool restaDopoChiusura = false;      // what Alt+F4 and the desktop's close ask
    bool conChiusura = true;             // the title bar offers a close box
    QString testo, titolo;
};

// The next box shown is tried with every way out, then answered by Enter (`risposta` empty) or by
// the button captioned `risposta`, given the focus as Tab would and pressed with Enter.
std::unique_ptr<QTimer> provaERispondi(Tentativo& t, const QString& risposta) {
    return quando([] { return boxAperto() != nullptr; }, [&t, risposta] {
        QPointer<QMessageBox> box = boxAperto();
        t.visto = true;
        t.testo = box->text();
        t.titolo = box->windowTitle();
        t.conChiusura = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        QTest::keyClick(destinatario(box), Qt::Key_Escape);
        t.restaDopoEscape = box && box->isVisible() && !box->clickedButton();
        if (!box) return;
        QTest::keyClick(box, Qt::Key_Escape);
        t.restaDopoEscapeSulBox = box && box->isVisible() && !box->clickedButton();
        if (!box) return;
        box->close();
        t.restaDopoChiusura = box && box->isVisible() && !box->clickedButton();
        if (!box) return;
        if (risposta.isEmpty()) {
            QTest::keyClick(destinatario(box), Qt::Key_Return);
        } else if (QAbstractButton* b = pulsante(box, risposta)) {
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Return);
        }
        if (box && box->isVisible()) box->done(0);  // never hang the test
    });
}

void verificaSenzaUscita(const Tentativo& t) {
    QVERIFY2(t.visto, "no box was shown");
    QVERIFY2(t.restaDopoEscape, "Escape on the focused button closed the box");
    QVERIFY2(t.restaDopoEscapeSulBox, "Escape on the box closed it");
    QVERIFY2(t.restaDopoChiusura, "a close request closed the box");
    QVERIFY2(!t.conChiusura, "the title bar offers a close box");
}

struct Tasto {
    const char* testo;
    Risposta risposta;
};

// The buttons of the boxes without a way out, in the order the box shows them.
const std::vector<Tasto> SiNo = {{"Sì", Risposta::Yes}, {"No", Risposta::No}};
const std::vector<Tasto> InterrompiRiprovaIgnora = {
    {"Interrompi", Risposta::Abort}, {"Riprova", Risposta::Retry}, {"Ignora", Risposta::Ignore}};

} // namespace

class TestDomande : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallaInterfacciaUtente(nullptr); }
    void nessunaUscitaSenzaRisposta_data();
    void nessunaUscitaSenzaRisposta();
    void interruzioneDelCalcolo_data();
    void interruzioneDelCalcolo();
    void escapeChiudeDoveCeUnaUscita_data();
    void escapeChiudeDoveCeUnaUscita();
};

void TestDomande::nessunaUscitaSenzaRisposta_data() {
    QTest::addColumn<int>("pulsanti");
    QTest::addColumn<int>("predefinito");
    QTest::newRow("Sì/No, Sì predefinito") << int(Pulsanti::YesNo) << 1;
    QTest::newRow("Sì/No, No predefinito") << int(Pulsanti::YesNo) << 2;
    QTest::newRow("Interrompi/Riprova/Ignora, Riprova predefinito") << int(Pulsanti::AbortRetryIgnore) << 2;
    QTest::newRow("Interrompi/Riprova/Ignora, Ignora predefinito") << int(Pulsanti::AbortRetryIgnore) << 3;
}

// Each box is asked once answered by Enter, then once for each of its buttons.
void TestDomande::nessunaUscitaSenzaRisposta() {
    QFETCH(int, pulsanti);
    QFETCH(int, predefinito);
    const std::vector<Tasto>& tasti = pulsanti == int(Pulsanti::YesNo) ? SiNo : InterrompiRiprovaIgnora;
    std::vector<std::pair<QString, Risposta>> risposte = {{QString(), tasti[std::size_t(predefinito - 1)].risposta}};
    for (const Tasto& k : tasti) risposte.emplace_back(QString::fromUtf8(k.testo), k.risposta);
    for (const auto& [tasto, attesa] : risposte) {
        Tentativo t;
        auto timer = provaERispondi(t, tasto);
        const Risposta r = MsgBox(QStringLiteral("Domanda"), static_cast<Pulsanti>(pulsanti), Icona::Question,
                                  QStringLiteral("Attenzione"), predefinito);
        verificaSenzaUscita(t);
        QVERIFY2(r == attesa, qPrintable(tasto.isEmpty() ? QStringLiteral("Invio") : tasto));
    }
}

// A question of the program as its caller asks it: the stop of a computation, which must not be
// taken by a key pressed in haste, so No is the default.
void TestDomande::interruzioneDelCalcolo_data() {
    QTest::addColumn<QString>("tasto");
    QTest::addColumn<bool>("interrotto");
    QTest::newRow("Invio") << QString() << false;
    QTest::newRow("No") << QStringLiteral("No") << false;
    QTest::newRow("Sì") << QStringLiteral("Sì") << true;
}

void TestDomande::interruzioneDelCalcolo() {
    QFETCH(QString, tasto);
    QFETCH(bool, interrotto);
    auto c = nuovoContesto();
    Form2* f = c->carica<Form2>();
    Tentativo t;
    auto timer = provaERispondi(t, tasto);
    f->axButton1->click();
    verificaSenzaUscita(t);
    QCOMPARE(t.testo, QStringLiteral("Interrompere l'elaborazione?"));
    QCOMPARE(t.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(c->sistema().Interrompi, interrotto);
    c.reset();
    distruggiSospese();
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
