// The frame of every dialog: no minimise or maximise button, the close box only where the window has
// one, a size the user cannot change, held by the main window that opens it and out of the task bar,
// centred on the screen, and modal when the program opens it modal. Each window is opened as the
// program opens it.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

#include "app/archive/form12.h"
#include "app/archive/form13.h"
#include "app/archive/form15.h"
#include "app/archive/form25.h"
#include "app/checking/form10.h"
#include "app/checking/form18.h"
#include "app/checking/form6.h"
#include "app/checking/form8.h"
#include "app/checking/form9.h"
#include "app/conditions/form16.h"
#include "app/conditions/form3.h"
#include "app/core/cornice.h"
#include "app/core/form17.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/forecasts/form14.h"
#include "app/forecasts/frmstatistiche.h"
#include "app/main/frmownmnu.h"
#include "app/printing/form20.h"
#include "app/printing/form21.h"
#include "app/printing/form23.h"
#include "app/printing/frmprintview.h"
#include "app/reduction/form19.h"
#include "app/reduction/form26.h"
#include "app/reduction/form27.h"
#include "app/reduction/form28.h"
#include "app/reduction/form4.h"
#include "app/system/form11.h"
#include "app/system/form24.h"
#include "app/system/form7.h"
#include "platform/barra_applicazioni.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// What the user must see of a window's frame.
struct Attesa {
    bool titolo = true;      // a title bar
    bool chiusura = true;    // a close box in it
    bool strumento = false;  // a tool window's small title bar
    bool fissa = true;       // no resizing, no minimise or maximise button
    bool modale = true;      // opened modal
};

struct Caso {
    const char* nome;
    std::function<QDialog*(Contesto&)> carica;
    std::function<void(Contesto&)> scarica;
    std::function<bool(Contesto&)> caricata;
    std::function<void(QDialog*)> apri;  // as the program shows it; returns when it is closed
    Attesa attesa;
};

template <class F> Caso caso(const char* nome, Attesa attesa, std::function<void(F*)> apri = [](F* f) { f->exec(); }) {
    return Caso{nome, [](Contesto& c) -> QDialog* { return c.carica<F>(); }, [](Contesto& c) { c.scarica<F>(); },
                [](Contesto& c) { return c.caricata<F>(); }, [apri](QDialog* f) { apri(static_cast<F*>(f)); }, attesa};
}

template <class F> std::function<void(F*)> modale() {
    return [](F* f) { f->MostraModale(); };
}

// A fixed dialog with the close box; a fixed tool window.
constexpr Attesa Fissa{true, true, false, true, true};
constexpr Attesa Strumento{true, true, true, true, true};

const std::vector<Caso>& casi() {
    static const std::vector<Caso> tutti = {
        // Progress boxes: no title bar, not modal.
        caso<Form2>("Form2", {false, false, false, true, false}, [](Form2* f) { f->Mostra(); }),
        caso<Form17>("Form17", {false, false, false, true, false}, [](Form17* f) { f->Mostra(); }),
        // The outcome box and the editor: a title bar without any button.
        caso<Form5>("Form5", {true, false, false, true, true}, modale<Form5>()),
        caso<Form3>("Form3", {true, false, false, true, true}, [](Form3* f) { f->Mostra(); }),
        caso<Form4>("Form4", Fissa, modale<Form4>()),
        caso<Form6>("Form6", Fissa, modale<Form6>()),
        caso<Form7>("Form7", Fissa),
        caso<Form8>("Form8", Fissa, modale<Form8>()),
        caso<Form9>("Form9", Fissa, modale<Form9>()),
        caso<Form10>("Form10", Fissa, modale<Form10>()),
        caso<Form11>("Form11", Fissa),
        caso<Form12>("Form12", Fissa, modale<Form12>()),
        caso<Form13>("Form13", Fissa, modale<Form13>()),
        caso<Form14>("Form14", Fissa, modale<Form14>()),
        caso<Form15>("Form15", Fissa, modale<Form15>()),
        caso<Form16>("Form16", Fissa, [](Form16* f) { f->Mostra(); }),
        caso<Form18>("Form18", Fissa, modale<Form18>()),
        caso<Form19>("Form19", Strumento, modale<Form19>()),
        caso<Form20>("Form20", Fissa, modale<Form20>()),
        caso<Form21>("Form21", Fissa, modale<Form21>()),
        caso<Form22>("Form22", Fissa, modale<Form22>()),
        caso<Form23>("Form23", Fissa, modale<Form23>()),
        caso<Form24>("Form24", Strumento),
        caso<Form25>("Form25", Fissa, modale<Form25>()),
        caso<Form26>("Form26", Strumento, modale<Form26>()),
        caso<Form27>("Form27", Fissa),
        caso<Form28>("Form28", Fissa),
        caso<frmStatistiche>("frmStatistiche", Fissa, modale<frmStatistiche>()),
        // The print preview: a window the user resizes, opened maximised.
        caso<frmPrintView>("frmPrintView", {true, true, false, false, true},
                           [](frmPrintView* f) { f->PrinterPreview1->mostraOspite(); }),
    };
    return tutti;
}

// Windows that keep the width of their design (their controls stand at fixed places) or of their
// grid: their title is left as the desktop shows it.
const QStringList LarghezzaPropria = {"Form13", "Form15"};

// Windows that nothing but their own buttons, or the program, take away: the progress boxes and
// the conditions editor.
const QStringList SenzaUscita = {"Form2", "Form17", "Form3"};

// What a way of closing a window left of it.
struct DopoChiusura {
    bool provata = false;  // the window was open when it was tried
    bool visibile = true;
    bool caricata = true;
};

// Opens the window as the program does, closes it with `chiudi` while it is open and tells what is
// left; then takes the window away, whatever was left of it.
DopoChiusura chiudiCon(Contesto& c, const Caso& k, const std::function<void(QDialog*)>& chiudi) {
    QDialog* f = k.carica(c);
    DopoChiusura d;
    const auto prova = [&c, &k, &d, &chiudi, f] {
        QPointer<QDialog> finestra(f);
        chiudi(f);
        d.provata = true;
        d.visibile = finestra && finestra->isVisible();
        d.caricata = k.caricata(c);
        if (finestra && finestra->isVisible()) finestra->hide();  // ends a modal showing
    };
    if (k.attesa.modale) {
        auto t = quando([f] { return f->isVisible(); }, prova);
        k.apri(f);
    } else {
        k.apri(f);
        prova();
    }
    k.scarica(c);
    distruggiSospese();
    return d;
}

// What was seen of the window while it was open.
struct Visto {
    bool aperta = false;
    Qt::WindowFlags flags;
    QSize minimo, massimo, dimensione;
    QPoint distanzaDalCentro;  // of the window's centre from the screen's
    bool modale = false;
    QWindow* genitore = nullptr;
    bool fuoriBarra = false;
    QString titolo;
    int larghezzaPerIlTitolo = 0;
};

Visto guarda(QDialog* f) {
    Visto v;
    v.aperta = f->isVisible();
    v.flags = f->windowFlags();
    v.minimo = f->minimumSize();
    v.massimo = f->maximumSize();
    v.dimensione = f->size();
    if (f->screen()) v.distanzaDalCentro = f->frameGeometry().center() - f->screen()->availableGeometry().center();
    v.modale = QApplication::activeModalWidget() == f;
    v.genitore = f->windowHandle() ? f->windowHandle()->transientParent() : nullptr;
    v.fuoriBarra = FuoriDallaBarra(*f);
    v.titolo = f->windowTitle();
    v.larghezzaPerIlTitolo = LarghezzaPerIlTitolo(*f);
    return v;
}

} // namespace

class TestCornici : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }

    void cornice_data();
    void cornice();
    void escComeLaChiusura_data() { cornice_data(); }
    void escComeLaChiusura();
};

void TestCornici::cornice_data() {
    QTest::addColumn<int>("indice");
    for (std::size_t i = 0; i < casi().size(); ++i) QTest::newRow(casi()[i].nome) << static_cast<int>(i);
}

void TestCornici::cornice() {
    QFETCH(int, indice);
    const Caso& k = casi()[static_cast<std::size_t>(indice)];
    const Attesa& a = k.attesa;
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    m->show();

    QDialog* f = k.carica(*c);
    QVERIFY(f);
    Visto v;
    if (a.modale) {
        auto t = quando([f] { return f->isVisible(); },
                        [&v, f] {
                            v = guarda(f);
                            f->hide();
                        });
        k.apri(f);
    } else {
        k.apri(f);
        v = guarda(f);
    }
    k.scarica(*c);
    distruggiSospese();

    QVERIFY2(v.aperta, "the window was not shown");
    const Qt::WindowFlags fl = v.flags;
    QVERIFY(!(fl & Qt::WindowMinimizeButtonHint) || !a.fissa);
    QVERIFY(!(fl & Qt::WindowMaximizeButtonHint) || !a.fissa);
    QCOMPARE(!fl.testFlag(Qt::FramelessWindowHint), a.titolo);
    if (a.titolo) QCOMPARE(fl.testFlag(Qt::WindowCloseButtonHint), a.chiusura);
    const Qt::WindowFlags tipo = fl & Qt::WindowType_Mask;
    QCOMPARE(tipo == Qt::Tool, a.strumento);
    QVERIFY(tipo == Qt::Dialog || tipo == Qt::Tool);
    if (a.fissa) {
        QCOMPARE(v.minimo, v.massimo);
        QCOMPARE(v.dimensione, v.minimo);
        // Centred on the screen, also when the main window holds it (give or take a frame's width).
        QVERIFY2(v.distanzaDalCentro.manhattanLength() <= 8,
                 qPrintable(QStringLiteral("%1, %2 from the centre").arg(v.distanzaDalCentro.x()).arg(v.distanzaDalCentro.y())));
    } else {
        QVERIFY(v.minimo != v.massimo);
    }
    // The whole title shows in the title bar, unless the window keeps a width of its own.
    if (a.titolo && !v.titolo.isEmpty() && a.fissa && !LarghezzaPropria.contains(QString::fromLatin1(k.nome)))
        QVERIFY2(v.dimensione.width() >= v.larghezzaPerIlTitolo,
                 qPrintable(QStringLiteral("\"%1\": %2 wide, the title needs %3")
                                .arg(v.titolo)
                                .arg(v.dimensione.width())
                                .arg(v.larghezzaPerIlTitolo)));
    QCOMPARE(v.modale, a.modale);
    // Held by the main window that opened it, out of the task bar.
    QCOMPARE(v.genitore, m->windowHandle());
    QVERIFY(v.fuoriBarra);
}

// Escape, pressed on the control that has the focus, leaves every window as its close box does:
// unloaded where the close box unloads it (so the next opening loads it afresh), hidden where it
// hides it, and on screen where the window refuses to close.
void TestCornici::escComeLaChiusura() {
    QFETCH(int, indice);
    const Caso& k = casi()[static_cast<std::size_t>(indice)];
    m->show();
    // Each way on its own, with the boxes it shows (some windows tell at their load why they can do
    // nothing): the same boxes both ways.
    const auto prova = [&](const std::function<void(QDialog*)>& chiudi, QStringList& messaggi) {
        DoppioInterfaccia ui;
        ui.confermaAutomatica = true;
        const DopoChiusura d = chiudiCon(*c, k, chiudi);
        for (const BoxMostrato& b : ui.messaggi()) messaggi << b.testo;
        return d;
    };
    QStringList messaggiEsc, messaggiChiusura;
    const DopoChiusura conEsc = prova(
        [](QDialog* f) { QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape); }, messaggiEsc);
    const DopoChiusura conLaChiusura = prova([](QDialog* f) { f->close(); }, messaggiChiusura);
    QVERIFY(conEsc.provata && conLaChiusura.provata);
    QCOMPARE(conEsc.visibile, conLaChiusura.visibile);
    QCOMPARE(conEsc.caricata, conLaChiusura.caricata);
    QCOMPARE(messaggiEsc, messaggiChiusura);
    if (SenzaUscita.contains(QString::fromLatin1(k.nome))) QVERIFY(conEsc.visibile && conEsc.caricata);
    else QVERIFY(!conEsc.visibile);
}

QTEST_MAIN(TestCornici)
#include "test_cornici.moc"
