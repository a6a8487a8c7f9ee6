// The conditions editor refuses what it can't read: every numeric field, typed or brought from
// outside (a saved system, the archive parameters), is refused with its message by "Accetta" or by
// the sections' "aggiungi" / "modifica", and nothing is accepted. Enter runs "Accetta", the default
// button, from the tab strip and from the fields; the "attiva" boxes keep their size whatever ticks them.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/conditions/form3.h"
#include "app/conditions/form3_interni.h"
#include "app/core/contesto.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

template <class W> W* widget(Form3* f, const QString& nome) {
    W* w = f->findChild<W*>(nome);
    if (!w) qWarning("manca %s", qPrintable(nome));
    return w;
}

void clic(Form3* f, const QString& nome) { QTest::mouseClick(widget<QAbstractButton>(f, nome), Qt::LeftButton); }

// The store's text of the numeric field whose text box is named `nome`.
QString& campo(ImpostazioniCondizioni& f, const QString& nome) {
    if (nome == QLatin1String("txtPosizioni")) return f.txtPosizioni;
    for (int c = 0; c <= static_cast<int>(Campo::UltimeEstrazioni); ++c)
        if (nome == QLatin1String(editore::descrizione(static_cast<Campo>(c)).nome)) return f.testo(static_cast<Campo>(c));
    qFatal("campo sconosciuto %s", qPrintable(nome));
}

// The tab that carries chkAttivo(k): the last two tabs hold the boxes of kinds 15 and 14.
int schedaDellAttiva(int k) { return k == 14 ? 13 : k == 13 ? 14 : k; }

QString intero(const char* nome, const char* scheda, int da, int a) {
    return QStringLiteral("Il valore di '%1' nella scheda '%2' deve essere un numero intero da %3 a %4.")
        .arg(QString::fromUtf8(nome), QString::fromUtf8(scheda))
        .arg(da)
        .arg(a);
}

QString decimale(const char* nome) {
    return QStringLiteral("Il valore di '%1' nella scheda 'Rit/Frq' deve essere un numero da 0 in su, con la virgola "
                          "prima dei decimali (per esempio 2,5).")
        .arg(QString::fromUtf8(nome));
}

} // namespace

class TestCampiForm3 : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }
    void rifiutoDeiCampi_data();
    void rifiutoDeiCampi();
    void correttoVieneAccettato();
    void accettaEIlPulsantePredefinito();
    void invioSullaBarraDelleSchede();
    void invioEsegueAccetta_data();
    void invioEsegueAccetta();
    void campoLettoComeControllato_data();
    void campoLettoComeControllato();
    void caselleAttivaMantengonoLaMisura_data();
    void caselleAttivaMantengonoLaMisura();

private:
    // The editor shown for a forecast of sixteen numbers, its window active.
    Form3* apri();
    QList<QSize> misure(Form3* f);
};

Form3* TestCampiForm3::apri() {
    spunta(m, {2, 5, 9, 14, 20, 27, 33, 38, 41, 47, 52, 58, 66, 71, 80, 88});
    Form3* f = c->carica<Form3>();
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f)) qWarning("finestra non attiva");
    return f;
}

// Each field, what reaches it ("tasti": typed into the field, which is then left as a click on the
// button leaves it; "da fuori": the text as a saved system or the archive parameters write it), the
// "attiva" box ticked first (-1 none), the button pressed and the refusal shown.
void TestCampiForm3::rifiutoDeiCampi_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("scheda");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("attiva");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("messaggio");
    const QString accetta = QStringLiteral("axButton1");
    // Rit/Frq (kind 15: box 14).
    QTest::newRow("Numero ultime estrazioni in lettere") << "txtUltimeEstrazioni" << 13 << "tasti" << 14 << "abc" << accetta
        << "Il valore di 'Numero ultime estrazioni' nella scheda 'Rit/Frq' deve essere un numero intero da 1 a 200.";
    QTest::newRow("Numero ultime estrazioni 0") << "txtUltimeEstrazioni" << 13 << "tasti" << 14 << "0" << accetta
        << intero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("Numero ultime estrazioni 500") << "txtUltimeEstrazioni" << 13 << "tasti" << 14 << "500" << accetta
        << intero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("Numero ultime estrazioni vuoto") << "txtUltimeEstrazioni" << 13 << "tasti" << 14 << "" << accetta
        << intero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("Ritardo Min in lettere") << "txtRitardoMin" << 13 << "tasti" << 14 << "abc" << accetta
        << "Il valore di 'Ritardo medio sestine - Min' nella scheda 'Rit/Frq' deve essere un numero da 0 in su, con la "
           "virgola prima dei decimali (per esempio 2,5).";
    QTest::newRow("Ritardo Max negativo") << "txtRitardoMax" << 13 << "tasti" << 14 << "-3" << accetta
        << decimale("Ritardo medio sestine - Max");
    QTest::newRow("Frequenza Min vuota") << "txtFrequenzaMin" << 13 << "tasti" << 14 << "" << accetta
        << decimale("Frequenza media sestine - Min");
    QTest::newRow("Frequenza Max con due virgole") << "txtFrequenzaMax" << 13 << "tasti" << 14 << "9,5,1" << accetta
        << decimale("Frequenza media sestine - Max");
    // Punti su sestine (kind 13: box 12).
    QTest::newRow("Precedenti sestine negative") << "txtNSestine" << 12 << "tasti" << 12 << "-5" << accetta
        << "Il valore di 'Precedenti sestine da considerare' nella scheda 'Punti su sestine' deve essere un numero intero "
           "da 0 a 9999.";
    QTest::newRow("Precedenti sestine in lettere") << "txtNSestine" << 12 << "tasti" << 12 << "tre" << accetta
        << intero("Precedenti sestine da considerare", "Punti su sestine", 0, 9999);
    // Fields that take digits alone: what the keys leave, and what comes from outside.
    QTest::newRow("Somma minima 5") << "txtSomma_0" << 5 << "tasti" << -1 << "5" << accetta
        << "Il valore di 'Somma globale minima' nella scheda 'Somma' deve essere un numero intero da 21 a 525.";
    QTest::newRow("Somma massima 600") << "txtSomma_1" << 5 << "tasti" << -1 << "600" << accetta
        << intero("Somma globale massima", "Somma", 21, 525);
    QTest::newRow("Somma minima da fuori") << "txtSomma_0" << 5 << "da fuori" << -1 << "1O0" << accetta
        << intero("Somma globale minima", "Somma", 21, 525);
    QTest::newRow("Pari min vuoto") << "txtPariMin" << 6 << "tasti" << -1 << "" << accetta
        << "Il valore di 'Numeri Pari - min' nella scheda 'Pari e dispari' deve essere un numero intero da 0 a 6.";
    QTest::newRow("Pari max vuoto") << "txtPariMax" << 6 << "tasti" << -1 << "" << accetta
        << intero("Numeri Pari - max", "Pari e dispari", 0, 6);
    QTest::newRow("Pari consecutivi da fuori") << "txtPariCons" << 6 << "da fuori" << -1 << "x" << accetta
        << intero("Numeri Pari - Consecutivi max", "Pari e dispari", 0, 6);
    QTest::newRow("Dispari min vuoto") << "txtDispariMin" << 6 << "tasti" << -1 << "" << accetta
        << intero("Numeri Dispari - min", "Pari e dispari", 0, 6);
    QTest::newRow("Dispari max vuoto") << "txtDispariMax" << 6 << "tasti" << -1 << "" << accetta
        << intero("Numeri Dispari - max", "Pari e dispari", 0, 6);
    QTest::newRow("Dispari consecutivi da fuori") << "txtDispariCons" << 6 << "da fuori" << -1 << "9" << accetta
        << intero("Numeri Dispari - Consecutivi max", "Pari e dispari", 0, 6);
    QTest::newRow("Distanza min vuota") << "txtDistanzaMin" << 7 << "tasti" << -1 << "" << accetta
        << "Il valore di 'Distanza tra i numeri in sestina - min' nella scheda 'Distanza' deve essere un numero intero "
           "da 0 a 84.";
    QTest::newRow("Distanza max vuota") << "txtDistanzaMax" << 7 << "tasti" << -1 << "" << accetta
        << intero("Distanza tra i numeri in sestina - max", "Distanza", 0, 84);
    QTest::newRow("Posizione da fuori") << "txtPosizioni" << 10 << "da fuori" << -1 << "7" << accetta
        << "Il valore di 'Posizione in sestina' nella scheda 'Posizione numeri' deve essere un numero intero da 1 a 6.";
    // Sezioni: "aggiungi" (Command10) and "modifica" (Command9) read the fields.
    QTest::newRow("Sezione min vuoto, aggiungi") << "txtSezioneMin" << 4 << "tasti" << -1 << "" << "Command10"
        << "Il valore di 'Presenze - min' nella scheda 'Sezioni' deve essere un numero intero da 0 a 90.";
    QTest::newRow("Sezione max vuoto, aggiungi") << "txtSezioneMax" << 4 << "tasti" << -1 << "" << "Command10"
        << intero("Presenze - max", "Sezioni", 0, 90);
    QTest::newRow("Sezione c.min vuoto, modifica") << "txtSezioneCMin" << 4 << "tasti" << -1 << "" << "Command9"
        << intero("Consecutivi - min", "Sezioni", 0, 90);
    QTest::newRow("Sezione da da fuori, aggiungi") << "txtSezioneDa" << 4 << "da fuori" << -1 << "x" << "Command10"
        << intero("Intervallo - da", "Sezioni", 1, 90);
    QTest::newRow("Sezione a da fuori, modifica") << "txtSezioneA" << 4 << "da fuori" << -1 << "9a" << "Command9"
        << intero("Intervallo - a", "Sezioni", 0, 90);
    QTest::newRow("Sezione c.max da fuori, modifica") << "txtSezioneCMax" << 4 << "da fuori" << -1 << "6x" << "Command9"
        << intero("Consecutivi - max", "Sezioni", 0, 90);
}

void TestCampiForm3::rifiutoDeiCampi() {
    QFETCH(QString, controllo);
    QFETCH(int, scheda);
    QFETCH(QString, modo);
    QFETCH(int, attiva);
    QFETCH(QString, testo);
    QFETCH(QString, pulsante);
    QFETCH(QString, messaggio);
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    Form3* f = apri();
    auto* sezioni = widget<QListWidget>(f, QStringLiteral("List3"));
    if (pulsante == QLatin1String("Command9")) {
        // A section to modify, selected.
        clic(f, QStringLiteral("SSTab1_4"));
        clic(f, QStringLiteral("Command10"));
        sezioni->setCurrentRow(0);
    }
    if (attiva >= 0) {
        clic(f, QStringLiteral("SSTab1_%1").arg(schedaDellAttiva(attiva)));
        clic(f, QStringLiteral("chkAttivo_%1").arg(attiva));
    }
    clic(f, QStringLiteral("SSTab1_%1").arg(scheda));
    auto* e = widget<QLineEdit>(f, controllo);
    if (modo == QLatin1String("tasti")) {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
    } else {
        campo(*f, controllo) = testo;
        f->aggiornaVista();
    }
    QCOMPARE(e->text(), testo);
    const ParametriCondizioni prima = c->parametri();
    const QStringList vociPrima = f->List3;
    // "Accetta" is pressed from another tab: the refusal brings the field's tab back.
    if (pulsante == QLatin1String("axButton1")) clic(f, QStringLiteral("SSTab1_0"));
    clic(f, pulsante);

    QCOMPARE(ui.messaggi().size(), 1);
    const BoxMostrato b = ui.messaggi()[0];  // a copy: messaggi() returns a new list
    QCOMPARE(b.testo, messaggio);
    QCOMPARE(b.titolo, QStringLiteral("Attenzione"));
    QVERIFY(b.icona == Icona::Critical);
    QVERIFY(b.pulsanti == Pulsanti::OK);
    // Nothing accepted: the editor stays open on the field, which keeps its text, and no parameter,
    // flag, menu mark or list entry changed.
    QVERIFY(f->isVisible());
    QCOMPARE(e->text(), testo);
    QCOMPARE(f->controlli().SSTab1->currentIndex(), scheda);
    QCOMPARE(QApplication::focusWidget(), e);
    QVERIFY(c->parametri() == prima);
    for (int k = 1; k <= 14; ++k) QVERIFY(!m->vociCondizioni[static_cast<std::size_t>(k)]->isChecked());
    QCOMPARE(f->List3, vociPrima);
    QCOMPARE(sezioni->count(), vociPrima.size());
    if (pulsante == QLatin1String("Command9")) QVERIFY(sezioni->item(0)->isSelected());
    f->hide();
}

// The field corrected, "Accetta" takes it: the letters of "Numero ultime estrazioni" made 90.
void TestCampiForm3::correttoVieneAccettato() {
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    Form3* f = apri();
    clic(f, QStringLiteral("SSTab1_13"));
    clic(f, QStringLiteral("chkAttivo_14"));
    auto* ultime = widget<QLineEdit>(f, QStringLiteral("txtUltimeEstrazioni"));
    ultime->setFocus();
    ultime->selectAll();
    QTest::keyClicks(ultime, QStringLiteral("abc"));
    clic(f, QStringLiteral("axButton1"));
    QCOMPARE(ui.messaggi().size(), 1);
    QVERIFY(f->isVisible() && !c->parametri().attiva(CondRitardoFrequenza));
    ultime->selectAll();
    QTest::keyClicks(ultime, QStringLiteral("90"));
    clic(f, QStringLiteral("axButton1"));
    QCOMPARE(ui.messaggi().size(), 1);
    QVERIFY(!f->isVisible());
    QVERIFY(c->parametri().attiva(CondRitardoFrequenza));
    int totale = 0;
    for (int n = 1; n <= 90; ++n) totale += c->parametri().StatisticheNumeri(n, 2);
    QCOMPARE(totale, 91 * 6);  // the 91 most recent draws, as 90 reads
}

void TestCampiForm3::accettaEIlPulsantePredefinito() {
    Form3* f = apri();
    QVERIFY(widget<QPushButton>(f, QStringLiteral("axButton1"))->isDefault());
    QVERIFY(!widget<QPushButton>(f, QStringLiteral("axButton2"))->isDefault());
    QVERIFY(!widget<QPushButton>(f, QStringLiteral("axButton2"))->autoDefault());
    QVERIFY(!widget<QPushButton>(f, QStringLiteral("axButton3"))->isDefault());
    f->hide();
}

// "Resetta" answered No keeps the focus; a click on a tab caption gives the tab strip the focus, and
// Enter there runs "Accetta", not the reset question.
void TestCampiForm3::invioSullaBarraDelleSchede() {
    DoppioInterfaccia ui;
    ui.risposte << Risposta::No;
    Form3* f = apri();
    clic(f, QStringLiteral("SSTab1_1"));
    clic(f, QStringLiteral("chkAttivo_1"));
    clic(f, QStringLiteral("axButton2"));
    QCOMPARE(ui.messaggi().size(), 1);
    QCOMPARE(ui.messaggi()[0].testo, QStringLiteral("Si è sicuri di voler resettare tutte le condizioni?"));
    QVERIFY(f->isVisible());
    clic(f, QStringLiteral("SSTab1_13"));
    QCOMPARE(QApplication::focusWidget(), widget<QWidget>(f, QStringLiteral("SSTab1_13")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(ui.messaggi().size(), 1);  // no second reset question
    QCOMPARE(c->trova<Form3>(), f);
    QVERIFY(!f->isVisible());
    QVERIFY(c->parametri().attiva(CondConsecutivita));
    QVERIFY(m->vociCondizioni[CondConsecutivita]->isChecked());
}

// Wherever the focus is, save on a widget that takes Enter itself, Enter runs "Accetta".
void TestCampiForm3::invioEsegueAccetta_data() {
    QTest::addColumn<int>("scheda");
    QTest::addColumn<QString>("fuoco");
    QTest::addColumn<int>("tasto");
    QTest::newRow("didascalia della scheda") << 5 << "SSTab1_5" << int(Qt::Key_Return);
    QTest::newRow("casella attiva") << 5 << "chkAttivo_5" << int(Qt::Key_Return);
    QTest::newRow("campo della somma") << 5 << "txtSomma_0" << int(Qt::Key_Enter);
    QTest::newRow("campo di Rit/Frq") << 13 << "txtUltimeEstrazioni" << int(Qt::Key_Return);
    QTest::newRow("posizione") << 10 << "txtPosizioni" << int(Qt::Key_Return);
    QTest::newRow("tendina chiusa") << 14 << "Combo9" << int(Qt::Key_Return);
    QTest::newRow("lista dei numeri fissi") << 0 << "List1" << int(Qt::Key_Return);
    QTest::newRow("lista delle sezioni") << 4 << "List3" << int(Qt::Key_Return);
    QTest::newRow("casella di un conteggio") << 2 << "Check1_3" << int(Qt::Key_Return);
}

void TestCampiForm3::invioEsegueAccetta() {
    QFETCH(int, scheda);
    QFETCH(QString, fuoco);
    QFETCH(int, tasto);
    DoppioInterfaccia ui;
    Form3* f = apri();
    clic(f, QStringLiteral("SSTab1_%1").arg(scheda));
    clic(f, QStringLiteral("chkAttivo_%1").arg(schedaDellAttiva(scheda)));
    auto* w = widget<QWidget>(f, fuoco);
    if (fuoco.startsWith(QLatin1String("SSTab1_"))) QTest::mouseClick(w, Qt::LeftButton);
    else w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, static_cast<Qt::Key>(tasto));
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(!f->isVisible());
    QVERIFY(c->parametri().attiva(schedaDellAttiva(scheda) + 1));
}

// What the parameters hold for the field after "Accetta" (or "aggiungi" of the sections, section 1).
double valoreNeiParametri(const QString& controllo, const ParametriCondizioni& p) {
    if (controllo == QLatin1String("txtNSestine")) return p.numeroSestineRecenti();
    if (controllo == QLatin1String("txtUltimeEstrazioni")) {
        // The presences of the N + 1 most recent draws, six numbers each.
        int presenze = 0;
        for (int n = 1; n <= 90; ++n) presenze += p.StatisticheNumeri(n, 2);
        return presenze / 6 - 1;
    }
    if (controllo == QLatin1String("txtSomma_0")) return p.ParSomma[1];
    if (controllo == QLatin1String("txtSomma_1")) return p.ParSomma[2];
    if (controllo == QLatin1String("txtPariMin")) return p.ParPariDispari[1];
    if (controllo == QLatin1String("txtDistanzaMax")) return p.ParDistanza[2] - 1;
    if (controllo == QLatin1String("txtRitardoMax")) return p.ParRitardoFrequenza(1, 2);
    if (controllo == QLatin1String("txtSezioneA")) return p.Sezioni(2, 1);
    qFatal("campo senza parametro %s", qPrintable(controllo));
}

// A field read once, the same way when it is left, by Enter and by "Accetta" (by "aggiungi" for a
// section field): what the player pastes or types, white space around it included, is either taken
// as the value the parameters then hold, or refused with the same message each time, the text left
// as it was (nothing brought into range) and nothing applied. "incolla": pasted over the field's
// text; "tasti": typed; "da fuori": written into the store, as an opened system writes it.
void TestCampiForm3::campoLettoComeControllato_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<int>("scheda");
    QTest::addColumn<int>("attiva");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("messaggio");
    const QString letto;
    const QString sestine = intero("Precedenti sestine da considerare", "Punti su sestine", 0, 9999);
    QTest::newRow("sestine TAB 7") << "txtNSestine" << 12 << 12 << "incolla" << "\t7" << 7.0 << letto;
    QTest::newRow("sestine 7 fine riga") << "txtNSestine" << 12 << 12 << "incolla" << "7\n" << 7.0 << letto;
    QTest::newRow("sestine spazi 7") << "txtNSestine" << 12 << 12 << "incolla" << " 7 " << 7.0 << letto;
    // More than 100: what the message says is what is taken.
    QTest::newRow("sestine 600") << "txtNSestine" << 12 << 12 << "incolla" << "600" << 600.0 << letto;
    QTest::newRow("sestine -1") << "txtNSestine" << 12 << 12 << "incolla" << "-1" << 0.0 << sestine;
    QTest::newRow("sestine abc") << "txtNSestine" << 12 << 12 << "incolla" << "abc" << 0.0 << sestine;
    QTest::newRow("sestine da fuori 10000") << "txtNSestine" << 12 << 12 << "da fuori" << "10000" << 0.0 << sestine;
    const QString ultime = intero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("ultime TAB 7") << "txtUltimeEstrazioni" << 13 << 14 << "incolla" << "\t7" << 7.0 << letto;
    QTest::newRow("ultime 600") << "txtUltimeEstrazioni" << 13 << 14 << "incolla" << "600" << 0.0 << ultime;
    QTest::newRow("ultime -1") << "txtUltimeEstrazioni" << 13 << 14 << "incolla" << "-1" << 0.0 << ultime;
    QTest::newRow("ultime 10000") << "txtUltimeEstrazioni" << 13 << 14 << "incolla" << "10000" << 0.0 << ultime;
    QTest::newRow("ritardo max 6,5 tra TAB") << "txtRitardoMax" << 13 << 14 << "incolla" << "\t6,5\t" << 6.5 << letto;
    QTest::newRow("ritardo max abc") << "txtRitardoMax" << 13 << 14 << "incolla" << "abc" << 0.0
        << decimale("Ritardo medio sestine - Max");
    // The sums: 600 is refused, never turned into the other sum.
    QTest::newRow("somma minima 600") << "txtSomma_0" << 5 << -1 << "tasti" << "600" << 0.0
        << intero("Somma globale minima", "Somma", 21, 525);
    QTest::newRow("somma massima 600") << "txtSomma_1" << 5 << -1 << "tasti" << "600" << 0.0
        << intero("Somma globale massima", "Somma", 21, 525);
    QTest::newRow("somma minima 7") << "txtSomma_0" << 5 << -1 << "tasti" << "7" << 0.0
        << intero("Somma globale minima", "Somma", 21, 525);
    QTest::newRow("somma minima da fuori TAB 30") << "txtSomma_0" << 5 << -1 << "da fuori" << "\t30\r\n" << 30.0 << letto;
    QTest::newRow("pari min 7") << "txtPariMin" << 6 << -1 << "tasti" << "7" << 0.0
        << intero("Numeri Pari - min", "Pari e dispari", 0, 6);
    QTest::newRow("distanza max 99") << "txtDistanzaMax" << 7 << -1 << "tasti" << "99" << 0.0
        << intero("Distanza tra i numeri in sestina - max", "Distanza", 0, 84);
    QTest::newRow("sezione a 95") << "txtSezioneA" << 4 << -1 << "tasti" << "95" << 0.0 << intero("Intervallo - a", "Sezioni", 0, 90);
    QTest::newRow("sezione a da fuori 45") << "txtSezioneA" << 4 << -1 << "da fuori" << " 45\n" << 45.0 << letto;
}

void TestCampiForm3::campoLettoComeControllato() {
    QFETCH(QString, controllo);
    QFETCH(int, scheda);
    QFETCH(int, attiva);
    QFETCH(QString, modo);
    QFETCH(QString, testo);
    QFETCH(double, valore);
    QFETCH(QString, messaggio);
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    Form3* f = apri();
    if (attiva >= 0) {
        clic(f, QStringLiteral("SSTab1_%1").arg(schedaDellAttiva(attiva)));
        clic(f, QStringLiteral("chkAttivo_%1").arg(attiva));
    }
    clic(f, QStringLiteral("SSTab1_%1").arg(scheda));
    auto* e = widget<QLineEdit>(f, controllo);
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    if (modo == QLatin1String("incolla")) {
        QApplication::clipboard()->setText(testo);
        e->paste();
    } else if (modo == QLatin1String("tasti")) {
        QTest::keyClicks(e, testo);
    } else {
        campo(*f, controllo) = testo;
        f->aggiornaVista();
    }
    QCOMPARE(campo(*f, controllo), testo);
    // A text from outside may be longer than the field's widget shows; the store's text is read.
    const bool daFuori = modo == QLatin1String("da fuori");
    const bool sezione = controllo.startsWith(QLatin1String("txtSezione"));
    const ParametriCondizioni prima = c->parametri();

    // Leaving the field with Tab: a refusal comes once the focus has moved, and brings the focus back.
    QTest::keyClick(e, Qt::Key_Tab);
    QCoreApplication::sendPostedEvents(f, QEvent::MetaCall);
    if (messaggio.isEmpty()) {
        QVERIFY(ui.messaggi().isEmpty());
        QCOMPARE(e->text(), testo.trimmed());
        QCOMPARE(campo(*f, controllo), testo.trimmed());
        // Enter from the field, or "aggiungi" of the sections: the value read goes into the parameters.
        e->setFocus(Qt::TabFocusReason);
        if (sezione) clic(f, QStringLiteral("Command10"));
        else QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(ui.messaggi().isEmpty());
        QCOMPARE(f->isVisible(), sezione);
        QCOMPARE(valoreNeiParametri(controllo, c->parametri()), valore);
        f->hide();
        return;
    }
    QCOMPARE(ui.messaggi().size(), 1);
    // Enter in the field and a click on "Accetta" (on "aggiungi" for a section field) refuse it again.
    QCOMPARE(QApplication::focusWidget(), e);
    if (sezione) {
        clic(f, QStringLiteral("Command10"));
    } else {
        QTest::keyClick(e, Qt::Key_Return);
        clic(f, QStringLiteral("axButton1"));
    }
    QCoreApplication::sendPostedEvents(f, QEvent::MetaCall);
    QCOMPARE(ui.messaggi().size(), sezione ? 2 : 3);
    for (const BoxMostrato& b : ui.messaggi()) {
        QCOMPARE(b.testo, messaggio);
        QCOMPARE(b.titolo, QStringLiteral("Attenzione"));
        QVERIFY(b.icona == Icona::Critical);
    }
    QVERIFY(f->isVisible());
    QCOMPARE(f->controlli().SSTab1->currentIndex(), scheda);
    QCOMPARE(QApplication::focusWidget(), e);
    if (!daFuori) QCOMPARE(e->text(), testo);
    QCOMPARE(campo(*f, controllo), testo);
    QVERIFY(c->parametri() == prima);
    QVERIFY(f->List3.isEmpty());
    f->hide();
}

// The size of each "attiva" box (and of "attivo" of the positions) on its tab, every tab shown in turn.
QList<QSize> TestCampiForm3::misure(Form3* f) {
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f)) qWarning("finestra non attiva");
    QList<QSize> r;
    for (int s = 0; s < 15; ++s) {
        clic(f, QStringLiteral("SSTab1_%1").arg(s));
        QApplication::processEvents();
        const int k = schedaDellAttiva(s);
        r << widget<QPushButton>(f, QStringLiteral("chkAttivo_%1").arg(k))->size();
        if (s == 10) r << widget<QPushButton>(f, QStringLiteral("Check20"))->size();
    }
    f->hide();
    return r;
}

// The boxes ticked on a fresh editor before it was ever shown, by opening a saved system, by the
// Condizioni menu or by a writer of the editor's store, keep the size they have unticked.
void TestCampiForm3::caselleAttivaMantengonoLaMisura_data() {
    QTest::addColumn<QString>("percorso");
    QTest::newRow("sistema salvato") << "sistema salvato";
    QTest::newRow("menu Condizioni") << "menu Condizioni";
    // As the archive parameters' "Imposta questi parametri" writes the editor made afresh.
    QTest::newRow("scritte da fuori") << "scritte da fuori";
}

void TestCampiForm3::caselleAttivaMantengonoLaMisura() {
    QFETCH(QString, percorso);
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    Form3* f = apri();
    const QPointer<Form3> vecchio = f;
    f->hide();
    const QList<QSize> prima = misure(f);
    const int testo = f->fontMetrics().horizontalAdvance(QStringLiteral("attiva"));
    for (const QSize& s : prima) QVERIFY2(s.width() > testo + 12, qPrintable(QString::number(s.width())));

    QTemporaryDir cartella;
    if (percorso == QLatin1String("sistema salvato")) {
        f->chkAttivo.fill(true);
        f->Check20 = true;
        const QString file = cartella.filePath(QStringLiteral("attive.qsy"));
        ui.file << file;
        QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
        ui.file << file;
        Apri(*c);
    } else if (percorso == QLatin1String("menu Condizioni")) {
        c->scarica<Form3>();
        for (int k = 1; k <= 14; ++k) m->vociCondizioni[static_cast<std::size_t>(k)]->trigger();
    } else {
        c->scarica<Form3>();
        Form3* nuovo = c->carica<Form3>();
        nuovo->chkAttivo.fill(true);
        nuovo->Check20 = true;
        nuovo->aggiornaVista();
    }
    // The saved-system reader and the menu on an unloaded editor make the editor afresh.
    distruggiSospese();
    QVERIFY(!vecchio);
    Form3* g = c->trova<Form3>();
    QVERIFY(g);
    QVERIFY(g->chkAttivo[0] && g->chkAttivo[13]);
    const QList<QSize> dopo = misure(g);
    for (int k = 0; k < 14; ++k) QVERIFY(widget<QPushButton>(g, QStringLiteral("chkAttivo_%1").arg(k))->isChecked());
    QCOMPARE(dopo, prima);
    QVERIFY(ui.messaggi().isEmpty());
}

QTEST_MAIN(TestCampiForm3)
#include "test_campi_form3.moc"
