// The frame of every dialog: no minimise or maximise button, the close box only where the window has
// one, a size the user cannot change, held by the main window that opens it and out of the task bar,
// centred on the screen, and modal when the program opens it modal; Escape closes it as its close
// box does, and Enter presses the dialog's own action. Each window is opened as the program opens it.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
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
    void invioPremeLAzione_data();
    void invioPremeLAzione();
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

namespace {

const Caso& casoDi(const char* nome) {
    for (const Caso& k : casi())
        if (qstrcmp(k.nome, nome) == 0) return k;
    qFatal("no window %s in the table", nome);
}

// Enter in one control of a window, and the button it presses.
struct CasoInvio {
    const char* riga;
    const char* finestra;   // a row of casi(): opened as the program opens it
    const char* controllo;  // objectName of the control that has the focus; nullptr: the window itself
    const char* pulsante;   // objectName of the button pressed; nullptr: none
    std::function<void(QDialog*)> prima = {};  // what the player did before, in the open window
};

// A click of the mouse on the button, which takes the focus of its window.
void clic(QDialog* f, const char* nome) {
    auto* b = f->findChild<QPushButton*>(QString::fromLatin1(nome));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(f->focusWidget(), b);
}

const std::vector<CasoInvio>& casiInvio() {
    static const std::vector<CasoInvio> tutti = {
        {"Form2, the stop button", "Form2", "axButton1", "axButton1"},
        {"Form17", "Form17", nullptr, nullptr},
        {"Form5", "Form5", "axButton1", "axButton1"},
        {"Form3, the fixed numbers", "Form3", "List1", "axButton1"},
        {"Form4, an option", "Form4", "Option1", "axButton1"},
        {"Form6, a number of the column", "Form6", "Text1_0", nullptr},
        {"Form6, the jolly, typed last", "Form6", "Text1_6", "axButton1"},
        {"Form6, a prize", "Form6", "txtCifre_0", nullptr},
        {"Form7", "Form7", "Text1_0", "axButton1"},
        {"Form8, the list", "Form8", "List1", "axButton1"},
        {"Form9", "Form9", "axButton1", "axButton1"},
        {"Form10, the list", "Form10", "List1", "axButton1"},
        {"Form11", "Form11", "List1", "axButton1"},
        {"Form12, the archive", "Form12", "DBGrid1", nullptr},
        {"Form13, the draws to examine", "Form13", "Text1", "axButton1"},
        {"Form14, the count of numbers", "Form14", "Text1", "axButton1"},
        {"Form15, the draws to examine", "Form15", "Text1", "axButton1"},
        {"Form16", "Form16", "axButton1", "axButton1"},
        {"Form18", "Form18", "axButton1", "axButton1"},
        {"Form19", "Form19", "Combo1", "axButton1"},
        {"Form20, a margin", "Form20", "txtMSuperiore", nullptr},
        {"Form20, the last slip", "Form20", "txtSchedeA", "axButton1"},
        {"Form21, a box", "Form21", "Check1", "axButton1"},
        {"Form22", "Form22", "axButton1", "axButton1"},
        {"Form22, SCHEDINE chosen with the mouse", "Form22", "Option2", "axButton1",
         [](QDialog* f) { clic(f, "Option2"); }},
        {"Form22, TABULATO chosen with the mouse", "Form22", "Option1", "axButton1",
         [](QDialog* f) { clic(f, "Option1"); }},
        {"Form23, the number of shares", "Form23", "Text1", nullptr},
        {"Form24", "Form24", "axButton1", "axButton1"},
        {"Form25, a number", "Form25", "Numeri_0", "axButton1"},
        {"Form26", "Form26", "Combo1", "axButton1"},
        {"Form27, the list of systems", "Form27", "Combo1", "axButton1"},
        {"Form28, the list of matrices", "Form28", "Combo1", "axButton1"},
        {"frmStatistiche", "frmStatistiche", "Combo1", "axButton2"},
        {"frmPrintView, a button", "frmPrintView", "btn_Begin", "btn_Begin"},
    };
    return tutti;
}

} // namespace

void TestCornici::invioPremeLAzione_data() {
    QTest::addColumn<int>("indice");
    for (std::size_t i = 0; i < casiInvio().size(); ++i) QTest::newRow(casiInvio()[i].riga) << static_cast<int>(i);
}

// Enter, typed in a control of each framed dialog, presses the dialog's own action (a focused
// button presses itself; where the window has no single action, nothing). The button is caught as
// it is pressed and does not act, so that each row tells only what Enter reaches.
void TestCornici::invioPremeLAzione() {
    QFETCH(int, indice);
    const CasoInvio& r = casiInvio()[static_cast<std::size_t>(indice)];
    const Caso& k = casoDi(r.finestra);
    m->show();
    // Columns to print on slips, for the slip preview.
    impostaCondizionate(c->sistema(), {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}});
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    QStringList premuti;
    bool provata = false;
    QDialog* f = k.carica(*c);
    const auto prova = [&] {
        provata = true;
        if (r.prima) r.prima(f);
        for (QPushButton* b : f->findChildren<QPushButton*>())
            QObject::connect(b, &QAbstractButton::pressed, b, [b, &premuti] {
                premuti << b->objectName();
                b->blockSignals(true);  // no clicked: the button does nothing
            });
        QWidget* dove = f;
        if (r.controllo) {
            dove = f->findChild<QWidget*>(QString::fromLatin1(r.controllo));
            QVERIFY2(dove, r.controllo);
            dove->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(dove, Qt::Key_Return);
        for (QPushButton* b : f->findChildren<QPushButton*>()) b->blockSignals(false);
        if (f->isVisible()) f->hide();  // ends a modal showing
    };
    if (k.attesa.modale) {
        auto t = quando([f] { return f->isVisible(); }, prova);
        k.apri(f);
    } else {
        k.apri(f);
        prova();
    }
    k.scarica(*c);
    distruggiSospese();
    QVERIFY(provata);
    QCOMPARE(premuti, r.pulsante ? QStringList{QString::fromLatin1(r.pulsante)} : QStringList{});
}

QTEST_MAIN(TestCornici)
#include "test_cornici.moc"
