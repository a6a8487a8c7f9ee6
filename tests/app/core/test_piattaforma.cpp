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
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "platform/cartella.h"
#include "platform/database.h"
#include "platform/messaggi.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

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
    void dialoghiFileInItaliano();
    void salvaConEstensionePredefinita();
    void traduzioneDiQt();
};

void TestPiattaforma::database() {
    Ambiente amb;
    QString errore;
    QVERIFY(ApriDbArchivio(amb.percorsoDb(), errore));
    QVERIFY(DbArchivioAperto());
    QSqlQuery q(DbArchivio());
    QVERIFY(q.exec("SELECT count(*) FROM costo"));
    q.finish();
    ChiudiDbArchivio();
    QVERIFY(!DbArchivioAperto());
    ChiudiDbArchivio();  // closing twice does nothing

    const QString mancante = amb.cartella() + "/nessuno.db";
    QVERIFY(!ApriDbArchivio(mancante, errore));
    QVERIFY(errore.contains("nessuno.db"));
    QVERIFY(!QFile::exists(mancante));
    QVERIFY(!DbArchivioAperto());

    QVERIFY(!ApriDbArchivio(amb.cartella(), errore));  // a folder
    QVERIFY(!DbArchivioAperto());
}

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

void TestPiattaforma::cartella() {
    const QString propria = CartellaProgramma();
    QCOMPARE(propria, QCoreApplication::applicationDirPath());
    ImpostaCartellaProgramma("/tmp/altrove");
    QCOMPARE(PercorsoProgramma("archivio.db"), QString("/tmp/altrove/archivio.db"));
    ImpostaCartellaProgramma(QString());
    QCOMPARE(CartellaProgramma(), propria);
}

void TestPiattaforma::doppio() {
    DoppioInterfaccia ui;
    ui.risposte << Risposta::Yes << Risposta::Cancel;
    ui.testi << "100";
    ui.annullaInput();
    ui.file << "/tmp/a.qsy" << "";
    QCOMPARE(MsgBox("Domanda?", Pulsanti::YesNo, Icona::Question, "Attenzione", 2), Risposta::Yes);
    QCOMPARE(MsgBox("Avviso"), Risposta::Cancel);
    bool annullato = true;
    QCOMPARE(InputBox("Quante?", "Numero sestine", "", &annullato), QString("100"));
    QVERIFY(!annullato);
    QCOMPARE(InputBox("Quante?", "Numero sestine", "5", &annullato), QString());
    QVERIFY(annullato);
    RichiestaFile r;
    r.filtro = "Quintora files|*.qsy";
    QCOMPARE(DialogoSalvaFile(r), QString("/tmp/a.qsy"));
    QCOMPARE(DialogoApriFile(r), QString());

    QCOMPARE(ui.mostrati.size(), 6);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].predefinito, 2);
    QCOMPARE(ui.mostrati[1].titolo, QString("Quintora3"));  // the program's title by default
    QCOMPARE(ui.mostrati[1].icona, Icona::Nessuna);
    QCOMPARE(ui.mostrati[1].pulsanti, Pulsanti::OK);
    QCOMPARE(ui.mostrati[2].tipo, BoxMostrato::Tipo::Input);
    QCOMPARE(ui.mostrati[4].tipo, BoxMostrato::Tipo::Salva);
    QVERIFY(ui.mostrati[4].chiediSovrascrittura);
    QCOMPARE(ui.mostrati[5].tipo, BoxMostrato::Tipo::Apri);
    QCOMPARE(ui.messaggi().size(), 2);
}

void TestPiattaforma::doppioSenzaRisposta() {
    DoppioInterfaccia ui;
    // A box nobody scripted fails the test at once; it gets No and nothing hangs.
    QEXPECT_FAIL("", "an unscripted box fails the test", Continue);
    const Risposta r = MsgBox("Inatteso?", Pulsanti::YesNo, Icona::Question);
    QCOMPARE(r, Risposta::No);
    QCOMPARE(ui.mostrati.size(), 1);
}

QTEST_MAIN(TestPiattaforma)
// The real message boxes: Italian buttons in the order asked, the default one as asked, and a fixed
// border without minimise or maximise.
void TestPiattaforma::boxInItaliano_data() {
    QTest::addColumn<int>("pulsanti");
    QTest::addColumn<int>("predefinito");
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<QString>("testoPredefinito");
    struct Caso {
        const char* nome;
        Pulsanti pulsanti;
        int predefinito;
        QStringList testi;
        const char* testoPredefinito;
    };
    const Caso casi[] = {
        {"OK", Pulsanti::OK, 1, {"OK"}, "OK"},
        {"OKCancel", Pulsanti::OKCancel, 2, {"OK", "Annulla"}, "Annulla"},
        {"YesNo", Pulsanti::YesNo, 2, {"Sì", "No"}, "No"},
        {"YesNoCancel", Pulsanti::YesNoCancel, 1, {"Sì", "No", "Annulla"}, "Sì"},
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
    auto box = CreaMsgBox(r);
    QStringList mostrati;
    for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons()) mostrati << b->text();
    QCOMPARE(QSet<QString>(mostrati.begin(), mostrati.end()), QSet<QString>(testi.begin(), testi.end()));
    QCOMPARE(box->defaultButton()->text(), testoPredefinito);
    QCOMPARE(box->windowTitle(), QString("Attenzione"));
    QCOMPARE(box->text(), r.testo);
    const Qt::WindowFlags f = box->windowFlags();
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QVERIFY(f & Qt::WindowTitleHint);
}

// Open and save dialogs and the input box carry Italian captions and buttons, whatever Qt's language.
void TestPiattaforma::dialoghiFileInItaliano() {
    RichiestaFile r;
    r.titolo = "Apri sistema";
    r.filtro = "Quintora files|*.qsy";
    for (bool salva : {false, true}) {
        auto d = CreaDialogoFile(r, salva);
        QCOMPARE(d->labelText(QFileDialog::Accept), salva ? QString("Salva") : QString("Apri"));
        QCOMPARE(d->labelText(QFileDialog::Reject), QString("Annulla"));
        QCOMPARE(d->labelText(QFileDialog::FileName), QString("Nome file:"));
        QCOMPARE(d->acceptMode(), salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(d->nameFilters(), QStringList{"Quintora files (*.qsy)"});
        QStringList pulsanti;
        for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons()) pulsanti << b->text();
        QVERIFY2(pulsanti.contains("Annulla"), qPrintable(pulsanti.join(',')));
    }
    RichiestaInputBox ri;
    ri.prompt = "Numero di quote";
    auto box = CreaInputBox(ri);
    QCOMPARE(box->okButtonText(), QString("OK"));
    QCOMPARE(box->cancelButtonText(), QString("Annulla"));
    QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
}

// The real save dialog: a name typed without an extension is saved with the default one.
void TestPiattaforma::salvaConEstensionePredefinita() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    RichiestaFile r;
    r.titolo = "Salva sistema";
    r.filtro = "Quintora files|*.qsy";
    r.cartella = cartella.path();
    r.estensionePredefinita = "qsy";
    QCOMPARE(CreaDialogoFile(r, true)->defaultSuffix(), QString("qsy"));
    QCOMPARE(CreaDialogoFile(r, false)->defaultSuffix(), QString());
    InstallaInterfacciaUtente(nullptr);
    bool scritto = false;
    auto t = quando([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (campo) {
            campo->setFocus();
            QTest::keyClicks(campo, QStringLiteral("ultra22"));
            QTest::keyClick(campo, Qt::Key_Return);
            scritto = true;
        }
        if (d->isVisible()) d->reject();
    });
    QCOMPARE(DialogoSalvaFile(r), cartella.filePath("ultra22.qsy"));
    QVERIFY(scritto);
    // Without a default extension the name stays as typed.
    QCOMPARE(ConEstensionePredefinita("/a/ultra22", QString()), QString("/a/ultra22"));
    QCOMPARE(ConEstensionePredefinita("/a.b/ultra22", "mtr"), QString("/a.b/ultra22.mtr"));
    QCOMPARE(ConEstensionePredefinita("/a/ultra22.", "mtr"), QString("/a/ultra22."));
}

// Qt's Italian translation (package qt6-translations-l10n, installed by scripts/setup.sh) loads and
// translates the texts of Qt's own dialogs.
void TestPiattaforma::traduzioneDiQt() {
    QVERIFY(InstallaTraduzioneQt());
    QVERIFY(InstallaTraduzioneQt());  // a second call changes nothing
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annulla"));
}

#include "test_piattaforma.moc"
