// One cost for one system: in every state a player can reach, the status bar's cost, one share of
// the shares window, the slips' headers added up, the columns the check counts (times the price)
// and the spending "Salva esito" records are the same figure.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "app/checking/form6.h"
#include "app/checking/registro_vincite.h"
#include "app/core/form5.h"
#include "app/main/accorpa_comandi.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "app/printing/form20.h"
#include "app/printing/form23.h"
#include "app/system/form11.h"
#include "app/system/form7.h"
#include "engine/checking/spoglio.h"
#include "engine/checking/vincite.h"
#include "engine/core/accorpa.h"
#include "engine/core/formato.h"
#include "engine/core/informazioni_sistema.h"
#include "engine/core/sistema.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

using Colonna = std::array<int, 6>;

// Every column of the forecast 1..9 but 1 2 3 4 5 6: 83 columns, so that the merge has work.
std::vector<Colonna> condizionate() {
    // The six nested loops keep each number above the one before it, so every set of six from 1..9
    // comes out once, in ascending order. That is 84 sets; leaving out 1 2 3 4 5 6 gives 83.
    std::vector<Colonna> out;
    Colonna c{};
    for (c[0] = 1; c[0] <= 9; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= 9; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= 9; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= 9; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= 9; ++c[4])
                        for (c[5] = c[4] + 1; c[5] <= 9; ++c[5])
                            if (c != Colonna{1, 2, 3, 4, 5, 6}) out.push_back(c);
    return out;
}

// Reads an amount as the cents-rounded panels and labels write it. On a text it cannot read, it
// records a test failure and returns -1, which none of the positive figures compared later can
// equal.
Denaro importo(const QString& testo) {
    const auto d = LeggiVincita(testo.trimmed().toStdString());
    if (!d) QTest::qFail(qPrintable(QStringLiteral("not an amount: ") + testo), __FILE__, __LINE__);
    return d.value_or(-1);
}

// An amount to the ten-thousandth, as a slip's header writes it.
Denaro importoEsatto(QString testo) {
    // Every '.' in the text is dropped before parsing. The failure case behaves as in importo.
    const auto d = LeggiImporto(testo.remove('.').trimmed().toStdString());
    if (!d) QTest::qFail(qPrintable(QStringLiteral("not an amount: ") + testo), __FILE__, __LINE__);
    return d.value_or(-1);
}

// The prefix of status-bar panel 4. cifre() rejects a panel that does not start with it and parses
// the rest as the cost.
const QString TestoCosto = QStringLiteral("Costo Sistema (€): ");

// One value per data row of unoStessoCosto. It travels through the data table as an int and picks
// the case of its switch.
enum Stato {
    Condizionato, Ridotto, Accorpato, RigheAccorpateTolte, TutteLeAccorpateTolte, AggiuntaAlleCondizionate,
    AggiuntaAlleRidotte, CondizionataDiUnRidotto, DoppioneRifiutato, ApertoAdAltroPrezzo, SalvatoSenzaCondizionate
};

} // namespace

class TestCostoSistema : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
        // Holds the files that the save-and-reopen states write.
        QVERIFY(dir.isValid());
        m->resize(1200, 860);
        m->show();
    }
    void cleanup() {
        chiudiProgramma();
    }

    void unoStessoCosto_data();
    void unoStessoCosto();
    void aggiuntaRifiutataSeAccorpato();
    void prezzoAlMillesimo_data();
    void prezzoAlMillesimo();

private:
    // The figures of one system, each in ten-thousandths of a euro.
    struct Cifre {
        Denaro pannello = 0, quota = 0, schedine = 0, spoglio = 0, spesa = 0;
    };
    // Gathers the five figures in a fixed order: panel 4, then one share in Form23, then the
    // headers of all slips in Form20, then a check and a save in Form6. Each window is loaded and
    // unloaded in turn. The save shows one box, which is answered with the OK queued in ui.
    Cifre cifre(DoppioInterfaccia& ui) {
        Sistema& s = c->sistema();
        Cifre r;
        const QString p4 = m->testoPannello(4);
        if (!p4.startsWith(TestoCosto)) QTest::qFail(qPrintable(p4), __FILE__, __LINE__);
        r.pannello = importo(p4.mid(TestoCosto.size()));

        Form23* f23 = c->carica<Form23>();
        f23->Form_Activate();
        // The share cost equals the whole cost only when the count of shares is 1, so any other
        // count fails the test.
        if (f23->Text1->text() != QStringLiteral("1")) QTest::qFail("not one share", __FILE__, __LINE__);
        r.quota = importo(f23->lblCostoQuota->text());
        c->scarica<Form23>();

        Form20* f20 = c->carica<Form20>();
        // Each pass reads the header of the slip on show, then presses Command2 to move to the
        // next. With the header "Quintora 3.0 - scheda n° 1 - €. 1,665", the text after "€. " is
        // "1,665".
        for (int k = 1; k <= f20->NumSchede(); ++k) {
            const QString titolo = f20->lblTitolo->text();
            r.schedine += importoEsatto(titolo.mid(titolo.indexOf(QStringLiteral("€. ")) + 3));
            f20->Command2->click();
        }
        c->scarica<Form20>();

        Form6* f6 = c->carica<Form6>();
        const QStringList estratti = {"1", "2", "3", "7", "8", "9", "4"};
        for (int i = 0; i < 7; ++i) f6->Text1[static_cast<std::size_t>(i)]->setText(estratti[i]);
        f6->axButton1_Click();
        std::int64_t controllate = 0;
        // Each points label holds a count of checked columns. Their sum, times the price of a
        // column, is the amount the check played.
        for (QLabel* l : f6->lblPunti) controllate += l->text().remove('.').toLongLong();
        r.spoglio = controllate * s.CostoColonna;
        RegistroVincite prima, dopo;
        QString errore;
        if (!LeggiRegistroVincite(prima, errore)) QTest::qFail(qPrintable(errore), __FILE__, __LINE__);
        // Answers the box that Form6's save shows.
        ui.risposte << Risposta::OK;
        f6->axButton3_Click();
        if (!LeggiRegistroVincite(dopo, errore)) QTest::qFail(qPrintable(errore), __FILE__, __LINE__);
        // Taking the difference of the ledger totals keeps earlier entries in the ledger out of
        // the figure.
        r.spesa = dopo.sommaspesa - prima.sommaspesa;
        c->scarica<Form6>();
        return r;
    }
    // The forecast 1..9 developed into condizionate(), as a development leaves it.
    void sviluppato() {
        Sistema& s = c->sistema();
        spuntaPrimi(m, 9);
        impostaCondizionate(s, condizionate());
        s.ImpostaPannello(2, "Condizionate:  83");
        s.ImpostaPannello(4, TestoCostoSistema(s));
    }
    void ridotto() {
        Sistema& s = c->sistema();
        // Five reduced columns at 1,50 cost 7,50.
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 7}, {1, 2, 3, 6, 8, 9}, {2, 4, 5, 6, 7, 8}, {3, 4, 5, 7, 8, 9}, {1, 5, 6, 7, 8, 9}});
        s.DescrizioneSistema = "N-3 (3 punti), al 100%";
        s.ImpostaPannello(3, "Ridotte:  5");
        s.ImpostaPannello(4, TestoCostoSistema(s));
    }
    void accorpa() {
        // Form5 blocks while it is shown, so the click on its first button is armed before
        // Accorpa_Click opens it.
        quandoVisibile<Form5>(*c, [](Form5* f5) { QTest::mouseClick(f5->axButton1, Qt::LeftButton); });
        Accorpa_Click(*c);
        // A capacity above zero shows that the merge produced rows.
        QVERIFY(c->sistema().Settine.capacita() > 0);
    }
    // Types a column in "Aggiungi colonna", presses "OK", and "Annulla" when the dialog stays open.
    void aggiungi(const QStringList& numeri, bool alleRidotte) {
        // Armed before axButton7 opens Form7. Option2 adds to the reduced columns and Option1 to
        // the conditioned ones. If the form is still loaded after OK, the column was refused, and
        // Annulla closes the form so that the click on axButton7 returns.
        quandoVisibile<Form7>(*c, [&](Form7* f) {
            for (int i = 0; i < 6; ++i) f->Text1[static_cast<std::size_t>(i)]->setText(numeri[i]);
            (alleRidotte ? f->Option2 : f->Option1)->setChecked(true);
            f->axButton1->click();
            if (c->caricata<Form7>()) f->axButton2->click();
        });
        m->axButton7->click();
    }
    QString file(const QString& nome) const { return dir.filePath(nome); }

    QTemporaryDir dir;
};

void TestCostoSistema::unoStessoCosto_data() {
    QTest::addColumn<int>("stato");
    QTest::addColumn<QString>("pannello3");
    QTest::addColumn<QString>("costo");  // panel 4; empty where it depends on the merge
    // 83 columns at 1,50 give 124,50. The merge keeps that cost, and removing every merged row
    // brings it back.
    QTest::newRow("condizionato") << int(Condizionato) << "Ridotte:  0" << "Costo Sistema (€): 124,50";
    QTest::newRow("ridotto") << int(Ridotto) << "Ridotte:  5" << "Costo Sistema (€): 7,50";
    QTest::newRow("accorpato") << int(Accorpato) << "Accorpate:" << "Costo Sistema (€): 124,50";
    QTest::newRow("righe accorpate tolte") << int(RigheAccorpateTolte) << "Accorpate:" << QString();
    QTest::newRow("tutte le accorpate tolte") << int(TutteLeAccorpateTolte) << "Ridotte:  0" << "Costo Sistema (€): 124,50";
    // 6 5 4 3 2 1 is the set left out of condizionate(), so it is accepted: 84 columns at 1,50
    // give 126,00. Adding 1..6 to the reduced columns gives 6 of them, 9,00.
    QTest::newRow("aggiunta alle condizionate") << int(AggiuntaAlleCondizionate) << "Ridotte:  0" << "Costo Sistema (€): 126,00";
    QTest::newRow("aggiunta alle ridotte") << int(AggiuntaAlleRidotte) << "Ridotte: 6" << "Costo Sistema (€): 9,00";
    // The column joins the conditioned ones (84), but the cost stays that of the 5 reduced
    // columns.
    QTest::newRow("condizionata di un ridotto") << int(CondizionataDiUnRidotto) << "Ridotte:  5" << "Costo Sistema (€): 7,50";
    QTest::newRow("doppione rifiutato") << int(DoppioneRifiutato) << "Ridotte:  0" << "Costo Sistema (€): 124,50";
    // Reopened after the price was set to 2,00: 83 columns at 2,00 give 166,00.
    QTest::newRow("aperto ad altro prezzo") << int(ApertoAdAltroPrezzo) << "Accorpate:" << "Costo Sistema (€): 166,00";
    QTest::newRow("salvato senza condizionate") << int(SalvatoSenzaCondizionate) << "Ridotte:  5" << "Costo Sistema (€): 7,50";
}

void TestCostoSistema::unoStessoCosto() {
    QFETCH(int, stato);
    QFETCH(QString, pannello3);
    QFETCH(QString, costo);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    s.CostoColonna = 15000;  // 1,50
    sviluppato();
    switch (stato) {
    case Condizionato: break;
    case Ridotto: ridotto(); break;
    case Accorpato: accorpa(); break;
    case RigheAccorpateTolte: {
        accorpa();
        const std::int32_t M = s.Settine.capacita();
        elencaESeleziona(m, 0, 1);
        QVERIFY(s.Settine(7, 1) != 0);  // a seven-number row among those deleted
        m->axButton8->click();
        QCOMPARE(m->testoPannello(3), QString("Accorpate:  %1").arg(M - 2));
        // Each seven-number row went with its seven columns, not as one.
        QVERIFY(m->testoPannello(4) != TestoCosto + QString::fromStdString(FormatoEuro((M - 2) * s.CostoColonna)));
        break;
    }
    case TutteLeAccorpateTolte:
        accorpa();
        elencaESeleziona(m, 0, 0);
        {
            // Shift and a click on the last row, scrolled into view.
            const QModelIndex ultima = m->modelloColonne->index(m->modelloColonne->rowCount() - 1, 1);
            m->MSFlexGrid1->scrollTo(ultima);
            QTest::mouseClick(m->MSFlexGrid1->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              m->MSFlexGrid1->visualRect(ultima).center());
        }
        // Shift-click selects from row 0 to the last row; both ends are checked as selected before
        // the deletion.
        for (int riga : {0, m->modelloColonne->rowCount() - 1})
            QVERIFY(m->MSFlexGrid1->selectionModel()->isSelected(m->modelloColonne->index(riga, 1)));
        m->axButton8->click();
        // Not merged any more, as after "Disaccorpa".
        QCOMPARE(s.Settine.capacita(), 0);
        QCOMPARE(QString::fromStdString(FraseTipoSistema(s, 0)),
                 QString("Sistema condizionato, senza riduzione, è possibile stampare il sistema oppure visualizzare "
                         "le colonne a video."));
        QCOMPARE(ControllaAccorpa(s), RifiutoAccorpa::Nessuno);
        break;
    case AggiuntaAlleCondizionate: aggiungi({"6", "5", "4", "3", "2", "1"}, false); break;
    case AggiuntaAlleRidotte:
        ridotto();
        aggiungi({"1", "2", "3", "4", "5", "6"}, true);
        break;
    case CondizionataDiUnRidotto:
        ridotto();
        ui.risposte << Risposta::OK;
        aggiungi({"1", "2", "3", "4", "5", "6"}, false);
        QCOMPARE(ui.mostrati.size(), 1);
        QVERIFY(ui.mostrati[0].testo.startsWith(MsgCondizionataNonGiocata));
        QCOMPARE(s.NumCondizionate, 84);
        QCOMPARE(m->testoPannello(2), QString("Condizionate:  84"));
        break;
    case DoppioneRifiutato:
        ui.risposte << Risposta::OK;
        aggiungi({"1", "2", "3", "4", "5", "7"}, false);
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, MsgGiaNelleCondizionate);
        QCOMPARE(s.NumCondizionate, 83);
        QCOMPARE(m->testoPannello(2), QString("Condizionate:  83"));
        break;
    case ApertoAdAltroPrezzo:
        accorpa();
        // Two paths: one answers the save dialog and the other the open dialog called by Apri.
        ui.file << file("a.qsy") << file("a.qsy");
        QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
        m->Nuovo_Click();
        // Set after Nuovo and before Apri, so the reopened system meets a price other than the one
        // in force when it was saved.
        s.CostoColonna = 2 * UnEuro;
        Apri(*c);
        break;
    case SalvatoSenzaCondizionate: {
        ridotto();
        ui.file << file("r.qsy") << file("r.qsy");
        QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
        // The file as a save that left the conditioned columns out writes it: their count 0, their
        // panel text kept.
        QFile f(file("r.qsy"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList r = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        f.close();
        QCOMPARE(r[90], QString("\"Condizionate:  83\""));
        QCOMPARE(r[93], QString("83"));
        // Removing those lines and writing 0 as the count leaves a file with no conditioned
        // columns but with their panel text.
        r.erase(r.begin() + 94, r.begin() + 94 + 6 * 83);
        r[93] = QStringLiteral("0");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(r.join(QStringLiteral("\r\n")).toLatin1());
        f.close();
        m->Nuovo_Click();
        Apri(*c);
        QCOMPARE(s.NumCondizionate, 0);
        QCOMPARE(m->testoPannello(2), QString("Condizionate:  0"));
        break;
    }
    }
    // Compared by prefix, because the text after "Accorpate:" depends on the merge.
    QVERIFY2(m->testoPannello(3).startsWith(pannello3), qPrintable(m->testoPannello(3)));
    if (!costo.isEmpty()) QCOMPARE(m->testoPannello(4), costo);

    // The count of boxes before cifre(): the save in Form6 must add exactly one.
    const std::size_t mostrati = ui.mostrati.size();
    const Cifre f = cifre(ui);
    QCOMPARE(ui.mostrati.size(), mostrati + 1);  // "Salvataggio eseguito con successo."
    // A positive panel rules out both an empty system and the -1 that importo returns on failure.
    QVERIFY(f.pannello > 0);
    QCOMPARE(f.quota, f.pannello);
    QCOMPARE(f.schedine, f.pannello);
    QCOMPARE(f.spoglio, f.pannello);
    QCOMPARE(f.spesa, f.pannello);
}

// A column typed while the merged columns are played would be neither played nor checked: the
// command refuses and says why.
void TestCostoSistema::aggiuntaRifiutataSeAccorpato() {
    DoppioInterfaccia ui;
    sviluppato();
    accorpa();
    const std::string pannello4 = c->sistema().Pannello(4);
    // Answers the critical box. Form7 is never loaded, and the count and panel 4 stay as they
    // were.
    ui.risposte << Risposta::OK;
    m->axButton7->click();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, MsgAggiuntaAccorpato);
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    QVERIFY(!c->caricata<Form7>());
    QCOMPARE(c->sistema().NumCondizionate, 83);
    QCOMPARE(c->sistema().Pannello(4), pannello4);
}

void TestCostoSistema::prezzoAlMillesimo_data() {
    QTest::addColumn<bool>("accorpato");
    QTest::addColumn<QString>("pannello4");
    QTest::addColumn<QString>("primaSchedina");  // the header of slip 1
    // 83 columns at 0,333: 27,639.
    QTest::newRow("condizionato") << false << "Costo Sistema (€): 27,64" << "Quintora 3.0 - scheda n° 1 - €. 1,665";
    QTest::newRow("accorpato") << true << "Costo Sistema (€): 27,64" << QString();
}

// A price of a column with more than two decimals: every slip's header says exactly what its columns
// cost, so that the headers add up to what the check plays and the ledger records, not to a sum of
// amounts each rounded to the cent.
void TestCostoSistema::prezzoAlMillesimo() {
    QFETCH(bool, accorpato);
    QFETCH(QString, pannello4);
    QFETCH(QString, primaSchedina);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    // The price in ten-thousandths of a euro, as Denaro counts it: 3330 stands for 0,333.
    s.CostoColonna = 3'330;  // 0,333
    sviluppato();
    if (accorpato) accorpa();
    // Recomputed after the optional merge, since sviluppato wrote panel 4 before it.
    s.ImpostaPannello(4, TestoCostoSistema(s));
    QCOMPARE(m->testoPannello(4), pannello4);
    if (!primaSchedina.isEmpty()) {
        Form20* f20 = c->carica<Form20>();
        QCOMPARE(f20->lblTitolo->text(), primaSchedina);
        c->scarica<Form20>();
    }
    const Cifre f = cifre(ui);
    // 83 × 3330 = 276390, that is 27,639. The ledger records the exact sum, not the 27,64 shown in
    // the panel.
    QCOMPARE(f.spesa, Denaro{83 * 3'330});
    QCOMPARE(f.spoglio, f.spesa);
    QCOMPARE(f.schedine, f.spesa);
}

QTEST_MAIN(TestCostoSistema)
#include "test_costo_sistema.moc"
