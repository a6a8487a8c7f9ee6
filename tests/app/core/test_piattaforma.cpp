// The platform layers: database connection, file-dialog filters, and the test double itself.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <functional>
#include <QWindow>

#include "platform/barra_applicazioni.h"
#include "platform/cartella.h"
#include "platform/database.h"
#include "platform/messaggi.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

// Registers the enum with Qt's meta-type system, which lets sovrascrittura_data store a Risposta
// in a test column and QFETCH read it back.
Q_DECLARE_METATYPE(quintora::Risposta)

class TestPiattaforma : public QObject {
    Q_OBJECT
private slots:
    void database();
    void filtri_data();
    void filtri();
    void cartella();
    void doppio();
    void doppioSenzaRisposta();
    void boxInItaliano_data();
    void boxInItaliano();
    void lettereSiNo_data();
    void lettereSiNo();
    void dialoghiFileInItaliano();
    void salvaConEstensionePredefinita_data();
    void salvaConEstensionePredefinita();
    void estensioneDelNome();
    void sovrascrittura_data();
    void sovrascrittura();
    void traduzioneDiQt();
    void boxDelProprietario();
};

// Opens the environment's archive, runs a query on it and closes it, then tries two bad paths.
// Each failed open must return false with the open state still false.
void TestPiattaforma::database() {
    Ambiente amb;
    QString errore;
    // ApriDbArchivio reports success by its return value and, on failure, writes a message into
    // `errore`.
    QVERIFY(ApriDbArchivio(amb.percorsoDb(), errore));
    QVERIFY(DbArchivioAperto());
    QSqlQuery q(DbArchivio());
    // The query succeeds only if the archive holds a table named costo, so this proves the
    // connection reaches the environment's real file.
    QVERIFY(q.exec("SELECT count(*) FROM costo"));
    // Releases the query's result set before the connection is closed, so closing does not happen
    // under an active statement.
    q.finish();
    ChiudiDbArchivio();
    QVERIFY(!DbArchivioAperto());
    ChiudiDbArchivio();  // closing twice does nothing

    // A path inside the environment's folder where no file exists.
    const QString mancante = amb.cartella() + "/nessuno.db";
    QVERIFY(!ApriDbArchivio(mancante, errore));
    // The error message names the file that could not be opened.
    QVERIFY(errore.contains("nessuno.db"));
    // A failed open must not leave an empty database file behind.
    QVERIFY(!QFile::exists(mancante));
    QVERIFY(!DbArchivioAperto());

    // A folder path is refused like a missing file.
    QVERIFY(!ApriDbArchivio(amb.cartella(), errore));  // a folder
    QVERIFY(!DbArchivioAperto());
}

// Each filter is given as description|patterns pairs. Qt's form wraps the patterns in brackets
// after the description and joins the pairs with ";;". For example "Testo|*.txt;*.csv" becomes
// "Testo (*.txt *.csv)", because the semicolons between patterns turn into spaces. An empty filter
// stays empty.
void TestPiattaforma::filtri_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("qt");
    QTest::newRow("uno") << "Quintora files|*.qsy" << "Quintora files (*.qsy)";
    QTest::newRow("due") << "Matrici|*.mtr|Tutti i file|*.*" << "Matrici (*.mtr);;Tutti i file (*.*)";
    QTest::newRow("piu modelli") << "Testo|*.txt;*.csv" << "Testo (*.txt *.csv)";
    QTest::newRow("vuoto") << "" << "";
}

void TestPiattaforma::filtri() {
    QFETCH(QString, filtro);
    QFETCH(QString, qt);
    QCOMPARE(FiltroQt(filtro), qt);
}

// The program's folder defaults to the application directory. ImpostaCartellaProgramma overrides
// it, and PercorsoProgramma joins a file name to the current folder with "/".
void TestPiattaforma::cartella() {
    const QString propria = CartellaProgramma();
    QCOMPARE(propria, QCoreApplication::applicationDirPath());
    ImpostaCartellaProgramma("/tmp/altrove");
    QCOMPARE(PercorsoProgramma("archivio.db"), QString("/tmp/altrove/archivio.db"));
    // An empty string restores the default, so the tests that follow see the program's own folder
    // again.
    ImpostaCartellaProgramma(QString());
    QCOMPARE(CartellaProgramma(), propria);
}

// DoppioInterfaccia replaces the real dialogs with scripted answers that are used up in order.
// Message boxes get Yes and then Cancel. Input boxes get "100" and then a cancel. File dialogs get
// a path and then "".
void TestPiattaforma::doppio() {
    DoppioInterfaccia ui;
    // The second box has only OK, yet it returns the scripted Cancel, so the double hands out
    // answers as scripted without checking them against the buttons.
    ui.risposte << Risposta::Yes << Risposta::Cancel;
    ui.testi << "100";
    ui.annullaInput();
    // The empty entry makes the open dialog return nothing, as a cancelled dialog would.
    ui.file << "/tmp/a.qsy" << "";
    // The last argument picks the default button, counted from 1 in the order of the buttons, so 2
    // is No.
    QCOMPARE(MsgBox("Domanda?", Pulsanti::YesNo, Icona::Question, "Attenzione", 2), Risposta::Yes);
    QCOMPARE(MsgBox("Avviso"), Risposta::Cancel);
    bool annullato = true;
    QCOMPARE(InputBox("Quante?", "Numero sestine", "", &annullato), QString("100"));
    QVERIFY(!annullato);
    // A cancelled input returns an empty string, not the default "5", and sets the flag.
    QCOMPARE(InputBox("Quante?", "Numero sestine", "5", &annullato), QString());
    QVERIFY(annullato);
    RichiestaFile r;
    r.filtro = "Quintora files|*.qsy";
    QCOMPARE(DialogoSalvaFile(r), QString("/tmp/a.qsy"));
    QCOMPARE(DialogoApriFile(r), QString());

    // Six records come from two boxes, two inputs, one save and one open, in call order, so the
    // record at index 3 is the second input. messaggi() gives back only the two message boxes.
    QCOMPARE(ui.mostrati.size(), 6);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].predefinito, 2);
    QCOMPARE(ui.mostrati[1].titolo, QString("Quintora3"));  // the program's title by default
    QCOMPARE(ui.mostrati[1].icona, Icona::Nessuna);
    QCOMPARE(ui.mostrati[1].pulsanti, Pulsanti::OK);
    QCOMPARE(ui.mostrati[2].tipo, BoxMostrato::Tipo::Input);
    QCOMPARE(ui.mostrati[4].tipo, BoxMostrato::Tipo::Salva);
    // The request leaves chiediSovrascrittura as constructed, and the recorded save still asks
    // about replacing a file.
    QVERIFY(ui.mostrati[4].chiediSovrascrittura);
    QCOMPARE(ui.mostrati[5].tipo, BoxMostrato::Tipo::Apri);
    QCOMPARE(ui.messaggi().size(), 2);
}

void TestPiattaforma::doppioSenzaRisposta() {
    DoppioInterfaccia ui;
    // A box nobody scripted fails the test at once; it gets No and nothing hangs.
    QEXPECT_FAIL("", "an unscripted box fails the test", Continue);
    const Risposta r = MsgBox("Inatteso?", Pulsanti::YesNo, Icona::Question);
    // The unscripted question is answered No and is still recorded as shown.
    QCOMPARE(r, Risposta::No);
    QCOMPARE(ui.mostrati.size(), 1);
}

// The real boxes and file dialogs, asked with no owner, belong to the window on screen (here the
// main window): each is its child, kept above it, and out of the task bar.
void TestPiattaforma::boxDelProprietario() {
    // A shown top-level widget registered as the main window. Boxes asked without an owner must
    // attach to it.
    QWidget principale;
    principale.show();
    // Registered from here until the end of the test.
    RegistraFinestraPrincipale(&principale);
    QStringList visti;
    std::unique_ptr<QTimer> guarda;
    // apri arms a watcher and then asks. The request blocks in its own event loop until the
    // watcher, on seeing a modal widget, records it and hides it, which ends that loop. Assigning
    // to `guarda` destroys the previous watcher's timer.
    const auto apri = [&](const QString& cosa, const std::function<void()>& chiedi) {
        guarda = quando([] { return QApplication::activeModalWidget() != nullptr; }, [&visti, cosa, &principale] {
            QWidget* box = QApplication::activeModalWidget();
            // "Kept" means three things: the box is parented to the main window, it is still a
            // window of its own, and its native window is transient for the main window's, so it
            // stays above it.
            const bool tenuto = box->parentWidget() == &principale && box->isWindow() && box->windowHandle() &&
                                box->windowHandle()->transientParent() == principale.windowHandle();
            // Each failed check adds a suffix to the label. For example, a properly parented box
            // that still shows in the task bar yields "messaggio nella barra", which makes the
            // final comparison show what went wrong.
            visti << cosa + (tenuto ? "" : " senza proprietario") + (FuoriDallaBarra(*box) ? "" : " nella barra");
            box->hide();
        });
        chiedi();
    };
    apri("messaggio", [] { MsgBox("Messaggio"); });
    apri("input", [] { InputBox("Nome:"); });
    RichiestaFile r;
    r.filtro = "Quintora files|*.qsy";
    r.cartella = QDir::tempPath();
    apri("apri", [r] { DialogoApriFile(r); });
    apri("salva", [r] { DialogoSalvaFile(r); });
    // Unregistered before `principale` is destroyed at the end of this scope, so later requests
    // are not given a dead owner.
    RegistraFinestraPrincipale(nullptr);
    // Four bare labels mean each request opened a modal widget and passed both checks.
    QCOMPARE(visti, (QStringList{"messaggio", "input", "apri", "salva"}));
}

// Defines main, which runs the slots declared in the class. It needs only the class declaration,
// so the definitions that follow still take part in the run.
QTEST_MAIN(TestPiattaforma)
// The real message boxes: Italian buttons in the order asked, the default one as asked, and a fixed
// border without minimise or maximise.
void TestPiattaforma::boxInItaliano_data() {
    QTest::addColumn<int>("pulsanti");
    QTest::addColumn<int>("predefinito");
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<QString>("testoPredefinito");
    // Each case gives a button set, its default button counted from 1, and the captions expected.
    // Sì and No carry "&" as mnemonics, which lettereSiNo relies on for Alt+S and Alt+N.
    struct Caso {
        const char* nome;
        Pulsanti pulsanti;
        int predefinito;
        QStringList testi;
        const char* testoPredefinito;
    };
    // The default's number follows the order of `testi`: OKCancel's 2 is Annulla and YesNoCancel's
    // 1 is Sì.
    const Caso casi[] = {
        {"OK", Pulsanti::OK, 1, {"OK"}, "OK"},
        {"OKCancel", Pulsanti::OKCancel, 2, {"OK", "Annulla"}, "Annulla"},
        {"YesNo", Pulsanti::YesNo, 2, {"&Sì", "&No"}, "&No"},
        {"YesNoCancel", Pulsanti::YesNoCancel, 1, {"&Sì", "&No", "Annulla"}, "&Sì"},
        {"AbortRetryIgnore", Pulsanti::AbortRetryIgnore, 2, {"Interrompi", "Riprova", "Ignora"}, "Riprova"},
        {"RetryCancel", Pulsanti::RetryCancel, 1, {"Riprova", "Annulla"}, "Riprova"},
    };
    for (const Caso& c : casi)
        QTest::newRow(c.nome) << static_cast<int>(c.pulsanti) << c.predefinito << c.testi
                              << QString::fromUtf8(c.testoPredefinito);
}

void TestPiattaforma::boxInItaliano() {
    QFETCH(int, pulsanti);
    QFETCH(int, predefinito);
    QFETCH(QStringList, testi);
    QFETCH(QString, testoPredefinito);
    RichiestaMsgBox r;
    r.testo = "Vuoi salvare il sistema in memoria?";
    r.pulsanti = static_cast<Pulsanti>(pulsanti);
    r.icona = Icona::Question;
    r.titolo = "Attenzione";
    r.predefinito = predefinito;
    // The box is built but not shown, so its widgets can be read without a modal loop.
    auto box = CreaMsgBox(r);
    QStringList mostrati;
    for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons()) mostrati << b->text();
    // Compared as sets, so this checks the captions only; their order and any repetition are not
    // checked here.
    QCOMPARE(QSet<QString>(mostrati.begin(), mostrati.end()), QSet<QString>(testi.begin(), testi.end()));
    // The default button's caption is compared with its "&" included.
    QCOMPARE(box->defaultButton()->text(), testoPredefinito);
    QCOMPARE(box->windowTitle(), QString("Attenzione"));
    QCOMPARE(box->text(), r.testo);
    // The border has a title bar but offers neither minimise nor maximise.
    const Qt::WindowFlags f = box->windowFlags();
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QVERIFY(f & Qt::WindowTitleHint);
}

// "Sì" and "No" answer to their letters, S and N, pressed alone or with Alt, whatever button has
// the focus; other letters do nothing.
void TestPiattaforma::lettereSiNo_data() {
    QTest::addColumn<int>("pulsanti");
    QTest::addColumn<int>("predefinito");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("attesa");
    const int yes = static_cast<int>(Risposta::Yes), no = static_cast<int>(Risposta::No);
    const int yesNo = static_cast<int>(Pulsanti::YesNo), conAnnulla = static_cast<int>(Pulsanti::YesNoCancel);
    QTest::newRow("S, No predefinito") << yesNo << 2 << int(Qt::Key_S) << false << yes;
    QTest::newRow("N, Sì predefinito") << yesNo << 1 << int(Qt::Key_N) << false << no;
    QTest::newRow("Alt+S") << yesNo << 2 << int(Qt::Key_S) << true << yes;
    QTest::newRow("Alt+N") << yesNo << 1 << int(Qt::Key_N) << true << no;
    // Annulla is the default here, so S must answer Yes even when the box opens on a button that
    // is neither Sì nor No.
    QTest::newRow("S, con Annulla") << conAnnulla << 3 << int(Qt::Key_S) << false << yes;
    QTest::newRow("Alt+N, con Annulla") << conAnnulla << 1 << int(Qt::Key_N) << true << no;
}

void TestPiattaforma::lettereSiNo() {
    QFETCH(int, pulsanti);
    QFETCH(int, predefinito);
    QFETCH(int, tasto);
    QFETCH(bool, alt);
    QFETCH(int, attesa);
    // With this call MsgBox shows a real QMessageBox, which the watcher below looks for and
    // presses keys on.
    InstallaInterfacciaUtente(nullptr);
    bool visto = false, apertoDopoAltraLettera = false;
    auto t = quando([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        visto = true;
        // Alt and a letter reach the button through the shortcuts of the active window.
        box->activateWindow();
        // Returns from the watcher, failing the test, if the window manager never activates the
        // box.
        QVERIFY(QTest::qWaitForWindowActive(box));
        // Never hang the test: a box the letter did not answer is closed without an answer.
        QTimer::singleShot(10000, box, [box] {
            if (box && box->isVisible()) box->done(0);
        });
        // Keys go to the focused button, or to the box itself if nothing has the focus.
        QWidget* fuoco = box->focusWidget() ? box->focusWidget() : box.data();
        // X and Alt+X are not letters of any caption; after them the box must still be open with
        // no button clicked.
        QTest::keyClick(fuoco, Qt::Key_X);
        QTest::keyClick(fuoco, Qt::Key_X, Qt::AltModifier);
        apertoDopoAltraLettera = box && box->isVisible() && !box->clickedButton();
        // The letter under test, sent to whichever button has the focus, not to the one it names.
        QTest::keyClick(fuoco, static_cast<Qt::Key>(tasto), alt ? Qt::AltModifier : Qt::NoModifier);
    });
    // MsgBox blocks until the box is answered; the watcher's timer fires inside its modal loop.
    const Risposta r = MsgBox("Vuoi salvare il sistema in memoria?", static_cast<Pulsanti>(pulsanti), Icona::Question,
                              "Attenzione", predefinito);
    QVERIFY(visto);
    QVERIFY(apertoDopoAltraLettera);
    QCOMPARE(static_cast<int>(r), attesa);
}

// Open and save dialogs and the input box carry Italian captions and buttons, whatever Qt's language.
void TestPiattaforma::dialoghiFileInItaliano() {
    RichiestaFile r;
    r.titolo = "Apri sistema";
    r.filtro = "Quintora files|*.qsy";
    // Builds both an open dialog and a save dialog from the same request.
    for (bool salva : {false, true}) {
        auto d = CreaDialogoFile(r, salva);
        QCOMPARE(d->labelText(QFileDialog::Accept), salva ? QString("Salva") : QString("Apri"));
        QCOMPARE(d->labelText(QFileDialog::Reject), QString("Annulla"));
        QCOMPARE(d->labelText(QFileDialog::FileName), QString("Nome file:"));
        QCOMPARE(d->acceptMode(), salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(d->nameFilters(), QStringList{"Quintora files (*.qsy)"});
        QStringList pulsanti;
        // Checked with contains, since the button box may hold more buttons than these. On failure
        // the message lists the captions found.
        for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons()) pulsanti << b->text();
        QVERIFY2(pulsanti.contains("Annulla"), qPrintable(pulsanti.join(',')));
    }
    RichiestaInputBox ri;
    ri.prompt = "Numero di quote";
    // The input box is read through QInputDialog's button captions.
    auto box = CreaInputBox(ri);
    QCOMPARE(box->okButtonText(), QString("OK"));
    QCOMPARE(box->cancelButtonText(), QString("Annulla"));
    QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
}

// The real save dialog: a name typed without the default extension at its end is saved with it,
// dots inside the name or not, and the question about replacing a file is about that name.
void TestPiattaforma::salvaConEstensionePredefinita_data() {
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("esistente");  // a file already in the folder ("" = none)
    QTest::addColumn<QString>("salvato");
    QTest::newRow("senza estensione") << "ultra22" << "" << "ultra22.qsy";
    QTest::newRow("con la propria") << "ultra22.qsy" << "" << "ultra22.qsy";
    // Dots inside the name are not taken as an extension, so ".qsy" is still appended.
    QTest::newRow("con i punti") << "sistema 13.10.2026" << "" << "sistema 13.10.2026.qsy";
    // A different extension is kept as part of the name, giving "ultra22.txt.qsy".
    QTest::newRow("con un'altra") << "ultra22.txt" << "" << "ultra22.txt.qsy";
    QTest::newRow("con i punti, gia' salvato") << "sistema 13.10.2026" << "sistema 13.10.2026.qsy"
                                               << "sistema 13.10.2026.qsy";
    QTest::newRow("senza, gia' salvato") << "ultra22" << "ultra22.qsy" << "ultra22.qsy";
}

void TestPiattaforma::salvaConEstensionePredefinita() {
    QFETCH(QString, digitato);
    QFETCH(QString, esistente);
    QFETCH(QString, salvato);
    // The temporary folder and every file in it are removed when the test ends.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    if (!esistente.isEmpty()) {
        // Creates an empty file; it is closed when `f` goes out of scope.
        QFile f(cartella.filePath(esistente));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    RichiestaFile r;
    r.titolo = "Salva sistema";
    r.filtro = "Quintora files|*.qsy";
    r.cartella = cartella.path();
    r.estensionePredefinita = "qsy";
    // Only the save dialog gets the default suffix; the open dialog has none.
    QCOMPARE(CreaDialogoFile(r, true)->defaultSuffix(), QString("qsy"));
    QCOMPARE(CreaDialogoFile(r, false)->defaultSuffix(), QString());
    InstallaInterfacciaUtente(nullptr);
    bool scritto = false;
    QString domanda;  // the question about replacing a file, answered Yes
    bool delDialogo = false;  // the box is the save dialog's
    bool fuoriDallaBarra = false;
    // Two watchers run at once, and each acts only on its own kind of modal widget. This one
    // answers Yes to the replace question, which opens on top of the file dialog.
    auto sovrascrivi = quando([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                              [&] {
                                  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                                  domanda = box->text();
                                  delDialogo = qobject_cast<QFileDialog*>(box->parentWidget()) != nullptr;
                                  fuoriDallaBarra = FuoriDallaBarra(*box);
                                  box->button(QMessageBox::Yes)->click();
                              });
    auto t = quando([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Looks up the name field by its object name. If it is not found, `scritto` stays false
        // and the check after the call fails.
        auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (campo) {
            campo->setFocus();
            QTest::keyClicks(campo, digitato);
            QTest::keyClick(campo, Qt::Key_Return);
            scritto = true;
        }
        // A dialog still open after Return is rejected so the call returns. An accepted dialog is
        // already hidden and keeps its result.
        if (d->isVisible()) d->reject();
    });
    // The returned path is the folder joined to the name with the extension added.
    QCOMPARE(DialogoSalvaFile(r), cartella.filePath(salvato));
    QVERIFY(scritto);
    // Asked about the file that is written, and only when it exists.
    if (esistente.isEmpty()) {
        QCOMPARE(domanda, QString());
    } else {
        // The question names the file with its extension but without its folder.
        QCOMPARE(domanda, salvato + QString::fromUtf8(" esiste già.\nVuoi sostituirlo?"));
        // Held by the save dialog, out of the task bar, as every other box.
        QVERIFY(delDialogo);
        QVERIFY(fuoriDallaBarra);
    }
}

// The question about replacing a file goes through the message layer, owned by the save dialog:
// asked only for a file that exists when the request wants it, "No" keeping the dialog open.
void TestPiattaforma::sovrascrittura_data() {
    QTest::addColumn<bool>("esistente");
    QTest::addColumn<bool>("chiedi");  // RichiestaFile::chiediSovrascrittura
    // Whether the message layer is expected to show the replace question.
    QTest::addColumn<bool>("domanda");
    QTest::addColumn<Risposta>("risposta");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("esiste, No") << true << true << true << Risposta::No << false;
    QTest::newRow("esiste, Si") << true << true << true << Risposta::Yes << true;
    // The file exists but the request does not ask, so the name is accepted without a question.
    QTest::newRow("esiste, senza domanda") << true << false << false << Risposta::No << true;
    QTest::newRow("nuovo") << false << true << false << Risposta::No << true;
}

void TestPiattaforma::sovrascrittura() {
    QFETCH(bool, esistente);
    QFETCH(bool, chiedi);
    QFETCH(bool, domanda);
    QFETCH(Risposta, risposta);
    QFETCH(bool, accettato);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    if (esistente) {
        QFile f(cartella.filePath("ultra22.qsy"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    RichiestaFile r;
    r.titolo = "Salva con nome";
    r.filtro = "Quintora files|*.qsy";
    r.cartella = cartella.path();
    r.estensionePredefinita = "qsy";
    r.chiediSovrascrittura = chiedi;
    // The double takes the question, so no real box opens. It gets a scripted answer only in rows
    // that expect a question.
    DoppioInterfaccia ui;
    if (domanda) ui.risposte << risposta;
    auto d = CreaDialogoFile(r, true);
    auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(campo);
    // Typed without an extension; the default suffix turns it into ultra22.qsy, the file created
    // above.
    campo->setText("ultra22");
    // Starting from Rejected means an Accepted result can come only from the call below.
    d->setResult(QDialog::Rejected);
    // accept() is virtual, so calling it through QDialog still runs the dialog's own override,
    // which checks the name and may ask the question.
    static_cast<QDialog*>(d.get())->accept();  // as its "Salva" button does
    // A No answer leaves the dialog open, so its result stays Rejected.
    QCOMPARE(d->result() == QDialog::Accepted, accettato);
    QCOMPARE(ui.mostrati.size(), domanda ? 1 : 0);
    if (!domanda) return;
    const BoxMostrato& b = ui.mostrati[0];
    QCOMPARE(b.testo, QString::fromUtf8("ultra22.qsy esiste già.\nVuoi sostituirlo?"));
    QCOMPARE(b.titolo, QString("Salva con nome"));
    QCOMPARE(b.pulsanti, Pulsanti::YesNo);
    QCOMPARE(b.icona, Icona::Exclamation);
    QCOMPARE(b.predefinito, 2);  // No
    // The recorded owner is the save dialog itself, not the main window.
    QCOMPARE(b.proprietario.data(), static_cast<QWidget*>(d.get()));
    // The real box of that request is the dialog's child, out of the task bar.
    RichiestaMsgBox rb;
    rb.testo = b.testo;
    rb.pulsanti = b.pulsanti;
    rb.proprietario = d.get();
    auto box = CreaMsgBox(rb);
    QCOMPARE(box->parentWidget(), static_cast<QWidget*>(d.get()));
    QVERIFY(FuoriDallaBarra(*box));
}

void TestPiattaforma::estensioneDelNome() {
    struct Caso {
        const char* percorso;
        const char* estensione;
        const char* atteso;
    };
    // The cases cover several rules. Extensions are matched regardless of case (.MTR is kept).
    // Trailing dots are dropped before the extension is added ("ultra22.." becomes "ultra22.qsy").
    // A dot in a folder name is ignored. A name that is only ".qsy" is kept, and a path that ends
    // in "/" is left unchanged.
    const Caso casi[] = {
        {"/a/ultra22", "", "/a/ultra22"},  // no default extension: as typed
        {"/a.b/ultra22", "mtr", "/a.b/ultra22.mtr"},
        {"/a/ultra22.mtr", "mtr", "/a/ultra22.mtr"},
        {"/a/ULTRA22.MTR", "mtr", "/a/ULTRA22.MTR"},
        {"/a/sistema 13.10.2026", "qsy", "/a/sistema 13.10.2026.qsy"},
        {"/a/ultra22.mtr", "qsy", "/a/ultra22.mtr.qsy"},
        {"/a/ultra22.", "mtr", "/a/ultra22.mtr"},
        {"/a/ultra22..", "qsy", "/a/ultra22.qsy"},
        {"/a/.qsy", "qsy", "/a/.qsy"},
        {"/a/", "qsy", "/a/"},
    };
    // The path under test is the failure message.
    for (const Caso& k : casi)
        QVERIFY2(ConEstensionePredefinita(k.percorso, k.estensione) == QString::fromUtf8(k.atteso), k.percorso);
}

// Qt's Italian translation (package qt6-translations-l10n, installed by scripts/setup.sh) loads and
// translates the texts of Qt's own dialogs.
void TestPiattaforma::traduzioneDiQt() {
    // Returns true when the translation is installed.
    QVERIFY(InstallaTraduzioneQt());
    QVERIFY(InstallaTraduzioneQt());  // a second call changes nothing
    // Looks up the "QPlatformTheme" context, from which Qt takes the captions of its standard
    // buttons.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annulla"));
}

#include "test_piattaforma.moc"
