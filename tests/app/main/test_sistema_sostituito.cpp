// The commands that empty or replace the system in memory as a side effect: "Crea pronostico" (from
// the Archivio menu and from the delay window's "Imposta un pronostico"), "Applica Matrice",
// "Applica Sistema" of the crossword systems and "Imposta questi parametri". Before a system with
// unsaved changes goes, each asks the save question of "Nuovo sistema" with "Annulla" added: "Sì"
// saves and goes on (a save cancelled or failed keeps everything), "No" goes on, "Annulla" keeps
// everything.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/archive/archivio.h"
#include "app/archive/form15.h"
#include "app/conditions/form16.h"
#include "app/conditions/form3.h"
#include "app/forecasts/form14.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "app/reduction/form27.h"
#include "app/reduction/form28.h"
#include "platform/cartella.h"
#include "support/modale.h"
#include "support/pacchetti_matrici.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

Q_DECLARE_METATYPE(quintora::EsitoSalvataggio)
Q_DECLARE_METATYPE(quintora::Risposta)

namespace {

const QString Domanda = QStringLiteral("Vuoi salvare il sistema in memoria?");
const QString Avviso = QStringLiteral("Attenzione modificando il pronostico le colonne in memoria verranno perse, continuare?");
const QString File = QStringLiteral("/tmp/a.qsy");
const QString Titolo = QStringLiteral("Quintora 3.0 - sistema: /tmp/a.qsy");

void scrivi(const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(byte);
}

// What the system held when it was saved.
struct AlSalvataggio {
    int pronostico = -1;
    std::int32_t condizionate = -1;
    std::int32_t ridotte = -1;
};

} // namespace

class TestSistemaSostituito : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
        salvataggi.clear();
        apertaDopoOk = false;
        esito = EsitoSalvataggio::Annullato;
        c->SalvaConNome = [this](Contesto& cc) {
            const Sistema& s = cc.sistema();
            salvataggi.push_back({s.dimensionePronostico(), s.NumCondizionate, s.Ridotte.capacita()});
            if (esito == EsitoSalvataggio::Salvato) cc.sistema().SistemaSalvato = true;
            return esito;
        };
        QVERIFY(QDir().mkpath(CartellaMatrici()));
        scrivi(CartellaMatrici() + "/07N_G5.mtr", MatriceTesto("7", "2", "5", {"1 2 3 4 5 6", "2 3 4 5 6 7"}));
        scrivi(CartellaMatrici() + "/6X6_G5.cru", CruciverbaTesto(6, 1));
    }
    void cleanup() { chiudiProgramma(); }

    void domandaPrimaDiSostituire_data();
    void domandaPrimaDiSostituire();
    void siSalvaNelFile();
    void imposta_un_pronosticoAvvisaPrima();

private:
    // A system with something in it, unsaved or not: `numeri` forecast numbers, two conditioned
    // columns, a reduced one, a description, a current file, an editor with a kind ticked.
    void riempi(int numeri, bool salvato);
    // Runs the command, pressing its dialog's button; a dialog still open afterwards is closed
    // (apertaDopoOk).
    void esegui(const QString& comando);

    std::vector<AlSalvataggio> salvataggi;
    bool apertaDopoOk = false;  // the command's dialog was still open after its button
    EsitoSalvataggio esito = EsitoSalvataggio::Annullato;
};

void TestSistemaSostituito::riempi(int numeri, bool salvato) {
    spuntaPrimi(m, numeri);
    Sistema& s = c->sistema();
    impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    s.ImpostaPannello(3, "Ridotte:  1");
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    c->NomeFileSistema = File;
    m->AbilitaSalva(true);
    m->ImpostaTitolo(Titolo);
    c->carica<Form3>()->chkAttivo[3] = true;
    s.SistemaSalvato = salvato;
}

void TestSistemaSostituito::esegui(const QString& comando) {
    if (comando == "Crea pronostico" || comando == "Imposta un pronostico") {
        quandoVisibile<Form14>(*c, [this](Form14* f) {
            f->Check1->click();  // "CASUALE": no archive needed
            f->Text1->setText("6");
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
            apertaDopoOk = f->isVisible();
            if (f->isVisible()) QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        if (comando == "Crea pronostico") m->GeneraPronostico->trigger();
        else c->carica<Form15>()->Command1->click();
    } else if (comando == "Applica Matrice") {
        quandoVisibile<Form28>(*c, [this](Form28* f) {
            f->Combo1->setCurrentIndex(0);
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
            apertaDopoOk = f->isVisible();
            if (f->isVisible()) QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        m->ApplicaMatriceRiduzione->trigger();
    } else if (comando == "Applica Sistema") {
        quandoVisibile<Form27>(*c, [this](Form27* f) {
            f->Combo1->setCurrentIndex(0);  // 6x6, 36 numbers
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
            apertaDopoOk = f->isVisible();
            if (f->isVisible()) QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        m->SistemaCruciverba->trigger();
    } else if (comando == "Imposta questi parametri") {
        const std::int32_t R = NumeroEstrazioniArchiviate(*c);
        c->EsameDa = static_cast<std::int16_t>(R - 49);
        c->EsameTotale = static_cast<std::int16_t>(R);
        quandoVisibile<Form16>(*c, [this](Form16* f) {
            // The editor it opens modal on the parameters is put away at once.
            auto chiudiEditore = std::make_shared<std::unique_ptr<AllaMostra>>();
            *chiudiEditore = allaMostra<Form3>([](Form3* e) { QTimer::singleShot(0, e, [e] { e->hide(); }); });
            QTest::mouseClick(f->findChild<QPushButton*>("axButton1"), Qt::LeftButton);
            Form16* ancora = c->trova<Form16>();
            apertaDopoOk = ancora && ancora->isVisible();
            if (apertaDopoOk) QTest::mouseClick(ancora->findChild<QPushButton*>("axButton2"), Qt::LeftButton);
        });
        MostraParametriSestine(*c);
    }
}

void TestSistemaSostituito::domandaPrimaDiSostituire_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("salvato");
    QTest::addColumn<Risposta>("risposta");
    QTest::addColumn<EsitoSalvataggio>("esitoSalva");
    QTest::addColumn<bool>("prosegue");
    for (const char* comando :
         {"Crea pronostico", "Imposta un pronostico", "Applica Matrice", "Applica Sistema", "Imposta questi parametri"}) {
        QTest::addRow("%s, salvato: nessuna domanda", comando)
            << QString(comando) << true << Risposta::No << EsitoSalvataggio::Annullato << true;
        QTest::addRow("%s, No", comando) << QString(comando) << false << Risposta::No << EsitoSalvataggio::Annullato << true;
        QTest::addRow("%s, Annulla", comando)
            << QString(comando) << false << Risposta::Cancel << EsitoSalvataggio::Annullato << false;
        QTest::addRow("%s, Si e salvato", comando)
            << QString(comando) << false << Risposta::Yes << EsitoSalvataggio::Salvato << true;
        QTest::addRow("%s, Si e annullato", comando)
            << QString(comando) << false << Risposta::Yes << EsitoSalvataggio::Annullato << false;
        QTest::addRow("%s, Si e fallito", comando)
            << QString(comando) << false << Risposta::Yes << EsitoSalvataggio::Fallito << false;
    }
}

void TestSistemaSostituito::domandaPrimaDiSostituire() {
    QFETCH(QString, comando);
    QFETCH(bool, salvato);
    QFETCH(Risposta, risposta);
    QFETCH(EsitoSalvataggio, esitoSalva);
    QFETCH(bool, prosegue);
    const int numeri = comando == "Applica Sistema" ? 36 : 7;
    riempi(numeri, salvato);
    esito = esitoSalva;
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;  // the outcome messages
    // The delay window first warns, as ever, that the columns will go; "Sì" opens the forecast window.
    const int avviso = comando == "Imposta un pronostico" && !salvato ? 1 : 0;
    if (avviso) ui.risposte << Risposta::Yes;
    if (!salvato) ui.risposte << risposta;

    esegui(comando);

    // Asked once, before anything went; nothing else asks.
    QList<BoxMostrato> domande;
    for (const BoxMostrato& b : ui.messaggi())
        if (b.pulsanti != Pulsanti::OK && b.testo != Avviso) domande << b;
    QCOMPARE(domande.size(), salvato ? 0 : 1);
    if (!salvato) {
        QCOMPARE(domande[0].testo, Domanda);
        QCOMPARE(domande[0].titolo, QString("Attenzione"));
        QCOMPARE(domande[0].icona, Icona::Question);
        QCOMPARE(domande[0].pulsanti, Pulsanti::YesNoCancel);
        QCOMPARE(domande[0].predefinito, 1);
        QCOMPARE(ui.mostrati[avviso].testo, Domanda);
    }
    // "Sì" saved the whole system, before it went.
    QCOMPARE(int(salvataggi.size()), risposta == Risposta::Yes && !salvato ? 1 : 0);
    for (const AlSalvataggio& f : salvataggi) {
        QCOMPARE(f.pronostico, numeri);
        QCOMPARE(f.condizionate, 2);
        QCOMPARE(f.ridotte, 1);
    }

    const Sistema& s = c->sistema();
    Form3* editore = c->trova<Form3>();
    if (!prosegue) {
        // Everything as it was, still unsaved, on its own file.
        QCOMPARE(s.dimensionePronostico(), numeri);
        for (int n = 1; n <= 90; ++n) QCOMPARE(m->chkPron[static_cast<std::size_t>(n - 1)]->isChecked(), n <= numeri);
        QCOMPARE(s.NumCondizionate, 2);
        QCOMPARE(s.Ridotte.capacita(), 1);
        QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
        QCOMPARE(s.Pannello(3), std::string("Ridotte:  1"));
        QVERIFY(editore && editore->chkAttivo[3]);
        QVERIFY(!s.SistemaSalvato);
        QCOMPARE(c->NomeFileSistema, File);
        QCOMPARE(m->windowTitle(), Titolo);
        QVERIFY(m->Salva->isEnabled());
        QCOMPARE(ui.messaggi().size(), 1 + avviso);  // no outcome message
        QVERIFY(apertaDopoOk);              // the dialog waits, as it was
        return;
    }
    QCOMPARE(ui.messaggi().size(), (salvato ? 1 : 2) + avviso);  // the outcome message
    QVERIFY(!apertaDopoOk);
    if (comando == "Crea pronostico" || comando == "Imposta un pronostico") {
        QCOMPARE(ui.messaggi().last().testo, QString("Pronostico impostato con successo."));
        QCOMPARE(s.dimensionePronostico(), 6);
        QCOMPARE(s.NumCondizionate, 0);
        QCOMPARE(s.Ridotte.capacita(), 0);
        QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
        QCOMPARE(m->windowTitle(), QString("Quintora 3.0 - sistema senza nome"));
        QVERIFY(!s.SistemaSalvato);
    } else if (comando == "Applica Matrice" || comando == "Applica Sistema") {
        QCOMPARE(ui.messaggi().last().testo, QString("Sistema applicato correttamente!"));
        QCOMPARE(s.dimensionePronostico(), numeri);
        QCOMPARE(s.NumCondizionate, comando == "Applica Matrice" ? 7 : 1947792);
        QCOMPARE(s.Ridotte.capacita(), comando == "Applica Matrice" ? 2 : 12);
        QVERIFY(s.DescrizioneSistema != "N-1 (5 punti), al 100%");
        QVERIFY(!s.SistemaSalvato);
    } else {
        QCOMPARE(ui.messaggi().last().testo, QString("Condizioni impostate correttamente."));
        // A fresh editor on the parameters: the kind ticked before is back to its default.
        QVERIFY(editore && !editore->chkAttivo[3]);
        QCOMPARE(s.NumCondizionate, 2);
        QVERIFY(!s.SistemaSalvato);
    }
}

// "Sì" with the real save: the file written holds the system that "Crea pronostico" then replaced,
// and opening it brings that system back whole.
void TestSistemaSostituito::siSalvaNelFile() {
    c->SalvaConNome = quintora::SalvaConNome;
    riempi(7, false);
    const QString percorso = amb->cartella() + "/prima.qsy";
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    ui.risposte << Risposta::Yes;
    ui.file << percorso;
    esegui("Crea pronostico");
    QCOMPARE(ui.mostrati.size(), 3);
    QCOMPARE(ui.mostrati[0].testo, Domanda);
    QCOMPARE(ui.mostrati[1].tipo, BoxMostrato::Tipo::Salva);
    QCOMPARE(ui.mostrati[2].testo, QString("Pronostico impostato con successo."));
    QCOMPARE(c->sistema().dimensionePronostico(), 6);
    QCOMPARE(c->sistema().NumCondizionate, 0);
    QVERIFY(QFileInfo(percorso).size() > 0);

    // The new forecast is not saved: opening asks its own question first.
    ui.risposte << Risposta::No;
    ui.file << percorso;
    m->Apri->trigger();
    QCOMPARE(ui.messaggi().value(2).testo, QString("Vuoi salvare il sistema ?"));
    const Sistema& s = c->sistema();
    QCOMPARE(s.dimensionePronostico(), 7);
    QCOMPARE(s.NumCondizionate, 2);
    QCOMPARE(s.Ridotte.capacita(), 1);
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    QVERIFY(s.SistemaSalvato);
}

// The delay window's "Imposta un pronostico" keeps its own warning when conditioned columns are
// unsaved: "No" opens nothing and keeps the system.
void TestSistemaSostituito::imposta_un_pronosticoAvvisaPrima() {
    riempi(7, false);
    DoppioInterfaccia ui;
    ui.risposte << Risposta::No;
    int aperture = 0;
    Form15* ritardi = c->carica<Form15>();
    ritardi->MostraForm14 = [&](Contesto&) { ++aperture; };
    ritardi->Command1->click();
    QCOMPARE(aperture, 0);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, Avviso);
    QCOMPARE(c->sistema().NumCondizionate, 2);
    QCOMPARE(c->sistema().dimensionePronostico(), 7);
}

QTEST_MAIN(TestSistemaSostituito)
#include "test_sistema_sostituito.moc"
