// How the reduction dialogs look: in every state a player can bring them to, no caption cut, no
// control over another or out of the window; every entry of the matrix list and every crossword
// description shown whole.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/core/contesto.h"
#include "app/reduction/form19.h"
#include "app/reduction/form26.h"
#include "app/reduction/form27.h"
#include "app/reduction/form28.h"
#include "app/reduction/form4.h"
#include "app/reduction/matrici.h"
#include "conditions/aspetto.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// The window on screen as it stands; the faults found, with the state named.
void Controlla(QWidget* f, const QString& stato) {
    f->show();
    QApplication::processEvents();
    const QStringList difetti = DifettiDiAspetto(f);
    QVERIFY2(difetti.isEmpty(), qPrintable(stato + QStringLiteral(": ") + difetti.join(QStringLiteral("; "))));
}

// Every entry of a drop-down list readable whole in the closed list.
void VociIntere(const QComboBox* c, const QString& stato) {
    const int posto = c->width() - c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
    for (int i = 0; i < c->count(); ++i)
        QVERIFY2(c->fontMetrics().horizontalAdvance(c->itemText(i)) <= posto,
                 qPrintable(stato + QStringLiteral(": \"") + c->itemText(i) + QStringLiteral("\" tagliata")));
}

} // namespace

class TestAspettoRiduzione : public QObject {
    Q_OBJECT

private slots:
    void init() {
        amb = std::make_unique<Ambiente>();
        QString errore;
        QVERIFY2(ApriDbArchivio(amb->percorsoDb(), errore), qPrintable(errore));
        c = nuovoContesto();
    }
    void cleanup() {
        c.reset();
        amb.reset();
    }

    // The reduction dialog with each method, with and without "100%", and with "Ultra" chosen.
    void dialogoRiduzione() {
        Form4 f(*c);
        Controlla(&f, QStringLiteral("all'apertura"));
        const QSize dimensione = f.size();
        struct Caso { const char* stato; QPushButton* metodo; bool al100; };
        const Caso casi[] = {{"metodo 1 non al 100%", f.Option4, false}, {"metodo 2 non al 100%", f.Option5, false},
                             {"metodo 3", f.Option6, true},                {"metodo 4", f.Option7, true}};
        for (const Caso& k : casi) {
            k.metodo->click();
            if (!k.al100 && f.Check1->isChecked()) f.Check1->click();
            Controlla(&f, QString::fromLatin1(k.stato));
            QCOMPARE(f.size(), dimensione);  // the window keeps its size whatever shows
        }
        f.Option12->click();
        Controlla(&f, QStringLiteral("Ultra"));
        QVERIFY(f.Frame2->isVisible() && f.Option12->isVisible());
    }

    void riduzioneOrtogonaleESviluppoRidotto() {
        Form26 ortogonale(*c);
        ortogonale.Form_Load();
        Controlla(&ortogonale, QStringLiteral("Form26"));
        ortogonale.Option1[1]->click();
        Controlla(&ortogonale, QStringLiteral("Form26 Accurata"));
        VociIntere(ortogonale.Combo1, QStringLiteral("Form26"));
        Form19 ridotto(*c);
        ridotto.Form_Load();
        Controlla(&ridotto, QStringLiteral("Form19"));
        VociIntere(ridotto.Combo1, QStringLiteral("Form19"));
    }

    // Each of the thirteen descriptions fits the frame: its three lines, wrapped, are all shown.
    void cruciverba() {
        Form27 f(*c);
        Controlla(&f, QStringLiteral("all'apertura"));
        VociIntere(f.Combo1, QStringLiteral("Form27"));
        for (int i = 0; i < f.Combo1->count(); ++i) {
            f.Combo1->setCurrentIndex(i);
            f.Combo1_Click();
            Controlla(&f, f.Combo1->itemText(i));
            QVERIFY2(f.Label2->heightForWidth(f.Label2->width()) <= f.Label2->height(),
                     qPrintable(f.Combo1->itemText(i) + QStringLiteral(": descrizione tagliata")));
        }
    }

    // The list of the matrices shipped with the program.
    void matrici() {
        QVERIFY(QDir().mkdir(CartellaMatrici()));
        for (const QString& nome : QDir(QStringLiteral(QUINTORA_SHIPPED_MATRICI)).entryList({QStringLiteral("*.mtr")}))
            QVERIFY(QFile::copy(QStringLiteral(QUINTORA_SHIPPED_MATRICI "/") + nome, CartellaMatrici() + "/" + nome));
        Form28 f(*c);
        f.Form_Load();
        QVERIFY(f.Combo1->count() > 0);
        Controlla(&f, QStringLiteral("Form28"));
        VociIntere(f.Combo1, QStringLiteral("Form28"));
    }

private:
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Contesto> c;
};

QTEST_MAIN(TestAspettoRiduzione)
#include "test_aspetto_riduzione.moc"
