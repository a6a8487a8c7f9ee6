// The settings store of the conditions editor without its window: initial values, the repairs
// and copies of the acceptance, the recent draws, the list editors and the input rules.
#include <QTest>

#include "app/conditions/impostazioni.h"
#include "prova_condizioni.h"

using namespace quintora;

Q_DECLARE_METATYPE(quintora::Campo)

namespace {

QStringList testi(const std::vector<VoceLista>& l) {
    QStringList t;
    for (const auto& v : l) t << v.testo + (v.spuntata ? QStringLiteral("*") : QString());
    return t;
}

std::vector<std::int16_t> pronostico(std::initializer_list<int> numeri) {
    std::vector<std::int16_t> p{0};
    for (int n : numeri) p.push_back(static_cast<std::int16_t>(n));
    return p;
}

} // namespace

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
};

void TestImpostazioniCondizioni::accettaDiUnEditorNuovo() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    DimensionaParametriIniziali(p);
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(50);
    QVERIFY(m.Accetta(p, s, archivio).isEmpty());
    QCOMPARE(p.ParConsecutivita, (std::array<std::int16_t, 4>{0, 0, 5, 1}));
    QCOMPARE(p.ParInterruzioni, (std::array<std::int16_t, 8>{0, 1, 1, 1, 1, 1, 1, 5}));
    QCOMPARE(p.ParSomma, (std::array<std::int16_t, 3>{0, 21, 525}));
    QCOMPARE(p.ParPariDispari, (std::array<std::int16_t, 7>{0, 0, 6, 6, 0, 6, 6}));
    QCOMPARE(p.ParDistanza, (std::array<std::int16_t, 4>{0, 1, 85, 0}));
    QCOMPARE(p.ParInterruzioniPD, (std::array<std::int16_t, 8>{0, 1, 1, 1, 1, 1, 1, 5}));
    for (int g = 1; g <= 4; ++g) QVERIFY(p.ParGruppiPD(1, g));
    for (int g = 5; g <= 7; ++g) QVERIFY(!p.ParGruppiPD(1, g));
    for (int g = 1; g <= 7; ++g) QVERIFY(p.ParGruppiPD(2, g));
    QCOMPARE(p.PosizioniNumeri, (Matrice<std::int16_t>(6, 91)));  // position 1 stored: nothing allowed, inactive
    QCOMPARE(p.ErroriAmmessi, 0);
    for (int k = 1; k <= 15; ++k) QVERIFY(!p.attiva(k));
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 0);
    QVERIFY(archivio.richiesteDa.empty());  // neither kind 13 nor 15 reads the archive when off
    // The flags follow the boxes, the last two tabs included.
    m.chkAttivo[13] = true;
    m.chkAttivo[1] = true;
    m.Combo9 = 3;
    m.Accetta(p, s, archivio);
    QVERIFY(p.attiva(CondRecupero) && p.attiva(CondConsecutivita));
    QVERIFY(!p.attiva(CondRitardoFrequenza));
    QCOMPARE(p.ErroriAmmessi, 3);
}

void TestImpostazioniCondizioni::riparazioniDiAccetta_data() {
    // The six even/odd fields, the two distance fields; then the fields after "Accetta".
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QStringList>("dopo");
    QTest::addColumn<QList<int>>("pariDispari");
    QTest::addColumn<QList<int>>("distanza");
    const auto L = [](const char* s) { return QString::fromLatin1(s).split(QLatin1Char(' ')); };
    QTest::newRow("in ordine") << L("1 5 3 2 4 4 3 40") << L("1 5 3 2 4 4 3 40") << QList<int>{1, 5, 3, 2, 4, 4}
                               << QList<int>{4, 41};
    QTest::newRow("massimo pari sotto il minimo") << L("4 2 1 0 6 6 0 84") << L("4 4 1 0 6 6 0 84")
                                                  << QList<int>{4, 4, 1, 0, 6, 6} << QList<int>{1, 85};
    QTest::newRow("consecutivi pari sopra il massimo") << L("0 4 6 0 6 6 0 84") << L("0 4 4 0 6 6 0 84")
                                                       << QList<int>{0, 4, 4, 0, 6, 6} << QList<int>{1, 85};
    QTest::newRow("massimo alzato poi consecutivi abbassati") << L("3 1 6 5 2 6 0 84") << L("3 3 3 5 5 5 0 84")
                                                              << QList<int>{3, 3, 3, 5, 5, 5} << QList<int>{1, 85};
    QTest::newRow("distanza massima sotto la minima") << L("0 6 6 0 6 6 12 5") << L("0 6 6 0 6 6 12 12")
                                                      << QList<int>{0, 6, 6, 0, 6, 6} << QList<int>{13, 13};
    QTest::newRow("testi vuoti valgono 0") << QStringList{"", "", "", "", "", "", "", ""}
                                           << QStringList{"", "", "", "", "", "", "", ""}
                                           << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{1, 1};
    QTest::newRow("testo preso tale e quale") << L("2x 1 6 0 6 6 07 3") << L("2x 2x 2x 0 6 6 07 07")
                                              << QList<int>{2, 2, 2, 0, 6, 6} << QList<int>{8, 8};
}

void TestImpostazioniCondizioni::riparazioniDiAccetta() {
    QFETCH(QStringList, prima);
    QFETCH(QStringList, dopo);
    QFETCH(QList<int>, pariDispari);
    QFETCH(QList<int>, distanza);
    ImpostazioniCondizioni m;
    QString* campi[8] = {&m.txtPariMin, &m.txtPariMax, &m.txtPariCons, &m.txtDispariMin,
                         &m.txtDispariMax, &m.txtDispariCons, &m.txtDistanzaMin, &m.txtDistanzaMax};
    for (int i = 0; i < 8; ++i) *campi[i] = prima[i];
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(10);
    m.Accetta(p, s, archivio);
    QStringList letti;
    for (auto* c : campi) letti << *c;
    QCOMPARE(letti, dopo);
    for (int i = 0; i < 6; ++i) QCOMPARE(p.ParPariDispari[static_cast<std::size_t>(i + 1)], pariDispari[i]);
    QCOMPARE(p.ParDistanza[1], distanza[0]);
    QCOMPARE(p.ParDistanza[2], distanza[1]);
}

void TestImpostazioniCondizioni::sestineRecenti_data() {
    QTest::addColumn<int>("R");
    QTest::addColumn<QString>("nSestine");
    QTest::addColumn<QString>("testoDopo");
    QTest::addColumn<int>("N");
    QTest::newRow("le ultime 10 di 100") << 100 << "10" << "10" << 10;
    QTest::newRow("piu' di quelle in archivio") << 100 << "150" << "100" << 100;
    QTest::newRow("tutte") << 30 << "30" << "30" << 30;
    QTest::newRow("zero") << 100 << "0" << "0" << 0;
    QTest::newRow("negativo") << 100 << "-5" << "-5" << 0;
    QTest::newRow("archivio vuoto") << 0 << "10" << "0" << 0;
}

void TestImpostazioniCondizioni::sestineRecenti() {
    QFETCH(int, R);
    QFETCH(QString, nSestine);
    QFETCH(QString, testoDopo);
    QFETCH(int, N);
    ImpostazioniCondizioni m;
    m.chkAttivo[12] = true;
    m.txtNSestine = nSestine;
    m.Combo10 = 2;
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(R);
    QVERIFY(m.Accetta(p, s, archivio).isEmpty());
    QCOMPARE(m.txtNSestine, testoDopo);
    QCOMPARE(p.SestineRecenti.ultimaColonna(), N);
    QCOMPARE(p.SestineRecenti.ultimaRiga(), 90);
    QCOMPARE(p.PuntiMassimiSestine, 2);
    QVERIFY(p.attiva(CondSestineRecenti));
    // Column k is the k-th of the N most recent draws, oldest first; the jolly takes no part.
    for (int k = 1; k <= N; ++k) {
        const Estrazione& e = archivio.righe[static_cast<std::size_t>(R - N + k - 1)];
        int segnati = 0;
        for (int n = 1; n <= 90; ++n) segnati += p.SestineRecenti(n, k) ? 1 : 0;
        QCOMPARE(segnati, 6);
        for (int j = 1; j <= 6; ++j) QVERIFY(p.SestineRecenti(e.num[static_cast<std::size_t>(j)], k));
    }
    if (N > 0) QCOMPARE(archivio.richiesteDa, (std::vector<std::int32_t>{R - N + 1}));
}

void TestImpostazioniCondizioni::sestineRecentiSpente() {
    ImpostazioniCondizioni m;
    m.chkAttivo[12] = true;
    m.Combo10 = 4;
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(40);
    m.Accetta(p, s, archivio);
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 10);
    // Off: emptied, the most points kept.
    m.chkAttivo[12] = false;
    m.Combo10 = 1;
    m.Accetta(p, s, archivio);
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 0);
    QCOMPARE(p.SestineRecenti.ultimaRiga(), 0);
    QCOMPARE(p.PuntiMassimiSestine, 4);
    // An archive that can't be read: the error is reported and no draw is stored.
    m.chkAttivo[12] = true;
    archivio.guasto = true;
    const QStringList errori = m.Accetta(p, s, archivio);
    QCOMPARE(errori, QStringList{MsgErroreArchivio});
    QCOMPARE(p.SestineRecenti.ultimaColonna(), 0);
}

void TestImpostazioniCondizioni::ritardoEFrequenza() {
    ImpostazioniCondizioni m;
    m.chkAttivo[14] = true;
    m.txtRitardoMin = QStringLiteral("2,5");
    m.txtRitardoMax = QStringLiteral("10.5");
    m.txtFrequenzaMin = QStringLiteral("1");
    m.txtFrequenzaMax = QStringLiteral("abc");  // not a number: read as 0
    m.txtUltimeEstrazioni = QStringLiteral("9");
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(100);
    QVERIFY(m.Accetta(p, s, archivio).isEmpty());
    QVERIFY(p.attiva(CondRitardoFrequenza));
    QCOMPARE(p.ParRitardoFrequenza(1, 1), 2.5f);
    QCOMPARE(p.ParRitardoFrequenza(1, 2), 10.5f);
    QCOMPARE(p.ParRitardoFrequenza(2, 1), 1.0f);
    QCOMPARE(p.ParRitardoFrequenza(2, 2), 0.0f);
    // Delays of the whole archive in column 1; presences in the 10 most recent draws (91..100) in
    // column 2; the evaluator's copy is the same.
    ValoriNumeri attese{};
    for (int id = 91; id <= 100; ++id)
        for (int j = 1; j <= 6; ++j) ++attese[static_cast<std::size_t>(archivio.righe[static_cast<std::size_t>(id - 1)].num[static_cast<std::size_t>(j)])];
    for (int n = 1; n <= 90; ++n) {
        QCOMPARE(s.StatisticheNumeri(n, 2), attese[static_cast<std::size_t>(n)]);
        QCOMPARE(p.StatisticheNumeri(n, 2), attese[static_cast<std::size_t>(n)]);
        QCOMPARE(p.StatisticheNumeri(n, 1), s.StatisticheNumeri(n, 1));
    }
    QCOMPARE(s.StatisticheNumeri(100 % 90 + 1, 1), 0);  // the last draw holds 11: delay 0
    // A recent-draw count reaching the first draw cannot be counted: the archive error.
    m.txtUltimeEstrazioni = QStringLiteral("100");
    QCOMPARE(m.Accetta(p, s, archivio), QStringList{MsgErroreArchivio});
}

void TestImpostazioniCondizioni::ritardoEFrequenzaSpento() {
    ImpostazioniCondizioni m;
    m.chkAttivo[14] = true;
    m.txtRitardoMin = QStringLiteral("3");
    ParametriCondizioni p;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(200);
    m.Accetta(p, s, archivio);
    const auto richieste = archivio.richiesteDa.size();
    m.chkAttivo[14] = false;
    m.txtRitardoMin = QStringLiteral("7");
    m.Accetta(p, s, archivio);
    QCOMPARE(p.ParRitardoFrequenza(1, 1), 3.0f);
    QCOMPARE(archivio.richiesteDa.size(), richieste);
    QVERIFY(!p.attiva(CondRitardoFrequenza));
}

void TestImpostazioniCondizioni::numeriFissi() {
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
    m.PreparaPronostico(pronostico({5, 10, 20, 30, 40, 50, 60}), p);
    for (int i = 1; i <= 5; ++i) m.List1[static_cast<std::size_t>(i)].spuntata = true;
    m.List1_Click(p);
    QCOMPARE(p.NumeriFissi, (std::vector<std::int16_t>{0, 10, 20, 30, 40, 50}));
    // A sixth tick: the sixth ticked entry in list order loses it.
    m.List1[0].spuntata = true;
    m.List1_Click(p);
    QCOMPARE(p.NumeriFissi, (std::vector<std::int16_t>{0, 5, 10, 20, 30, 40}));
    QCOMPARE(testi(m.List1), (QStringList{"5*", "10*", "20*", "30*", "40*", "50", "60"}));
    for (auto& v : m.List1) v.spuntata = false;
    m.List1_Click(p);
    QCOMPARE(p.NumeriFissi, (std::vector<std::int16_t>{0}));
}

void TestImpostazioniCondizioni::preparaPronostico_data() {
    QTest::addColumn<QList<int>>("numeri");
    QTest::addColumn<QString>("minima");
    QTest::addColumn<QString>("massima");
    QTest::newRow("nove") << QList<int>{1, 2, 3, 4, 5, 6, 88, 89, 90} << "21" << "282";
    QList<int> tutti;
    for (int n = 1; n <= 90; ++n) tutti << n;
    QTest::newRow("novanta") << tutti << "21" << "525";
    QTest::newRow("quattro") << QList<int>{10, 20, 30, 40} << "100" << "100";
    QTest::newRow("vuoto") << QList<int>{} << "0" << "0";
}

void TestImpostazioniCondizioni::preparaPronostico() {
    QFETCH(QList<int>, numeri);
    QFETCH(QString, minima);
    QFETCH(QString, massima);
    ImpostazioniCondizioni m;
    ParametriCondizioni p;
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
    m.Command1_Click(p);
    m.Command5_Click();
    m.Command1_Click(p);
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
    m.Command6_Click();
    m.Command10_Click(p);
    QCOMPARE(m.List3, (QStringList{"Da 1 a 30, min 1 max 3, c.min 1 c.max 2", "Da 1 a 90, min 0 max 6, c.min 1 c.max 6"}));
    QCOMPARE(p.numeroSezioni(), 2);
    const std::int16_t attese[2][6] = {{1, 30, 1, 3, 0, 1}, {1, 90, 0, 6, 0, 5}};
    for (int k = 1; k <= 2; ++k)
        for (int r = 1; r <= 6; ++r) QCOMPARE(p.Sezioni(r, k), attese[k - 1][r - 1]);
    // Sequence: P, D, empty third sign, step "1", counts 0 and 1.
    m.Command11_Click(0);
    m.Command11_Click(1);
    m.Command11_Click(1);
    QCOMPARE(m.Command11[0], QStringLiteral("P"));
    QCOMPARE(m.Command11[1], QStringLiteral("D"));
    m.Check2[0] = m.Check2[1] = true;
    QVERIFY(m.Command15_Click(p));
    QCOMPARE(m.List4, QStringList{"PD;  Passo: 1; Presenze: 0,1,"});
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
    for (int i = 1; i <= 3; ++i) {
        m.txtSezioneDa = QString::number(i);
        m.Command10_Click(p);
    }
    m.Command8_Click(p, -1);  // nothing selected: nothing happens
    QCOMPARE(p.numeroSezioni(), 3);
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
    m.Check2[3] = true;
    QVERIFY(m.Command15_Click(p));
    m.Command11 = {QStringLiteral("D"), QStringLiteral("D"), QString()};
    QVERIFY(m.Command15_Click(p));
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
    m.ResettaColonneFiltro(p);
    m.ResettaSezioni(p);
    m.ResettaSequele(p);
    QVERIFY(m.List2.isEmpty() && m.List3.isEmpty() && m.List4.isEmpty());
    QVERIFY(!m.chkNumeriCF[0]);
    QCOMPARE(m.txtSezioneDa, QStringLiteral("1"));
    QCOMPARE(m.Command11, (std::array<QString, 3>{}));
    QCOMPARE(m.Combo8, 1);  // "1", not "N"
    QVERIFY(!m.Check2[2]);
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
    QTest::newRow("pari min 7 -> 6") << Campo::PariMin << "esci" << "7" << "6";
    QTest::newRow("pari cons 0 -> 1") << Campo::PariCons << "esci" << "0" << "1";
    QTest::newRow("sezione max 50 resta") << Campo::SezioneMax << "esci" << "50" << "50";
    QTest::newRow("sezione max spin fino a 6") << Campo::SezioneMax << "su" << "6" << "6";
    QTest::newRow("sezione da 0 -> 1") << Campo::SezioneDa << "esci" << "0" << "1";
    QTest::newRow("sezione a 95 -> 90") << Campo::SezioneA << "esci" << "95" << "90";
    QTest::newRow("distanza 99 -> 84") << Campo::DistanzaMax << "esci" << "99" << "84";
    QTest::newRow("distanza vuota su") << Campo::DistanzaMin << "su" << "" << "1";
    QTest::newRow("distanza vuota giu") << Campo::DistanzaMin << "giu" << "" << "0";
    QTest::newRow("somma 25 giu") << Campo::Somma0 << "giu" << "25" << "21";
    QTest::newRow("somma 520 su") << Campo::Somma1 << "su" << "520" << "525";
    QTest::newRow("somma 100 su") << Campo::Somma1 << "su" << "100" << "110";
    QTest::newRow("nsestine 10 giu") << Campo::NSestine << "giu" << "10" << "1";
    QTest::newRow("nsestine 1 giu") << Campo::NSestine << "giu" << "1" << "1";
    QTest::newRow("nsestine 1 su") << Campo::NSestine << "su" << "1" << "11";
    QTest::newRow("nsestine 91 su") << Campo::NSestine << "su" << "91" << "100";
    QTest::newRow("nsestine 95 su") << Campo::NSestine << "su" << "95" << "100";
    QTest::newRow("nsestine 100 su") << Campo::NSestine << "su" << "100" << "100";
    QTest::newRow("nsestine 150 esci") << Campo::NSestine << "esci" << "150" << "100";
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
    ImpostazioniCondizioni n = m;
    m.EsciCampo(Campo::SezioneA);
    QCOMPARE(m.txtSezioneA, QStringLiteral("30"));
    n.EsciCampo(Campo::SezioneDa);
    QCOMPARE(n.txtSezioneDa, QStringLiteral("20"));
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
    m.Check18[4] = true;
    m.Check20 = true;
    m.UpDown10_Click(p, true);  // stores position 1, shows 2
    QCOMPARE(m.txtPosizioni, QStringLiteral("2"));
    QVERIFY(!m.Check18[4] && !m.Check20);
    m.Check18[9] = true;
    m.UpDown10_Click(p, false);  // stores 2, back to 1
    QVERIFY(m.Check18[4] && m.Check20 && !m.Check18[9]);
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
    for (int i = 0; i < 8; ++i) m.UpDown10_Click(p, true);
    QCOMPARE(m.txtPosizioni, QStringLiteral("6"));
    m.Check18[89] = true;
    StatisticheArchivio s;
    prova::ArchivioInMemoria archivio(5);
    m.Accetta(p, s, archivio);
    QCOMPARE(p.PosizioniNumeri(6, 90), 1);
    QCOMPARE(p.PosizioniNumeri(1, 5), 1);
}

QTEST_GUILESS_MAIN(TestImpostazioniCondizioni)
#include "test_impostazioni_condizioni.moc"
