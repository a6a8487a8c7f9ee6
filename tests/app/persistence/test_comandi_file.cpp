// "Salva", "Salva con nome...", "Apri sistema" and "Esporta come matrice" on the running program:
// the saved file, the system brought back, broken files, the title / "Salva" / saved-flag states.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <sys/stat.h>

#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/versione.h"
#include "app/main/comando_sviluppo.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "app/persistence/file_matrici.h"
#include "app/persistence/sistema_salvato.h"
#include "engine/reduction/riduzione.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Prefix of the window title when the system has a file; the title is this prefix followed by the
// full path.
const QString Titolo = QStringLiteral("Quintora 3.0 - sistema: ");

// Returns an empty array when the file cannot be opened. A missing file therefore compares equal
// to an empty one.
QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Replaces the whole content. Truncate matters when a shorter text overwrites a longer file.
void scrivi(const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(byte);
}
// Splits the file into lines for the CRLF format the program writes. The empty piece after the
// final newline is dropped, and chop(1) removes each line's trailing '\r'. For example,
// "1\r\n0\r\n" gives ["1", "0"]. On LF-only input, chop would remove a real character instead.
QList<QByteArray> righe(const QByteArray& byte) {
    QList<QByteArray> r = byte.split('\n');
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    for (auto& x : r) x.chop(1);
    return r;
}
// One string per share row, in insertion order by rowid, with fields joined by '|'. IFNULL turns a
// NULL telephone into "<null>", so that a NULL and an empty telephone (two of riempiTutto's rows)
// stay distinguishable after a round trip.
QStringList quote() {
    QSqlQuery q(DbArchivio());
    q.exec("SELECT quotesistema, nominativo, IFNULL(telefono, '<null>'), numeroquote, percentuale FROM quotesistema ORDER BY rowid");
    QStringList r;
    while (q.next()) r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}.join('|');
    return r;
}
// Columns are read 1-based, from 1 up to the table's capacity, so that whole tables compare as
// plain nested vectors.
std::vector<std::vector<int>> tutte(const TabellaColonne& t) {
    std::vector<std::vector<int>> v;
    for (std::int32_t c = 1; c <= t.capacita(); ++c) v.push_back(colonnaDi(t, c));
    return v;
}

} // namespace

class TestComandiFile : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    // The temporary folder is checked before the program starts, because every file path of the
    // test is built inside it.
    void init() {
        QVERIFY(dir.isValid());
        QVERIFY(avviaProgramma());
    }
    void cleanup() { chiudiProgramma(); }

    void sistemaVuotoComeIlFileCampione();
    void sistemaCompletoTornaComEra();
    void domandaDelleCondizionate_data();
    void domandaDelleCondizionate();
    void fileRotti_data();
    void fileRotti();
    void statiDiTitoloESalva_data();
    void statiDiTitoloESalva();
    void apriNonProsegueSeIlSalvataggioFallisce();
    void apriConSalvataggioAnnullatoNonProsegue();
    void aperturaDiUnFileSenzaCondizionate();
    void caselleDellaPosizioneUno();
    void condizione13SenzaEstrazioniNelFile();
    void esportazione();
    void esportazioneInMatrici();
    void esportazioneRifiutataSenzaRidotte();
    void garanziaEsportata_data();
    void garanziaEsportata();
    void estensionePredefinita_data();
    void estensionePredefinita();
    void laDomandaDiNuovoSalvaDavvero();
    void salvataggioAttraversoUnCollegamento();
    void salvataggioSuUnFileDiSolaLettura();

private:
    // Absolute path of a name inside the temporary folder; the names may include subfolders such
    // as "manca/x.qsy" or "v1.0/m22".
    QString file(const QString& nome) const { return dir.filePath(nome); }
    // A system with something of every kind: forecast, every condition on (13 and 15 with their
    // data), fixed numbers, a filter column, a section, a sequence, developed, reduced, merged,
    // a description and three shares.
    void riempiTutto();
    // A snapshot of everything a .qsy file must bring back: the editor settings, the active flags,
    // the three column tables, the panel texts, the description, the shares, the condition marks
    // in the menu, and the condition parameters.
    struct Stato {
        ImpostazioniCondizioni editore;
        std::array<bool, 16> attive{};
        std::vector<std::vector<int>> condizionate, ridotte, settine;
        std::array<std::string, 5> pannelli;
        std::string descrizione;
        QStringList quote;
        std::vector<bool> segni;
        std::vector<std::int16_t> pronostico, fissi;
        Matrice<std::int16_t> posizioni, sezioni, sequele;
        Matrice<bool> recenti, filtro;
        Matrice<std::int16_t> statistiche;
    };
    Stato stato();
    // Compares two snapshots field by field, so that a failing round trip names the first field
    // that differs instead of one opaque inequality.
    void confronta(const Stato& a, const Stato& b);

    QTemporaryDir dir;
};

// Saving the state just after start-up must reproduce the sample file byte for byte. The single
// box shown is the save dialog, with the .qsy filter and the overwrite prompt.
void TestComandiFile::sistemaVuotoComeIlFileCampione() {
    DoppioInterfaccia ui;
    ui.file << file("vuoto.qsy");
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(leggi(file("vuoto.qsy")), leggi(QUINTORA_TEST_DATA "/persistence/sistema_vuoto.qsy"));
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].tipo, BoxMostrato::Tipo::Salva);
    QCOMPARE(ui.mostrati[0].filtro, QString("Quintora files|*.qsy"));
    QVERIFY(ui.mostrati[0].chiediSovrascrittura);
}

// Drives the editor through its own click handlers, always passing the shared parameters. The
// parameters are therefore derived exactly as a user's clicks would derive them: a numbers entry
// (3, 8, 15, 22 with points 0–4), a section 1–45, and a sequence that must be accepted. The system
// is then developed, with modal windows closed.
void TestComandiFile::riempiTutto() {
    spunta(m, {3, 8, 15, 22, 40, 41, 57, 60, 71, 90});
    Form3* f = c->carica<Form3>();
    ParametriCondizioni& p = c->parametri();
    f->chkAttivo.fill(true);
    f->List1[1].spuntata = true;
    f->List1_Click(p);
    f->ScegliCombo1(0);
    f->ScegliCombo2(4);
    f->Check1 = {true, true, true, true, false, true};
    f->chkNumeriCF.fill(false);
    for (int n : {3, 8, 15, 22}) f->chkNumeriCF[static_cast<std::size_t>(n - 1)] = true;
    f->chkPuntiCF = {true, true, true, true, true, false, false};
    f->Command1_Click(p);
    f->txtSezioneDa = "1";
    f->txtSezioneA = "45";
    f->txtSezioneMin = "0";
    f->txtSezioneMax = "5";
    f->txtSezioneCMin = "0";
    f->txtSezioneCMax = "6";
    f->Command10_Click(p);
    f->txtPariMax = "5";
    f->txtDistanzaMax = "80";
    f->chkGruppiDispari[6] = false;
    f->chkInterruzioniPD[0] = false;
    f->Check18.fill(true);
    f->Check18[2] = false;
    f->Check20 = true;
    f->Command11 = {"P", "D", ""};
    f->Combo8 = 0;
    f->Check2.fill(true);
    QVERIFY(f->Command15_Click(p));
    f->txtNSestine = "5";
    f->Combo10 = 4;
    f->txtRitardoMax = "1000";
    f->txtFrequenzaMax = "1000";
    f->Combo9 = 1;
    {
        ChiudiModali chiudi;
        SviluppaSistema(*c);
    }
    Sistema& s = c->sistema();
    // The reduced columns copy conditioned columns 3, 6 and 9 (k * 3 for k = 1..3). At least 9
    // conditioned columns must exist, and this checks more than 10.
    QVERIFY(s.NumCondizionate > 10);
    s.Ridotte = tabella({});
    s.Ridotte.dimensiona(3);
    for (std::int32_t k = 1; k <= 3; ++k)
        for (int r = 1; r <= 6; ++r) s.Ridotte.imposta(r, k, s.Condizionate(r, k * 3));
    s.Settine.dimensiona(2);
    // The second seven-number column ends with 0, so a partly filled slot must survive the round
    // trip too.
    const int settine[2][7] = {{3, 8, 15, 22, 40, 41, 57}, {8, 15, 22, 40, 57, 60, 0}};
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 7; ++r) s.Settine.imposta(r + 1, k + 1, settine[k][r]);
    s.ImpostaPannello(3, "Ridotte:  3");
    s.ImpostaPannello(4, "Costo Sistema (€): 3,00");
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    // Three shares cover a plain row, a name with accented letters and a euro sign together with a
    // NULL telephone, and an empty telephone.
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('10', 'Mario Rossi', '06 123', '3', '30,00')"));
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('10', 'Zoë Perù €', NULL, '2', '20,00')"));
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('10', 'Anna', '', '5', '50,00')"));
}

TestComandiFile::Stato TestComandiFile::stato() {
    Stato x;
    Form3* f = c->carica<Form3>();
    // Only the editor's settings are copied, so the snapshot does not depend on the editor window
    // staying alive.
    x.editore = *f;
    const ParametriCondizioni& p = c->parametri();
    const Sistema& s = c->sistema();
    x.attive = p.CondizioneAttiva;
    x.condizionate = tutte(s.Condizionate);
    x.ridotte = tutte(s.Ridotte);
    x.settine = tutte(s.Settine);
    x.pannelli = s.StatoSistema;
    x.descrizione = s.DescrizioneSistema;
    x.quote = quote();
    // Reads the menu's marks for conditions 1 to 14; index 0 is not read. After riempiTutto, all
    // 14 must be on (checked at 904).
    for (int k = 1; k <= 14; ++k) x.segni.push_back(m->vociCondizioni[static_cast<std::size_t>(k)]->isChecked());
    x.pronostico = s.NumeriPronostico;
    x.fissi = p.NumeriFissi;
    x.posizioni = p.PosizioniNumeri;
    x.sezioni = p.Sezioni;
    x.sequele = p.SequelePD;
    x.recenti = p.SestineRecenti;
    x.filtro = p.ColonneFiltroNumeri;
    x.statistiche = p.StatisticheNumeri;
    return x;
}

void TestComandiFile::confronta(const Stato& a, const Stato& b) {
    const ImpostazioniCondizioni &ea = a.editore, &eb = b.editore;
    QVERIFY(ea.chkAttivo == eb.chkAttivo);
    QVERIFY(ea.List1 == eb.List1);
    QCOMPARE(ea.Combo1, eb.Combo1);
    QCOMPARE(ea.Combo2, eb.Combo2);
    QCOMPARE(ea.Combo3, eb.Combo3);
    QVERIFY(ea.Check1 == eb.Check1);
    QCOMPARE(ea.Combo5, eb.Combo5);
    QCOMPARE(ea.List2, eb.List2);
    QCOMPARE(ea.List3, eb.List3);
    QVERIFY(ea.txtSomma == eb.txtSomma);
    QCOMPARE(ea.txtPariMax, eb.txtPariMax);
    QCOMPARE(ea.txtDistanzaMax, eb.txtDistanzaMax);
    QCOMPARE(ea.Combo6, eb.Combo6);
    QVERIFY(ea.chkGruppiPari == eb.chkGruppiPari);
    QVERIFY(ea.chkGruppiDispari == eb.chkGruppiDispari);
    QVERIFY(ea.chkInterruzioniPD == eb.chkInterruzioniPD);
    QCOMPARE(ea.Combo7, eb.Combo7);
    QVERIFY(ea.Check18 == eb.Check18);
    QCOMPARE(ea.Check20, eb.Check20);
    QCOMPARE(ea.List4, eb.List4);
    QCOMPARE(ea.txtNSestine, eb.txtNSestine);
    QCOMPARE(ea.Combo10, eb.Combo10);
    QCOMPARE(ea.txtRitardoMax, eb.txtRitardoMax);
    QCOMPARE(ea.txtFrequenzaMax, eb.txtFrequenzaMax);
    QCOMPARE(ea.Combo9, eb.Combo9);
    QVERIFY(a.attive == b.attive);
    QVERIFY(a.condizionate == b.condizionate);
    QVERIFY(a.ridotte == b.ridotte);
    QVERIFY(a.settine == b.settine);
    QVERIFY(a.pannelli == b.pannelli);
    QCOMPARE(a.descrizione, b.descrizione);
    QCOMPARE(a.quote, b.quote);
    QVERIFY(a.segni == b.segni);
    QVERIFY(a.pronostico == b.pronostico);
    QVERIFY(a.fissi == b.fissi);
    QVERIFY(a.posizioni == b.posizioni);
    QVERIFY(a.sezioni == b.sezioni);
    QVERIFY(a.sequele == b.sequele);
    QVERIFY(a.recenti == b.recenti);
    QVERIFY(a.filtro == b.filtro);
    QVERIFY(a.statistiche == b.statistiche);
}

// The file queue feeds three dialogs in order: the first save to a.qsy, the Apri of a.qsy, and the
// second save to b.qsy. After "Nuovo" wipes everything, reopening must restore every field. Saving
// again must give identical bytes. The 10 forecast numbers give C(10,6) = 210 full sextets on
// panel 1.
void TestComandiFile::sistemaCompletoTornaComEra() {
    riempiTutto();
    const Stato prima = stato();
    QCOMPARE(prima.quote.size(), 3);
    QVERIFY(std::all_of(prima.segni.begin(), prima.segni.end(), [](bool b) { return b; }));
    DoppioInterfaccia ui;
    ui.file << file("a.qsy") << file("a.qsy") << file("b.qsy");
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(m->windowTitle(), Titolo + file("a.qsy"));

    // The system was just saved, so "Nuovo" asks nothing. It still empties the forecast and the
    // share table.
    m->Nuovo_Click();   // saved: no question
    QCOMPARE(c->sistema().dimensionePronostico(), 0);
    QVERIFY(quote().isEmpty());
    Apri(*c);
    QVERIFY(ui.messaggi().isEmpty());
    confronta(prima, stato());
    QCOMPARE(m->windowTitle(), Titolo + file("a.qsy"));
    QCOMPARE(c->sistema().Pannello(1), std::string("Sestine Integrali:  210"));
    QCOMPARE(m->lblNumeri->text(), QString("10"));
    QVERIFY(m->Salva->isEnabled() && m->pulsanteToolbar("salva")->isEnabled());
    QVERIFY(c->sistema().SistemaSalvato);
    QVERIFY(!c->sistema().SviluppoDaRifare);

    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(leggi(file("b.qsy")), leggi(file("a.qsy")));

    // The development after opening gives the columns saved.
    {
        ChiudiModali chiudi;
        // Developing again after the opening must rebuild exactly the conditioned columns that
        // were saved.
        SviluppaSistema(*c);
    }
    QVERIFY(tutte(c->sistema().Condizionate) == prima.condizionate);
}

void TestComandiFile::domandaDelleCondizionate_data() {
    QTest::addColumn<int>("condizionate");
    QTest::addColumn<bool>("ridotte");
    QTest::addColumn<bool>("domanda");
    // Only a count above 500,000 with reduced columns present triggers the question. 500,000
    // exactly, or a large count with nothing reduced, saves every column with no box.
    QTest::newRow("500,001 reduced: asked") << 500'001 << true << true;
    QTest::newRow("exactly 500,000: not asked") << 500'000 << true << false;
    QTest::newRow("500,001 not reduced: not asked") << 500'001 << false << false;
}

void TestComandiFile::domandaDelleCondizionate() {
    QFETCH(int, condizionate);
    QFETCH(bool, ridotte);
    QFETCH(bool, domanda);
    Sistema& s = c->sistema();
    spuntaPrimi(m, 8);
    s.Condizionate.dimensiona(condizionate);
    for (std::int32_t k = 1; k <= condizionate; ++k)
        for (int r = 1; r <= 6; ++r) s.Condizionate.imposta(r, k, r);
    s.NumCondizionate = condizionate;
    s.ImpostaPannello(2, "Condizionate:  " + std::to_string(condizionate));
    if (ridotte) s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    DoppioInterfaccia ui;
    ui.file << file("c.qsy");
    if (domanda) ui.risposte << Risposta::No;
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(ui.messaggi().size(), domanda ? 1 : 0);
    const auto r = righe(leggi(file("c.qsy")));
    QCOMPARE(r[90], QByteArray("\"Condizionate:  " + QByteArray::number(condizionate) + "\""));
    QCOMPARE(r[93], domanda ? QByteArray("0") : QByteArray::number(condizionate));
    QCOMPARE(s.NumCondizionate, condizionate);
    if (domanda) {
        QCOMPARE(ui.messaggi()[0].testo, MsgSalvareCondizionate);
        QCOMPARE(ui.messaggi()[0].titolo, QString("Attenzione"));
        QCOMPARE(ui.messaggi()[0].pulsanti, Pulsanti::YesNo);
        QCOMPARE(ui.messaggi()[0].icona, Icona::Question);
    }
}

// Each row is the sample file spoiled in one way. cambia replaces one line and rejoins the lines
// with CRLF. Most rows write bytes; "fifo" is a marker that tells fileRotti to make a named pipe;
// the last row writes nothing.
void TestComandiFile::fileRotti_data() {
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<bool>("esiste");
    const QByteArray buono = leggi(QUINTORA_TEST_DATA "/persistence/sistema_vuoto.qsy");
    auto cambia = [&](int riga, const QByteArray& valore) {
        QList<QByteArray> r = righe(buono);
        r[riga] = valore;
        return r.join("\r\n") + "\r\n";
    };
    QTest::newRow("truncated") << buono.left(buono.size() / 2) << true;
    QTest::newRow("text where an integer is due") << cambia(93, "\"0\"") << true;
    QTest::newRow("a count beyond the file") << cambia(93, "1000") << true;
    {
        QList<QByteArray> r = righe(buono);
        r[93] = "1";   // one conditioned column, its first number 91
        // Each insert at index 94 pushes the earlier ones down. Inserting "5", "4", "3", "2", "1",
        // "91" therefore leaves the column as 91, 1, 2, 3, 4, 5 after the count of 1.
        for (const char* v : {"5", "4", "3", "2", "1", "91"}) r.insert(94, v);
        QTest::newRow("a column number 91") << r.join("\r\n") + "\r\n" << true;
    }
    {
        // A column that can't exist: checked against a winning column holding 5 it would score 6.
        QList<QByteArray> r = righe(buono);
        r[93] = "1";
        for (int i = 0; i < 6; ++i) r.insert(94, "5");
        QTest::newRow("a column 5 5 5 5 5 5") << r.join("\r\n") + "\r\n" << true;
    }
    QTest::newRow("a list index out of range") << cambia(96, "6") << true;
    QTest::newRow("LF-only lines") << QByteArray(buono).replace("\r\n", "\n") << true;
    QTest::newRow("an empty file") << QByteArray() << true;
    QTest::newRow("a named pipe") << QByteArray("fifo") << true;
    {
        // As many shares as the rest of the file could hold at the shortest, then zero bytes.
        QList<QByteArray> r = righe(buono);
        // (1 << 22) / 15 gives 279620 shares. It is followed by 4194304 zero bytes, so the count
        // looks possible while every record is garbage.
        r.last() = QByteArray::number((1 << 22) / 15);
        QTest::newRow("a shares count with zero bytes behind it") << r.join("\r\n") + "\r\n" + QByteArray(1 << 22, '\0') << true;
    }
    QTest::newRow("a name that does not exist") << QByteArray() << false;
}

// Whatever the damage, Apri first asks about the unsaved system (answered No), then shows the
// incompatible-file error (answered OK). It then leaves a new, empty, saved system with no file.
// The forecast, the share and the description set at the start prove the old state was dropped.
void TestComandiFile::fileRotti() {
    QFETCH(QByteArray, byte);
    QFETCH(bool, esiste);
    spunta(m, {1, 2, 3, 4, 5, 6, 7});
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('1', 'A', 'B', '1', '100,00')"));
    c->sistema().DescrizioneSistema = "prima";
    const QString percorso = file("rotto.qsy");
    // Removing the path first clears the previous row's file or pipe; mkfifo fails if the path
    // already exists.
    QFile::remove(percorso);
    if (byte == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    else if (esiste) scrivi(percorso, byte);
    DoppioInterfaccia ui;
    ui.risposte << Risposta::No << Risposta::OK;
    ui.file << percorso;
    Apri(*c);
    const auto msg = ui.messaggi();
    QCOMPARE(msg.size(), 2);
    QCOMPARE(msg[0].testo, QString("Vuoi salvare il sistema ?"));
    QCOMPARE(msg[0].titolo, QString("ATTENZIONE"));
    QCOMPARE(msg[0].icona, Icona::Exclamation);
    QCOMPARE(msg[1].testo, QString("Il file che si è tentato di aprire non è compatibile con Quintora 3.0.\rImpossibile proseguire."));
    QCOMPARE(msg[1].titolo, QString("Errore di I/O"));
    QCOMPARE(msg[1].icona, Icona::Critical);
    const Sistema& s = c->sistema();
    QCOMPARE(s.dimensionePronostico(), 0);
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
    QCOMPARE(s.Pannello(1), std::string("Sestine Integrali:  0"));
    QVERIFY(quote().isEmpty());
    QVERIFY(c->NomeFileSistema.isEmpty());
    QCOMPARE(m->windowTitle(), TitoloSenzaNome);
    QVERIFY(!m->Salva->isEnabled());
    QVERIFY(!m->pulsanteToolbar("salva")->isEnabled());
    QVERIFY(s.SistemaSalvato);
}

// The state table of the title, "Salva" (menu and toolbar) and SistemaSalvato after a command.
void TestComandiFile::statiDiTitoloESalva_data() {
    // The row number chooses a branch of the switch below; each branch overrides only the
    // expectations it changes.
    QTest::addColumn<int>("caso");
    QTest::newRow("start-up") << 0;
    QTest::newRow("Salva without a current file does nothing") << 1;
    QTest::newRow("Salva con nome cancelled") << 2;
    QTest::newRow("Salva con nome whose write fails") << 3;
    QTest::newRow("Salva con nome written") << 4;
    QTest::newRow("Apri complete") << 5;
    QTest::newRow("Apri cancelled") << 6;
    QTest::newRow("Apri failed") << 7;
    QTest::newRow("Nuovo after a save") << 8;
    QTest::newRow("Salva to the current file after a change") << 9;
    QTest::newRow("export after a save") << 10;
    QTest::newRow("Salva con nome whose write fails after a save") << 11;
    QTest::newRow("Salva con nome whose write fails after an opening") << 12;
}

void TestComandiFile::statiDiTitoloESalva() {
    QFETCH(int, caso);
    DoppioInterfaccia ui;
    // confermaAutomatica is switched on for every case of the table.
    ui.confermaAutomatica = true;
    const QString buono = file("buono.qsy");
    scrivi(buono, leggi(QUINTORA_TEST_DATA "/persistence/sistema_vuoto.qsy"));
    Sistema& s = c->sistema();
    auto modifica = [&] { spunta(m, {1, 2, 3, 4, 5, 6, 7}); };

    // Default expectations, as at start-up: untitled, Salva off in the menu and the toolbar,
    // marked saved, no current file.
    QString titolo = TitoloSenzaNome;
    bool salvaAbilitato = false, salvato = true;
    QString corrente;
    switch (caso) {
    case 0: break;
    case 1:
        modifica();
        Salva(*c);
        salvato = false;
        QVERIFY(ui.mostrati.isEmpty());
        break;
    case 2:
        modifica();
        ui.file << "";
        QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Annullato);
        salvato = false;
        break;
    case 3:
        modifica();
        // The folder "manca" does not exist, so the write fails, the I/O box is shown and no file
        // appears.
        ui.file << file("manca/x.qsy");
        QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Fallito);
        QCOMPARE(ui.messaggi().size(), 1);
        QCOMPARE(ui.messaggi()[0].titolo, QString("Errore di I/O"));
        QVERIFY(ui.messaggi()[0].testo.startsWith("Si è verificato l'errore seguente: "));
        QVERIFY(!QFile::exists(file("manca/x.qsy")));
        // Still no file of the system: nothing for "Salva" to write to.
        salvato = false;
        break;
    case 4:
        modifica();
        ui.file << file("x.qsy");
        m->SalvaConNome->trigger();
        titolo = Titolo + file("x.qsy");
        salvaAbilitato = true;
        corrente = file("x.qsy");
        break;
    case 5:
        ui.file << buono;
        m->Toolbar1_ButtonClick("apri");
        titolo = Titolo + buono;
        salvaAbilitato = true;
        corrente = buono;
        break;
    case 6:
        modifica();
        s.PercentualiCalcolate = true;
        ui.risposte << Risposta::No;
        ui.file << "";
        Apri(*c);
        // Cancelling the open dialog after refusing to save clears the computed percentages but
        // keeps the 7 forecast numbers, so the system stays unsaved.
        QVERIFY(!s.PercentualiCalcolate);
        QCOMPARE(s.dimensionePronostico(), 7);
        salvato = false;
        break;
    case 7:
        ui.file << file("non_esiste.qsy");
        Apri(*c);
        break;
    case 8:
        ui.file << file("x.qsy");
        SalvaConNome(*c);
        m->Nuovo_Click();
        break;
    case 9:
        ui.file << file("x.qsy");
        SalvaConNome(*c);
        modifica();
        QVERIFY(!s.SistemaSalvato);
        m->Toolbar1_ButtonClick("salva");
        QCOMPARE(righe(leggi(file("x.qsy")))[0], QByteArray("1"));
        titolo = Titolo + file("x.qsy");
        salvaAbilitato = true;
        corrente = file("x.qsy");
        break;
    case 10:
        modifica();
        ui.file << file("x.qsy") << file("m.mtr");
        SalvaConNome(*c);
        // The export writes m.mtr but does not change the system's file, title or Salva.
        // SistemaSalvato, set false just before, stays false.
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}});
        s.SistemaSalvato = false;
        m->EsportaComeMatrice->trigger();
        QVERIFY(QFile::exists(file("m.mtr")));
        titolo = Titolo + file("x.qsy");
        salvaAbilitato = true;
        salvato = false;
        corrente = file("x.qsy");
        break;
    case 11:
    case 12: {
        // The last file saved or opened stays the system's: title, "Salva" and the current file.
        const QString ultimo = caso == 11 ? file("x.qsy") : buono;
        if (caso == 11) {
            ui.file << ultimo;
            QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
        } else {
            ui.file << ultimo;
            Apri(*c);
        }
        modifica();
        ui.file << file("manca/y.qsy");
        m->SalvaConNome->trigger();
        QCOMPARE(ui.messaggi().size(), 1);
        QCOMPARE(ui.messaggi()[0].titolo, QString("Errore di I/O"));
        QVERIFY(!QFile::exists(file("manca/y.qsy")));
        titolo = Titolo + ultimo;
        salvaAbilitato = true;
        salvato = false;
        corrente = ultimo;
        QCOMPARE(m->windowTitle(), titolo);
        QCOMPARE(c->NomeFileSistema, corrente);
        // "Salva" writes that file, and only it.
        m->Toolbar1_ButtonClick("salva");
        QCOMPARE(righe(leggi(ultimo))[0], QByteArray("1"));
        salvato = true;
        break;
    }
    }
    QCOMPARE(m->windowTitle(), titolo);
    QCOMPARE(m->Salva->isEnabled(), salvaAbilitato);
    QCOMPARE(m->pulsanteToolbar("salva")->isEnabled(), salvaAbilitato);
    QCOMPARE(s.SistemaSalvato, salvato);
    QCOMPARE(c->NomeFileSistema, corrente);
}

void TestComandiFile::apriNonProsegueSeIlSalvataggioFallisce() {
    spunta(m, {1, 2, 3, 4, 5, 6, 7});
    // The stubbed save fails after a Yes, so Apri stops. Only the question is shown, never the
    // open dialog, and the system keeps its 7 numbers unsaved.
    c->SalvaConNome = [](Contesto&) { return EsitoSalvataggio::Fallito; };
    DoppioInterfaccia ui;
    ui.risposte << Risposta::Yes;
    Apri(*c);
    QCOMPARE(ui.mostrati.size(), 1);   // no open dialog
    QCOMPARE(c->sistema().dimensionePronostico(), 7);
    QVERIFY(!c->sistema().SistemaSalvato);
}

// "Sì", then the save dialog cancelled: the opening stops as well, the system stays.
void TestComandiFile::apriConSalvataggioAnnullatoNonProsegue() {
    spunta(m, {1, 2, 3, 4, 5, 6, 7});
    DoppioInterfaccia ui;
    ui.risposte << Risposta::Yes;
    ui.file << QString();
    m->Apri->trigger();
    // The empty name cancels the save dialog, so no third box (the open dialog) follows.
    QCOMPARE(ui.mostrati.size(), 2);   // the question and the save dialog, no open dialog
    QCOMPARE(ui.mostrati[1].tipo, BoxMostrato::Tipo::Salva);
    QCOMPARE(c->sistema().dimensionePronostico(), 7);
    QVERIFY(!c->sistema().SistemaSalvato);
    QCOMPARE(m->windowTitle(), TitoloSenzaNome);
}

void TestComandiFile::aperturaDiUnFileSenzaCondizionate() {
    spuntaPrimi(m, 8);
    condizionateDalPronostico(c->sistema());
    c->sistema().Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    DoppioInterfaccia ui;
    ui.file << file("s.qsy") << file("s.qsy");
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    // The same file, written as a save that left the conditioned columns out.
    auto r = righe(leggi(file("s.qsy")));
    r.erase(r.begin() + 94, r.begin() + 94 + 6 * 28);
    r[93] = "0";
    scrivi(file("s.qsy"), r.join("\r\n") + "\r\n");
    m->Nuovo_Click();
    Apri(*c);
    QVERIFY(ui.messaggi().isEmpty());
    QCOMPARE(c->sistema().NumCondizionate, 0);
    QCOMPARE(c->sistema().Ridotte.capacita(), 1);
    // The panels tell what is in memory, not what the file's text says.
    QCOMPARE(c->sistema().Pannello(2), std::string("Condizionate:  0"));
    QVERIFY(c->sistema().SviluppoDaRifare);
}

void TestComandiFile::caselleDellaPosizioneUno() {
    struct Caso { const char* attivo; bool atteso; };
    for (const Caso& caso : {Caso{"0", false}, Caso{"1", true}}) {
        auto r = righe(leggi(QUINTORA_TEST_DATA "/persistence/sistema_vuoto.qsy"));
        // Item 21 begins after the 90 boxes, 3 panels, 3 counts, 3 + 6 + 1 + 1 + 1 editor values,
        // 10 texts, 1 + 17 + 1 more: line 138; position 1's active mark is its 91st value.
        const int inizio = 90 + 3 + 3 + 3 + 6 + 1 + 1 + 1 + 10 + 1 + 17 + 1;
        r[inizio + 4] = "1";
        r[inizio + 90] = caso.attivo;
        scrivi(file("p.qsy"), r.join("\r\n") + "\r\n");
        DoppioInterfaccia ui;
        ui.file << file("p.qsy");
        Apri(*c);
        QVERIFY(ui.messaggi().isEmpty());
        Form3* f = c->carica<Form3>();
        QCOMPARE(f->Check20, caso.atteso);
        QVERIFY(f->Check18[4]);
        QCOMPARE(c->parametri().PosizioniNumeri(1, 91), caso.atteso ? 1 : 0);
    }
}

void TestComandiFile::condizione13SenzaEstrazioniNelFile() {
    auto r = righe(leggi(QUINTORA_TEST_DATA "/persistence/sistema_vuoto.qsy"));
    // Box 12 of item 31 (condition 13 in the editor) on, item 26 "#FALSE#": no draws in the file.
    r[706 - 2 - 15 + 12] = "1";
    r[706 - 2 - 15 - 5] = "\"4\"";   // txtNSestine
    scrivi(file("r.qsy"), r.join("\r\n") + "\r\n");
    DoppioInterfaccia ui;
    ui.file << file("r.qsy");
    Apri(*c);
    QVERIFY(ui.messaggi().isEmpty());
    const ParametriCondizioni& p = c->parametri();
    QVERIFY(p.attiva(CondSestineRecenti));
    QCOMPARE(p.numeroSestineRecenti(), 4);
    QSqlQuery q(DbArchivio());
    QVERIFY(q.exec("SELECT num1, num2, num3, num4, num5, num6 FROM sestine ORDER BY id DESC LIMIT 1") && q.next());
    for (int j = 0; j < 6; ++j) QVERIFY(p.SestineRecenti(q.value(j).toInt(), 4));
}

// The matrix writes each column as positions in the forecast. With 3, 8, 15, 22, 40, 41, 57, 90 as
// positions 1–8, {3,8,15,22,57,90} becomes "1 2 3 4 7 8". The header lines are 8 numbers, 2
// columns and guarantee 4, taken from "N-2 (4 punti)".
void TestComandiFile::esportazione() {
    Sistema& s = c->sistema();
    spunta(m, {3, 8, 15, 22, 40, 41, 57, 90});
    s.Ridotte = tabella({{3, 8, 15, 22, 57, 90}, {8, 15, 22, 40, 41, 90}});
    s.DescrizioneSistema = "N-2 (4 punti), al 100%";
    DoppioInterfaccia ui;
    ui.file << file("sis.qsy") << file("e.mtr");
    SalvaConNome(*c);
    EsportaComeMatrice(*c);
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(ui.mostrati[1].filtro, QString("Matrice Quintora3|*.mtr"));
    QVERIFY(ui.mostrati[1].chiediSovrascrittura);
    QCOMPARE(leggi(file("e.mtr")), QByteArray("8\r\n2\r\n4\r\n\"1 2 3 4 7 8\"\r\n\"2 3 4 5 6 8\"\r\n"));
    QCOMPARE(c->NomeFileSistema, file("sis.qsy"));
    QCOMPARE(m->windowTitle(), Titolo + file("sis.qsy"));
    const auto prima = tutte(s.Ridotte);
    s.Ridotte.svuota(6);
    QVERIFY(CaricaMatriceRiduzione(*c, file("e.mtr")));
    QVERIFY(tutte(s.Ridotte) == prima);
    // "Salva" still writes the system's own file.
    const QByteArray matrice = leggi(file("e.mtr"));
    Salva(*c);
    QCOMPARE(leggi(file("e.mtr")), matrice);
    // The system now also holds the 28 conditioned columns the matrix reader developed.
    QCOMPARE(righe(leggi(file("sis.qsy"))).size(), 706 + 8 + 6 * 2 + 6 * 28);
}

// A name typed without the kind's own extension at its end (".qsy", ".mtr") is saved with it, so
// that the open dialog's filter shows it.
void TestComandiFile::estensionePredefinita_data() {
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("sistemaScritto");
    QTest::addColumn<QString>("matrice");
    QTest::addColumn<QString>("matriceScritta");
    QTest::newRow("senza estensione") << "ultra22" << "ultra22.qsy" << "m22" << "m22.mtr";
    QTest::newRow("con la propria") << "ultra22.qsy" << "ultra22.qsy" << "m22.mtr" << "m22.mtr";
    // An extension other than the kind's own does not count, so ".qsy" or ".mtr" is appended after
    // it. A dot in a folder name, as in "v1.0/…", does not count either.
    QTest::newRow("con un'altra") << "ultra22.txt" << "ultra22.txt.qsy" << "m22.bak" << "m22.bak.mtr";
    QTest::newRow("con i punti") << "sistema 13.10.2026" << "sistema 13.10.2026.qsy" << "m 13.10.2026"
                                 << "m 13.10.2026.mtr";
    QTest::newRow("cartella con il punto") << "v1.0/ultra22" << "v1.0/ultra22.qsy" << "v1.0/m22" << "v1.0/m22.mtr";
}

void TestComandiFile::estensionePredefinita() {
    QFETCH(QString, sistema);
    QFETCH(QString, sistemaScritto);
    QFETCH(QString, matrice);
    QFETCH(QString, matriceScritta);
    // The last row saves inside "v1.0", so the folder must exist before the dialog answers are
    // used.
    QVERIFY(QDir(dir.path()).mkpath("v1.0"));
    Sistema& s = c->sistema();
    spunta(m, {3, 8, 15, 22, 40, 41, 57, 90});
    s.Ridotte = tabella({{3, 8, 15, 22, 57, 90}, {8, 15, 22, 40, 41, 90}});
    DoppioInterfaccia ui;
    ui.file << file(sistema) << file(matrice);
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    EsportaComeMatrice(*c);
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(c->NomeFileSistema, file(sistemaScritto));
    QCOMPARE(m->windowTitle(), Titolo + file(sistemaScritto));
    QVERIFY(QFile::exists(file(sistemaScritto)));
    QVERIFY(QFile::exists(file(matriceScritta)));
    // The name as typed must not also be written when the saved name differs from it.
    if (sistema != sistemaScritto) QVERIFY(!QFile::exists(file(sistema)));
    if (matrice != matriceScritta) QVERIFY(!QFile::exists(file(matrice)));
    // What was saved opens again.
    ui.file << file(sistemaScritto);
    Apri(*c);
    QCOMPARE(c->NomeFileSistema, file(sistemaScritto));
    QCOMPARE(tutte(s.Ridotte).size(), std::size_t(2));
}

// The export's save dialog opens in matrici of the program folder, the only place where a matrix
// is of use.
void TestComandiFile::esportazioneInMatrici() {
    struct Cartelle : DoppioInterfaccia {
        QStringList aperte;
        // Records the folder each save request asks for, then hands the request to the fake
        // unchanged. The export is checked only for where its dialog starts.
        QString salvaFile(const RichiestaFile& r) override {
            aperte << r.cartella;
            return DoppioInterfaccia::salvaFile(r);
        }
    } ui;
    spunta(m, {3, 8, 15, 22, 57, 90});
    c->sistema().Ridotte = tabella({{3, 8, 15, 22, 57, 90}});
    ui.file << "";  // cancelled: nothing written
    EsportaComeMatrice(*c);
    QCOMPARE(ui.aperte, QStringList{QDir(amb->cartella()).filePath("matrici")});
}

void TestComandiFile::esportazioneRifiutataSenzaRidotte() {
    Sistema& s = c->sistema();
    spuntaPrimi(m, 8);
    // Seven-number columns alone do not count: with no reduced columns, the export shows the
    // critical box and asks for no file.
    s.Settine.dimensiona(1);
    DoppioInterfaccia ui;
    ui.risposte << Risposta::OK;
    EsportaComeMatrice(*c);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Nessun sistema ridotto in memoria! E' possibile esportare solo colonne ridotte."));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    QCOMPARE(ui.mostrati[0].titolo, TitoloProgramma);
}

// The guarantee line of the matrix is what every draw of the forecast reaches; columns made for
// another forecast than the one set are refused before the file is asked for, saying why.
void TestComandiFile::garanziaEsportata_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QByteArray>("garanzia");
    const QString consiglio = QStringLiteral(
        " Impostare il pronostico su cui le colonne sono state sviluppate, oppure sviluppare di nuovo il sistema, "
        "prima di esportarlo come matrice.");
    // "intero" expects guarantee 5 and "condizionate" expects 4. The last two rows change the
    // forecast after reducing, and expect the refusal text and no file.
    QTest::newRow("N-1 al 100% di ogni colonna: la sua") << "intero" << QString() << QByteArray("5");
    QTest::newRow("N-1 al 100% delle condizionate: calcolata") << "condizionate" << QString() << QByteArray("4");
    QTest::newRow("numeri spuntati dopo lo sviluppo")
        << "spuntati"
        << QStringLiteral("Le colonne ridotte non sono del pronostico impostato: i numeri 30, 40 del pronostico non "
                          "sono in nessuna colonna del sistema.") + consiglio
        << QByteArray();
    QTest::newRow("numero tolto dal pronostico")
        << "tolto"
        << QStringLiteral("Le colonne ridotte non sono del pronostico impostato: la colonna ridotta 1 contiene il "
                          "numero 1, che non è nel pronostico.") + consiglio
        << QByteArray();
}

void TestComandiFile::garanziaEsportata() {
    QFETCH(QString, caso);
    QFETCH(QString, messaggio);
    QFETCH(QByteArray, garanzia);
    QFile::remove(file("g.mtr"));
    Sistema& s = c->sistema();
    spuntaPrimi(m, 9);
    {
        ChiudiModali chiudi;
        SviluppaSistema(*c);
    }
    // The 9 forecast numbers give C(9,6) = 84 conditioned columns. Keeping the odd ones, k = 1, 3,
    // …, 83, leaves 42 columns.
    QCOMPARE(s.NumCondizionate, 84);
    // Conditioned columns of a condition: the odd ones only.
    if (caso == "condizionate") {
        std::vector<std::array<int, 6>> dispari;
        for (std::int32_t k = 1; k <= s.NumCondizionate; k += 2) {
            const auto v = colonnaDi(s.Condizionate, k);
            dispari.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
        }
        impostaCondizionate(s, dispari);
    }
    ParametriRiduzione p;
    QCOMPARE(RiduzioneRapida(s, p, 1).stato, StatoRiduzione::Completata);
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    // 30 and 40 join the forecast but appear in no column, and unticking 1 leaves columns that
    // hold a number outside it. Either way the export must refuse before any file dialog, so
    // exactly one box is shown.
    if (caso == "spuntati") spunta(m, {30, 40});
    if (caso == "tolto") spunta(m, {1}, false);
    DoppioInterfaccia ui;
    if (messaggio.isEmpty()) ui.file << file("g.mtr");
    else ui.risposte << Risposta::OK;
    EsportaComeMatrice(*c);
    QCOMPARE(ui.mostrati.size(), 1);
    if (!messaggio.isEmpty()) {
        QCOMPARE(ui.mostrati[0].testo, messaggio);
        QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
        QCOMPARE(ui.mostrati[0].titolo, TitoloProgramma);
        QVERIFY(!QFile::exists(file("g.mtr")));
        return;
    }
    const QList<QByteArray> r = righe(leggi(file("g.mtr")));
    // The matrix has three header lines (forecast size, column count, guarantee) and then one line
    // per reduced column; the first line is 9 for the nine numbers.
    QCOMPARE(r.size(), s.Ridotte.capacita() + 3);
    QCOMPARE(r[0], QByteArray("9"));
    QCOMPARE(r[2], garanzia);
}

// Answering Yes to the question of "Nuovo" goes through the real save. n.qsy holds the forecast,
// with boxes 1–7 on and the 8th off. Only then is the system emptied and the title made untitled.
void TestComandiFile::laDomandaDiNuovoSalvaDavvero() {
    spunta(m, {1, 2, 3, 4, 5, 6, 7});
    DoppioInterfaccia ui;
    ui.risposte << Risposta::Yes;
    ui.file << file("n.qsy");
    m->Nuovo_Click();
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(ui.mostrati[1].tipo, BoxMostrato::Tipo::Salva);
    QCOMPARE(righe(leggi(file("n.qsy"))).mid(0, 8), (QList<QByteArray>{"1", "1", "1", "1", "1", "1", "1", "0"}));
    QCOMPARE(c->sistema().dimensionePronostico(), 0);
    QCOMPARE(m->windowTitle(), TitoloSenzaNome);
}


// Saving to a link writes the file it names and leaves the link.
void TestComandiFile::salvataggioAttraversoUnCollegamento() {
    spunta(m, {1, 2, 3, 4, 5, 6, 7});
    const QString vero = file("vero.qsy"), link = file("link.qsy");
    scrivi(vero, "vecchio");
    // The link's target is relative, so it resolves inside the temporary folder. After the save,
    // the link must still be a link, and vero.qsy must hold the 706 base lines plus 7 forecast
    // lines.
    QVERIFY(QFile::link("vero.qsy", link));
    DoppioInterfaccia ui;
    ui.file << link;
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QVERIFY(ui.messaggi().isEmpty());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(righe(leggi(vero)).size(), 706 + 7);
    QCOMPARE(m->windowTitle(), Titolo + link);
}

// A read-only file is not replaced: the access error, the file as it was.
void TestComandiFile::salvataggioSuUnFileDiSolaLettura() {
    spunta(m, {1, 2, 3, 4, 5, 6, 7});
    const QString percorso = file("sola.qsy");
    scrivi(percorso, "vecchio");
    // Every write permission is removed. The save must fail with the access-denied text, leave
    // "vecchio" in place, leave no "*.tmp" file (hidden ones included) in the folder, and keep the
    // system unsaved.
    QVERIFY(QFile::setPermissions(percorso, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    DoppioInterfaccia ui;
    ui.file << percorso;
    ui.risposte << Risposta::OK;
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Fallito);
    const auto msg = ui.messaggi();
    QCOMPARE(msg.size(), 1);
    QCOMPARE(msg[0].testo, QString("Si è verificato l'errore seguente: Accesso negato al percorso/file"));
    QCOMPARE(msg[0].titolo, QString("Errore di I/O"));
    QCOMPARE(leggi(percorso), QByteArray("vecchio"));
    QVERIFY(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(!c->sistema().SistemaSalvato);
}

QTEST_MAIN(TestComandiFile)
#include "test_comandi_file.moc"
