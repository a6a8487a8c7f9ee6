// The conditions summary of the listing, read back from the recorded pages.
#include <QtTest>

#include "app/conditions/impostazioni.h"
#include "app/printing/sezione_condizioni.h"
#include "app/printing/tabulato.h"
#include "engine/conditions/parametri.h"
#include "printing/prova_stampa.h"
#include "support/stampante_prova.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Holds a recording printer, a report document opened on construction, condition parameters sized
// at the start, and the editor settings. stampa prints the conditions section from y 1300, keeps
// the y it returns in cursore and ends the document so its pages can be read.
struct Sezione {
    StampanteRegistratrice stampante;
    DocumentoStampa d;
    ParametriCondizioni p;
    ImpostazioniCondizioni e;
    std::int32_t cursore = 0;

    Sezione() {
        DimensionaParametriIniziali(p);
        ApriReport(d);
    }
    void stampa() {
        cursore = StampaSezioneCondizioni(d, 1300, p, e);
        d.EndDoc();
    }
    PaginaLetta pagina(int n) { return LeggiPagina(d, n); }
};

// Gives the x of every text on row y, in the order LeggiPagina lists them.
std::vector<int> xDellaRiga(const PaginaLetta& p, int y) {
    std::vector<int> xs;
    for (const auto& t : p.riga(y)) xs.push_back(t.punto.x());
    return xs;
}

} // namespace

class TestSezioneCondizioni : public QObject {
    Q_OBJECT
private slots:
    void nessunaCondizione();
    void soloSomma();
    void gruppiInterruzioniEFisse();
    void posizioneConTuttiINumeri();
    void testiDelleListeTagliati();
    void pagineDiContinuazione();
};

// With no condition only the heading prints: at 1320, framed to 1380. The next block would start
// at 1420 = 1300 + 120.
void TestSezioneCondizioni::nessunaCondizione() {
    Sezione s;
    s.stampa();
    QCOMPARE(s.cursore, 1420);
    const PaginaLetta p = s.pagina(1);
    QVERIFY(p.trova(QStringLiteral("Condizioni")));
    QCOMPARE(p.trova(QStringLiteral("Condizioni"))->punto, QPoint(110, 1320));
    QVERIFY(p.haRettangolo({100, 1300}, {2200, 1380}));
    QCOMPARE(p.testi.size(), std::size_t(1));
}

void TestSezioneCondizioni::soloSomma() {
    Sezione s;
    s.p.CondizioneAttiva[CondSomma] = true;
    // Elements 1 and 2 are the printed minimum and maximum. The heading sits at 1420, its line at
    // 1490, the frame runs to 1600 and the cursor ends at 1640.
    s.p.ParSomma = {0, 21, 525};
    s.stampa();
    const PaginaLetta p = s.pagina(1);
    QCOMPARE(p.trova(QStringLiteral("SOMMA"))->punto, QPoint(120, 1420));
    const auto* riga = p.trova(QStringLiteral("Valore minimo:  21  -  valore massimo:  525"));
    QVERIFY(riga);
    QCOMPARE(riga->punto, QPoint(120, 1490));
    QVERIFY(p.haRettangolo({100, 1300}, {2200, 1600}));
    QCOMPARE(s.cursore, 1640);
}

void TestSezioneCondizioni::gruppiInterruzioniEFisse() {
    Sezione s;
    s.p.CondizioneAttiva[CondGruppi] = true;
    // Only the second and fourth boxes are ticked, and they print as the counts 1 and 3, 70 apart.
    s.e.chkGruppiPari = {false, true, false, true};
    s.p.CondizioneAttiva[CondInterruzioni] = true;
    s.e.Combo5 = 4;  // "5"
    s.p.CondizioneAttiva[CondNumeriFissi] = true;
    // Elements 1 and 2 are the fixed numbers, printed 90 apart from x 260.
    s.p.NumeriFissi = {0, 7, 45};
    s.stampa();
    const PaginaLetta p = s.pagina(1);
    // Groups first (block 4), at 1420: the even counts 1 and 3 at x 700 and 770.
    QCOMPARE(p.trova(QStringLiteral("Presenze gruppi pari: "))->punto, QPoint(120, 1490));
    QCOMPARE(p.trova(QStringLiteral(" 1"))->punto, QPoint(700, 1490));
    QCOMPARE(p.trova(QStringLiteral(" 3"))->punto, QPoint(770, 1490));
    QVERIFY(p.haRettangolo({100, 1300}, {2200, 1420 + 250}));
    // Fixed numbers (block 9) at 1720, then interruptions (block 11) at 1920.
    QCOMPARE(p.trova(QStringLiteral("NUMERI FISSI"))->punto, QPoint(120, 1720));
    QCOMPARE(p.trova(QStringLiteral("Fisse:"))->punto, QPoint(120, 1790));
    QCOMPARE(p.trova(QStringLiteral(" 7, "))->punto, QPoint(260, 1790));
    QCOMPARE(p.trova(QStringLiteral(" 45, "))->punto, QPoint(350, 1790));
    QCOMPARE(p.trova(QStringLiteral("INTERRUZIONI"))->punto, QPoint(120, 1920));
    // The label sits at 120, six values follow 70 apart from 400, then the maximum sits at 820.
    QCOMPARE(xDellaRiga(p, 1990), (std::vector<int>{120, 400, 470, 540, 610, 680, 750, 820}));
    QCOMPARE(p.trova(QStringLiteral("  -  consecutive max:  5"))->punto, QPoint(820, 1990));
    QCOMPARE(s.cursore, 2120);
}

void TestSezioneCondizioni::posizioneConTuttiINumeri() {
    Sezione s;
    s.p.CondizioneAttiva[CondPosizioni] = true;
    // Position 2 holds all 91 entries, printed 23 to a line over four lines (23 + 23 + 23 + 21).
    // The number 90 is the 21st of the fourth line: x 500 + 70 × 20 = 1900, y 1490 + 210.
    for (int n = 1; n <= 91; ++n) s.p.PosizioniNumeri(2, n) = 1;
    for (int n = 1; n <= 23; ++n) s.p.PosizioniNumeri(5, n) = 1;  // exactly one full line
    s.p.PosizioniNumeri(5, 91) = 1;
    s.stampa();
    const PaginaLetta p = s.pagina(1);
    QCOMPARE(p.trova(QStringLiteral(" 2° posizione:"))->punto, QPoint(120, 1490));
    const int lunghezze[] = {23, 23, 23, 21};
    for (int l = 0; l < 4; ++l) {
        const auto xs = xDellaRiga(p, 1490 + 70 * l);
        // The first line also holds the label, which is not a number, so it is taken off the
        // count.
        const int numeri = int(xs.size()) - (l == 0 ? 1 : 0);
        QCOMPARE(numeri, lunghezze[l]);
    }
    QCOMPARE(p.trova(QStringLiteral(" 90"))->punto, QPoint(500 + 70 * 20, 1490 + 210));
    // After a position of exactly 23 numbers the cursor moves on one more line.
    const auto* quinta = p.trova(QStringLiteral(" 5° posizione:"));
    QCOMPARE(quinta->punto.y(), 1490 + 210 + 70);
    // The cursor ends 70 below that label's line plus a 200 gap.
    QCOMPARE(s.cursore, quinta->punto.y() + 70 + 200);
}

// Filter-column texts are cut to 65 characters. The sequence text, longer than that with its
// prefix, still prints whole.
void TestSezioneCondizioni::testiDelleListeTagliati() {
    Sezione s;
    s.p.CondizioneAttiva[CondColonneFiltro] = true;
    s.p.CondizioneAttiva[CondSequelePD] = true;
    const QString lungo = QString(70, QLatin1Char('x'));
    s.e.List2 = QStringList{lungo};
    s.e.List4 = QStringList{QStringLiteral("PD;  Passo: N; Presenze: ") + QString(60, QLatin1Char('1'))};
    s.stampa();
    const PaginaLetta p = s.pagina(1);
    QVERIFY(p.trova(QStringLiteral("Colonna filtro n° 1:  ") + lungo.left(65)));
    QVERIFY(p.trova(QStringLiteral("Sequela n° 1:  ") + s.e.List4[0]));  // whole
}

// With every condition on and long lists, the section runs to at least three pages. Each
// continuation page repeats the heading in its own frame at the top and prints its own number at
// the foot.
void TestSezioneCondizioni::pagineDiContinuazione() {
    Sezione s;
    for (int k = 1; k <= 15; ++k) s.p.CondizioneAttiva[std::size_t(k)] = true;
    for (int pos = 1; pos <= 6; ++pos)
        for (int n = 1; n <= 91; ++n) s.p.PosizioniNumeri(pos, n) = 1;
    for (int i = 0; i < 40; ++i) {
        s.e.List2 << QStringLiteral("filtro %1").arg(i);
        s.e.List3 << QStringLiteral("Da 1 a 90, min 0 max 6, c.min 1 c.max 6");
        s.e.List4 << QStringLiteral("PD;  Passo: N; Presenze:  1,");
    }
    s.stampa();
    QVERIFY(s.d.Pages() >= 3);
    for (int n = 2; n <= s.d.Pages(); ++n) {
        const PaginaLetta p = s.pagina(n);
        QCOMPARE(p.trova(QStringLiteral("Condizioni"))->punto, QPoint(110, 120));
        QVERIFY(p.haRettangolo({100, 100}, {2200, 180}));
        QCOMPARE(p.trova(QStringLiteral("Pagina  %1").arg(n))->punto, QPoint(1200, 3900));
    }
    // The positions closed the frame of page 1 down to 3850 before their page break.
    QVERIFY(s.pagina(1).haRettangolo({100, 1300}, {2200, 3850}));
    // Every block's heading is somewhere, in the fixed order.
    const QStringList ordine = {"SOMMA", "PARI E DISPARI", "DISTANZA", "GRUPPI PARI E GRUPPI DISPARI", "INTERRUZIONI PD",
                                "POSIZIONE NUMERI", "SEQUELE PD", "PUNTI SU SESTINE", "NUMERI FISSI", "CONSECUTIVITA'",
                                "INTERRUZIONI", "COLONNE FILTRO", "SEZIONI", "MEDIA RITARDO/FREQUENZE",
                                "RECUPERO CONDIZIONI"};
    // Headings are gathered page by page in print order, so the comparison checks both that each
    // is present and the order they come in.
    QStringList trovati;
    for (int n = 1; n <= s.d.Pages(); ++n)
        for (const auto& t : s.pagina(n).testi)
            if (ordine.contains(t.testo)) trovati << t.testo;
    QCOMPARE(trovati, ordine);
}

QTEST_MAIN(TestSezioneCondizioni)
#include "test_sezione_condizioni.moc"
