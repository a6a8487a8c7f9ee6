// The archive parameters window "Parametri delle sestine in archivio": what it shows after its
// load (hand-made archives and the shipped one), the empty range, the position view, and
// "Imposta questi parametri", which starts the conditions editor afresh with the results.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/archive/archivio.h"
#include "app/conditions/form16.h"
#include "app/conditions/form3.h"
#include "aspetto.h"
#include "app/core/contesto.h"
#include "engine/conditions/analisi_archivio.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;

namespace {

// The ending that every archive error message must carry. The tests match it with endsWith, so the
// start of the message, which names the error met, may differ from case to case.
const QString ErroreFine = QStringLiteral(
    "\rControllare che l'archivio sia presente nella cartella di installazione del programma e che contenga almeno "
    "1 sestina vincente.");

// Finds a descendant of f by object name. A missing name is logged with qWarning so the output
// tells which widget a failed check was looking for, and the null pointer is returned to the
// caller unchanged.
template <class W> W* widget(QWidget* f, const QString& nome) {
    W* w = f->findChild<W*>(nome);
    if (!w) qWarning("manca %s", qPrintable(nome));
    return w;
}

// These read what a control shows, looked up by object name: the checked state of a toggle button,
// the text of a line edit and the current text of a combo box.
bool spuntata(QWidget* f, const QString& nome) { return widget<QPushButton>(f, nome)->isChecked(); }
QString testo(QWidget* f, const QString& nome) { return widget<QLineEdit>(f, nome)->text(); }
QString voce(QWidget* f, const QString& nome) { return widget<QComboBox>(f, nome)->currentText(); }

// Replaces the archive with the given draws, ids 1, 2, ...
void archivio(std::initializer_list<std::array<int, 6>> estrazioni) {
    // Uses the archive connection opened in init, so it must run after init and before the window
    // is opened.
    QSqlQuery q(DbArchivio());
    // Every row is deleted first, so a test sees only the draws it lists; an empty list leaves the
    // table empty, as intervalloVuoto needs.
    QVERIFY(q.exec(QStringLiteral("delete from sestine")));
    int id = 0;
    for (const auto& n : estrazioni) {
        // Each row gets num7 = 90 and zero in Pari, DisPari and somma; only id, estrazione and
        // num1..num6 vary from row to row.
        QVERIFY(q.prepare(QStringLiteral("insert into sestine (id, estrazione, num1, num2, num3, num4, num5, num6, num7, "
                                         "Pari, DisPari, somma) values (?, ?, ?, ?, ?, ?, ?, ?, 90, 0, 0, 0)")));
        // Ids start at 1 and follow the list order, so the first draw listed is draw 1 of the
        // ranges passed to apri.
        q.addBindValue(++id);
        // The estrazione text ends with the id padded to two digits, so id 3 gives a last part of
        // "03".
        q.addBindValue(QStringLiteral("2020-01-%1").arg(id, 2, 10, QLatin1Char('0')));
        // The six numbers fill num1..num6 in the order given, so an unsorted draw reaches the
        // table unsorted.
        for (int x : n) q.addBindValue(x);
        QVERIFY(q.exec());
    }
}

} // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after each one; a slot
// ending in _data supplies the rows for the slot of the same name.
class TestForm16 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void laSestinaDaUnoASei();
    void laSestinaDeiSoliPari();
    void ogniSchedaSenzaSovrapposizioni();
    void intervalloVuoto();
    void archivioSpedito();
    void vistaDellePosizioni();
    void estrazioneGuasta_data();
    void estrazioneGuasta();
    void chiudiFinestra();
    void impostaSenzaPronostico();
    void impostaQuestiParametri();
    void suggerisciApreIParametri_data();
    void suggerisciApreIParametri();

private:
    // Opens the window over EsameDa..EsameTotale and runs `corpo` while it is shown.
    void apri(std::int16_t da, std::int16_t a, std::function<void(Form16*)> corpo);
    // Sets the forecast in the system state directly, without going through any window.
    void pronostico(std::initializer_list<int> numeri);
    // Test environment built in init; its database path is the archive opened for the test.
    std::unique_ptr<prova::Ambiente> amb_;
    // Records the messages and input boxes meant for the user instead of displaying them.
    std::unique_ptr<prova::DoppioInterfaccia> messaggi_;
    std::unique_ptr<Contesto> c_;
};

// Each test gets a new environment, archive connection, message double and context, in this order,
// so the context is created with the archive already open.
void TestForm16::init() {
    amb_ = std::make_unique<prova::Ambiente>();
    QString errore;
    QVERIFY2(ApriDbArchivio(amb_->percorsoDb(), errore), qPrintable(errore));
    messaggi_ = std::make_unique<prova::DoppioInterfaccia>();
    // Confirmation boxes are answered automatically, so no dialog waits for a click.
    messaggi_->confermaAutomatica = true;
    c_ = std::make_unique<Contesto>();
}

// Tears down in the reverse order of init: the context and its windows go before the archive is
// closed and the environment removed.
void TestForm16::cleanup() {
    c_.reset();
    messaggi_.reset();
    ChiudiDbArchivio();
    amb_.reset();
}

void TestForm16::pronostico(std::initializer_list<int> numeri) {
    // NumeriPronostico is filled from index 1; index 0 holds the 0 put there by assign.
    auto& p = c_->sistema().NumeriPronostico;
    // assign(1, 0) drops the previous forecast and leaves only the zero, so pronostico({1, 2, 3,
    // 4, 5}) gives a vector of six holding five numbers. Five numbers make "Imposta questi
    // parametri" refuse with "Bisogna prima impostare un pronostico!", while seven get past it.
    p.assign(1, 0);
    for (int n : numeri) p.push_back(static_cast<std::int16_t>(n));
}

// MostraParametriSestine shows the window modal and does not return until it is hidden, so the
// checks are queued on a zero timer that fires inside the window's own event loop.
void TestForm16::apri(std::int16_t da, std::int16_t a, std::function<void(Form16*)> corpo) {
    // EsameDa and EsameTotale are the first and last draw ids the window analyses.
    c_->EsameDa = da;
    c_->EsameTotale = a;
    bool visto = false;
    // The lambda captures visto and corpo by reference; the test relies on the timer firing before
    // MostraParametriSestine returns. A failed QVERIFY here only leaves the lambda, and then visto
    // stays false.
    QTimer::singleShot(0, [&] {
        Form16* f = c_->trova<Form16>();
        QVERIFY(f && f->isVisible() && f->isModal());
        visto = true;
        corpo(f);
        // Hides the window if the body left it shown, which ends the modal call; a body that
        // closed the window or had it replaced leaves nothing to hide.
        if (Form16* ancora = c_->trova<Form16>(); ancora && ancora->isVisible()) ancora->hide();
    });
    MostraParametriSestine(*c_);
    // Fails when the window never appeared, since the timer then found no visible modal Form16
    // before the call returned.
    QVERIFY(visto);
}

void TestForm16::laSestinaDaUnoASei() {
    // One draw, 1 to 6, analysed alone, so each minimum equals its maximum.
    archivio({{1, 2, 3, 4, 5, 6}});
    apri(1, 1, [](Form16* f) {
        QCOMPARE(f->windowTitle(), QStringLiteral("Parametri delle sestine in archivio"));
        // Ten tabs in two rows of five; "Distanza" is shown.
        const QStringList titoli = {"Consecutività", "Interruzioni", "Sezioni", "Somma", "Pari e Dispari", "Distanza",
                                    "Gruppi", "InterruzioniPD", " Posizioni Numeri", " Punti su sestine"};
        // Tab buttons are named SSTab1_0 to SSTab1_9 in tab order; tab 5 sits lower than tab 0
        // because the second row starts with it.
        for (int s = 0; s < 10; ++s) QCOMPARE(widget<QPushButton>(f, QStringLiteral("SSTab1_%1").arg(s))->text(), titoli[s]);
        QVERIFY(widget<QPushButton>(f, QStringLiteral("SSTab1_5"))->y() > widget<QPushButton>(f, QStringLiteral("SSTab1_0"))->y());
        QCOMPARE(widget<QStackedWidget>(f, QStringLiteral("SSTab1"))->currentIndex(), 5);
        // Only the first 50 characters of the help text are compared.
        QCOMPARE(widget<QLabel>(f, QStringLiteral("Label1_12"))->text().left(50),
                 QStringLiteral("Questa scheda serve per impostare il numero di gru"));
        QCOMPARE(voce(f, "Combo1"), QStringLiteral("6"));
        QCOMPARE(voce(f, "Combo2"), QStringLiteral("6"));
        QVERIFY(spuntata(f, "Check1_0"));
        for (int i = 1; i < 6; ++i) QVERIFY(!spuntata(f, QStringLiteral("Check1_%1").arg(i)));
        QCOMPARE(voce(f, "Combo5"), QStringLiteral("1"));
        QVERIFY(spuntata(f, "chkGruppiDispari_6"));
        QVERIFY(spuntata(f, "chkGruppiPari_0"));
        QVERIFY(spuntata(f, "chkInterruzioniPD_5"));
        QCOMPARE(voce(f, "Combo7"), QStringLiteral("5"));
        // "Sezioni" gives one entry per third of 1..90. All six numbers fall in 1..30, so the
        // first third has min and max 6 and the last third has min and max 0.
        auto* sezioni = widget<QListWidget>(f, QStringLiteral("List3"));
        QCOMPARE(sezioni->count(), 3);
        QCOMPARE(sezioni->item(0)->text(), QStringLiteral("Da 1 a 30, min 6 max 6, c.min 6 c.max 6"));
        QCOMPARE(sezioni->item(2)->text(), QStringLiteral("Da 61 a 90, min 0 max 0, c.min 1 c.max 2"));
        // 1 + 2 + 3 + 4 + 5 + 6 = 21, which is both the lowest and the highest sum over the single
        // draw.
        QCOMPARE(testo(f, "txtSomma_0"), QStringLiteral("21"));
        QCOMPARE(testo(f, "txtSomma_1"), QStringLiteral("21"));
        // The even numbers 2, 4 and 6 give three evens.
        QCOMPARE(testo(f, "txtPariMin"), QStringLiteral("3"));
        QCOMPARE(testo(f, "txtDispariCons"), QStringLiteral("1"));
        QCOMPARE(testo(f, "txtDistanzaMin"), QStringLiteral("0"));
        QCOMPARE(voce(f, "Combo10"), QStringLiteral("0"));
        QCOMPARE(testo(f, "Text2"), QStringLiteral("10"));
        // Position 1 holds the number 1 only.
        QVERIFY(spuntata(f, "Check18_0"));
        QVERIFY(!spuntata(f, "Check18_1"));
        // Everything but the position selector is read-only.
        QVERIFY(widget<QLineEdit>(f, QStringLiteral("txtSomma_0"))->isReadOnly());
        QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("Check1_0")), Qt::LeftButton);
        QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("Check1_1")), Qt::LeftButton);
        QVERIFY(spuntata(f, "Check1_0"));
        QVERIFY(!spuntata(f, "Check1_1"));
        QVERIFY(!widget<QLineEdit>(f, QStringLiteral("txtPosizioni"))->isReadOnly());
    });
    // A well-formed archive shows the window with no message.
    QVERIFY(messaggi_->mostrati.isEmpty());
}

void TestForm16::laSestinaDeiSoliPari() {
    // With six even numbers, the even and odd values move to the other end from those of the draw
    // 1..6: six evens in a row, and different group and interruption boxes ticked.
    archivio({{2, 4, 6, 8, 10, 12}});
    apri(1, 1, [](Form16* f) {
        QVERIFY(spuntata(f, "chkGruppiPari_1"));
        QVERIFY(spuntata(f, "chkGruppiDispari_0"));
        QVERIFY(spuntata(f, "chkInterruzioniPD_0"));
        // No item of Combo7 is current for this draw.
        QCOMPARE(widget<QComboBox>(f, QStringLiteral("Combo7"))->currentIndex(), -1);
        QVERIFY(spuntata(f, "Check1_5"));
        QCOMPARE(voce(f, "Combo5"), QStringLiteral("5"));
        QCOMPARE(testo(f, "txtDistanzaMin"), QStringLiteral("1"));
        QCOMPARE(testo(f, "txtPariCons"), QStringLiteral("6"));
    });
}

void TestForm16::ogniSchedaSenzaSovrapposizioni() {
    // R is the number of archived draws, so the range 1..R covers the whole archive.
    const int R = NumeroEstrazioniArchiviate(*c_);
    apri(1, static_cast<std::int16_t>(R), [](Form16* f) {
        // The window opens at its own size hint.
        QCOMPARE(f->size(), f->sizeHint());
        for (int s = 0; s < 10; ++s) {
            // Each tab is shown in turn; processEvents lets the layout settle before the window is
            // rendered and its look checked.
            QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("SSTab1_%1").arg(s)), Qt::LeftButton);
            QApplication::processEvents();
            QVERIFY(!f->grab().toImage().isNull());
            const QStringList difetti = prova::DifettiDiAspetto(f);
            // The failure message names the tab index and joins the defects found.
            QVERIFY2(difetti.isEmpty(), qPrintable(QStringLiteral("scheda %1: ").arg(s) + difetti.join(QStringLiteral("; "))));
        }
    });
}

void TestForm16::intervalloVuoto() {
    // An empty archive with the range 1..0, so no draw can be analysed.
    archivio({});
    // ColonnaCorrente starts non-zero so that its clearing can be seen.
    c_->sistema().ColonnaCorrente = {0, 1, 2, 3, 4, 5, 6};
    apri(1, 0, [this](Form16* f) {
        // The draw under analysis was emptied, and no draw took its place.
        QCOMPARE(c_->sistema().ColonnaCorrente, (std::array<std::int16_t, 7>{}));
        // The message came before the window, which shows its starting values.
        QCOMPARE(messaggi_->messaggi().size(), 1);
        const auto m = messaggi_->messaggi()[0];
        QVERIFY(m.testo.startsWith(QStringLiteral("Si è verificato l'errore seguente: ")));
        QVERIFY(m.testo.endsWith(ErroreFine));
        QCOMPARE(m.titolo, QStringLiteral("Attenzione"));
        QVERIFY(m.icona == Icona::Critical);
        // With no draw examined, the fields keep their starting values, each minimum at the top of
        // its range and each maximum at the bottom. The sum minimum is 85+86+87+88+89+90 = 525,
        // the sum maximum 1+...+6 = 21, the even minimum 6 and the even maximum 0.
        QCOMPARE(voce(f, "Combo1"), QStringLiteral("6"));
        QCOMPARE(voce(f, "Combo2"), QStringLiteral("1"));
        QCOMPARE(testo(f, "txtSomma_0"), QStringLiteral("525"));
        QCOMPARE(testo(f, "txtSomma_1"), QStringLiteral("21"));
        QCOMPARE(testo(f, "txtPariMin"), QStringLiteral("6"));
        QCOMPARE(testo(f, "txtPariMax"), QStringLiteral("0"));
        QCOMPARE(widget<QListWidget>(f, QStringLiteral("List3"))->count(), 0);
        for (int n = 0; n < 90; ++n) QVERIFY(!spuntata(f, QStringLiteral("Check18_%1").arg(n)));
        // Without a forecast the button's own refusal comes first.
        Form3* editore = c_->carica<Form3>();
        // Box 3 is set so the checks below can see the editor keep its state.
        editore->chkAttivo[3] = true;
        pronostico({1, 2, 3, 4, 5});
        QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("axButton1")), Qt::LeftButton);
        QCOMPARE(messaggi_->messaggi().size(), 2);
        QCOMPARE(messaggi_->messaggi()[1].testo, QStringLiteral("Bisogna prima impostare un pronostico!"));
        // With one, nothing to transfer: a clear refusal, the editor untouched.
        pronostico({1, 2, 3, 4, 5, 6, 7});
        QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("axButton1")), Qt::LeftButton);
        QCOMPARE(messaggi_->messaggi().size(), 3);
        // The second refusal text differs from the forecast one; only its title and icon are fixed
        // here.
        QVERIFY(messaggi_->messaggi()[2].testo != messaggi_->messaggi()[1].testo);
        QCOMPARE(messaggi_->messaggi()[2].titolo, QStringLiteral("Attenzione"));
        QVERIFY(messaggi_->messaggi()[2].icona == Icona::Critical);
        // The same editor object is still loaded with box 3 on, and the parameters window stays
        // open.
        QCOMPARE(c_->trova<Form3>(), editore);
        QVERIFY(editore->chkAttivo[3]);
        QVERIFY(c_->trova<Form16>() == f && f->isVisible());
    });
}

void TestForm16::archivioSpedito() {
    // Runs on the archive the environment provides, over its last 100 draws.
    const int R = NumeroEstrazioniArchiviate(*c_);
    std::vector<Estrazione> tutte;
    QString errore;
    QVERIFY(LeggiArchivio(tutte, errore));
    // The expected result comes from the analysis engine on the same draws, so the window is
    // checked against AnalizzaArchivio and not against fixed numbers.
    const AnalisiArchivio attesa = AnalizzaArchivio(tutte, R - 99, R);
    apri(static_cast<std::int16_t>(R - 99), static_cast<std::int16_t>(R), [&](Form16* f) {
        const AnalisiArchivio& a = f->analisi();
        QVERIFY(a.esito == EsitoAnalisi::Completa);
        // 100 draws, R - 99 up to R inclusive.
        QCOMPARE(a.esaminate, 100);
        QCOMPARE(testo(f, "txtSomma_0"), QString::number(attesa.txtSomma[0]));
        QCOMPARE(testo(f, "txtSomma_1"), QString::number(attesa.txtSomma[1]));
        QCOMPARE(a.nRitMedioMax, attesa.nRitMedioMax);
        QCOMPARE(a.nFreqMedioMin, attesa.nFreqMedioMin);
        // Combo10 selects the index that the analysis computed.
        QCOMPARE(widget<QComboBox>(f, QStringLiteral("Combo10"))->currentIndex(), attesa.Combo10);
    });
    // The shared work space: the delays as of the last draw, the frequencies of its 90 draws.
    const auto& s = c_->statistiche();
    // StatisticheNumeri takes the number first and the column second: for number 7, column 1 must
    // equal the engine's delay and column 2 must be 0.
    QCOMPARE(s.StatisticheNumeri(7, 1), attesa.ritardiUltima[7]);
    QCOMPARE(s.StatisticheNumeri(7, 2), 0);
    QCOMPARE(s.ConteggioNumeri[7], attesa.frequenzeUltima[7]);
    // ColonnaCorrente[6] ends equal to num[6] of the last draw read from the archive.
    QCOMPARE(c_->sistema().ColonnaCorrente[6], tutte.back().num[6]);
}

void TestForm16::vistaDellePosizioni() {
    // Two draws, where position k holds k in the first and 10k in the second, so position 1 ticks
    // 1 and 10.
    archivio({{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}});
    apri(1, 2, [](Form16* f) {
        auto* posizione = widget<QLineEdit>(f, QStringLiteral("txtPosizioni"));
        auto* su = widget<QToolButton>(f, QStringLiteral("UpDown10_su"));
        auto* giu = widget<QToolButton>(f, QStringLiteral("UpDown10_giu"));
        QVERIFY(spuntata(f, "Check18_0") && spuntata(f, "Check18_9"));
        // The up arrow moves to position 2, ticking 2 and 20 and clearing the ticks of position 1.
        QTest::mouseClick(su, Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("2"));
        QVERIFY(spuntata(f, "Check18_1") && spuntata(f, "Check18_19") && !spuntata(f, "Check18_0"));
        // Six more clicks stop at 6, the last position.
        for (int i = 0; i < 6; ++i) QTest::mouseClick(su, Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("6"));
        QVERIFY(spuntata(f, "Check18_5") && spuntata(f, "Check18_59"));
        // Seven clicks down stop at 1.
        for (int i = 0; i < 7; ++i) QTest::mouseClick(giu, Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("1"));
        // A text that is not a position from 1 to 6 shows no number at all.
        for (const char* t : {"0", "a", "9"}) {
            posizione->setText(QString::fromLatin1(t));
            for (int n = 0; n < 90; ++n) QVERIFY(!spuntata(f, QStringLiteral("Check18_%1").arg(n)));
        }
        // From "0" the down arrow does nothing and the up arrow goes to position 1.
        posizione->setText(QStringLiteral("0"));
        QTest::mouseClick(giu, Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("0"));
        for (int n = 0; n < 90; ++n) QVERIFY(!spuntata(f, QStringLiteral("Check18_%1").arg(n)));
        QTest::mouseClick(su, Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("1"));
        QVERIFY(spuntata(f, "Check18_0") && spuntata(f, "Check18_9"));
        // From a text that names no position the arrows go to the nearest one.
        posizione->setText(QStringLiteral("9"));
        QTest::mouseClick(su, Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("6"));
        posizione->setText(QStringLiteral("a"));
        QTest::mouseClick(giu, Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("1"));
        QVERIFY(spuntata(f, "Check18_0"));
    });
}

// A draw that stops the analysis: the error, position 1 shown clear, but each position changed to
// shows the numbers of the draws examined before it; the draw under analysis is the last of them.
void TestForm16::estrazioneGuasta_data() {
    // The column holds the six numbers of the third of four draws. Each row breaks that draw in
    // one way: a number over 90, or numbers out of ascending order.
    QTest::addColumn<QList<int>>("guasta");
    QTest::newRow("numero oltre 90") << QList<int>{5, 15, 25, 35, 45, 95};
    QTest::newRow("numeri non in ordine") << QList<int>{15, 5, 25, 35, 45, 55};
}

void TestForm16::estrazioneGuasta() {
    QFETCH(QList<int>, guasta);
    std::array<int, 6> terza{};
    // guasta has six values, which fill the array exactly.
    std::copy(guasta.begin(), guasta.end(), terza.begin());
    // The broken draw is draw 3, after two good ones and before a good fourth that the analysis
    // never reaches.
    archivio({{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, terza, {7, 8, 9, 11, 12, 13}});
    apri(1, 4, [this](Form16* f) {
        QCOMPARE(messaggi_->messaggi().size(), 1);
        QVERIFY(messaggi_->messaggi()[0].testo.endsWith(ErroreFine));
        // The analysis stops at draw 3, so only draws 1 and 2 are counted.
        QCOMPARE(f->analisi().esaminate, 2);
        auto* posizione = widget<QLineEdit>(f, QStringLiteral("txtPosizioni"));
        QCOMPARE(posizione->text(), QStringLiteral("1"));
        for (int n = 0; n < 90; ++n) QVERIFY(!spuntata(f, QStringLiteral("Check18_%1").arg(n)));
        // Position 2 shows 2 and 20, from the two draws examined; the broken draw and the fourth
        // add nothing.
        QTest::mouseClick(widget<QToolButton>(f, QStringLiteral("UpDown10_su")), Qt::LeftButton);
        QCOMPARE(posizione->text(), QStringLiteral("2"));
        for (int n = 1; n <= 90; ++n)
            QCOMPARE(spuntata(f, QStringLiteral("Check18_%1").arg(n - 1)), n == 2 || n == 20);
        posizione->setText(QStringLiteral("6"));
        for (int n = 1; n <= 90; ++n)
            QCOMPARE(spuntata(f, QStringLiteral("Check18_%1").arg(n - 1)), n == 6 || n == 60);
    });
    // The draw under analysis ends as the second one, with a leading 0 before its six numbers.
    QCOMPARE(c_->sistema().ColonnaCorrente, (std::array<std::int16_t, 7>{0, 10, 20, 30, 40, 50, 60}));
}

void TestForm16::chiudiFinestra() {
    archivio({{1, 2, 3, 4, 5, 6}});
    Form3* editore = c_->carica<Form3>();
    editore->chkAttivo[5] = true;
    // axButton2 closes the window from within the body, so apri finds nothing to hide.
    apri(1, 1, [](Form16* f) { QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("axButton2")), Qt::LeftButton); });
    // Closing unloads the window, and the editor loaded before keeps its object and box 5.
    QVERIFY(!c_->caricata<Form16>());
    QCOMPARE(c_->trova<Form3>(), editore);
    QVERIFY(editore->chkAttivo[5]);
}

void TestForm16::impostaSenzaPronostico() {
    archivio({{1, 2, 3, 4, 5, 6}});
    // Five numbers give no forecast for "Imposta questi parametri".
    pronostico({1, 2, 3, 4, 5});
    Form3* editore = c_->carica<Form3>();
    editore->chkAttivo[3] = true;
    apri(1, 1, [this, editore](Form16* f) {
        // The refusal leaves the window shown and the editor as it was, with box 3 still on.
        QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("axButton1")), Qt::LeftButton);
        QCOMPARE(messaggi_->messaggi().size(), 1);
        QCOMPARE(messaggi_->messaggi()[0].testo, QStringLiteral("Bisogna prima impostare un pronostico!"));
        QCOMPARE(messaggi_->messaggi()[0].titolo, QStringLiteral("Attenzione"));
        QVERIFY(messaggi_->messaggi()[0].icona == Icona::Critical);
        QVERIFY(c_->trova<Form16>() == f && f->isVisible());
        QCOMPARE(c_->trova<Form3>(), editore);
        QVERIFY(editore->chkAttivo[3]);
    });
}

void TestForm16::impostaQuestiParametri() {
    // Runs on the last 50 draws of the archive, with a seven-number forecast.
    const int R = NumeroEstrazioniArchiviate(*c_);
    pronostico({3, 7, 12, 25, 40, 61, 88});
    Form3* vecchio = c_->carica<Form3>();
    vecchio->chkAttivo[3] = true;   // "Colonne Filtro": not transferred, back to its default
    // A value the fresh editor must not keep: it shows 84 afterwards.
    vecchio->txtDistanzaMax = QStringLiteral("20");
    // A fixed number set beforehand; none is left after the transfer.
    c_->parametri().NumeriFissi = {0, 7};
    AnalisiArchivio a;
    bool editoreVisto = false;
    apri(static_cast<std::int16_t>(R - 49), static_cast<std::int16_t>(R), [&](Form16* f) {
        // Copied out because the window is gone when the checks after apri run.
        a = f->analisi();
        // Clicking axButton1 below shows the new editor modal from inside the click, so these
        // checks are queued on a timer that fires in the editor's event loop; they must be queued
        // before the click.
        QTimer::singleShot(0, [&] {
            Form3* e = c_->trova<Form3>();
            QVERIFY(e && e != vecchio && e->isVisible() && e->isModal());
            editoreVisto = true;
            // The parameters window is already unloaded when the editor appears.
            QVERIFY(!c_->caricata<Form16>());
            // The message was shown before the editor.
            QCOMPARE(messaggi_->messaggi().size(), 1);
            QCOMPARE(messaggi_->messaggi()[0].testo, QStringLiteral("Condizioni impostate correttamente."));
            QCOMPARE(messaggi_->messaggi()[0].titolo, QStringLiteral("Condizioni"));
            QVERIFY(messaggi_->messaggi()[0].icona == Icona::Information);
            int attive = 0;
            // Counts the checked "attiva" boxes of the editor's widgets: 11 of the 15.
            for (int k = 0; k < 15; ++k) attive += e->controlli().chkAttivo[static_cast<std::size_t>(k)]->isChecked();
            QCOMPARE(attive, 11);
            // Boxes 0, 3, 11 and 13 stay off. The kinds checked after apply are one above the box
            // index, so these are kinds 1, 4, 12 and 14.
            for (int k : {0, 3, 11, 13}) QVERIFY(!e->chkAttivo[static_cast<std::size_t>(k)]);
            // Three sections come from the analysis, and List1 lists the seven forecast numbers
            // unticked, with 88 last.
            QCOMPARE(e->controlli().List3->count(), 3);
            QCOMPARE(e->controlli().List1->count(), 7);
            for (int i = 0; i < 7; ++i) QCOMPARE(e->controlli().List1->item(i)->checkState(), Qt::Unchecked);
            QCOMPARE(e->controlli().List1->item(6)->text(), QStringLiteral("88"));
            // The distance maximum is the editor default, not the 20 set on the old editor. The
            // delay minimum, the frequency maximum and the three combos come from the analysis.
            QCOMPARE(e->txtDistanzaMax, QStringLiteral("84"));
            QCOMPARE(e->txtUltimeEstrazioni, QStringLiteral("90"));
            QCOMPARE(e->txtRitardoMin, QString::number(a.nRitMedioMin));
            QCOMPARE(e->txtFrequenzaMax, QString::number(a.nFreqMedioMax));
            QCOMPARE(e->Combo1, a.Combo1);
            QCOMPARE(e->Combo2, a.Combo2);
            QCOMPARE(e->Combo10, a.Combo10);
            QVERIFY(e->Check20);
            // Every kind is off until the editor applies its settings; then the eleven are on.
            QVERIFY(!c_->parametri().attiva(CondSomma));
            // The editor's own Accetta applies its settings and hides it, which lets the
            // parameters window's click return and then apri.
            QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("axButton1")), Qt::LeftButton);
        });
        QTest::mouseClick(widget<QPushButton>(f, QStringLiteral("axButton1")), Qt::LeftButton);
    });
    // Fails if the editor never showed.
    QVERIFY(editoreVisto);
    const ParametriCondizioni& p = c_->parametri();
    // Kinds are numbered from 1 here; each kind number is passed as the failure message.
    for (int k : {2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 15}) QVERIFY2(p.attiva(k), qPrintable(QString::number(k)));
    for (int k : {1, 4, 12, 14}) QVERIFY2(!p.attiva(k), qPrintable(QString::number(k)));
    // Three section columns, with rows 1 to 6 equal to the analysis table.
    QCOMPARE(p.Sezioni.ultimaColonna(), 3);
    for (int s = 1; s <= 3; ++s)
        for (int r = 1; r <= 6; ++r) QCOMPARE(p.Sezioni(r, s), a.aSection[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]);
    for (int pos = 1; pos <= 6; ++pos) {
        // Column 91 of each position row is 1; columns 1..90 are non-zero exactly where the
        // analysis saw that number at that position.
        QCOMPARE(p.PosizioniNumeri(pos, 91), std::int16_t(1));
        for (int n = 1; n <= 90; ++n)
            QCOMPARE(p.PosizioniNumeri(pos, n) != 0, a.PosizioniN[static_cast<std::size_t>(pos)][static_cast<std::size_t>(n)]);
    }
    // ParSomma is 1-based: index 1 takes the minimum and index 2 the maximum from txtSomma.
    QCOMPARE(p.ParSomma[1], a.txtSomma[0]);
    QCOMPARE(p.ParSomma[2], a.txtSomma[1]);
    QCOMPARE(p.ParDistanza[2], std::int16_t(85));
    // The fixed number set before is cleared.
    QCOMPARE(p.numeroFissi(), 0);
}

void TestForm16::suggerisciApreIParametri_data() {
    // risposta is the text typed in the input box. "R" and "R+n" are replaced by numbers computed
    // from the archive size, and an empty text cancels the box.
    QTest::addColumn<QString>("risposta");
    QTest::addColumn<int>("da");  // expected EsameDa counted from R: 0 means 1, -1 no window
    // "10" opens the window on the last ten draws. Any count from R upward opens it on all draws
    // from 1, while zero, a negative count or a cancelled box opens nothing.
    QTest::newRow("dieci") << "10" << 10;
    QTest::newRow("tutte") << "R" << 0;
    QTest::newRow("una in piu'") << "R+1" << 0;
    QTest::newRow("troppe") << "R+500" << 0;
    QTest::newRow("zero") << "0" << -1;
    QTest::newRow("negativo") << "-3" << -1;
    QTest::newRow("annullato") << "" << -1;
}

void TestForm16::suggerisciApreIParametri() {
    QFETCH(QString, risposta);
    QFETCH(int, da);
    const int R = NumeroEstrazioniArchiviate(*c_);
    // For example, with R = 1000, "R+1" becomes "1001".
    if (risposta == QLatin1String("R")) risposta = QString::number(R);
    else if (risposta.startsWith(QLatin1String("R+"))) risposta = QString::number(R + risposta.mid(2).toInt());
    Form3* f = c_->carica<Form3>();
    // Box 2 and EsameDa = 7 are preset so the cases that open nothing can show both unchanged.
    f->chkAttivo[2] = true;
    c_->EsameDa = 7;
    // An empty text makes the double cancel the input box; otherwise the text is the typed answer.
    if (risposta.isEmpty()) messaggi_->annullaInput();
    else messaggi_->testi = {risposta};
    bool aperto = false;
    // If the parameters window shows, the timer closes it with axButton2 so axButton3_Click can
    // return.
    QTimer::singleShot(0, [&] {
        if (Form16* p = c_->trova<Form16>(); p && p->isVisible()) {
            aperto = true;
            QTest::mouseClick(widget<QPushButton>(p, QStringLiteral("axButton2")), Qt::LeftButton);
        }
    });
    // Suggerisci asks for a number of draws, then opens the parameters window over the matching
    // range.
    f->axButton3_Click();
    QCOMPARE(aperto, da >= 0);
    if (da < 0) {
        // Nothing changes: the same editor with its settings, the range as it was.
        QCOMPARE(c_->trova<Form3>(), f);
        QVERIFY(f->chkAttivo[2]);
        QCOMPARE(int(c_->EsameDa), 7);
        return;
    }
    // For "10" with R = 1000, EsameDa is 1000 - 10 + 1 = 991 and EsameTotale is 1000.
    QCOMPARE(int(c_->EsameDa), da == 0 ? 1 : R - da + 1);
    QCOMPARE(int(c_->EsameTotale), R);
    // Even when the window is closed with axButton2, the loaded editor is no longer f.
    QVERIFY(c_->trova<Form3>() != f);
}

QTEST_MAIN(TestForm16)
#include "test_form16.moc"
