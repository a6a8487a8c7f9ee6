// Every window, message box, input box and file dialog belongs to a window of the program: the one
// that opened it (the main window when no other is on screen), so that the desktop keeps it above
// its owner and lists none of them in the task bar. Each command of the main window's menus, of its
// toolbar and of its buttons runs on a developed system of eight numbers; every window it shows,
// and a few that those windows open in turn, is looked at as it shows, every box as it is asked.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <map>

#include "app/archive/form12.h"
#include "app/forecasts/form14.h"
#include "app/main/frmownmnu.h"
#include "app/printing/form21.h"
#include "app/printing/form23.h"
#include "platform/barra_applicazioni.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

QString nomeClasse(const QObject* o) {
    return QString::fromLatin1(o->metaObject()->className()).remove(QStringLiteral("quintora::"));
}

// What was seen of a window or box as it opened.
struct Visto {
    QString cosa;             // the window's class, or "box: " and the box's title
    QWindow* proprietario = nullptr;
    QWindow* atteso = nullptr;  // the owner it must have when only one window could own it, else null
    QList<QWindow*> ammessi;    // the windows of the program on screen as it opened
    bool fuoriBarra = true;
};

// Answers every box so that the command goes as far as it can: Yes and OK, a cancelled input box, a
// cancelled file dialog. Records, besides the box, which windows were on screen.
class RispondeATutto : public DoppioInterfaccia {
public:
    std::function<void(const QString&, QWidget*)> alBox;

    Risposta msgBox(const RichiestaMsgBox& r) override {
        alBox(QStringLiteral("box: ") + r.titolo + QStringLiteral(" / ") + r.testo, r.proprietario);
        risposte << (r.pulsanti == Pulsanti::YesNo || r.pulsanti == Pulsanti::YesNoCancel ? Risposta::Yes
                     : r.pulsanti == Pulsanti::RetryCancel                               ? Risposta::Cancel
                     : r.pulsanti == Pulsanti::AbortRetryIgnore                          ? Risposta::Abort
                                                                                         : Risposta::OK);
        return DoppioInterfaccia::msgBox(r);
    }
    QString inputBox(const RichiestaInputBox& r, bool& annullato) override {
        alBox(QStringLiteral("input: ") + r.prompt, r.proprietario);
        annullaInput();
        return DoppioInterfaccia::inputBox(r, annullato);
    }
    QString apriFile(const RichiestaFile& r) override {
        alBox(QStringLiteral("apri: ") + r.titolo, r.proprietario);
        file << QString();
        return DoppioInterfaccia::apriFile(r);
    }
    QString salvaFile(const RichiestaFile& r) override {
        alBox(QStringLiteral("salva: ") + r.titolo, r.proprietario);
        file << QString();
        return DoppioInterfaccia::salvaFile(r);
    }
};

// Looks at every top-level window as it shows (once it is on screen, owner given) and closes each
// window shown modal, after running on it the action given for its class, if any: the way into the
// windows it opens itself.
class Osservatore : public QObject {
public:
    Osservatore(QWidget* principale, std::map<QString, std::function<void(QWidget*)>> dentro)
        : principale_(principale), dentro_(std::move(dentro)) {
        QCoreApplication::instance()->installEventFilter(this);
        chiudi_.setInterval(0);
        connect(&chiudi_, &QTimer::timeout, this, &Osservatore::chiudiModale);
        chiudi_.start();
    }
    ~Osservatore() override { QCoreApplication::instance()->removeEventFilter(this); }

    QList<Visto> visti;

    // A window or box opening now, owned by `proprietario`.
    void registra(const QString& cosa, QWidget* finestra, QWindow* proprietario) {
        Visto v;
        v.cosa = cosa;
        v.proprietario = proprietario;
        v.fuoriBarra = !finestra || FuoriDallaBarra(*finestra);
        for (const QPointer<QWidget>& w : aperte_)
            if (w && w != finestra && w->isVisible()) v.ammessi << w->windowHandle();
        if (v.ammessi.isEmpty()) v.atteso = principale_->windowHandle();
        v.ammessi << principale_->windowHandle();
        visti << v;
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // Sent once the window is on screen: its owner is given by then.
        if (evento->type() != QEvent::ShowToParent || !oggetto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(oggetto);
        if (!w->isWindow() || w == principale_ || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        registra(nomeClasse(w), w, w->windowHandle() ? w->windowHandle()->transientParent() : nullptr);
        aperte_.removeAll(nullptr);
        aperte_ << w;
        return false;
    }

private:
    void chiudiModale() {
        QWidget* w = QApplication::activeModalWidget();
        // A window whose action is running is left to it (the action closes it at its end).
        if (!w || inCorso_.contains(w)) return;
        const QString classe = nomeClasse(w);
        auto azione = dentro_.find(classe);
        if (azione != dentro_.end() && !fatti_.contains(classe)) {
            fatti_ << classe;
            // Run from an event of its own, with this timer going again, so that the windows the
            // action opens modal are closed in turn.
            chiudi_.stop();
            QPointer<QWidget> finestra = w;
            QTimer::singleShot(0, this, [this, finestra, f = azione->second] {
                chiudi_.start();
                inCorso_ << finestra;
                if (finestra) f(finestra);
                inCorso_.removeAll(finestra);
            });
            return;
        }
        w->hide();
    }

    QWidget* principale_;
    std::map<QString, std::function<void(QWidget*)>> dentro_;
    QStringList fatti_;
    QList<QPointer<QWidget>> inCorso_;
    QList<QPointer<QWidget>> aperte_;
    QTimer chiudi_;
};

// How each command is reached: "toolbar:key", "axButtonN" or a menu item's object name.
QStringList comandiDi(frmOwnMnu* m) {
    QStringList comandi;
    std::function<void(QMenu*)> visita = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) visita(a->menu());
            else if (a->objectName() != QStringLiteral("Esci")) comandi << a->objectName();
        }
    };
    for (QAction* a : m->menuBar()->actions())
        if (a->menu()) visita(a->menu());
    for (QAction* a : m->Toolbar1->actions())
        if (a->data().toString() != QStringLiteral("esci")) comandi << QStringLiteral("toolbar:") + a->data().toString();
    for (int i = 1; i <= 8; ++i) comandi << QStringLiteral("axButton%1").arg(i);
    return comandi;
}

} // namespace

class TestProprietari : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }

    void ogniFinestraHaUnProprietario_data();
    void ogniFinestraHaUnProprietario();
    void proprietarioPredefinito();
};

void TestProprietari::ogniFinestraHaUnProprietario_data() {
    QTest::addColumn<QString>("comando");
    QVERIFY(avviaProgramma());
    const QStringList comandi = comandiDi(m);
    chiudiProgramma();
    QVERIFY(comandi.size() > 40);
    for (const QString& c : comandi) QTest::newRow(qPrintable(c)) << c;
}

void TestProprietari::ogniFinestraHaUnProprietario() {
    QFETCH(QString, comando);
    RispondeATutto ui;
    ui.alBox = [](const QString&, QWidget*) {};
    m->show();
    // A developed system of eight numbers, not saved.
    spuntaPrimi(m, 8);
    {
        ChiudiModali esito;
        m->axButton1->click();
        QCOMPARE(esito.chiuse, QStringList{"Form5"});
    }
    QCOMPARE(c->sistema().NumCondizionate, 28);

    // The windows that open others: the archive its statistics and the hand entry of a draw, the
    // forecast the back-test, the shares the input box of a share, the print choice the listing.
    std::map<QString, std::function<void(QWidget*)>> dentro = {
        {"Form12", [](QWidget* w) {
             auto* f = static_cast<Form12*>(w);
             for (QPushButton* b : {f->Command1, f->Command2, f->Command3}) b->click();
             f->hide();
         }},
        {"Form14", [](QWidget* w) {
             static_cast<Form14*>(w)->Command1->click();
             w->hide();
         }},
        {"Form23", [](QWidget* w) {
             static_cast<Form23*>(w)->axButton1->click();
             w->hide();
         }},
        {"Form22", [](QWidget* w) { static_cast<Form22*>(w)->axButton1->click(); }},
    };
    Osservatore osserva(m, dentro);
    ui.alBox = [&osserva](const QString& cosa, QWidget* proprietario) {
        osserva.registra(cosa, nullptr, proprietario ? proprietario->windowHandle() : nullptr);
    };
    if (comando.startsWith("toolbar:")) {
        m->pulsanteToolbar(comando.mid(8))->trigger();
    } else if (comando.startsWith("axButton")) {
        m->findChild<QPushButton*>(comando)->click();
    } else {
        QAction* a = m->findChild<QAction*>(comando);
        QVERIFY(a);
        a->trigger();
    }
    // Windows shown without waiting (the conditions editor) are looked at already.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m && w->isVisible()) w->hide();

    for (const Visto& v : osserva.visti) {
        const QByteArray nome = v.cosa.toUtf8();
        QVERIFY2(v.proprietario, nome.constData());
        if (v.atteso) QVERIFY2(v.proprietario == v.atteso, nome.constData());
        QVERIFY2(v.ammessi.contains(v.proprietario), nome.constData());
        QVERIFY2(v.fuoriBarra, nome.constData());
    }
    // The windows reached from inside other windows, each owned by the window that opened it.
    const auto proprietarioDi = [&](const QString& cosa) -> QString {
        for (const Visto& v : osserva.visti)
            if (v.cosa.startsWith(cosa)) {
                for (QWidget* w : QApplication::allWidgets())
                    if (w->isWindow() && w->windowHandle() == v.proprietario) return nomeClasse(w);
                return QStringLiteral("?");
            }
        return QString();
    };
    struct Interna {
        const char* comando;
        const char* finestra;
        const char* proprietario;
    };
    for (const Interna& k : {Interna{"ColonneVincenti", "Form25", "Form12"}, Interna{"ColonneVincenti", "Form13", "Form12"},
                             Interna{"ColonneVincenti", "Form15", "Form12"},
                             Interna{"GeneraPronostico", "frmStatistiche", "Form14"},
                             Interna{"DividiQuote", "input: ", "Form23"}, Interna{"axButton5", "Form22", "frmOwnMnu"},
                             Interna{"axButton5", "Form21", "frmOwnMnu"}})
        if (comando == QLatin1String(k.comando))
            QCOMPARE(proprietarioDi(QLatin1String(k.finestra)), QString::fromLatin1(k.proprietario));
    // Each command showed something to look at, but for "Salva" (not yet enabled) and the condition
    // items (they only switch a condition).
    if (!comando.contains("alva") && !comando.startsWith("Mnu")) QVERIFY(!osserva.visti.isEmpty());
}

// The default owner: the active window, else the modal dialog on top, else the main window; never
// a hidden window, the window itself or one of the windows it owns.
void TestProprietari::proprietarioPredefinito() {
    m->show();
    QApplication::setActiveWindow(m);
    QCOMPARE(ProprietarioPredefinito(), static_cast<QWidget*>(m));
    QWidget a(nullptr, Qt::Dialog);
    QWidget b(nullptr, Qt::Dialog);
    a.show();
    AffidaA(a, m);
    QApplication::setActiveWindow(&a);
    QCOMPARE(ProprietarioPredefinito(), &a);
    QCOMPARE(a.windowHandle()->transientParent(), m->windowHandle());
    // The active window that `a` owns does not own `a` in turn: the main window does.
    b.show();
    AffidaA(b, &a);
    QApplication::setActiveWindow(&b);
    QCOMPARE(ProprietarioPredefinito(), &b);
    QCOMPARE(ProprietarioPredefinito(&a), static_cast<QWidget*>(m));
    // `b` closed, the desktop has not yet given the activation back: the window activated last
    // that is still on screen.
    b.hide();
    QCOMPARE(ProprietarioPredefinito(), &a);
    // Hidden windows own nothing: the main window does.
    a.hide();
    QCOMPARE(ProprietarioPredefinito(), static_cast<QWidget*>(m));
    // No window of the program on screen: none.
    m->hide();
    QCOMPARE(ProprietarioPredefinito(), static_cast<QWidget*>(nullptr));
}

QTEST_MAIN(TestProprietari)
#include "test_proprietari.moc"
