// The window registry: created hidden by the first touch with its load step, values kept until
// unloaded, unload of an unloaded window does nothing, closing order, windows found by interface.
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <QAction>
#include <QLabel>

#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/form2.h"
#include "app/core/visualizzazione.h"
#include "app/main/gestionesistema.h"
#include "app/main/frmownmnu.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {
QStringList diario;  // load and unload steps, in order

class FormA : public QWidget, public Finestra {
public:
    explicit FormA(Contesto& c) : contesto(c) {}
    void Form_Load() override {
        diario << "load A";
        valore = 7;
        visibileAlCaricamento = isVisible();
    }
    void Form_Unload() override { diario << "unload A"; }
    int ordineChiusura() const override { return 12; }
    Contesto& contesto;
    int valore = 0;
    bool visibileAlCaricamento = true;
};

class FormB : public QWidget, public Finestra {
public:
    explicit FormB(Contesto&) {}
    void Form_Load() override { diario << "load B"; }
    void Form_Unload() override { diario << "unload B"; }
    int ordineChiusura() const override { return 4; }
};

// An interface one window implements, as the main window implements FinestraPrincipale.
class Titolabile {
public:
    virtual ~Titolabile() = default;
    virtual void titola(const QString& t) = 0;
};
class FormD : public QWidget, public Finestra, public Titolabile {
public:
    explicit FormD(Contesto&) {}
    void titola(const QString& t) override { setWindowTitle(t); }
};

// A window whose unload step unloads itself again and loads another one.
class FormC : public QObject, public Finestra {
public:
    explicit FormC(Contesto& c) : contesto(c) {}
    void Form_Unload() override {
        diario << "unload C";
        contesto.scarica<FormC>();
        contesto.carica<FormB>();
    }
    Contesto& contesto;
};
} // namespace

class TestRegistro : public QObject {
    Q_OBJECT
private slots:
    void init() { diario.clear(); }
    void ciclo();
    void ordineDiChiusura();
    void distruzioneDelContesto();
    void perInterfaccia();
    void finestraPrincipale();
    void editorDelleCondizioni();
};

void TestRegistro::ciclo() {
    auto c = nuovoContesto();
    QVERIFY(!c->caricata<FormA>());
    QVERIFY(c->trova<FormA>() == nullptr);
    c->scarica<FormA>();  // not loaded: nothing
    QVERIFY(diario.isEmpty());

    FormA* a = c->carica<FormA>();
    QVERIFY(a);
    QCOMPARE(&a->contesto, c.get());
    QVERIFY(!a->visibileAlCaricamento);
    QVERIFY(!a->isVisible());
    QCOMPARE(c->carica<FormA>(), a);  // same window, load step once
    QCOMPARE(c->trova<FormA>(), a);
    QCOMPARE(diario, QStringList{"load A"});
    a->valore = 99;
    QCOMPARE(c->carica<FormA>()->valore, 99);  // kept until unloaded

    QPointer<FormA> vecchio(a);
    a->show();
    c->scarica<FormA>();
    QVERIFY(!c->caricata<FormA>());
    QVERIFY(!vecchio->isVisible());
    distruggiSospese();
    QVERIFY(vecchio.isNull());
    QCOMPARE(diario, (QStringList{"load A", "unload A"}));
    c->scarica<FormA>();
    QCOMPARE(diario.size(), 2);

    FormA* nuovo = c->carica<FormA>();  // afresh, with its defaults and load step
    QCOMPARE(nuovo->valore, 7);
    QCOMPARE(diario.size(), 3);

    // An unload step that unloads its own window and loads another.
    c->carica<FormC>();
    c->scarica<FormC>();
    QVERIFY(!c->caricata<FormC>());
    QVERIFY(c->caricata<FormB>());
}

void TestRegistro::ordineDiChiusura() {
    auto c = nuovoContesto();
    c->carica<FormA>();
    auto* b = c->carica<FormB>();
    c->carica<FormC>();
    diario.clear();
    // Everything but B: by closing order (C has the default, after the numbered ones).
    c->registro().scaricaTutte(b);
    QCOMPARE(diario, (QStringList{"unload A", "unload C"}));  // C touches B, already loaded
    QCOMPARE(c->registro().numeroCaricate(), 1);
    QVERIFY(c->caricata<FormB>());
}

void TestRegistro::distruzioneDelContesto() {
    QPointer<FormA> a;
    {
        auto c = nuovoContesto();
        a = c->carica<FormA>();
        c->carica<FormB>();
        diario.clear();
    }
    // Unloaded in order and destroyed at once.
    QCOMPARE(diario, (QStringList{"unload B", "unload A"}));
    QVERIFY(a.isNull());
}

// A window is found by an interface it implements only while it is loaded; windows that don't
// implement it are passed over.
void TestRegistro::perInterfaccia() {
    auto c = nuovoContesto();
    c->carica<FormB>();
    QCOMPARE(c->trovaInterfaccia<Titolabile>(), nullptr);
    auto* d = c->carica<FormD>();
    c->carica<FormA>();
    Titolabile* t = c->trovaInterfaccia<Titolabile>();
    QCOMPARE(t, static_cast<Titolabile*>(d));
    t->titola(QStringLiteral("x"));
    QCOMPARE(d->windowTitle(), QStringLiteral("x"));
    c->scarica<FormD>();
    QCOMPARE(c->trovaInterfaccia<Titolabile>(), nullptr);
}

// The started program's main window is what the windows below it reach as FinestraPrincipale: the
// progress dialog disables its menus through it, and the grid helpers find its grid.
void TestRegistro::finestraPrincipale() {
    Ambiente amb;
    auto c = avvia(amb);
    QVERIFY(c);
    auto* m = c->trova<frmOwnMnu>();
    QCOMPARE(c->trovaInterfaccia<FinestraPrincipale>(), static_cast<FinestraPrincipale*>(m));
    c->carica<Form2>();
    QVERIFY(!m->MenuPrincipaliAbilitati());
    c->scarica<Form2>();
    QVERIFY(m->MenuPrincipaliAbilitati());
    elencaRighe(m, 3, InsiemeColonne::Condizionate);
    QCOMPARE(RigheGriglia(*c), 3);
    SvuotaGriglia(*c);
    QCOMPARE(m->modelloColonne->righe(), 0);
    QCOMPARE(m->ListaCol->text(), QStringLiteral("0"));
    c->parametri().CondizioneAttiva[6] = true;
    AggiornaMenuCondizioni(*c);
    QVERIFY(m->vociCondizioni[6]->isChecked());
    QVERIFY(!m->vociCondizioni[5]->isChecked());
}

void TestRegistro::editorDelleCondizioni() {
    Ambiente amb;
    auto c = avvia(amb);
    QVERIFY(c);
    auto* m = c->trova<frmOwnMnu>();
    // The first change of the forecast creates the editor; its boxes keep their values...
    spunta(m, {1});
    auto* f3 = c->trova<Form3>();
    QVERIFY(f3);
    f3->chkAttivo[4] = true;
    spunta(m, {2});
    QCOMPARE(c->trova<Form3>(), f3);
    QVERIFY(f3->chkAttivo[4]);
    // ...until it is destroyed: loading it afresh switches every condition off and clears the marks.
    c->parametri().CondizioneAttiva[5] = true;
    c->parametri().CondizioneAttiva[15] = true;
    DoppioInterfaccia ui;
    ui.risposte << Risposta::No;
    AzzeraSistema(*c);
    auto* nuovo = c->trova<Form3>();
    QVERIFY(nuovo);  // loaded again by the unticking of the boxes
    QVERIFY(!nuovo->chkAttivo[4]);
    for (bool f : c->parametri().CondizioneAttiva) QVERIFY(!f);
    QVERIFY(ui.mostrati.isEmpty());
    c->scarica<Form3>();
    c->parametri().CondizioneAttiva[3] = true;
    c->carica<Form3>();
    QVERIFY(!c->parametri().CondizioneAttiva[3]);
}

QTEST_MAIN(TestRegistro)
#include "test_registro.moc"
