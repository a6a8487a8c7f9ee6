// Buttons that stay down (on/off boxes, options drawn as buttons) show plainly whether they are
// down: the picture of a button pressed in differs clearly from the same button released, enabled
// or disabled. The style alone draws a pressed button only a shade darker.
#include <QAbstractButton>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "app/archive/form15.h"
#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/main/frmownmnu.h"
#include "app/printing/form20.h"
#include "app/printing/form21.h"
#include "app/reduction/form4.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// The mean difference of brightness (0..255) between two pictures of one button.
double differenza(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 0;
    double somma = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            somma += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return somma / (a.width() * a.height());
}

// Pictures of `b` released and pressed; `premi`/`rilascia` put it in either state.
double contrasto(QAbstractButton* b, const std::function<void()>& premi, const std::function<void()>& rilascia) {
    rilascia();
    const QImage su = b->grab().toImage();
    premi();
    const QImage giu = b->grab().toImage();
    return differenza(su, giu);
}

} // namespace

class TestPremuti : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }
    void premutoSiVede();
};

void TestPremuti::premutoSiVede() {
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    spuntaPrimi(m, 20);
    PreparaCondizioni(*c);
    auto* f3 = c->carica<Form3>();
    f3->show();
    auto* f22 = c->carica<Form22>();
    f22->show();
    auto* f4 = c->carica<Form4>();
    f4->show();
    auto* f15 = c->carica<Form15>();
    f15->show();
    auto* f20 = c->carica<Form20>();
    f20->show();
    QVERIFY(f20->Check1->isChecked());  // pressed as the slip preview opens

    struct Caso {
        QString nome;
        QAbstractButton* pulsante;
        std::function<void()> premi, rilascia;
    };
    auto casella = [](QAbstractButton* b) { return std::pair{[b] { b->setChecked(true); }, [b] { b->setChecked(false); }}; };
    auto opzione = [](QAbstractButton* b, QAbstractButton* altra) {
        return std::pair{[b] { b->setChecked(true); }, [altra] { altra->setChecked(true); }};
    };
    std::vector<Caso> casi;
    auto aggiungi = [&casi](const QString& nome, QAbstractButton* b, auto coppia) {
        casi.push_back({nome, b, coppia.first, coppia.second});
    };
    auto* attiva = f3->findChild<QPushButton*>(QStringLiteral("chkAttivo_5"));
    QVERIFY(attiva);
    aggiungi("attiva", attiva, casella(attiva));
    aggiungi("TABULATO", f22->Option1, opzione(f22->Option1, f22->Option2));
    aggiungi("SCHEDINE", f22->Option2, opzione(f22->Option2, f22->Option1));
    aggiungi("Esamina le ultime", f15->Option2, opzione(f15->Option2, f15->Option1));
    aggiungi("Esamina le prime", f15->Option1, opzione(f15->Option1, f15->Option2));
    aggiungi("Garanzia 4 punti", f4->Option2, opzione(f4->Option2, f4->Option1));
    aggiungi("100%", f4->Check1, casella(f4->Check1));
    aggiungi("Schedina singola", f20->Check1, casella(f20->Check1));

    for (const Caso& k : casi) {
        k.pulsante->setEnabled(true);
        const double attivo = contrasto(k.pulsante, k.premi, k.rilascia);
        k.pulsante->setEnabled(false);
        const double spento = contrasto(k.pulsante, k.premi, k.rilascia);
        k.pulsante->setEnabled(true);
        QVERIFY2(attivo >= 20, qPrintable(QStringLiteral("%1: %2").arg(k.nome).arg(attivo)));
        QVERIFY2(spento >= 12, qPrintable(QStringLiteral("%1 disabled: %2").arg(k.nome).arg(spento)));
    }
}

QTEST_MAIN(TestPremuti)
#include "test_premuti.moc"
