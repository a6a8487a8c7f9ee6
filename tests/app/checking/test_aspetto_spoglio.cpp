// How the checking windows look with the widest values they can show: no caption or value cut, no
// control over another or out of the window, every line of the lists readable without scrolling
// sideways.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>

#include "app/checking/form10.h"
#include "app/checking/form18.h"
#include "app/checking/form6.h"
#include "app/checking/form8.h"
#include "app/checking/form9.h"
#include "app/core/contesto.h"
#include "conditions/aspetto.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

void Controlla(QWidget* f, const QString& finestra) {
    f->show();
    QApplication::processEvents();
    const QStringList difetti = DifettiDiAspetto(f);
    QVERIFY2(difetti.isEmpty(), qPrintable(finestra + QStringLiteral(": ") + difetti.join(QStringLiteral("; "))));
}

// Every line of the list shown whole in the list's own width.
void RigheIntere(const QListWidget* l, const QString& finestra) {
    for (int i = 0; i < l->count(); ++i)
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->item(i)->text()) + 8 <= l->viewport()->width(),
                 qPrintable(finestra + QStringLiteral(": \"") + l->item(i)->text() + QStringLiteral("\" tagliata")));
}

} // namespace

class TestAspettoSpoglio : public QObject {
    Q_OBJECT

private slots:
    void init() { c = nuovoContesto(); }
    void cleanup() { c.reset(); }

    // Counts of a system of 40,000,000 columns, a prize and a total in the millions, a run of it
    // ended early.
    void spoglio() {
        Form6 f(*c);
        for (int i = 0; i < 7; ++i) f.Text1[static_cast<std::size_t>(i)]->setText(QStringLiteral("88"));
        for (QLabel* l : f.lblPunti) l->setText(QStringLiteral("40000000"));
        for (QLineEdit* t : f.txtCifre) t->setText(QStringLiteral("1.234.567,89"));
        f.lblTotale->setText(QStringLiteral("999.999.999,99"));
        f.lblInterrotto->setText(QStringLiteral("Spoglio interrotto: controllate 39.999.999 colonne su 40.000.000."));
        f.lblInterrotto->show();
        Controlla(&f, QStringLiteral("Form6"));
    }

    // The longest lines: slip numbers of a system of 40,000,000 columns.
    void elencoColonneVincenti() {
        Form8 f(*c);
        f.Riempi({"5+1.  Schedina n° 8000000    sestina n°  5", "2.    Schedina n° 7999999    colonna n°  4"});
        Controlla(&f, QStringLiteral("Form8"));
        QVERIFY(!f.List1->horizontalScrollBar()->isVisible());
        RigheIntere(f.List1, QStringLiteral("Form8"));
    }

    void percentuali() {
        Form9 f(*c);
        for (QLabel* l : f.lblPerc)
            if (l) l->setText(QStringLiteral("100,00"));
        for (QLabel* l : f.lblPuntiMin) l->setText(QStringLiteral("40000000"));
        for (QLabel* l : f.lblPuntiMax)
            if (l) l->setText(QStringLiteral("40000000"));
        f.lblGaranzia->setText(QStringLiteral("Garanzia minima:  40000000/6"));
        Controlla(&f, QStringLiteral("Form9"));
    }

    void erroriDelSistema() {
        Form10 f(*c);
        f.List1->addItem(QStringLiteral("Tutti i numeri sono in pronostico"));
        for (const char* riga : {"Numero fisso errato: 90", "Distanza", "Consecutività", "Interruzioni", "GruppiPD",
                                 "Posizioni dei numeri: 6", "Colonna filtro n° 100", "Punti su sestine", "Sezione n°  10",
                                 "Somma", "Pari e Dispari", "Media Ritardo", "Media Frequenza", "InterruzioniPD",
                                 "Sequela n°  10"})
            f.List2->addItem(QString::fromUtf8(riga));
        Controlla(&f, QStringLiteral("Form10"));
        RigheIntere(f.List1, QStringLiteral("Form10"));
        RigheIntere(f.List2, QStringLiteral("Form10"));
    }

    void statisticheVincite() {
        Form18 f(*c);
        for (QLabel* l : {f.lblPunti6, f.lblPunti51, f.lblPunti5, f.lblPunti4, f.lblPunti3})
            l->setText(QStringLiteral("40.000.000"));
        for (QLabel* l : {f.lblVincite, f.lblSpese, f.lblTotale}) l->setText(QStringLiteral("-999.999.999,99"));
        Controlla(&f, QStringLiteral("Form18"));
    }

private:
    std::unique_ptr<Contesto> c;
};

QTEST_MAIN(TestAspettoSpoglio)
#include "test_aspetto_spoglio.moc"
