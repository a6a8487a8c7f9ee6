// Texts the player must read stand out from their ground by a contrast ratio of 4.5:1 at least (the
// usual measure of legibility: relative luminances L1 > L2, ratio (L1 + 0.05) / (L2 + 0.05)): the
// about box's scrolling text, the column grid's ordinals and columns, and its selected rows, both
// while they count as a selection and after it stopped counting.
#include <QImage>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <map>

#include "app/core/modellocolonne.h"
#include "app/main/frmownmnu.h"
#include "app/system/form24.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

double luminanza(const QColor& c) {
    auto canale = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canale(c.red()) + 0.7152 * canale(c.green()) + 0.0722 * canale(c.blue());
}

double contrasto(const QColor& a, const QColor& b) {
    const double la = luminanza(a), lb = luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground of a picture (its commonest colour) and the colour farthest from it in luminance: on
// a picture of text, the colour of the glyphs' cores.
std::pair<QColor, QColor> sfondoETesto(const QImage& immagine) {
    std::map<QRgb, int> conteggi;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) ++conteggi[immagine.pixel(x, y)];
    QRgb sfondo = 0;
    int massimo = -1;
    for (const auto& [colore, n] : conteggi)
        if (n > massimo) std::tie(sfondo, massimo) = std::pair{colore, n};
    QColor testo = QColor::fromRgb(sfondo);
    for (const auto& [colore, n] : conteggi)
        if (contrasto(QColor::fromRgb(colore), QColor::fromRgb(sfondo)) > contrasto(testo, QColor::fromRgb(sfondo)))
            testo = QColor::fromRgb(colore);
    return {QColor::fromRgb(sfondo), testo};
}

} // namespace

class TestContrasto : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }
    void testoDelleInformazioni();
    void grigliaColonne();
};

void TestContrasto::testoDelleInformazioni() {
    auto* f = c->carica<Form24>();
    f->Timer1->stop();
    f->Text1->setPlainText(QStringLiteral("Quintora 3.0\nsistemi ridotti e condizionati"));
    f->show();
    f->Text1->move(0, 0);  // the text in view, whatever its scroll
    const QImage immagine = f->Picture1->grab().toImage();
    const auto [sfondo, testo] = sfondoETesto(immagine);
    QVERIFY2(contrasto(sfondo, testo) >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                           .arg(testo.name(), sfondo.name())
                                                           .arg(contrasto(sfondo, testo))));
    c->scarica<Form24>();
}

void TestContrasto::grigliaColonne() {
    elencaRighe(m, 3, InsiemeColonne::Condizionate);
    const QAbstractItemModel* modello = m->MSFlexGrid1->model();
    struct Caso {
        const char* cosa;
        QColor testo, sfondo;
    };
    auto colore = [modello](int colonna, int ruolo) { return modello->index(0, colonna).data(ruolo).value<QColor>(); };
    auto tavolozza = [this](QPalette::ColorRole ruolo) { return m->MSFlexGrid1->palette().color(QPalette::Active, ruolo); };
    std::vector<Caso> casi = {
        {"ordinali", colore(0, Qt::ForegroundRole), colore(0, Qt::BackgroundRole)},
        {"colonne", tavolozza(QPalette::Text), colore(1, Qt::BackgroundRole)},
    };
    QVERIFY(m->SelezioneValida());
    casi.push_back({"righe scelte", tavolozza(QPalette::HighlightedText), tavolozza(QPalette::Highlight)});
    m->ImpostaSelezioneValida(false);
    QVERIFY(!m->SelezioneValida());
    casi.push_back({"righe non piu' scelte", tavolozza(QPalette::HighlightedText), tavolozza(QPalette::Highlight)});
    m->ImpostaSelezioneValida(true);
    QVERIFY(m->SelezioneValida());
    for (const Caso& k : casi) {
        QVERIFY2(k.testo.isValid() && k.sfondo.isValid(), k.cosa);
        QVERIFY2(contrasto(k.testo, k.sfondo) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3: %4")
                                .arg(k.cosa, k.testo.name(), k.sfondo.name())
                                .arg(contrasto(k.testo, k.sfondo))));
    }
}

QTEST_MAIN(TestContrasto)
#include "test_contrasto.moc"
