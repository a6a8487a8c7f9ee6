// The conditions editor window driven through its widgets: opening from "CONDIZIONI", its tabs and
// initial values, "Accetta" with the shipped archive, "Resetta", "Suggerisci", the list editors'
// buttons and messages, the key filters, and the lifetime of its settings.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/archive/archivio.h"
#include "app/conditions/archivio_condizioni.h"
#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/main/frmownmnu.h"
#include "platform/database.h"
#include "prova_condizioni.h"
#include "support/supporto.h"

using namespace quintora;

namespace {

// Settings for the context that skip the splash pause.
Impostazioni senzaPause() {
    Impostazioni i;
    i.saltaPausaSplash = true;
    return i;
}

// Runs `corpo` on the editor while it is shown modal; hides whatever editor is still shown after
// it, so that a failed check never leaves the test waiting.
void mentreAperto(Contesto& c, std::function<void(Form3*)> corpo) {
    // corpo is copied into the timer lambda and c is taken by reference. The timer fires in the
    // modal loop of the editor shown next, so mentreAperto must be called before the call that
    // shows it; a nested call queues checks for a second editor shown from inside the first.
    QTimer::singleShot(0, [&c, corpo] {
        corpo(c.trova<Form3>());
        if (Form3* f = c.trova<Form3>(); f && f->isVisible()) f->hide();
    });
}

// The same lookup as in the parameters window tests: a missing name is logged before the null is
// returned.
template <class W> W* widget(Form3* f, const QString& nome) {
    W* w = f->findChild<W*>(nome);
    if (!w) qWarning("manca %s", qPrintable(nome));
    return w;
}

// Any button kind works, push or tool button; the click goes through the widget as a user's would.
void clic(Form3* f, const QString& nome) { QTest::mouseClick(widget<QAbstractButton>(f, nome), Qt::LeftButton); }

} // namespace

// Qt Test runs each private slot as a test between init and cleanup. Each test starts from a fresh
// copy of the shipped archive and a new context with the main window loaded.
class TestForm3 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void condizioniRifiutaSenzaPronostico();
    void apreConLeSchedeEIValoriIniziali();
    void testiDelleSchede_data();
    void testiDelleSchede();
    void accettaCopiaRiparaENascondere();
    void sestineRecentiDallArchivioSpedito();
    void durataDelleImpostazioni();
    void resetta();
    void suggerisciAnnullato();
    void sequeleDalDialogo();
    void filtriDeiTasti();
    void numeriFuoriPronosticoDisabilitati();
    void eliminaSoloLaVoceSelezionata();

private:
    void pronostico(std::initializer_list<int> numeri);
    // One temporary folder serves all tests of the object; init replaces the archive copy in it
    // each time.
    QTemporaryDir cartella_;
    std::unique_ptr<prova::DoppioInterfaccia> messaggi_;
    std::unique_ptr<Contesto> c_;
};

void TestForm3::init() {
    const QString copia = cartella_.filePath(QStringLiteral("archivio.db"));
    // QFile::copy does not overwrite, so the previous test's copy is removed first.
    QFile::remove(copia);
    QVERIFY(QFile::copy(QStringLiteral(QUINTORA_SHIPPED_DB), copia));
    // Owner read and write, so the tests can write to the copy whatever the permissions of the
    // source file.
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    QString errore;
    QVERIFY2(ApriDbArchivio(copia, errore), qPrintable(errore));
    messaggi_ = std::make_unique<prova::DoppioInterfaccia>();
    messaggi_->confermaAutomatica = true;
    c_ = std::make_unique<Contesto>(senzaPause());
    // The main window is loaded because pronostico ticks its grid and the tests read its condition
    // menu.
    c_->carica<frmOwnMnu>();
}

void TestForm3::cleanup() {
    c_.reset();
    messaggi_.reset();
    ChiudiDbArchivio();
}

// Ticks the forecast on the main window's grid, as the user does.
void TestForm3::pronostico(std::initializer_list<int> numeri) {
    // chkPron is 0-based: number n is box n - 1.
    auto* m = c_->trova<frmOwnMnu>();
    for (int n : numeri) m->chkPron[static_cast<std::size_t>(n - 1)]->setChecked(true);
}

void TestForm3::condizioniRifiutaSenzaPronostico() {
    // Five numbers are not a forecast for "CONDIZIONI".
    pronostico({1, 2, 3, 4, 5});
    c_->sistema().SistemaSalvato = true;
    ApriCondizioni(*c_);
    QCOMPARE(messaggi_->messaggi().size(), 1);
    QCOMPARE(messaggi_->messaggi()[0].testo, QStringLiteral("Impostare un pronostico."));
    QCOMPARE(messaggi_->messaggi()[0].titolo, QStringLiteral("Attenzione"));
    QVERIFY(messaggi_->messaggi()[0].icona == Icona::Critical);
    // The refusal leaves SistemaSalvato set and SviluppoDaRifare clear, so nothing is marked
    // changed.
    QVERIFY(c_->sistema().SistemaSalvato);
    QVERIFY(!c_->sistema().SviluppoDaRifare);
}

void TestForm3::apreConLeSchedeEIValoriIniziali() {
    pronostico({3, 7, 12, 25, 40, 61, 88});
    bool visto = false;
    // Seven numbers, so ApriCondizioni shows the editor.
    mentreAperto(*c_, [&](Form3* f) {
        QVERIFY(f && f->isVisible() && f->isModal());
        visto = true;
        QCOMPARE(f->windowTitle(), QStringLiteral("Impostazione delle condizioni"));
        const QStringList titoli = {"Numeri Fissi", "Consecutività", "Interruzioni", "Colonne Filtro", "Sezioni",
                                    "Somma", "Pari e dispari", "Distanza", "Gruppi", "InterruzioniPD",
                                    "Posizione numeri", "SequelePD", "Punti su sestine", "Rit/Frq", "RECUPERO"};
        // Fifteen tabs in three rows of five.
        for (int s = 0; s < 15; ++s) {
            auto* t = widget<QPushButton>(f, QStringLiteral("SSTab1_%1").arg(s));
            QCOMPARE(t->text(), titoli[s]);
            // This is the first tab of the same row: for s = 7 that is tab 5. A tab from 5 on also
            // sits lower than the one five places before it.
            auto* primo = widget<QPushButton>(f, QStringLiteral("SSTab1_%1").arg(s / 5 * 5));
            QCOMPARE(t->y(), primo->y());
            if (s >= 5) QVERIFY(t->y() > widget<QPushButton>(f, QStringLiteral("SSTab1_%1").arg(s - 5))->y());
        }
        // On "Somma".
        auto* pagine = widget<QStackedWidget>(f, QStringLiteral("SSTab1"));
        QCOMPARE(pagine->currentIndex(), 5);
        QVERIFY(widget<QPushButton>(f, QStringLiteral("SSTab1_5"))->isChecked());
        QVERIFY(widget<QLineEdit>(f, QStringLiteral("txtSomma_0"))->isVisible());
        // The "attiva" boxes: tab 13 holds kind 15's, tab 14 kind 14's.
        for (int s = 0; s < 15; ++s) {
            const int k = s == 13 ? 14 : s == 14 ? 13 : s;
            // Searched under the page widget, so each box must sit on its own page.
            auto* b = pagine->widget(s)->findChild<QPushButton*>(QStringLiteral("chkAttivo_%1").arg(k));
            QVERIFY2(b, qPrintable(QString::number(s)));
            QCOMPARE(b->text(), QStringLiteral("attiva"));
            QVERIFY(b->isCheckable() && !b->isChecked());
        }
        // Initial values; the sums and the fixed-number list come from the forecast.
        const std::pair<const char*, const char*> campi[] = {
            {"txtSomma_0", "148"}, {"txtSomma_1", "233"}, {"txtSezioneDa", "1"}, {"txtSezioneA", "90"},
            {"txtSezioneMin", "0"}, {"txtSezioneMax", "6"}, {"txtSezioneCMin", "1"}, {"txtSezioneCMax", "6"},
            {"txtPariMin", "0"}, {"txtPariMax", "6"}, {"txtPariCons", "6"}, {"txtDispariMin", "0"},
            {"txtDispariMax", "6"}, {"txtDispariCons", "6"}, {"txtDistanzaMin", "0"}, {"txtDistanzaMax", "84"},
            {"txtPosizioni", "1"}, {"txtNSestine", "10"}, {"txtRitardoMin", "0"}, {"txtRitardoMax", "100"},
            {"txtUltimeEstrazioni", "90"}, {"txtFrequenzaMin", "0"}, {"txtFrequenzaMax", "90"}};
        // The sum fields follow from the forecast 3, 7, 12, 25, 40, 61, 88: 3+7+12+25+40+61 = 148
        // is the lowest sum of six, and 7+12+25+40+61+88 = 233 is the highest.
        for (const auto& [nome, valore] : campi)
            QCOMPARE(widget<QLineEdit>(f, QString::fromLatin1(nome))->text(), QString::fromLatin1(valore));
        const std::pair<const char*, const char*> tendine[] = {
            {"Combo1", "1"}, {"Combo2", "6"}, {"Combo3", "Totale"}, {"Combo5", "5"}, {"Combo6", "Unità"},
            {"Combo7", "5"}, {"Combo8", "1"}, {"Combo9", "0"}, {"Combo10", "6"}};
        // Compared through fromUtf8 because "Unità" holds a non-ASCII letter.
        for (const auto& [nome, valore] : tendine)
            QCOMPARE(widget<QComboBox>(f, QString::fromLatin1(nome))->currentText(), QString::fromUtf8(valore));
        for (int i = 0; i < 6; ++i) {
            QVERIFY(widget<QPushButton>(f, QStringLiteral("Check1_%1").arg(i))->isChecked());
            QVERIFY(widget<QPushButton>(f, QStringLiteral("chkInterruzioniPD_%1").arg(i))->isChecked());
        }
        for (int i = 0; i < 7; ++i) {
            QVERIFY(widget<QPushButton>(f, QStringLiteral("chkGruppiDispari_%1").arg(i))->isChecked());
            QVERIFY(!widget<QPushButton>(f, QStringLiteral("Check2_%1").arg(i))->isChecked());
        }
        QVERIFY(!widget<QPushButton>(f, QStringLiteral("Check20"))->isChecked());
        // List1 holds the seven forecast numbers, each unticked.
        auto* lista = widget<QListWidget>(f, QStringLiteral("List1"));
        QCOMPARE(lista->count(), 7);
        QCOMPARE(lista->item(6)->text(), QStringLiteral("88"));
        QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
        for (const char* l : {"List2", "List3", "List4"}) QCOMPARE(widget<QListWidget>(f, QString::fromLatin1(l))->count(), 0);
        QCOMPARE(widget<QPushButton>(f, QStringLiteral("axButton1"))->text(), QStringLiteral("Accetta"));
        QCOMPARE(widget<QPushButton>(f, QStringLiteral("axButton2"))->text(), QStringLiteral("Resetta"));
        QCOMPARE(widget<QPushButton>(f, QStringLiteral("axButton3"))->text(), QStringLiteral("Suggerisci"));
        QCOMPARE(widget<QPushButton>(f, QStringLiteral("Command15"))->text(), QStringLiteral("-> aggiungi ->"));
        QCOMPARE(widget<QPushButton>(f, QStringLiteral("Command4"))->text(), QStringLiteral("resetta <-*"));
        // Accetta hides the editor, which ends ApriCondizioni.
        clic(f, QStringLiteral("axButton1"));
        QVERIFY(!f->isVisible());
    });
    ApriCondizioni(*c_);
    QVERIFY(visto);
    // The editor stays loaded after hiding. Accepting marks the system as not saved and as to be
    // developed again.
    QVERIFY(c_->caricata<Form3>());
    QVERIFY(!c_->sistema().SistemaSalvato);
    QVERIFY(c_->sistema().SviluppoDaRifare);
}

// Each tab: its help text at the top and the captions of its frames, labels and buttons.
void TestForm3::testiDelleSchede_data() {
    // Each row gives the tab index, its help text and the texts that must be shown somewhere on
    // that page.
    QTest::addColumn<int>("scheda");
    QTest::addColumn<QString>("aiuto");
    QTest::addColumn<QStringList>("testi");
    // Tab 0 has no other text to check.
    QTest::newRow("0") << 0
        << QString::fromUtf8("Questa scheda serve per impostare i numeri che saranno 'fissi' su tutte le colonne del "
                                   "sistema. E' possibile impostare fino ad un massimo di 5 numeri fissi. Per impostare un numero "
                                   "fisso tra quelli in lista attivare la casella di spunta corrispondente al numero stesso. Per "
                                   "attivare questa scheda utilizzare la casella 'attiva'.")
        << QStringList{};
    QTest::newRow("1") << 1
        << QString::fromUtf8("Questa scheda serve per impostare la consecutività minima e massima per i numeri presenti "
                                   "nelle colonne del sistema. E' possibile scegliere se la condizione deve essere applicata a "
                                   "gruppi di numeri o all'intera sestina. Per attivare questa scheda utilizzare la casella "
                                   "'attiva'.")
        << QStringList{"INTERVALLO", "Minimo", "Massimo", "MODALITA'", "Tipo"};
    QTest::newRow("2") << 2
        << QString::fromUtf8("Questa scheda serve per impostare il numero di interruzioni possibili in ogni sestina. Le "
                                   "interruzioni sono costituite da coppie di numeri non consecutivi. Per attivare questa scheda "
                                   "utilizzare la casella 'attiva'.")
        << QStringList{"Presenze", "0", "1", "2", "3", "4", "5", "Interruzioni massime consecutive"};
    QTest::newRow("3") << 3
        << QString::fromUtf8("Questa scheda serve per impostare le colonne filtro del sistema. Per impostare una colonna "
                                   "filtro bisogna selezionare una combinazione di numeri ed il punteggio che le sestine dovranno "
                                   "rispettare in base a tale combinazione. Per attivare questa scheda utilizzare la casella "
                                   "'attiva'.")
        << QStringList{"1", "90", "punti", "0", "6", "-> aggiungi ->", "-> modifica <-", "elimina <-", "resetta <-*", "azzera", "Colonne filtro attive"};
    QTest::newRow("4") << 4
        << QString::fromUtf8("Questa scheda serve per impostare le sezioni del sistema. Per impostare una sezione definire "
                                   "l'intervallo numerico minimo e massimo, quindi inserire le presenze minime e massime dei "
                                   "numeri che ogni sestina dovrà rispettare in ogni sezione. Premere 'aggiungi' per creare la "
                                   "sezione. Per attivare questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"Impostazione delle sezioni", "Intervallo", "da", "a", "Presenze", "min", "max", "Consecutivi", "-> aggiungi ->", "-> modifica <-", "elimina <-", "resetta <-*", "azzera", "Sezioni attive"};
    QTest::newRow("5") << 5
        << QString::fromUtf8("Questa scheda serve per impostare l'intervallo in cui dovrà variare la somma globale dei "
                                   "numeri presenti in ogni sestina.  Per attivare questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"Somma globale minima", "Somma globale massima"};
    QTest::newRow("6") << 6
        << QString::fromUtf8("Questa scheda serve per impostare il numero di pari e dispari possibili su ogni sestina. E' "
                                   "possibile impostare anche la consecutività sia per i pari che per i dispari.  Per attivare "
                                   "questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"Numeri Pari", "Numeri Dispari", "Presenze", "min", "max", "Consecutivi max"};
    QTest::newRow("7") << 7
        << QString::fromUtf8("Questa scheda serve per impostare la distanza minima e massima tra i numeri presenti nelle "
                                   "sestine. La distanza può essere calcolata in base ai segni o in base alle unità. Per attivare "
                                   "questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"Distanza tra i numeri in sestina", "min", "max", "Tipo"};
    QTest::newRow("8") << 8
        << QString::fromUtf8("Questa scheda serve per impostare il numero di gruppi pari e dispari costituiti da "
                                   "combinazioni consecutive di segni pari(P) o dispari(D).  Per attivare questa scheda utilizzare "
                                   "la casella 'attiva'.")
        << QStringList{"Gruppi Pari di segni PD", "Gruppi Dispari di segni PD", "0", "3", "6"};
    QTest::newRow("9") << 9
        << QString::fromUtf8("Questa scheda serve per impostare il numero di interruzioniPD possibili in ogni sestina. Le "
                                   "interruzioniPD sono costituite da numeri pari e dispari consecutivi. Per attivare questa "
                                   "scheda utilizzare la casella 'attiva'.")
        << QStringList{"Presenze", "0", "5", "InterruzioniPD massime consecutive"};
    QTest::newRow("10") << 10
        << QString::fromUtf8("Questa scheda serve per impostare l'intervallo numerico per ogni posizione in sestina.  Per "
                                   "attivare questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"1", "90", "Posizione in sestina", "Stato", "attivo"};
    QTest::newRow("11") << 11
        << QString::fromUtf8("Questa scheda serve per impostare combinazioni di numeri pari e/o dispari e le rispettive "
                                   "presenze in ogni sestina.  Per attivare questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"Impostazione sequela", "Combinazione", "Passo", "Presenze", "0", "6", "azzera", "-> aggiungi ->", "-> modifica <-", "elimina <-", "resetta <-*", "SequelePD attive"};
    QTest::newRow("12") << 12
        << QString::fromUtf8("Questa scheda serve per impostare il numero massimo di segni in comune con le sestine presenti "
                                   "in archivio.  Per attivare questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"Precedenti sestine da considerare", "Punti massimi nelle sestine"};
    QTest::newRow("13") << 13
        << QString::fromUtf8("Questa scheda serve per impostare il valore medio di ritardo e frequenza dei numeri in sestina.")
        << QStringList{"Ritardo medio sestine", "Min", "Max", "Frequenza media sestine", "Numero ultime estrazioni"};
    QTest::newRow("14") << 14
        << QString::fromUtf8("Questa scheda serve per impostare il numero massimo di condizioni errate ammesse. Per attivare "
                                   "questa scheda utilizzare la casella 'attiva'.")
        << QStringList{"Numero condizioni errate ammesse", "Errori"};
}

// Works on the loaded but unshown editor, so text is checked and visibility is not.
void TestForm3::testiDelleSchede() {
    QFETCH(int, scheda);
    QFETCH(QString, aiuto);
    QFETCH(QStringList, testi);
    Form3* f = c_->carica<Form3>();
    QWidget* pagina = widget<QStackedWidget>(f, QStringLiteral("SSTab1"))->widget(scheda);
    QCOMPARE(widget<QLabel>(f, QStringLiteral("lblAiuto_%1").arg(scheda))->text(), aiuto);
    // The help label must lie inside its own page.
    QVERIFY(pagina->isAncestorOf(widget<QLabel>(f, QStringLiteral("lblAiuto_%1").arg(scheda))));
    QStringList mostrati;
    // Gathers label texts, frame titles and button texts from the page and its descendants. Each
    // expected text must be among them and other texts are allowed; the help texts are compared
    // exactly, double spaces included.
    for (const QLabel* l : pagina->findChildren<QLabel*>()) mostrati << l->text();
    for (const QGroupBox* g : pagina->findChildren<QGroupBox*>()) mostrati << g->title();
    for (const QAbstractButton* b : pagina->findChildren<QAbstractButton*>()) mostrati << b->text();
    for (const QString& t : testi) QVERIFY2(mostrati.contains(t), qPrintable(t));
}

void TestForm3::accettaCopiaRiparaENascondere() {
    // Eight numbers, 1 to 8.
    pronostico({1, 2, 3, 4, 5, 6, 7, 8});
    mentreAperto(*c_, [&](Form3* f) {
        clic(f, QStringLiteral("SSTab1_1"));
        // Turns on box 1 on tab 1 and box 13 on tab 14.
        clic(f, QStringLiteral("chkAttivo_1"));
        clic(f, QStringLiteral("SSTab1_14"));
        clic(f, QStringLiteral("chkAttivo_13"));
        // Combo9 index 2 becomes ErroriAmmessi 2.
        widget<QComboBox>(f, QStringLiteral("Combo9"))->setCurrentIndex(2);
        clic(f, QStringLiteral("SSTab1_6"));
        auto* minimo = widget<QLineEdit>(f, QStringLiteral("txtPariMin"));
        auto* massimo = widget<QLineEdit>(f, QStringLiteral("txtPariMax"));
        minimo->setFocus();
        minimo->selectAll();
        QTest::keyClicks(minimo, QStringLiteral("4"));
        massimo->setFocus();
        massimo->selectAll();
        // A min of 4 above a max of 2: Accetta raises max to 4, and the consecutive count, 6 at
        // the start, goes down to 4 as well.
        QTest::keyClicks(massimo, QStringLiteral("2"));
        clic(f, QStringLiteral("axButton1"));
        QVERIFY(!f->isVisible());
        QCOMPARE(massimo->text(), QStringLiteral("4"));
        QCOMPARE(widget<QLineEdit>(f, QStringLiteral("txtPariCons"))->text(), QStringLiteral("4"));
    });
    ApriCondizioni(*c_);
    const ParametriCondizioni& p = c_->parametri();
    // Only Consecutività and Recupero are active, from boxes 1 and 13.
    for (int k = 1; k <= 15; ++k) QCOMPARE(p.attiva(k), k == CondConsecutivita || k == CondRecupero);
    QCOMPARE(p.ErroriAmmessi, 2);
    QCOMPARE(p.ParPariDispari[1], 4);
    QCOMPARE(p.ParPariDispari[2], 4);
    QCOMPARE(p.ParPariDispari[3], 4);
    // Forecast 1 to 8: the lowest sum of six is 1+...+6 = 21 and the highest is 3+...+8 = 33.
    QCOMPARE(p.ParSomma[1], 21);
    QCOMPARE(p.ParSomma[2], 33);
    // Only "Consecutività" and "Recupero" are marked in the menu.
    auto* m = c_->trova<frmOwnMnu>();
    for (int k = 1; k <= 14; ++k) QCOMPARE(m->vociCondizioni[static_cast<std::size_t>(k)]->isChecked(), k == 2 || k == 14);
    // The settings stay in the hidden editor.
    Form3* f = c_->trova<Form3>();
    // ApriCondizioni returns with the editor hidden but loaded, its fields as they were left.
    QVERIFY(f && !f->isVisible());
    QVERIFY(f->chkAttivo[1] && f->chkAttivo[13]);
    QCOMPARE(f->txtPariMax, QStringLiteral("4"));
}

void TestForm3::sestineRecentiDallArchivioSpedito() {
    QSqlQuery q(DbArchivio());
    // Counts the rows directly to cross-check NumeroEstrazioniArchiviate.
    QVERIFY(q.exec(QStringLiteral("select count(*) from sestine")) && q.next());
    const int R = q.value(0).toInt();
    QVERIFY(R > 100);
    QCOMPARE(NumeroEstrazioniArchiviate(*c_), R);
    Form3* f = c_->carica<Form3>();
    // Box 12 with 5 recent draws and Combo10 at 3, applied through CliccaAccetta without showing
    // the editor.
    f->chkAttivo[12] = true;
    f->txtNSestine = QStringLiteral("5");
    f->Combo10 = 3;
    CliccaAccetta(*c_);
    QVERIFY(!f->isVisible());
    const ParametriCondizioni& p = c_->parametri();
    QVERIFY(p.attiva(CondSestineRecenti));
    QCOMPARE(p.PuntiMassimiSestine, 3);
    QCOMPARE(p.numeroSestineRecenti(), 5);
    // Column k is draw R - 5 + k, the newest last.
    QVERIFY(q.exec(QStringLiteral("select num1, num2, num3, num4, num5, num6, num7 from sestine where id > %1 order by id").arg(R - 5)));
    for (int k = 1; k <= 5; ++k) {
        QVERIFY(q.next());
        std::array<bool, 91> attesi{};
        // Marks the six numbers of the draw; the seventh selected column is not used.
        for (int j = 0; j < 6; ++j) attesi[static_cast<std::size_t>(q.value(j).toInt())] = true;
        for (int n = 1; n <= 90; ++n) QCOMPARE(p.SestineRecenti(n, k), attesi[static_cast<std::size_t>(n)]);
    }
    // More than the archive holds: the field is lowered to the archive size.
    f->txtNSestine = QStringLiteral("9999");
    CliccaAccetta(*c_);
    QCOMPARE(f->txtNSestine, QString::number(R));
    QCOMPARE(p.numeroSestineRecenti(), R);
    // The recent-draw query takes its bound as a parameter.
    const auto ultime = LeggiEstrazioniDa(R - 1);
    QVERIFY(ultime.has_value());
    QCOMPARE(static_cast<int>(ultime->size()), 2);
    QCOMPARE(ultime->back().id, R);
    QVERIFY(messaggi_->messaggi().isEmpty());
    // Mean delay and frequency from the same archive.
    f->chkAttivo[14] = true;
    CliccaAccetta(*c_);
    QVERIFY(messaggi_->messaggi().isEmpty());
    QVERIFY(p.attiva(CondRitardoFrequenza));
    int totale = 0;
    for (int n = 1; n <= 90; ++n) totale += p.StatisticheNumeri(n, 2);
    // Column 2 of StatisticheNumeri counts appearances: six numbers per draw over 91 draws give
    // 546.
    QCOMPARE(totale, 91 * 6);  // the 91 most recent draws
}

void TestForm3::durataDelleImpostazioni() {
    Form3* f = c_->carica<Form3>();
    // Fields are set directly on the editor's model, not through its widgets.
    f->txtSomma[0] = QStringLiteral("100");
    f->chkAttivo[3] = true;
    // One filter column entry, written in the form the list shows.
    f->List2 << QStringLiteral("1,  Punti: 0,");
    CliccaAccetta(*c_);
    // Accepting turns on the filter column kind and marks menu entry 4.
    QVERIFY(c_->parametri().attiva(CondColonneFiltro));
    QVERIFY(c_->trova<frmOwnMnu>()->vociCondizioni[4]->isChecked());
    // Kept while hidden.
    QCOMPARE(c_->carica<Form3>(), f);
    QCOMPARE(f->txtSomma[0], QStringLiteral("100"));
    // Unloaded: the next touch builds a fresh editor, every kind off and no menu mark.
    c_->scarica<Form3>();
    QVERIFY(!c_->caricata<Form3>());
    Form3* nuovo = c_->carica<Form3>();
    QCOMPARE(nuovo->txtSomma[0], QStringLiteral("21"));
    QVERIFY(!nuovo->chkAttivo[3]);
    QVERIFY(nuovo->List2.isEmpty());
    // The fresh editor opens on tab 5, Somma.
    QCOMPARE(nuovo->SSTab1, 5);
    QVERIFY(!c_->parametri().attiva(CondColonneFiltro));
    QVERIFY(!c_->trova<frmOwnMnu>()->vociCondizioni[4]->isChecked());
    // The defaults also reach the widgets: txtSomma_0 shows 21.
    QCOMPARE(widget<QLineEdit>(nuovo, QStringLiteral("txtSomma_0"))->text(), QStringLiteral("21"));
}

void TestForm3::resetta() {
    // Six numbers, 10 to 60.
    pronostico({10, 20, 30, 40, 50, 60});
    Form3* primo = c_->carica<Form3>();
    primo->chkAttivo[5] = true;
    Form3* secondo = nullptr;
    // The two confirmations of "Resetta" are answered No, then Yes.
    messaggi_->risposte = {Risposta::No, Risposta::Yes};
    mentreAperto(*c_, [&](Form3* f) {
        clic(f, QStringLiteral("axButton2"));  // No: nothing changes
        QVERIFY(f->isVisible());
        QCOMPARE(c_->trova<Form3>(), f);
        // Yes: a fresh editor shown modal in its place.
        mentreAperto(*c_, [&](Form3* g) {
            // Queued before the second click because the fresh editor is shown modal from inside
            // that click.
            secondo = g;
            QVERIFY(g != f && g->isVisible());
            QVERIFY(!g->chkAttivo[5]);
            // The new sum maximum comes from the forecast: 10+20+30+40+50+60 = 210.
            QCOMPARE(g->txtSomma[1], QStringLiteral("210"));
            QCOMPARE(g->List1.size(), std::size_t{6});
            // Accepting hides the fresh editor, which lets the second click return and then the
            // first editor's modal call.
            clic(g, QStringLiteral("axButton1"));
        });
        clic(f, QStringLiteral("axButton2"));
    });
    MostraEditorCondizioni(*c_);
    QVERIFY(secondo);
    // The fresh editor stays loaded in place of the first.
    QCOMPARE(c_->trova<Form3>(), secondo);
    QCOMPARE(messaggi_->messaggi().size(), 2);
    QCOMPARE(messaggi_->messaggi()[0].testo, QStringLiteral("Si è sicuri di voler resettare tutte le condizioni?"));
    QCOMPARE(messaggi_->messaggi()[0].titolo, QStringLiteral("Attenzione"));
    // Yes and No buttons; the default value is checked as it stands.
    QVERIFY(messaggi_->messaggi()[0].pulsanti == Pulsanti::YesNo && messaggi_->messaggi()[0].predefinito == 2);
    // Box 5 of the first editor is not carried over, so Somma stays off.
    QVERIFY(!c_->parametri().attiva(CondSomma));
}

void TestForm3::suggerisciAnnullato() {
    Form3* f = c_->carica<Form3>();
    // Box 2 and EsameDa = 7 are preset so the checks can show that nothing changed.
    f->chkAttivo[2] = true;
    c_->EsameDa = 7;
    // First an empty answer, then a text that is not a number; each call asks once.
    messaggi_->testi = {QString(), QStringLiteral("dieci")};
    // Both calls are refused, so the editor, its box 2 and EsameDa stay as set.
    f->axButton3_Click();
    f->axButton3_Click();
    QCOMPARE(messaggi_->inputChiesti().size(), 2);
    QCOMPARE(c_->trova<Form3>(), f);
    QVERIFY(f->chkAttivo[2]);
    QCOMPARE(int(c_->EsameDa), 7);
}

void TestForm3::sequeleDalDialogo() {
    // Forecast 1, 2, 5, 12, 33, 40.
    pronostico({1, 2, 5, 12, 33, 40});
    mentreAperto(*c_, [&](Form3* f) {
        clic(f, QStringLiteral("SSTab1_11"));
        // Each sign button changes its text per click: one click on Command11_0 and two on
        // Command11_1 give the signs P and D, the "PD" of the entry below.
        clic(f, QStringLiteral("Command11_0"));
        clic(f, QStringLiteral("Command11_1"));
        clic(f, QStringLiteral("Command11_1"));
        QCOMPARE(widget<QPushButton>(f, QStringLiteral("Command11_1"))->text(), QStringLiteral("D"));
        // Presences 0 and 1.
        clic(f, QStringLiteral("Check2_0"));
        clic(f, QStringLiteral("Check2_1"));
        // Command15 adds the sequence; the entry text joins its signs, step and presences.
        clic(f, QStringLiteral("Command15"));
        auto* lista = widget<QListWidget>(f, QStringLiteral("List4"));
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("PD;  Passo: 1; Presenze: 0,1,"));
        // "azzera", then "modifica" of the selected sequence with no signs: refused, list kept.
        clic(f, QStringLiteral("Command16"));
        QCOMPARE(widget<QPushButton>(f, QStringLiteral("Command11_0"))->text(), QString());
        lista->setCurrentRow(0);
        // Command14 is "modifica"; with no sign set it is refused with MsgSequelaCorta.
        clic(f, QStringLiteral("Command14"));
        QCOMPARE(messaggi_->messaggi().size(), 1);
        QCOMPARE(messaggi_->messaggi()[0].testo, MsgSequelaCorta);
        QCOMPARE(messaggi_->messaggi()[0].titolo, QStringLiteral("Attenzione"));
        QVERIFY(messaggi_->messaggi()[0].icona == Icona::Critical);
        QCOMPARE(lista->count(), 1);
        // The sequence added above is already in the parameters while the editor is open.
        QCOMPARE(c_->parametri().numeroSequele(), 1);
        // "resetta": No keeps, Yes empties.
        messaggi_->risposte = {Risposta::No, Risposta::Yes};
        // Command12 is "resetta": the first answer keeps the list, the second empties both the
        // list and the parameters.
        clic(f, QStringLiteral("Command12"));
        QCOMPARE(lista->count(), 1);
        clic(f, QStringLiteral("Command12"));
        QCOMPARE(lista->count(), 0);
        QCOMPARE(messaggi_->messaggi()[1].testo, QStringLiteral("Si è sicuri di voler cancellare tutte le sequelePD?"));
        QCOMPARE(c_->parametri().numeroSequele(), 0);
        // Filter columns: 5, 12 and 33 with 0 or 1 point.
        clic(f, QStringLiteral("SSTab1_3"));
        // chkNumeriCF_i is number i + 1, so 5, 12 and 33 are boxes 4, 11 and 32.
        for (int n : {5, 12, 33}) clic(f, QStringLiteral("chkNumeriCF_%1").arg(n - 1));
        // Points 0 and 1.
        clic(f, QStringLiteral("chkPuntiCF_0"));
        clic(f, QStringLiteral("chkPuntiCF_1"));
        clic(f, QStringLiteral("chkNumeriCF_40"));  // outside the forecast: disabled, stays unticked
        QVERIFY(!f->chkNumeriCF[40]);
        // Command1 adds the filter column.
        clic(f, QStringLiteral("Command1"));
        QCOMPARE(widget<QListWidget>(f, QStringLiteral("List2"))->item(0)->text(), QStringLiteral("5,12,33,  Punti: 0,1,"));
        clic(f, QStringLiteral("axButton1"));
    });
    MostraEditorCondizioni(*c_);
    // The filter column is kept in the hidden editor after Accetta.
    QCOMPARE(c_->trova<Form3>()->List2, QStringList{"5,12,33,  Punti: 0,1,"});
}

void TestForm3::filtriDeiTasti() {
    Form3* f = c_->carica<Form3>();
    // Shown non-modal and activated so that key clicks and focus changes behave as they do for the
    // user.
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    clic(f, QStringLiteral("SSTab1_6"));
    auto* pari = widget<QLineEdit>(f, QStringLiteral("txtPariMin"));
    pari->setFocus();
    pari->clear();
    // The letter and the dot are dropped: only the 7 reaches the field and its model.
    QTest::keyClicks(pari, QStringLiteral("a.7"));
    QCOMPARE(pari->text(), QStringLiteral("7"));
    QCOMPARE(f->txtPariMin, QStringLiteral("7"));
    // Leaving it brings nothing into range: 7 stays, refused once the focus has moved, and the
    // focus comes back to it.
    widget<QLineEdit>(f, QStringLiteral("txtPariMax"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(pari->text(), QStringLiteral("7"));
    // The refusal is posted as a queued call; sending the posted meta-calls delivers it here.
    QCoreApplication::sendPostedEvents(f, QEvent::MetaCall);
    QCOMPARE(messaggi_->messaggi().size(), 1);
    QCOMPARE(messaggi_->messaggi()[0].testo,
             QStringLiteral("Il valore di 'Numeri Pari - min' nella scheda 'Pari e dispari' deve essere un numero intero da 0 a 6."));
    QVERIFY(pari->hasFocus());
    QCOMPARE(f->txtPariMin, QStringLiteral("7"));
    // Typing 6 puts the field in range; no further message comes, as the count stays at 1 below.
    pari->selectAll();
    QTest::keyClicks(pari, QStringLiteral("6"));
    // The check on leaving runs whenever the field loses the focus, also when it was not edited
    // since it last ran: "max" spun down to 2 under a "min" of 5 that has the focus is raised to 5
    // when "min" is left.
    clic(f, QStringLiteral("SSTab1_4"));
    auto* massimo = widget<QLineEdit>(f, QStringLiteral("txtSezioneMax"));
    auto* minimo = widget<QLineEdit>(f, QStringLiteral("txtSezioneMin"));
    minimo->setFocus();
    minimo->selectAll();
    QTest::keyClicks(minimo, QStringLiteral("5"));
    massimo->setFocus();
    minimo->setFocus();
    // Max 6 is already above min 5, so leaving min keeps it.
    QCOMPARE(massimo->text(), QStringLiteral("6"));
    // Four clicks on the down arrow of max take it from 6 to 2 while min keeps the focus.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(widget<QToolButton>(f, QStringLiteral("UpDown4_giu")), Qt::LeftButton);
    QVERIFY(minimo->hasFocus());
    QCOMPARE(massimo->text(), QStringLiteral("2"));
    // Leaving min raises max to 5, in the widget and in the model.
    widget<QLineEdit>(f, QStringLiteral("txtSezioneDa"))->setFocus();
    QCOMPARE(massimo->text(), QStringLiteral("5"));
    QCOMPARE(f->txtSezioneMax, QStringLiteral("5"));
    auto* ritardo = widget<QLineEdit>(f, QStringLiteral("txtRitardoMin"));
    ritardo->clear();
    // The ritardo field takes a decimal, and the dot typed shows as a comma.
    QTest::keyClicks(ritardo, QStringLiteral("2.5"));
    QCOMPARE(ritardo->text(), QStringLiteral("2,5"));
    QCOMPARE(f->txtRitardoMin, QStringLiteral("2,5"));
    // Its up arrow adds 1, so 2,5 becomes 3,5.
    QTest::mouseClick(widget<QToolButton>(f, QStringLiteral("UpDown12_su")), Qt::LeftButton);
    QCOMPARE(ritardo->text(), QStringLiteral("3,5"));
    auto* somma = widget<QLineEdit>(f, QStringLiteral("txtSomma_0"));
    // Three digits at most.
    QCOMPARE(somma->maxLength(), 3);
    // The down arrow of the sum minimum does nothing at 21, the lowest sum of six numbers from
    // 1..90.
    QTest::mouseClick(widget<QToolButton>(f, QStringLiteral("UpDown7_0_giu")), Qt::LeftButton);
    QCOMPARE(somma->text(), QStringLiteral("21"));
    // Positions: only 1..6.
    auto* posizione = widget<QLineEdit>(f, QStringLiteral("txtPosizioni"));
    posizione->selectAll();
    QTest::keyClicks(posizione, QStringLiteral("9"));
    // Typing 9 leaves the model at 1 and shows no message; the count is still the single one from
    // before.
    QCOMPARE(f->txtPosizioni, QStringLiteral("1"));
    QCOMPARE(messaggi_->messaggi().size(), 1);
    f->hide();
}

void TestForm3::numeriFuoriPronosticoDisabilitati() {
    // Forecast 1, 2, 3, 4, 5, 11; filter number boxes outside it are disabled.
    pronostico({1, 2, 3, 4, 5, 11});
    Form3* f = c_->carica<Form3>();
    // chkNumeriCF[50] is number 51, ticked in the model before the editor is shown.
    f->chkNumeriCF[50] = true;
    f->show();
    // Box 10 is number 11, which is in the forecast; Check18_0 is enabled regardless of the
    // forecast.
    QVERIFY(widget<QPushButton>(f, QStringLiteral("chkNumeriCF_10"))->isEnabled());
    QVERIFY(widget<QPushButton>(f, QStringLiteral("Check18_0"))->isEnabled());
    auto* fuori = widget<QPushButton>(f, QStringLiteral("chkNumeriCF_50"));
    // Number 51 is disabled but keeps its tick.
    QVERIFY(!fuori->isEnabled());
    QVERIFY(fuori->isChecked());
    f->hide();
}

// "elimina" and "modifica" act on the selected entry only: an entry stays selected while others
// are added after it, and a list that merely has the focus has none selected.
void TestForm3::eliminaSoloLaVoceSelezionata() {
    pronostico({1, 2, 3, 4, 5, 6});
    Form3* f = c_->carica<Form3>();
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    // Tab 4, the sections.
    clic(f, QStringLiteral("SSTab1_4"));
    auto* lista = widget<QListWidget>(f, QStringLiteral("List3"));
    auto* da = widget<QLineEdit>(f, QStringLiteral("txtSezioneDa"));
    // Types a "da" value and clicks Command10, "aggiungi", so each entry runs from the typed value
    // to 90 with the default presences.
    auto aggiungiDa = [&](const char* valore) {
        da->setFocus();
        da->selectAll();
        QTest::keyClicks(da, QString::fromLatin1(valore));
        clic(f, QStringLiteral("Command10"));
    };
    aggiungiDa("10");
    aggiungiDa("20");
    // Row 0 is selected before the third add and must stay selected.
    lista->setCurrentRow(0);
    aggiungiDa("30");
    QCOMPARE(lista->count(), 3);
    QVERIFY(lista->item(0)->isSelected());
    // Command8 is "elimina": it removes the selected "Da 10" entry, leaving 20 and 30, and the
    // parameters now have two section columns, the first starting at 20.
    clic(f, QStringLiteral("Command8"));
    QCOMPARE(f->List3, (QStringList{"Da 20 a 90, min 0 max 6, c.min 1 c.max 6", "Da 30 a 90, min 0 max 6, c.min 1 c.max 6"}));
    QCOMPARE(c_->parametri().Sezioni.ultimaColonna(), 2);
    QCOMPARE(int(c_->parametri().Sezioni(1, 1)), 20);
    // The list takes the focus: its first entry becomes current, but none is selected.
    QVERIFY(lista->selectedItems().isEmpty());
    lista->setFocus();
    QCOMPARE(lista->currentRow(), 0);
    // With no entry selected, "elimina" removes nothing.
    clic(f, QStringLiteral("Command8"));
    QCOMPARE(f->List3.size(), 2);
    clic(f, QStringLiteral("Command9"));  // "modifica" with none selected only adds
    QCOMPARE(f->List3.size(), 3);
    QCOMPARE(f->List3.front(), QStringLiteral("Da 20 a 90, min 0 max 6, c.min 1 c.max 6"));
    QCOMPARE(c_->parametri().Sezioni.ultimaColonna(), 3);
    // "modifica" of the last entry gives it back the same text, but leaves nothing selected.
    lista->setCurrentRow(2);
    // Command9 on the selected last entry rewrites it from the same field values.
    clic(f, QStringLiteral("Command9"));
    QCOMPARE(f->List3.size(), 3);
    QVERIFY(lista->selectedItems().isEmpty());
    // Nothing is selected afterwards, so "elimina" removes nothing.
    clic(f, QStringLiteral("Command8"));
    QCOMPARE(f->List3.size(), 3);
    f->hide();
}

QTEST_MAIN(TestForm3)
#include "test_form3.moc"
