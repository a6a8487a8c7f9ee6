// The settings store of the conditions editor without its window: initial values, the repairs
// and copies of the acceptance, the recent draws, the list editors and the input rules.
#include <QTest>

#include "app/conditions/form3_interni.h"
#include "app/conditions/impostazioni.h"
#include "prova_condizioni.h"

using namespace quintora;

// Registers Campo with Qt's meta-type system, so data columns of type Campo can be declared with
// addColumn and read back with QFETCH.
Q_DECLARE_METATYPE(quintora::Campo)

namespace {

// Renders each list entry as its text, with "*" appended when it is ticked. One QCOMPARE then
// checks both the texts and the ticks; for example {"5", true} becomes "5*".
QStringList testi(const std::vector<VoceLista>& l) {
    QStringList t;
    for (const auto& v : l) t << v.testo + (v.spuntata ? QStringLiteral("*") : QString());
    return t;
}

// The text of the numeric field whose text box is named `nome`.
QString& campo(ImpostazioniCondizioni& m, const QString& nome) {
    // The positions field is matched by its name before the search below starts.
    if (nome == QLatin1String("txtPosizioni")) return m.txtPosizioni;
    // Walks the Campo values from 0 through UltimeEstrazioni, casting each int to the enum, and
    // compares the name of its text box from editore::descrizione. It returns a reference, so the
    // caller can assign the text directly.
    for (int c = 0; c <= static_cast<int>(Campo::UltimeEstrazioni); ++c)
        if (nome == QLatin1String(editore::descrizione(static_cast<Campo>(c)).nome)) return m.testo(static_cast<Campo>(c));
    // An unknown control name ends the run through qFatal, so a misspelt "controllo" column fails
    // loudly instead of writing to some other field.
    qFatal("campo sconosciuto %s", qPrintable(nome));
}

// The refusal of a field that takes whole numbers from `da` to `a`, and of a delay or frequency bound.
QString msgIntero(const char* nome, const char* scheda, int da, int a) {
    // The first arg call fills %1 and %2, then each integer fills the lowest remaining marker. For
    // example, msgIntero("Numeri Pari - min", "Pari e dispari", 0, 6) ends with "da 0 a 6.".
    return QStringLiteral("Il valore di '%1' nella scheda '%2' deve essere un numero intero da %3 a %4.")
        .arg(QString::fromUtf8(nome), QString::fromUtf8(scheda)).arg(da).arg(a);
}

// The refusal of the four decimal fields, which always sit on the 'Rit/Frq' tab.
QString msgDecimale(const char* nome) {
    return QStringLiteral("Il valore di '%1' nella scheda 'Rit/Frq' deve essere un numero da 0 in su, con la "
                          "virgola prima dei decimali (per esempio 2,5).").arg(QString::fromUtf8(nome));
}

// The value that "Accetta" (or "aggiungi" of the sections, into section 1) put into the parameters
// for the field.
double valoreNeiParametri(Campo c, const ParametriCondizioni& p) {
    // Maps each field to the slot where its value lands in the parameters and undoes any offset
    // used in storage, so the result can be compared with the number read from the text.
    switch (c) {
    // Sections are read from column 1, because letturaDeiCampi starts from freshly sized
    // parameters and "aggiungi" puts its section first. Rows 1 to 6 are da, a, min, max, c.min and
    // c.max.
    case Campo::SezioneDa: return p.Sezioni(1, 1);
    case Campo::SezioneA: return p.Sezioni(2, 1);
    case Campo::SezioneMin: return p.Sezioni(3, 1);
    case Campo::SezioneMax: return p.Sezioni(4, 1);
    // Run lengths are stored minus one (c.min "1" is stored as 0 in testiDelleVoci), so 1 is added
    // back; a text of "4" stored as 3 reads back as 4.
    case Campo::SezioneCMin: return p.Sezioni(5, 1) + 1;
    case Campo::SezioneCMax: return p.Sezioni(6, 1) + 1;
    case Campo::Somma0: return p.ParSomma[1];
    case Campo::Somma1: return p.ParSomma[2];
    case Campo::PariMin: return p.ParPariDispari[1];
    case Campo::PariMax: return p.ParPariDispari[2];
    case Campo::PariCons: return p.ParPariDispari[3];
    case Campo::DispariMin: return p.ParPariDispari[4];
    case Campo::DispariMax: return p.ParPariDispari[5];
    case Campo::DispariCons: return p.ParPariDispari[6];
    // Distances are stored plus one (the range 3..40 is stored as 4..41 in riparazioniDiAccetta),
    // so 1 is taken off; "84" stored as 85 reads back as 84.
    case Campo::DistanzaMin: return p.ParDistanza[1] - 1;
    case Campo::DistanzaMax: return p.ParDistanza[2] - 1;
    // The recent-draw count has no slot of its own; the number of stored draw columns stands for
    // it.
    case Campo::NSestine: return p.numeroSestineRecenti();
    case Campo::RitardoMin: return p.ParRitardoFrequenza(1, 1);
    case Campo::RitardoMax: return p.ParRitardoFrequenza(1, 2);
    case Campo::FrequenzaMin: return p.ParRitardoFrequenza(2, 1);
    case Campo::FrequenzaMax: return p.ParRitardoFrequenza(2, 2);
    case Campo::UltimeEstrazioni: {
        // The presences of the N + 1 most recent draws, six numbers each.
        int presenze = 0;
        // Column 2 sums the presences over all 90 numbers, six per draw, so the total divided by 6
        // is the number of draws counted; subtracting 1 gives N. With N = 9, ten draws give 60
        // presences, and 60 / 6 - 1 = 9.
        for (int n = 1; n <= 90; ++n) presenze += p.StatisticheNumeri(n, 2);
        return presenze / 6 - 1;
    }
    // Scans column 91 of the position matrix for the row marked 1 and returns 0 when none is
    // marked. letturaDeiCampi ticks Check20 so that the position shown gets this mark.
    case Campo::Posizione:
        // The position stored by "Accetta" is the one marked "attivo".
        for (int q = 1; q <= 6; ++q)
            if (p.PosizioniNumeri(q, 91) == 1) return q;
        return 0;
    }
    // Reached only by a Campo value with no case above.
    return -1;
}

// What "Accetta" did, as a list: the archive errors when it applied everything, else its refusal.
QStringList esito(const EsitoAccetta& e) {
    // When applied, the result is the list of archive errors, which is empty when all went well.
    // Otherwise it is one entry prefixed "non applicata: ", so a comparison against an empty list
    // fails with the refusal text in view.
    return e.applicata() ? e.errori : QStringList{QStringLiteral("non applicata: ") + e.rifiuto->messaggio};
}

// The leading 0 keeps index 0 empty, so the numbers start at index 1 like NumeriFissi;
// pronostico({5, 10}) gives {0, 5, 10}.
std::vector<std::int16_t> pronostico(std::initializer_list<int> numeri) {
    std::vector<std::int16_t> p{0};
    for (int n : numeri) p.push_back(static_cast<std::int16_t>(n));
    return p;
}

} // namespace

// Each private slot is one QTest case; a slot ending in _data feeds its rows to the slot with the
// same name without the suffix.
class TestImpostazioniCondizioni : public QObject {
    Q_OBJECT
private slots:
    void accettaDiUnEditorNuovo();
    void riparazioniDiAccetta_data();
    void riparazioniDiAccetta();
    void sestineRecenti_data();
    void sestineRecenti();
    void sestineRecentiSpente();
    void ritardoEFrequenza();
    void ritardoEFrequenzaSpento();
    void numeriFissi();
    void preparaPronostico_data();
    void preparaPronostico();
    void testiDelleVoci();
    void eliminaSpostaLeColonne();
    void modificaSequela();
    void modificaSequelaRifiutataNonPerdeNulla();
    void azzeraEResetta();
    void regoleDeiCampi_data();
    void regoleDeiCampi();
    void tendineConsecutivita();
    void posizioni();
    void letturaDeiCampi_data();
    void letturaDeiCampi();
    void campiIllegibili_data();
    void campiIllegibili();
    void sezioneIllegibileNonCambiaNulla();
};

// A default editor, accepted into freshly sized parameters, must store the default ranges, switch
// every kind off and leave the archive unread.
void TestImpostazioniCondizioni::accettaDiUnEditorNuovo() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    StatisticheArchivio s;
    // An in-memory archive of 50 draws; its richiesteDa records where each read started, and the
    // tests below check it.
    prova::ArchivioInMemoria archivio(50);
    QCOMPARE(esito(m.Accetta(p, s, archivio)), QStringList{});
    // Index 0 of each Par array is unused and holds 0; the values from index 1 are the defaults
    // that "Accetta" copies.
    QCOMPARE(p.ParConsecutivita, (std::array<std::int16_t, 4>{0, 0, 5, 1}));
    QCOMPARE(p.ParInterruzioni, (std::array<std::int16_t, 8>{0, 1, 1, 1, 1, 1, 1, 5}));
    // 21 = 1+2+3+4+5+6 and 525 = 85+86+87+88+89+90, the smallest and largest sums of six distinct
    // numbers from 1 to 90.
    QCOMPARE(p.ParSomma, (std::array<std::int16_t, 3>{0, 21, 525}));
    // Even and odd: min 0, max 6 and longest run 6 for each.
    QCOMPARE(p.ParPariDispari, (std::array<std::int16_t, 7>{0, 0, 6, 6, 0, 6, 6}));
    // The default distance range 0..84 is stored as 1..85, one above the text.
    QCOMPARE(p.ParDistanza, (std::array<std::int16_t, 4>{0, 1, 85, 0}));
    QCOMPARE(p.ParInterruzioniPD, (std::array<std::int16_t, 8>{0, 1, 1, 1, 1, 1, 1, 5}));
    for (int g = 1; g <= 4; ++g) QVERIFY(p.ParGruppiPD(1, g));
    for (int g = 5; g <= 7; ++g) QVERIFY(!p.ParGruppiPD(1, g));
    for (int g = 1; g <= 7; ++g) QVERIFY(p.ParGruppiPD(2, g));
    QCOMPARE(p.PosizioniNumeri, (Matrice<std::int16_t>(6, 91)));  // position 1 stored: nothing allowed, inactive
    QCOMPARE(p.ErroriAmmessi, 0);
    // With no box ticked, none of kinds 1 to 15 is active.
    for (int k = 1; k <= 15; ++k) QVERIFY(!p.attiva(k));
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 0);
    QVERIFY(archivio.richiesteDa.empty());  // neither kind 13 nor 15 reads the archive when off
    // The flags follow the boxes, the last two tabs included.
    m.chkAttivo[13] = true;
    m.chkAttivo[1] = true;
    // Combo9's index is taken as the count itself: index 3 gives ErroriAmmessi 3.
    m.Combo9 = 3;
    m.Accetta(p, s, archivio);
    QVERIFY(p.attiva(CondRecupero) && p.attiva(CondConsecutivita));
    // chkAttivo[14] was left unticked, so that kind stays off.
    QVERIFY(!p.attiva(CondRitardoFrequenza));
    QCOMPARE(p.ErroriAmmessi, 3);
}

// Each row gives the eight texts in the order of `campi` in riparazioniDiAccetta (even min, max,
// run; odd min, max, run; distance min, max), then the texts after "Accetta" and the stored
// even/odd and distance values.
void TestImpostazioniCondizioni::riparazioniDiAccetta_data() {
    // The six even/odd fields, the two distance fields; then the fields after "Accetta".
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QStringList>("dopo");
    QTest::addColumn<QList<int>>("pariDispari");
    QTest::addColumn<QList<int>>("distanza");
    // L splits a row on single spaces, one text per field.
    const auto L = [](const char* s) { return QString::fromLatin1(s).split(QLatin1Char(' ')); };
    // Already consistent: no text changes, and distance 3..40 is stored as 4..41.
    QTest::newRow("in ordine") << L("1 5 3 2 4 4 3 40") << L("1 5 3 2 4 4 3 40") << QList<int>{1, 5, 3, 2, 4, 4}
                               << QList<int>{4, 41};
    // An even max of 2 below the min of 4 is raised to 4.
    QTest::newRow("massimo pari sotto il minimo") << L("4 2 1 0 6 6 0 84") << L("4 4 1 0 6 6 0 84")
                                                  << QList<int>{4, 4, 1, 0, 6, 6} << QList<int>{1, 85};
    // An even run of 6 above the max of 4 is lowered to 4.
    QTest::newRow("consecutivi pari sopra il massimo") << L("0 4 6 0 6 6 0 84") << L("0 4 4 0 6 6 0 84")
                                                       << QList<int>{0, 4, 4, 0, 6, 6} << QList<int>{1, 85};
    // The max is repaired before the run is capped. Even max 1 rises to 3, then run 6 drops to 3;
    // odd max 2 rises to 5, then run 6 drops to 5.
    QTest::newRow("massimo alzato poi consecutivi abbassati") << L("3 1 6 5 2 6 0 84") << L("3 3 3 5 5 5 0 84")
                                                              << QList<int>{3, 3, 3, 5, 5, 5} << QList<int>{1, 85};
    // A distance max of 5 below the min of 12 is raised to 12, and both are stored plus one as 13.
    QTest::newRow("distanza massima sotto la minima") << L("0 6 6 0 6 6 12 5") << L("0 6 6 0 6 6 12 12")
                                                      << QList<int>{0, 6, 6, 0, 6, 6} << QList<int>{13, 13};
    // The white space around a text goes before the fields are compared and copied.
    QTest::newRow("spazi, TAB e fine riga intorno") << QStringList{"\t4", "2\n", " 1 ", "0", "\r\n6", "6", "07\t", "3"}
                                                    << L("4 4 1 0 6 6 07 07") << QList<int>{4, 4, 1, 0, 6, 6}
                                                    << QList<int>{8, 8};
}

void TestImpostazioniCondizioni::riparazioniDiAccetta() {
    QFETCH(QStringList, prima);
    QFETCH(QStringList, dopo);
    QFETCH(QList<int>, pariDispari);
    QFETCH(QList<int>, distanza);
    ImpostazioniCondizioni m;
    // Pointers to the eight text fields, so one loop fills them in row order and another reads
    // them back.
    QString* campi[8] = {&m.txtPariMin, &m.txtPariMax, &m.txtPariCons, &m.txtDispariMin,
                         &m.txtDispariMax, &m.txtDispariCons, &m.txtDistanzaMin, &m.txtDistanzaMax};
    for (int i = 0; i < 8; ++i) *campi[i] = prima[i];
    ParametriCondizioni p;
    StatisticheArchivio s;
    // A 10-draw archive; none of these fields needs to read it.
    prova::ArchivioInMemoria archivio(10);
    m.Accetta(p, s, archivio);
    QStringList letti;
    for (auto* c : campi) letti << *c;
    QCOMPARE(letti, dopo);
    // ParPariDispari leaves index 0 unused, so field i lands in slot i + 1.
    for (int i = 0; i < 6; ++i) QCOMPARE(p.ParPariDispari[static_cast<std::size_t>(i + 1)], pariDispari[i]);
    QCOMPARE(p.ParDistanza[1], distanza[0]);
    QCOMPARE(p.ParDistanza[2], distanza[1]);
}

// Columns: archive size R, the text typed, the text expected after "Accetta", and the number of
// draw columns stored.
void TestImpostazioniCondizioni::sestineRecenti_data() {
    QTest::addColumn<int>("R");
    QTest::addColumn<QString>("nSestine");
    QTest::addColumn<QString>("testoDopo");
    QTest::addColumn<int>("N");
    QTest::newRow("le ultime 10 di 100") << 100 << "10" << "10" << 10;
    // A count above the archive size is lowered to it, and the text is rewritten as "100".
    QTest::newRow("piu' di quelle in archivio") << 100 << "150" << "100" << 100;
    QTest::newRow("tutte") << 30 << "30" << "30" << 30;
    QTest::newRow("zero") << 100 << "0" << "0" << 0;
    QTest::newRow("TAB davanti") << 100 << "\t7" << "7" << 7;
    QTest::newRow("fine riga dopo, oltre l'archivio") << 100 << "150\r\n" << "100" << 100;
    // With an empty archive the count falls to 0, and no draw is stored.
    QTest::newRow("archivio vuoto") << 0 << "10" << "0" << 0;
}

void TestImpostazioniCondizioni::sestineRecenti() {
    QFETCH(int, R);
    QFETCH(QString, nSestine);
    QFETCH(QString, testoDopo);
    QFETCH(int, N);
    ImpostazioniCondizioni m;
    // chkAttivo[12] is the "Punti su sestine" box.
    m.chkAttivo[12] = true;
    m.txtNSestine = nSestine;
    m.Combo10 = 2;
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(R);
    QCOMPARE(esito(m.Accetta(p, s, archivio)), QStringList{});
    QCOMPARE(m.txtNSestine, testoDopo);
    QCOMPARE(p.SestineRecenti.ultimaColonna(), N);
    // One row for each number from 1 to 90.
    QCOMPARE(p.SestineRecenti.ultimaRiga(), 90);
    QCOMPARE(p.PuntiMassimiSestine, 2);
    QVERIFY(p.attiva(CondSestineRecenti));
    // Column k is the k-th of the N most recent draws, oldest first; the jolly takes no part.
    for (int k = 1; k <= N; ++k) {
        // righe is 0-based, so draw R-N+k sits at index R-N+k-1; with R=100, N=10 and k=1 that is
        // righe[90], draw 91.
        const Estrazione& e = archivio.righe[static_cast<std::size_t>(R - N + k - 1)];
        int segnati = 0;
        for (int n = 1; n <= 90; ++n) segnati += p.SestineRecenti(n, k) ? 1 : 0;
        QCOMPARE(segnati, 6);
        // Exactly six marks per column, and all of them among num[1..6], means no other number of
        // the draw is marked.
        for (int j = 1; j <= 6; ++j) QVERIFY(p.SestineRecenti(e.num[static_cast<std::size_t>(j)], k));
    }
    // A single archive read, starting at the oldest of the N draws, for example 91 in the first
    // row.
    if (N > 0) QCOMPARE(archivio.richiesteDa, (std::vector<std::int32_t>{R - N + 1}));
}

void TestImpostazioniCondizioni::sestineRecentiSpente() {
    ImpostazioniCondizioni m;
    m.chkAttivo[12] = true;
    // Four points, with the default count text storing 10 of the 40 draws.
    m.Combo10 = 4;
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(40);
    m.Accetta(p, s, archivio);
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 10);
    // Off: emptied, the most points kept.
    m.chkAttivo[12] = false;
    // Combo10 is changed while the kind is off; PuntiMassimiSestine keeping 4 shows the combo is
    // not copied then.
    m.Combo10 = 1;
    m.Accetta(p, s, archivio);
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 0);
    QCOMPARE(p.SestineRecenti.ultimaRiga(), 0);
    QCOMPARE(p.PuntiMassimiSestine, 4);
    // An archive that can't be read: the error is reported and no draw is stored.
    m.chkAttivo[12] = true;
    // guasto makes every read of the in-memory archive fail.
    archivio.guasto = true;
    // The failure is reported in errori, so "Accetta" still counts as applied, and the archive
    // message is its only entry.
    QCOMPARE(esito(m.Accetta(p, s, archivio)), QStringList{MsgErroreArchivio});
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 0);
}

void TestImpostazioniCondizioni::ritardoEFrequenza() {
    ImpostazioniCondizioni m;
    m.chkAttivo[14] = true;
    // Both decimal separators are read: "2,5" and "10.5".
    m.txtRitardoMin = QStringLiteral("2,5");
    m.txtRitardoMax = QStringLiteral("10.5");
    m.txtFrequenzaMin = QStringLiteral("1");
    m.txtFrequenzaMax = QStringLiteral("\n0 ");  // the line end and the blank don't count
    m.txtUltimeEstrazioni = QStringLiteral("9");
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(100);
    QCOMPARE(esito(m.Accetta(p, s, archivio)), QStringList{});
    QVERIFY(p.attiva(CondRitardoFrequenza));
    QCOMPARE(p.ParRitardoFrequenza(1, 1), 2.5f);
    QCOMPARE(p.ParRitardoFrequenza(1, 2), 10.5f);
    QCOMPARE(p.ParRitardoFrequenza(2, 1), 1.0f);
    QCOMPARE(p.ParRitardoFrequenza(2, 2), 0.0f);
    // Delays of the whole archive in column 1; presences in the 10 most recent draws (91..100) in
    // column 2; the evaluator's copy is the same.
    ValoriNumeri attese{};
    // Draws 91 to 100 are righe[90..99]: the ten most recent, one more than the 9 typed.
    for (int id = 91; id <= 100; ++id)
        for (int j = 1; j <= 6; ++j) ++attese[static_cast<std::size_t>(archivio.righe[static_cast<std::size_t>(id - 1)].num[static_cast<std::size_t>(j)])];
    for (int n = 1; n <= 90; ++n) {
        QCOMPARE(s.StatisticheNumeri(n, 2), attese[static_cast<std::size_t>(n)]);
        QCOMPARE(p.StatisticheNumeri(n, 2), attese[static_cast<std::size_t>(n)]);
        // Delays in column 1 are only checked to be copied unchanged into the parameters.
        QCOMPARE(p.StatisticheNumeri(n, 1), s.StatisticheNumeri(n, 1));
    }
    QCOMPARE(s.StatisticheNumeri(100 % 90 + 1, 1), 0);  // the last draw holds 11: delay 0
    // A recent-draw count reaching the first draw cannot be counted: the archive error.
    m.txtUltimeEstrazioni = QStringLiteral("100");
    QCOMPARE(esito(m.Accetta(p, s, archivio)), QStringList{MsgErroreArchivio});
}

void TestImpostazioniCondizioni::ritardoEFrequenzaSpento() {
    ImpostazioniCondizioni m;
    m.chkAttivo[14] = true;
    m.txtRitardoMin = QStringLiteral("3");
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(200);
    m.Accetta(p, s, archivio);
    // Reads made by the first "Accetta", when the kind was on.
    const auto richieste = archivio.richiesteDa.size();
    m.chkAttivo[14] = false;
    m.txtRitardoMin = QStringLiteral("7");
    m.Accetta(p, s, archivio);
    // The 7 typed while the kind was off is not copied; the 3 from the first "Accetta" stays.
    QCOMPARE(p.ParRitardoFrequenza(1, 1), 3.0f);
    QCOMPARE(archivio.richiesteDa.size(), richieste);
    QVERIFY(!p.attiva(CondRitardoFrequenza));
}

void TestImpostazioniCondizioni::numeriFissi() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    // List1 receives the seven numbers of the forecast, unticked.
    m.PreparaPronostico(pronostico({5, 10, 20, 30, 40, 50, 60}), p);
    // Ticks the entries from 10 to 50; NumeriFissi lists the ticked numbers after its 0 slot.
    for (int i = 1; i <= 5; ++i) m.List1[static_cast<std::size_t>(i)].spuntata = true;
    m.List1_Click(p);
    QCOMPARE(p.NumeriFissi, (std::vector<std::int16_t>{0, 10, 20, 30, 40, 50}));
    // A sixth tick: the sixth ticked entry in list order loses it.
    m.List1[0].spuntata = true;
    m.List1_Click(p);
    QCOMPARE(p.NumeriFissi, (std::vector<std::int16_t>{0, 5, 10, 20, 30, 40}));
    QCOMPARE(testi(m.List1), (QStringList{"5*", "10*", "20*", "30*", "40*", "50", "60"}));
    // With no tick left, only the 0 slot remains.
    for (auto& v : m.List1) v.spuntata = false;
    m.List1_Click(p);
    QCOMPARE(p.NumeriFissi, (std::vector<std::int16_t>{0}));
}

void TestImpostazioniCondizioni::preparaPronostico_data() {
    QTest::addColumn<QList<int>>("numeri");
    QTest::addColumn<QString>("minima");
    QTest::addColumn<QString>("massima");
    // The sum of the six smallest is 1+2+3+4+5+6 = 21, and of the six largest 4+5+6+88+89+90 =
    // 282.
    QTest::newRow("nove") << QList<int>{1, 2, 3, 4, 5, 6, 88, 89, 90} << "21" << "282";
    QList<int> tutti;
    for (int n = 1; n <= 90; ++n) tutti << n;
    QTest::newRow("novanta") << tutti << "21" << "525";
    // With fewer than six numbers, both bounds are the sum of them all: 10+20+30+40 = 100.
    QTest::newRow("quattro") << QList<int>{10, 20, 30, 40} << "100" << "100";
    // An empty forecast leaves "0" in both fields.
    QTest::newRow("vuoto") << QList<int>{} << "0" << "0";
}

void TestImpostazioniCondizioni::preparaPronostico() {
    QFETCH(QList<int>, numeri);
    QFETCH(QString, minima);
    QFETCH(QString, massima);
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    // A fixed 7 and a ticked entry set beforehand must both go: preparing replaces List1 and
    // empties NumeriFissi.
    p.NumeriFissi = {0, 7};
    m.List1 = {{QStringLiteral("7"), true}};
    m.chkAttivo[0] = true;
    std::vector<std::int16_t> pr{0};
    QStringList attesi;
    for (int n : numeri) {
        pr.push_back(static_cast<std::int16_t>(n));
        attesi << QString::number(n);
    }
    m.PreparaPronostico(pr, p);
    QCOMPARE(m.txtSomma[0], minima);
    QCOMPARE(m.txtSomma[1], massima);
    QCOMPARE(testi(m.List1), attesi);
    QCOMPARE(p.NumeriFissi, (std::vector<std::int16_t>{0}));
    QVERIFY(m.chkAttivo[0]);  // the boxes stay
}

void TestImpostazioniCondizioni::testiDelleVoci() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    // Filter column: 5, 12, 33 with 0 or 1 point; then one with nothing ticked.
    m.chkNumeriCF[4] = m.chkNumeriCF[11] = m.chkNumeriCF[32] = true;
    m.chkPuntiCF[0] = m.chkPuntiCF[1] = true;
    // The second add shows Command5_Click leaves no box ticked: its entry and column are empty.
    m.Command1_Click(p);
    m.Command5_Click();
    m.Command1_Click(p);
    // Each number and each points value is followed by a comma; "Punti:" is preceded by two
    // spaces.
    QCOMPARE(m.List2, (QStringList{"5,12,33,  Punti: 0,1,", "  Punti: "}));
    QCOMPARE(p.numeroColonneFiltro(), 2);
    for (int n = 1; n <= 90; ++n) {
        QCOMPARE(p.ColonneFiltroNumeri(n, 1), n == 5 || n == 12 || n == 33);
        QVERIFY(!p.ColonneFiltroNumeri(n, 2));
    }
    for (int q = 1; q <= 7; ++q) {
        QCOMPARE(p.ColonneFiltroPunti(q, 1), q <= 2);
        QVERIFY(!p.ColonneFiltroPunti(q, 2));
    }
    // Section: the fields' texts unchanged, the run lengths stored minus one.
    m.txtSezioneDa = QStringLiteral("1");
    m.txtSezioneA = QStringLiteral("30");
    m.txtSezioneMin = QStringLiteral("1");
    m.txtSezioneMax = QStringLiteral("3");
    m.txtSezioneCMin = QStringLiteral("1");
    m.txtSezioneCMax = QStringLiteral("2");
    m.Command10_Click(p);
    // Command6_Click returns the section fields to the defaults shown in the second entry.
    m.Command6_Click();
    m.Command10_Click(p);
    QCOMPARE(m.List3, (QStringList{"Da 1 a 30, min 1 max 3, c.min 1 c.max 2", "Da 1 a 90, min 0 max 6, c.min 1 c.max 6"}));
    QCOMPARE(p.numeroSezioni(), 2);
    // The rows are da, a, min, max, then c.min and c.max less one: 1 → 0, 2 → 1, 6 → 5.
    const std::int16_t attese[2][6] = {{1, 30, 1, 3, 0, 1}, {1, 90, 0, 6, 0, 5}};
    for (int k = 1; k <= 2; ++k)
        for (int r = 1; r <= 6; ++r) QCOMPARE(p.Sezioni(r, k), attese[k - 1][r - 1]);
    // Sequence: P, D, empty third sign, step "1", counts 0 and 1.
    m.Command11_Click(0);
    m.Command11_Click(1);
    m.Command11_Click(1);
    QCOMPARE(m.Command11[0], QStringLiteral("P"));
    QCOMPARE(m.Command11[1], QStringLiteral("D"));
    // Check2[c] ticks presence count c, stored in SequelePresenze row c + 1.
    m.Check2[0] = m.Check2[1] = true;
    QVERIFY(m.Command15_Click(p));
    QCOMPARE(m.List4, QStringList{"PD;  Passo: 1; Presenze: 0,1,"});
    // Rows 1 to 3 hold the signs (P as 1, D as 2, empty as 0); row 4 holds the step, 1 for "1" and
    // 0 for "N".
    QCOMPARE(p.SequelePD(1, 1), 1);
    QCOMPARE(p.SequelePD(2, 1), 2);
    QCOMPARE(p.SequelePD(3, 1), 0);
    QCOMPARE(p.SequelePD(4, 1), 1);
    for (int c = 1; c <= 7; ++c) QCOMPARE(p.SequelePresenze(c, 1), c <= 2);
    // Three signs, step "N": the signs cycle P -> D -> empty.
    m.Command11_Click(2);
    m.Command11_Click(0);  // P -> D
    m.Combo8 = 0;
    QVERIFY(m.Command15_Click(p));
    QCOMPARE(m.List4.last(), QStringLiteral("DDP;  Passo: N; Presenze: 0,1,"));
    QCOMPARE(p.SequelePD(4, 2), 0);
    // A sequence without its second sign is refused.
    m.Command11[1].clear();
    QVERIFY(!m.Command15_Click(p));
    QCOMPARE(m.List4.size(), 2);
    QCOMPARE(p.numeroSequele(), 2);
}

void TestImpostazioniCondizioni::eliminaSpostaLeColonne() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    // Three sections that differ only in Da: 1, 2 and 3.
    for (int i = 1; i <= 3; ++i) {
        m.txtSezioneDa = QString::number(i);
        m.Command10_Click(p);
    }
    m.Command8_Click(p, -1);  // nothing selected: nothing happens
    QCOMPARE(p.numeroSezioni(), 3);
    // Removing index 1 moves the third section into column 2, so its Da of 3 is read there.
    m.Command8_Click(p, 1);
    QCOMPARE(p.numeroSezioni(), 2);
    QCOMPARE(p.Sezioni(1, 1), 1);
    QCOMPARE(p.Sezioni(1, 2), 3);
    QCOMPARE(m.List3.size(), 2);
    QVERIFY(m.List3[1].startsWith(QStringLiteral("Da 3 a")));
    // Modify with nothing selected only adds.
    m.Command9_Click(p, -1);
    QCOMPARE(p.numeroSezioni(), 3);
}

void TestImpostazioniCondizioni::modificaSequela() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    const QString segni[3][3] = {{"P", "P", ""}, {"D", "D", ""}, {"P", "D", "P"}};
    for (const auto& s : segni) {
        m.Command11 = {s[0], s[1], s[2]};
        QVERIFY(m.Command15_Click(p));
    }
    m.Command11 = {QStringLiteral("D"), QStringLiteral("P"), QString()};
    // "Modifica" removes the selected entry and appends the new one last: PP, DD, PDP becomes DD,
    // PDP, DP, and the parameter columns move the same way.
    QVERIFY(m.Command14_Click(p, 0));
    QCOMPARE(m.List4.size(), 3);
    QVERIFY(m.List4[0].startsWith(QStringLiteral("DD;")));
    QVERIFY(m.List4[1].startsWith(QStringLiteral("PDP;")));
    QVERIFY(m.List4[2].startsWith(QStringLiteral("DP;")));
    QCOMPARE(p.SequelePD(1, 1), 2);
    QCOMPARE(p.SequelePD(3, 2), 1);
    QCOMPARE(p.SequelePD(1, 3), 2);
    QCOMPARE(p.SequelePD(2, 3), 1);
}

void TestImpostazioniCondizioni::modificaSequelaRifiutataNonPerdeNulla() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    m.Command11 = {QStringLiteral("P"), QStringLiteral("D"), QString()};
    // Ticks presence count 3.
    m.Check2[3] = true;
    QVERIFY(m.Command15_Click(p));
    m.Command11 = {QStringLiteral("D"), QStringLiteral("D"), QString()};
    QVERIFY(m.Command15_Click(p));
    // Snapshots of the list and both matrices, to show that the refused edits change nothing.
    const QStringList lista = m.List4;
    const Matrice<std::int16_t> sequele = p.SequelePD;
    const Matrice<bool> presenze = p.SequelePresenze;
    // First sign empty, then second sign empty: refused, and the selected entry stays.
    m.Command11 = {QString(), QStringLiteral("D"), QString()};
    QVERIFY(!m.Command14_Click(p, 0));
    m.Command11 = {QStringLiteral("P"), QString(), QStringLiteral("D")};
    QVERIFY(!m.Command14_Click(p, 1));
    QCOMPARE(m.List4, lista);
    QCOMPARE(p.SequelePD, sequele);
    QCOMPARE(p.SequelePresenze, presenze);
}

void TestImpostazioniCondizioni::azzeraEResetta() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    m.chkNumeriCF[0] = true;
    m.Command1_Click(p);
    m.txtSezioneDa = QStringLiteral("5");
    m.Command10_Click(p);
    m.Command11 = {QStringLiteral("P"), QStringLiteral("P"), QString()};
    m.Combo8 = 0;
    m.Check2[2] = true;
    m.Command15_Click(p);
    // Each reset empties its list and parameter columns and returns its boxes and fields to their
    // defaults.
    m.ResettaColonneFiltro(p);
    m.ResettaSezioni(p);
    m.ResettaSequele(p);
    QVERIFY(m.List2.isEmpty() && m.List3.isEmpty() && m.List4.isEmpty());
    QVERIFY(!m.chkNumeriCF[0]);
    QCOMPARE(m.txtSezioneDa, QStringLiteral("1"));
    QCOMPARE(m.Command11, (std::array<QString, 3>{}));
    QCOMPARE(m.Combo8, 1);  // "1", not "N"
    QVERIFY(!m.Check2[2]);
    // Every matrix falls to zero columns and keeps its row count.
    QCOMPARE(p.ColonneFiltroNumeri, (Matrice<bool>(90, 0)));
    QCOMPARE(p.ColonneFiltroPunti, (Matrice<bool>(7, 0)));
    QCOMPARE(p.Sezioni, (Matrice<std::int16_t>(6, 0)));
    QCOMPARE(p.SequelePD, (Matrice<std::int16_t>(4, 0)));
    QCOMPARE(p.SequelePresenze, (Matrice<bool>(7, 0)));
}

void TestImpostazioniCondizioni::regoleDeiCampi_data() {
    // action: "esci" (leaving the field), "su" / "giu" (spin arrows); `altro` is the text of the
    // field the rule compares with, `altroDopo` what it holds after.
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<QString>("azione");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    // Leaving a field brings nothing into range: a refused text stays for the player to correct.
    QTest::newRow("pari min 7 resta") << Campo::PariMin << "esci" << "7" << "7";
    QTest::newRow("pari cons 0 resta") << Campo::PariCons << "esci" << "0" << "0";
    // A kept text is still trimmed.
    QTest::newRow("pari max TAB 5 -> 5") << Campo::PariMax << "esci" << "\t5" << "5";
    QTest::newRow("sezione max 50 resta") << Campo::SezioneMax << "esci" << "50" << "50";
    QTest::newRow("sezione max spin fino a 6") << Campo::SezioneMax << "su" << "6" << "6";
    QTest::newRow("sezione da 0 resta") << Campo::SezioneDa << "esci" << "0" << "0";
    QTest::newRow("sezione a 95 resta") << Campo::SezioneA << "esci" << "95" << "95";
    QTest::newRow("distanza 99 resta") << Campo::DistanzaMax << "esci" << "99" << "99";
    // The arrows first trim, then step by 1: "\t9" becomes 10.
    QTest::newRow("distanza TAB 9 su") << Campo::DistanzaMax << "su" << "\t9" << "10";
    // An empty distance counts as 0: up gives 1, and down stays at the bound of 0.
    QTest::newRow("distanza vuota su") << Campo::DistanzaMin << "su" << "" << "1";
    QTest::newRow("distanza vuota giu") << Campo::DistanzaMin << "giu" << "" << "0";
    // The sum arrows step by 10 within 21..525: 25 - 10 clamps to 21, 520 + 10 clamps to 525, and
    // 100 + 10 gives 110.
    QTest::newRow("somma 25 giu") << Campo::Somma0 << "giu" << "25" << "21";
    QTest::newRow("somma 520 su") << Campo::Somma1 << "su" << "520" << "525";
    QTest::newRow("somma 100 su") << Campo::Somma1 << "su" << "100" << "110";
    // The count arrows step by 10 within 1..100: 10 - 10 clamps to 1, and 95 + 10 clamps to 100.
    // Leaving the field keeps 150, which is outside the arrows' range.
    QTest::newRow("nsestine 10 giu") << Campo::NSestine << "giu" << "10" << "1";
    QTest::newRow("nsestine 1 giu") << Campo::NSestine << "giu" << "1" << "1";
    QTest::newRow("nsestine 1 su") << Campo::NSestine << "su" << "1" << "11";
    QTest::newRow("nsestine 91 su") << Campo::NSestine << "su" << "91" << "100";
    QTest::newRow("nsestine 95 su") << Campo::NSestine << "su" << "95" << "100";
    QTest::newRow("nsestine 100 su") << Campo::NSestine << "su" << "100" << "100";
    QTest::newRow("nsestine 150 resta") << Campo::NSestine << "esci" << "150" << "150";
    QTest::newRow("nsestine fine riga 150") << Campo::NSestine << "esci" << "150\n" << "150";
    QTest::newRow("nsestine TAB 7 giu") << Campo::NSestine << "giu" << "\t7" << "1";
    // The recent-draw arrows step by 1 within 1..200; an unreadable text goes to 200 on up and to
    // 1 on down.
    QTest::newRow("ultime TAB 7 su") << Campo::UltimeEstrazioni << "su" << "\t7" << "8";
    // Delay arrows step by 1 and write with a comma: 2,5 becomes 3,5, and 0,5 - 1 clamps to "0";
    // an unreadable text goes up to "0".
    QTest::newRow("ritardo 2,5 su") << Campo::RitardoMin << "su" << "2,5" << "3,5";
    QTest::newRow("ritardo 0,5 giu") << Campo::RitardoMin << "giu" << "0,5" << "0";
    QTest::newRow("ritardo testo su") << Campo::RitardoMax << "su" << "x" << "0";
    QTest::newRow("ultime 1 giu") << Campo::UltimeEstrazioni << "giu" << "1" << "1";
    QTest::newRow("ultime 200 su") << Campo::UltimeEstrazioni << "su" << "200" << "200";
    QTest::newRow("ultime testo su") << Campo::UltimeEstrazioni << "su" << "x" << "200";
    QTest::newRow("ultime testo giu") << Campo::UltimeEstrazioni << "giu" << "x" << "1";
    QTest::newRow("ultime 90 su") << Campo::UltimeEstrazioni << "su" << "90" << "91";
}

void TestImpostazioniCondizioni::regoleDeiCampi() {
    QFETCH(Campo, campo);
    QFETCH(QString, azione);
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    ImpostazioniCondizioni m;
    m.testo(campo) = testo;
    if (azione == QLatin1String("esci")) m.EsciCampo(campo);
    else m.Spin(campo, azione == QLatin1String("su"));
    QCOMPARE(m.testo(campo), atteso);
    QCOMPARE(m.txtFrequenzaMax, QStringLiteral("90"));  // no other field moves
}

void TestImpostazioniCondizioni::tendineConsecutivita() {
    ImpostazioniCondizioni m;
    // Section bounds in order when leaving either field.
    m.txtSezioneDa = QStringLiteral("30");
    m.txtSezioneA = QStringLiteral("20");
    // n copies the same texts, so both directions start from Da 30 and A 20. Leaving A raises A to
    // 30, while leaving Da lowers Da to 20.
    ImpostazioniCondizioni n = m;
    m.EsciCampo(Campo::SezioneA);
    QCOMPARE(m.txtSezioneA, QStringLiteral("30"));
    n.EsciCampo(Campo::SezioneDa);
    QCOMPARE(n.txtSezioneDa, QStringLiteral("20"));
    // For the sums, leaving the max moves the min: 300 above 200 becomes 200.
    m.txtSomma = {QStringLiteral("300"), QStringLiteral("200")};
    m.EsciCampo(Campo::Somma1);
    QCOMPARE(m.txtSomma[0], QStringLiteral("200"));
    // Combo1 "Minimo" never above Combo2 "Massimo".
    m.Combo2 = 2;  // "3"
    m.ScegliCombo1(4);
    QCOMPARE(m.Combo1, 2);
    m.ScegliCombo2(1);
    QCOMPARE(m.Combo2, 2);
    m.ScegliCombo2(5);
    m.ScegliCombo1(0);
    QCOMPARE(m.Combo1, 0);
    QCOMPARE(m.Combo2, 5);
}

void TestImpostazioniCondizioni::posizioni() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    // Check18 is indexed by number minus one, so [4] is number 5; Check20 is the "attivo" box.
    m.Check18[4] = true;
    m.Check20 = true;
    m.UpDown10_Click(p, true);  // stores position 1, shows 2
    QCOMPARE(m.txtPosizioni, QStringLiteral("2"));
    // Position 2 has nothing stored yet, so its boxes show empty.
    QVERIFY(!m.Check18[4] && !m.Check20);
    m.Check18[9] = true;
    m.UpDown10_Click(p, false);  // stores 2, back to 1
    QVERIFY(m.Check18[4] && m.Check20 && !m.Check18[9]);
    // Number 10 is stored in position 2, and column 91 of row 1 marks position 1 as active.
    QCOMPARE(p.PosizioniNumeri(2, 10), 1);
    QCOMPARE(p.PosizioniNumeri(1, 91), 1);
    // Typing a position shows it without storing the edits of the one shown.
    m.Check18[6] = true;
    QVERIFY(m.ScriviPosizione(p, QStringLiteral("2")));
    QVERIFY(m.Check18[9] && !m.Check18[4]);
    QVERIFY(m.ScriviPosizione(p, QStringLiteral("1")));
    QVERIFY(!m.Check18[6]);
    // Anything but 1..6 is refused and the position stays.
    for (const char* t : {"0", "7", "a", "", "12"}) QVERIFY(!m.ScriviPosizione(p, QString::fromLatin1(t)));
    QCOMPARE(m.txtPosizioni, QStringLiteral("1"));
    // The arrows stop at 1 and 6; "Accetta" stores the position shown.
    m.UpDown10_Click(p, false);
    QCOMPARE(m.txtPosizioni, QStringLiteral("1"));
    // Eight steps up from 1 stop at 6.
    for (int i = 0; i < 8; ++i) m.UpDown10_Click(p, true);
    QCOMPARE(m.txtPosizioni, QStringLiteral("6"));
    // Number 90 ticked on position 6 is stored by "Accetta", and number 5 is still in position 1.
    m.Check18[89] = true;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(5);
    m.Accetta(p, s, archivio);
    QCOMPARE(p.PosizioniNumeri(6, 90), 1);
    QCOMPARE(p.PosizioniNumeri(1, 5), 1);
}

// Each field is read once, the same way for its check and for the conditions: the value that the
// check on leaving takes is the value "Accetta" (or "aggiungi" of the sections) puts into the
// parameters, whatever white space surrounds the text; a text the check refuses is refused by
// "Accetta" too, with the same message, and then nothing at all changes. An empty message: the text
// is read as `valore`.
void TestImpostazioniCondizioni::letturaDeiCampi_data() {
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("messaggio");
    // `letto`, the empty message, marks a row whose text must be read.
    const QString letto;
    const QString sestine = msgIntero("Precedenti sestine da considerare", "Punti su sestine", 0, 9999);
    QTest::newRow("sestine TAB 7") << Campo::NSestine << "\t7" << 7.0 << letto;
    QTest::newRow("sestine 7 fine riga") << Campo::NSestine << "7\n" << 7.0 << letto;
    QTest::newRow("sestine spazi 7") << Campo::NSestine << " 7 " << 7.0 << letto;
    // 600 is read as is, because letturaDeiCampi uses a 700-draw archive and nothing is lowered.
    QTest::newRow("sestine CR LF 600 TAB") << Campo::NSestine << "\r\n600\t" << 600.0 << letto;
    QTest::newRow("sestine 0") << Campo::NSestine << "0" << 0.0 << letto;
    QTest::newRow("sestine -1") << Campo::NSestine << "-1" << 0.0 << sestine;
    QTest::newRow("sestine 10000") << Campo::NSestine << "10000" << 0.0 << sestine;
    QTest::newRow("sestine abc") << Campo::NSestine << "abc" << 0.0 << sestine;
    QTest::newRow("sestine TAB abc") << Campo::NSestine << "\tabc" << 0.0 << sestine;
    const QString ultime = msgIntero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("ultime TAB 7") << Campo::UltimeEstrazioni << "\t7" << 7.0 << letto;
    QTest::newRow("ultime 200 fine riga") << Campo::UltimeEstrazioni << "200\r\n" << 200.0 << letto;
    // The recent-draw range is 1..200 whatever the archive size, so 600 is refused.
    QTest::newRow("ultime 600") << Campo::UltimeEstrazioni << "600" << 0.0 << ultime;
    QTest::newRow("ultime -1") << Campo::UltimeEstrazioni << "-1" << 0.0 << ultime;
    QTest::newRow("ultime 10000") << Campo::UltimeEstrazioni << "10000" << 0.0 << ultime;
    QTest::newRow("ultime abc") << Campo::UltimeEstrazioni << "abc" << 0.0 << ultime;
    // Integer fields refuse decimals.
    QTest::newRow("ultime 7,5") << Campo::UltimeEstrazioni << "7,5" << 0.0 << ultime;
    const QString somma = msgIntero("Somma globale minima", "Somma", 21, 525);
    QTest::newRow("somma minima TAB 30") << Campo::Somma0 << "\t30" << 30.0 << letto;
    QTest::newRow("somma minima 525 tra spazi") << Campo::Somma0 << " 525 " << 525.0 << letto;
    QTest::newRow("somma minima 600") << Campo::Somma0 << "600" << 0.0 << somma;
    // "7\n" is trimmed to 7, which is refused for being below 21.
    QTest::newRow("somma minima 7 fine riga") << Campo::Somma0 << "7\n" << 0.0 << somma;
    QTest::newRow("somma minima -1") << Campo::Somma0 << "-1" << 0.0 << somma;
    QTest::newRow("somma massima 600") << Campo::Somma1 << "600" << 0.0 << msgIntero("Somma globale massima", "Somma", 21, 525);
    const QString pari = msgIntero("Numeri Pari - min", "Pari e dispari", 0, 6);
    QTest::newRow("pari min fine riga 6") << Campo::PariMin << "\n6" << 6.0 << letto;
    QTest::newRow("pari min 7") << Campo::PariMin << "7" << 0.0 << pari;
    // Trailing letters are refused.
    QTest::newRow("pari min 2x") << Campo::PariMin << "2x" << 0.0 << pari;
    QTest::newRow("pari consecutivi 0") << Campo::PariCons << "0" << 0.0 << letto;
    QTest::newRow("dispari max -1") << Campo::DispariMax << "-1" << 0.0 << msgIntero("Numeri Dispari - max", "Pari e dispari", 0, 6);
    QTest::newRow("distanza max TAB 84 CR LF") << Campo::DistanzaMax << "\t84\r\n" << 84.0 << letto;
    QTest::newRow("distanza max 99") << Campo::DistanzaMax << "99" << 0.0
        << msgIntero("Distanza tra i numeri in sestina - max", "Distanza", 0, 84);
    // Read back through column 91, which Check20 marks.
    QTest::newRow("posizione tra spazi") << Campo::Posizione << " 3 " << 3.0 << letto;
    QTest::newRow("posizione 7") << Campo::Posizione << "7" << 0.0 << msgIntero("Posizione in sestina", "Posizione numeri", 1, 6);
    QTest::newRow("ritardo min TAB 2,5") << Campo::RitardoMin << "\t2,5" << 2.5 << letto;
    QTest::newRow("ritardo max 6,5 fine riga") << Campo::RitardoMax << " 6,5\n" << 6.5 << letto;
    QTest::newRow("ritardo min -1") << Campo::RitardoMin << "-1" << 0.0 << msgDecimale("Ritardo medio sestine - Min");
    QTest::newRow("ritardo min abc") << Campo::RitardoMin << "abc" << 0.0 << msgDecimale("Ritardo medio sestine - Min");
    // A dot separator is also read.
    QTest::newRow("frequenza min 1.5") << Campo::FrequenzaMin << "1.5" << 1.5 << letto;
    // Frequencies have no upper bound.
    QTest::newRow("frequenza max 10000") << Campo::FrequenzaMax << "10000" << 10000.0 << letto;
    QTest::newRow("sezione a TAB 45") << Campo::SezioneA << "\t45 " << 45.0 << letto;
    // "a" takes 0..90, while "da" takes 1..90.
    QTest::newRow("sezione a 95") << Campo::SezioneA << "95" << 0.0 << msgIntero("Intervallo - a", "Sezioni", 0, 90);
    QTest::newRow("sezione da 0") << Campo::SezioneDa << "0" << 0.0 << msgIntero("Intervallo - da", "Sezioni", 1, 90);
    QTest::newRow("sezione c.max spazio 4") << Campo::SezioneCMax << " 4" << 4.0 << letto;
}

void TestImpostazioniCondizioni::letturaDeiCampi() {
    QFETCH(Campo, campo);
    QFETCH(QString, testo);
    QFETCH(double, valore);
    QFETCH(QString, messaggio);
    ImpostazioniCondizioni m;
    m.chkAttivo[12] = true;  // "Punti su sestine" and "Rit/Frq" on: "Accetta" reads their fields
    m.chkAttivo[14] = true;
    m.Check20 = true;        // the position shown is stored as "attivo"
    m.testo(campo) = testo;
    // Section fields are the Campo values up to SezioneCMax; they go through "aggiungi" instead of
    // "Accetta".
    const bool sezione = campo <= Campo::SezioneCMax;

    // Leaving the field.
    ImpostazioniCondizioni uscita = m;
    const std::optional<CampoRifiutato> rifiuto = uscita.EsciCampo(campo);
    // LeggiCampo refuses exactly when a message is expected.
    QCOMPARE(m.LeggiCampo(campo).rifiuto.has_value(), !messaggio.isEmpty());

    // "Accetta", or "aggiungi" of the sections.
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    StatisticheArchivio s;
    // 700 draws, so counts such as 600 are not lowered and up to 200 recent draws can be counted.
    prova::ArchivioInMemoria archivio(700);
    // Snapshot of the parameters, to show a refusal changes nothing.
    const ParametriCondizioni prima = p;
    // CampoIllegibile checks what "Accetta" reads, and SezioneIllegibile checks what "aggiungi"
    // reads.
    const std::optional<CampoRifiutato> rifiutoAccetta = sezione ? m.SezioneIllegibile() : m.CampoIllegibile();
    bool applicata = false;  // by "aggiungi" or by "Accetta"
    if (sezione) {
        applicata = m.Command10_Click(p);
    } else {
        const EsitoAccetta e = m.Accetta(p, s, archivio);
        // Archive reads must not fail in any row.
        QVERIFY2(e.errori.isEmpty(), qPrintable(e.errori.join(QLatin1Char('\n'))));
        applicata = e.applicata();
        if (!applicata) QCOMPARE(e.rifiuto->messaggio, messaggio);
    }

    if (messaggio.isEmpty()) {
        // Taken, without the white space around it, and into the parameters as read.
        QVERIFY2(!rifiuto, qPrintable(rifiuto ? rifiuto->messaggio : QString()));
        QVERIFY(!rifiutoAccetta);
        QCOMPARE(uscita.testo(campo), testo.trimmed());
        QCOMPARE(m.testo(campo), testo.trimmed());
        // LeggiCampo's numero holds the value parsed from the text.
        QCOMPARE(*m.LeggiCampo(campo).numero, valore);
        QVERIFY(applicata);
        QCOMPARE(valoreNeiParametri(campo, p), valore);
        return;
    }
    // Refused alike on leaving and by "Accetta": the text stays as it was, nothing is brought into
    // range, and nothing is applied.
    QVERIFY(rifiuto && rifiutoAccetta);
    QCOMPARE(rifiuto->messaggio, messaggio);
    QCOMPARE(rifiutoAccetta->messaggio, messaggio);
    // Both refusals name the same control.
    QCOMPARE(rifiuto->controllo, rifiutoAccetta->controllo);
    QCOMPARE(uscita.testo(campo), testo);
    QCOMPARE(m.testo(campo), testo);
    QVERIFY(!applicata);
    QVERIFY(p == prima);
    QVERIFY(m.List3.isEmpty());
    // A refused "Accetta" makes no archive request at all.
    QVERIFY(archivio.richiesteDa.empty());
}

// Every numeric field of the editor: what "Accetta" (or "aggiungi" of the sections) reads and
// what it refuses, with the refusal's text. An empty message: the text is read.
void TestImpostazioniCondizioni::campiIllegibili_data() {
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("attiva");  // the "attiva" box ticked first, -1 none
    QTest::addColumn<QString>("messaggio");
    const QString nessuno;
    // Short aliases for the message helpers; some rows spell the message out in full, which checks
    // the helpers' wording too.
    const auto intero = msgIntero;
    const auto decimale = msgDecimale;
    QTest::newRow("somma minima 21") << "txtSomma_0" << "21" << -1 << nessuno;
    QTest::newRow("somma minima 20") << "txtSomma_0" << "20" << -1
        << "Il valore di 'Somma globale minima' nella scheda 'Somma' deve essere un numero intero da 21 a 525.";
    // The text starts with the letter l, not the digit 1.
    QTest::newRow("somma minima con una lettera") << "txtSomma_0" << "l00" << -1 << intero("Somma globale minima", "Somma", 21, 525);
    QTest::newRow("somma minima vuota") << "txtSomma_0" << "" << -1 << intero("Somma globale minima", "Somma", 21, 525);
    QTest::newRow("somma massima 525") << "txtSomma_1" << "525" << -1 << nessuno;
    QTest::newRow("somma massima 526") << "txtSomma_1" << "526" << -1 << intero("Somma globale massima", "Somma", 21, 525);
    QTest::newRow("pari min 0") << "txtPariMin" << "0" << -1 << nessuno;
    QTest::newRow("pari min vuoto") << "txtPariMin" << "" << -1
        << "Il valore di 'Numeri Pari - min' nella scheda 'Pari e dispari' deve essere un numero intero da 0 a 6.";
    QTest::newRow("pari max 7") << "txtPariMax" << "7" << -1 << intero("Numeri Pari - max", "Pari e dispari", 0, 6);
    // "Accetta" itself lowers a longest run to a maximum of 0.
    QTest::newRow("pari consecutivi 0") << "txtPariCons" << "0" << -1 << nessuno;
    // A leading plus sign is refused.
    QTest::newRow("pari consecutivi con segno") << "txtPariCons" << "+3" << -1
        << intero("Numeri Pari - Consecutivi max", "Pari e dispari", 0, 6);
    QTest::newRow("dispari min lettera") << "txtDispariMin" << "x" << -1 << intero("Numeri Dispari - min", "Pari e dispari", 0, 6);
    QTest::newRow("dispari max vuoto") << "txtDispariMax" << "" << -1 << intero("Numeri Dispari - max", "Pari e dispari", 0, 6);
    QTest::newRow("dispari consecutivi 7") << "txtDispariCons" << "7" << -1
        << intero("Numeri Dispari - Consecutivi max", "Pari e dispari", 0, 6);
    QTest::newRow("distanza min 84") << "txtDistanzaMin" << "84" << -1 << nessuno;
    QTest::newRow("distanza min 85") << "txtDistanzaMin" << "85" << -1
        << "Il valore di 'Distanza tra i numeri in sestina - min' nella scheda 'Distanza' deve essere un numero intero da 0 a 84.";
    QTest::newRow("distanza max tra spazi") << "txtDistanzaMax" << " 12 " << -1 << nessuno;
    QTest::newRow("distanza max vuota") << "txtDistanzaMax" << "" << -1
        << intero("Distanza tra i numeri in sestina - max", "Distanza", 0, 84);
    QTest::newRow("posizione 6") << "txtPosizioni" << "6" << -1 << nessuno;
    QTest::newRow("posizione 0") << "txtPosizioni" << "0" << -1
        << "Il valore di 'Posizione in sestina' nella scheda 'Posizione numeri' deve essere un numero intero da 1 a 6.";
    QTest::newRow("sestine negative") << "txtNSestine" << "-5" << 12
        << "Il valore di 'Precedenti sestine da considerare' nella scheda 'Punti su sestine' deve essere un numero intero da 0 a 9999.";
    QTest::newRow("sestine in lettere") << "txtNSestine" << "dieci" << 12
        << intero("Precedenti sestine da considerare", "Punti su sestine", 0, 9999);
    QTest::newRow("sestine vuoto") << "txtNSestine" << "" << 12 << intero("Precedenti sestine da considerare", "Punti su sestine", 0, 9999);
    QTest::newRow("sestine 0") << "txtNSestine" << "0" << 12 << nessuno;           // no draw
    QTest::newRow("sestine 9999") << "txtNSestine" << "9999" << 12 << nessuno;     // lowered to the archive
    // With its kind off, the count is not read, so "-5" raises no refusal.
    QTest::newRow("sestine negative, tipo spento") << "txtNSestine" << "-5" << -1 << nessuno;
    QTest::newRow("ultime in lettere") << "txtUltimeEstrazioni" << "abc" << 14
        << "Il valore di 'Numero ultime estrazioni' nella scheda 'Rit/Frq' deve essere un numero intero da 1 a 200.";
    QTest::newRow("ultime 0") << "txtUltimeEstrazioni" << "0" << 14 << intero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("ultime 1") << "txtUltimeEstrazioni" << "1" << 14 << nessuno;
    QTest::newRow("ultime 200") << "txtUltimeEstrazioni" << "200" << 14 << nessuno;
    QTest::newRow("ultime 201") << "txtUltimeEstrazioni" << "201" << 14 << intero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("ultime con decimali") << "txtUltimeEstrazioni" << "90,5" << 14 << intero("Numero ultime estrazioni", "Rit/Frq", 1, 200);
    QTest::newRow("ultime in lettere, tipo spento") << "txtUltimeEstrazioni" << "abc" << -1 << nessuno;
    QTest::newRow("ritardo min in lettere") << "txtRitardoMin" << "abc" << 14
        << "Il valore di 'Ritardo medio sestine - Min' nella scheda 'Rit/Frq' deve essere un numero da 0 in su, con la "
           "virgola prima dei decimali (per esempio 2,5).";
    QTest::newRow("ritardo min 2,5") << "txtRitardoMin" << "2,5" << 14 << nessuno;
    // Either separator is read, even with no digit before ",5".
    QTest::newRow("ritardo min 2.5") << "txtRitardoMin" << "2.5" << 14 << nessuno;
    QTest::newRow("ritardo min ,5") << "txtRitardoMin" << ",5" << 14 << nessuno;
    QTest::newRow("ritardo min negativo") << "txtRitardoMin" << "-1" << 14 << decimale("Ritardo medio sestine - Min");
    QTest::newRow("ritardo max vuoto") << "txtRitardoMax" << "" << 14 << decimale("Ritardo medio sestine - Max");
    // A second separator or an exponent is refused.
    QTest::newRow("frequenza min due virgole") << "txtFrequenzaMin" << "1,2,3" << 14 << decimale("Frequenza media sestine - Min");
    QTest::newRow("frequenza max esponente") << "txtFrequenzaMax" << "1e3" << 14 << decimale("Frequenza media sestine - Max");
    QTest::newRow("frequenza max 90") << "txtFrequenzaMax" << "90" << 14 << nessuno;
    // The section fields, read by "aggiungi" and "modifica" within the bounds of their checks on leaving.
    QTest::newRow("sezione da 0") << "txtSezioneDa" << "0" << -1
        << "Il valore di 'Intervallo - da' nella scheda 'Sezioni' deve essere un numero intero da 1 a 90.";
    QTest::newRow("sezione da 90") << "txtSezioneDa" << "90" << -1 << nessuno;
    // The section fields are read within 0..90, wider than the arrows allow for the max.
    QTest::newRow("sezione a 0") << "txtSezioneA" << "0" << -1 << nessuno;
    QTest::newRow("sezione a 91") << "txtSezioneA" << "91" << -1 << intero("Intervallo - a", "Sezioni", 0, 90);
    QTest::newRow("sezione min vuoto") << "txtSezioneMin" << "" << -1 << intero("Presenze - min", "Sezioni", 0, 90);
    QTest::newRow("sezione max 50") << "txtSezioneMax" << "50" << -1 << nessuno;
    QTest::newRow("sezione cmin 0") << "txtSezioneCMin" << "0" << -1 << nessuno;
    QTest::newRow("sezione cmax 5a") << "txtSezioneCMax" << "5a" << -1 << intero("Consecutivi - max", "Sezioni", 0, 90);
}

void TestImpostazioniCondizioni::campiIllegibili() {
    QFETCH(QString, controllo);
    QFETCH(QString, testo);
    QFETCH(int, attiva);
    QFETCH(QString, messaggio);
    ImpostazioniCondizioni m;
    QVERIFY(!m.CampoIllegibile() && !m.SezioneIllegibile());  // the initial values are read
    // -1 leaves every kind box unticked.
    if (attiva >= 0) m.chkAttivo[static_cast<std::size_t>(attiva)] = true;
    // Writes the text through the field's name in the "controllo" column.
    campo(m, controllo) = testo;
    // Section controls are recognised by their name prefix.
    const bool sezione = controllo.startsWith(QLatin1String("txtSezione"));
    const std::optional<CampoRifiutato> r = sezione ? m.SezioneIllegibile() : m.CampoIllegibile();
    if (messaggio.isEmpty()) {
        QVERIFY2(!r, qPrintable(r ? r->messaggio : QString()));
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->messaggio, messaggio);
    // The refusal names the control by its text box, for example "txtSomma_0".
    QCOMPARE(r->controllo, controllo);
    // "Accetta" reads no section field, "aggiungi" no other field.
    QVERIFY(!(sezione ? m.CampoIllegibile() : m.SezioneIllegibile()));
}

// "aggiungi" and "modifica" of the sections refuse a field they can't read before anything changes.
void TestImpostazioniCondizioni::sezioneIllegibileNonCambiaNulla() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    m.txtSezioneDa = QStringLiteral("10");
    // One section with Da 10 added before the unreadable text.
    QVERIFY(m.Command10_Click(p));
    const ParametriCondizioni prima = p;
    // An empty min cannot be read.
    m.txtSezioneMin = QString();
    QVERIFY(!m.Command10_Click(p));
    // "Modifica" at index 0 is refused as well.
    QVERIFY(!m.Command9_Click(p, 0));
    QVERIFY(p == prima);
    QCOMPARE(m.List3, QStringList{"Da 10 a 90, min 0 max 6, c.min 1 c.max 6"});
    m.txtSezioneMin = QStringLiteral("2");
    // Once readable, "modifica" replaces the single section in place.
    QVERIFY(m.Command9_Click(p, 0));
    QCOMPARE(m.List3, QStringList{"Da 10 a 90, min 2 max 6, c.min 1 c.max 6"});
    // Cast to int so both sides of QCOMPARE have the same type.
    QCOMPARE(int(p.Sezioni(3, 1)), 2);
}

// Builds a main that runs the test class under QCoreApplication with no GUI; the moc include
// provides the Q_OBJECT meta-object for a class declared in this .cpp.
QTEST_GUILESS_MAIN(TestImpostazioniCondizioni)
#include "test_impostazioni_condizioni.moc"
