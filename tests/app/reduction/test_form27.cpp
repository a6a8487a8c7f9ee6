// "Sistema a Cruciverba": the thirteen systems, their descriptions, and every shipped crossword
// file applied to a forecast, checked on random draws within one row or column of its grid.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <random>

#include "app/reduction/form27.h"
#include "app/reduction/matrici.h"
#include "engine/reduction/sistemi_predefiniti.h"
#include "platform/database.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Index 0 of NumeriPronostico holds a 0, so the forecast numbers sit at indices 1..n.
// CalcolaIntegrali is run after they are stored, so what it derives follows this forecast.
void pronostico(Sistema& s, const std::vector<int>& numeri) {
    s.NumeriPronostico = {0};
    for (int n : numeri) s.NumeriPronostico.push_back(static_cast<std::int16_t>(n));
    CalcolaIntegrali(s);
}

// n distinct numbers of 1..90, ascending, drawn with the seed.
std::vector<int> numeriCasuali(int n, std::mt19937& caso) {
    // Shuffling all of 1..90 and keeping the first n gives n distinct numbers, so the forecast
    // never holds a duplicate.
    std::vector<int> tutti(90);
    for (int i = 0; i < 90; ++i) tutti[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(tutti.begin(), tutti.end(), caso);
    tutti.resize(static_cast<std::size_t>(n));
    // After sorting, grid position p (row-major, from 0) holds the p-th smallest number. The
    // guarantee test below relies on this order.
    std::sort(tutti.begin(), tutti.end());
    return tutti;
}

// Grid dimensions from the grid name: "10X9" has rows of 10 positions and 9 rows.
std::pair<int, int> dimensioni(const char* griglia) {
    // The split is on uppercase 'X' only: "10X9" gives {10, 9}, meaning 10 positions per row and 9
    // rows.
    const QStringList p = QString::fromLatin1(griglia).split(QLatin1Char('X'));
    return {p[0].toInt(), p[1].toInt()};
}

} // namespace

// Each slot runs in its own Ambiente with a new archive database, a new context and a matrix
// folder holding copies of the shipped *.cru files.
class TestForm27 : public QObject {
    Q_OBJECT

private slots:
    void init() {
        amb = std::make_unique<Ambiente>();
        QString errore;
        QVERIFY2(ApriDbArchivio(amb->percorsoDb(), errore), qPrintable(errore));
        c = nuovoContesto();
        // QDir::mkdir returns false when the folder already exists, so this check needs a matrix
        // folder that does not exist yet in the new environment.
        QVERIFY(QDir().mkdir(CartellaMatrici()));
        for (const QString& nome : QDir(QStringLiteral(QUINTORA_SHIPPED_MATRICI)).entryList({QStringLiteral("*.cru")}))
            QVERIFY(QFile::copy(QStringLiteral(QUINTORA_SHIPPED_MATRICI "/") + nome, CartellaMatrici() + "/" + nome));
    }
    void cleanup() {
        // The context is released before the environment it was created in.
        c.reset();
        amb.reset();
    }

    // The list, the description of "9x9 81N 378COL G4 Punti" chosen with the keyboard, and
    // "Applica Sistema" with nothing chosen.
    void elencoEDescrizione() {
        // DoppioInterfaccia records each message shown and answers it from the queue. The single
        // OK answers the message from the click with nothing chosen.
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        // The lambda drives the dialog once it is visible, while ApriSistemaCruciverba below waits
        // for it to close.
        quandoVisibile<Form27>(*c, [&](Form27* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Sistema a cruciverba "));
            QCOMPARE(f->Label1->text(), QStringLiteral("Sistemi a cruciverba disponibili"));
            QCOMPARE(f->Frame1->title(), QStringLiteral("Informazioni sul sistema selezionato"));
            QCOMPARE(f->Combo1->count(), 13);
            QCOMPARE(f->Combo1->itemText(0), QStringLiteral("6x6 36N 12COL G5 Punti"));
            QCOMPARE(f->Combo1->itemText(12), QStringLiteral("10x9 90N 1244COL G5 Punti"));
            // The list opens with nothing selected, so the description is empty and "Applica
            // Sistema" has no system to use.
            QCOMPARE(f->Combo1->currentIndex(), -1);
            QVERIFY(f->Label2->text().isEmpty());
            QTest::mouseClick(f->axButton1, Qt::LeftButton);
            QVERIFY(f->isVisible());

            f->Combo1->setFocus();
            // From index -1 the first Down selects index 0, so nine presses reach index 8, the 9x9
            // G4 system.
            for (int k = 0; k < 9; ++k) QTest::keyClick(f->Combo1, Qt::Key_Down);
            QCOMPARE(f->Combo1->currentText(), QStringLiteral("9x9 81N 378COL G4 Punti"));
            QCOMPARE(f->Label2->text(),
                     QStringLiteral("Sistema basato su un pronostico di  81 numeri in matrice di 9X9.\r\n"
                                    "Il sistema genera  378 colonne con garanzia del  4.\r\n"
                                    "NB. La garanzia di vincita di questo sistema a cruciverba si ottiene solamente se "
                                    "in una delle righe o colonne della matrice sono presenti almeno 4 numeri estratti."));
            // axButton2 closes the dialog without applying anything. The only message shown
            // therefore stays the one from the earlier click.
            QTest::mouseClick(f->axButton2, Qt::LeftButton);
        });
        ApriSistemaCruciverba(*c);
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Bisogna selezionare il tipo di sistema da sviluppare!"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Information);
        // The dialog is no longer loaded in the context after it closes.
        QVERIFY(!c->caricata<Form27>());
    }

    // A forecast of another size, a crossword file that is missing, or one shorter than its
    // system: the message, and the system in memory unchanged.
    void nienteCambia() {
        // All three cases act on the same system in memory, so each one checks that the earlier
        // cases left it unchanged.
        Sistema& s = c->sistema();
        std::mt19937 caso(5);
        enum class File { Intero, Tolto, Vuoto };
        struct Caso {
            int numeri;
            int indice;
            File file;
            QString messaggio;
        };
        // The order matters. The first case uses 9X9_G4.cru intact, and the second case then
        // removes it. The third case recreates 6X6_G5.cru empty: 0 rows against the 12 columns of
        // that system.
        const Caso casi[] = {
            {80, 8, File::Intero, QStringLiteral("E' necessario impostare un pronostico di  81 numeri per utilizzare questo sistema!")},
            {81, 8, File::Tolto, QStringLiteral("La matrice del sistema non è stata trovata. Provare a reinstallare il programma.")},
            {36, 0, File::Vuoto, QStringLiteral("Si è verificato l'errore seguente: il file ha meno righe di colonne (0) delle 12 del sistema")},
        };
        for (const Caso& caso1 : casi) {
            pronostico(s, numeriCasuali(caso1.numeri, caso));
            // A one-column table set before each attempt lets capacity 1 show that Ridotte was not
            // replaced.
            s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
            const QString file = CartellaMatrici() + "/" + (caso1.indice == 0 ? "6X6_G5.cru" : "9X9_G4.cru");
            if (caso1.file != File::Intero) QVERIFY(QFile::remove(file));
            // Opening for writing after the removal creates the file with zero bytes.
            if (caso1.file == File::Vuoto) QVERIFY(QFile(file).open(QIODevice::WriteOnly));
            DoppioInterfaccia ui;
            ui.risposte << Risposta::OK;
            quandoVisibile<Form27>(*c, [&](Form27* f) {
                f->Combo1->setCurrentIndex(caso1.indice);
                QTest::mouseClick(f->axButton1, Qt::LeftButton);
            });
            ApriSistemaCruciverba(*c);
            QCOMPARE(ui.mostrati.size(), 1);
            QCOMPARE(ui.mostrati[0].testo, caso1.messaggio);
            QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
            QVERIFY(!c->caricata<Form27>());
            QCOMPARE(s.Ridotte.capacita(), 1);
            QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
            // No case asks the save question, so SistemaSalvato stays true.
            QVERIFY(s.SistemaSalvato);
        }
    }

    // Every shipped system applied to a forecast of its size: the description and panels, then
    // random sets of G numbers within one row or column of the grid each score at least G points
    // on one column.
    void ogniSistemaMantieneLaGaranzia() {
        Sistema& s = c->sistema();
        std::mt19937 caso(27);
        // Combo index i matches SistemiCruciverba[i], because the list shows the systems in that
        // order.
        for (std::size_t i = 0; i < SistemiCruciverba.size(); ++i) {
            const SistemaCruciverba& sc = SistemiCruciverba[i];
            const std::vector<int> numeri = numeriCasuali(sc.numeri, caso);
            pronostico(s, numeri);
            DoppioInterfaccia ui;
            // The system applied before is not saved: it goes on "No" to the save question.
            const bool salvato = s.SistemaSalvato;
            if (!salvato) ui.risposte << Risposta::No;
            ui.risposte << Risposta::OK;
            quandoVisibile<Form27>(*c, [&](Form27* f) {
                f->Combo1->setCurrentIndex(static_cast<int>(i));
                QTest::mouseClick(f->axButton1, Qt::LeftButton);
            });
            ApriSistemaCruciverba(*c);
            // QList::value returns a default entry when the index is missing, so a missing message
            // fails the comparison instead of reading out of range.
            if (!salvato) QCOMPARE(ui.mostrati.value(0).testo, QStringLiteral("Vuoi salvare il sistema in memoria?"));
            QCOMPARE(ui.mostrati.value(salvato ? 0 : 1).testo, QStringLiteral("Sistema applicato correttamente!"));
            QCOMPARE(s.Ridotte.capacita(), static_cast<std::int32_t>(sc.colonne));
            QCOMPARE(s.DescrizioneSistema, "Cruciverba con riduzione a garanzia " + std::to_string(sc.garanzia));

            const auto [larghezza, altezza] = dimensioni(sc.griglia);
            std::vector<std::vector<int>> colonne;
            // The columns are numbered from 1 to capacita(). Each one is copied once so the 300
            // trials below can reuse them.
            for (std::int32_t k = 1; k <= s.Ridotte.capacita(); ++k) colonne.push_back(colonnaDi(s.Ridotte, k));
            for (int prova = 0; prova < 300; ++prova) {
                // A row (positions r*L+1 .. r*L+L) or a column (c+1, c+1+L, ...) of the grid.
                std::vector<int> linea;
                // The test picks a row or a column with equal chance. For 10X9, row r = 2 takes
                // numbers[20..29], and column 3 takes numbers[3], numbers[13], ... up to
                // numbers[83].
                if (caso() % 2 == 0) {
                    const int r = static_cast<int>(caso() % static_cast<unsigned>(altezza));
                    for (int k = 0; k < larghezza; ++k) linea.push_back(numeri[static_cast<std::size_t>(r * larghezza + k)]);
                } else {
                    const int col = static_cast<int>(caso() % static_cast<unsigned>(larghezza));
                    for (int k = 0; k < altezza; ++k) linea.push_back(numeri[static_cast<std::size_t>(k * larghezza + col)]);
                }
                std::shuffle(linea.begin(), linea.end(), caso);
                // Shuffling and then keeping the first G entries draws a random set of G numbers
                // from that line. For 9X9 G4, this is 4 of its 9 numbers.
                linea.resize(static_cast<std::size_t>(sc.garanzia));
                int migliore = 0;
                for (const auto& col : colonne) {
                    int punti = 0;
                    // The comparison yields true or false, which adds 1 or 0. The result is how
                    // many of the drawn numbers this column contains.
                    for (int n : linea) punti += std::find(col.begin(), col.end(), n) != col.end();
                    migliore = std::max(migliore, punti);
                }
                // At least one column must contain all G drawn numbers. On failure, the message is
                // the system's name.
                QVERIFY2(migliore >= sc.garanzia, sc.testo);
            }
        }
    }

private:
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Contesto> c;
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init before it and
// cleanup after it.
QTEST_MAIN(TestForm27)
#include "test_form27.moc"
