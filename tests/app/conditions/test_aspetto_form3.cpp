// How the conditions editor looks and types: every tab rendered offscreen and measured (no control
// over another, all inside the window, no clipped caption, frames and help texts at their natural
// height, arrows and labels beside their fields), and the keyboard going from field to field.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "app/conditions/form3.h"
#include "aspetto.h"
#include "app/core/contesto.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;

using prova::NellaFinestra;

// Each test gets a fresh environment, opened archive database, message double and context from
// init(), all released again in cleanup(); apri() gives the editor shown with sample lists.
class TestAspettoForm3 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ilControlloVedeIDifetti();
    void ogniSchedaSenzaSovrapposizioni();
    void aiutiECorniciAllaLoroAltezza();
    void freccheEdEtichetteAccantoAiCampi();
    void tabDaCampoACampo();
    void tastieraSenzaTastiPersi();

private:
    // Loads the editor through the context, fills its lists with sample rows so list-bearing tabs
    // are not empty, shows it and waits for it to be active.
    Form3* apri();
    std::unique_ptr<prova::Ambiente> amb_;
    std::unique_ptr<prova::DoppioInterfaccia> messaggi_;
    std::unique_ptr<Contesto> c_;
};

// The database is opened on the environment's path before the context exists, and a failure to
// open it stops the test at once.
void TestAspettoForm3::init() {
    amb_ = std::make_unique<prova::Ambiente>();
    QString errore;
    QVERIFY2(ApriDbArchivio(amb_->percorsoDb(), errore), qPrintable(errore));
    messaggi_ = std::make_unique<prova::DoppioInterfaccia>();
    c_ = std::make_unique<Contesto>();
}

void TestAspettoForm3::cleanup() {
    // Teardown is the reverse of setup: context first, then the message double, then the database,
    // and the environment last, so nothing outlives what it uses.
    c_.reset();
    messaggi_.reset();
    ChiudiDbArchivio();
    amb_.reset();
}

Form3* TestAspettoForm3::apri() {
    Form3* f = c_->carica<Form3>();
    // Three numbers, only "17" flagged true, and one range line, so List1 and List3 have rows to
    // lay out.
    f->List1 = {{QStringLiteral("3"), false}, {QStringLiteral("17"), true}, {QStringLiteral("88"), false}};
    f->List3 = {QStringLiteral("Da 31 a 60, min 0 max 4, c.min 1 c.max 2")};
    f->show();
    f->activateWindow();
    // A window that never becomes active only warns; the test goes on, so focus-based checks may
    // fail later instead.
    if (!QTest::qWaitForWindowActive(f)) qWarning("finestra non attiva");
    return f;
}

// The check itself: two buttons over each other, a cut caption and a field out of the window.
void TestAspettoForm3::ilControlloVedeIDifetti() {
    // Traced: "uno" spans x 10..69, y 10..34 and "due" x 50..109, y 20..44, so they overlap; a
    // 30-pixel button cannot hold its long caption; the field ends at x 239 in a 200-wide window.
    // The empty field's text fits, so exactly three faults.
    QWidget finestra;
    finestra.resize(200, 100);
    auto* a = new QPushButton(QStringLiteral("uno"), &finestra);
    a->setGeometry(10, 10, 60, 25);
    auto* b = new QPushButton(QStringLiteral("due"), &finestra);
    b->setGeometry(50, 20, 60, 25);
    auto* c = new QPushButton(QStringLiteral("una didascalia lunga"), &finestra);
    c->setGeometry(10, 60, 30, 25);
    auto* e = new QLineEdit(&finestra);
    e->setGeometry(180, 60, 60, 25);
    finestra.show();
    const QStringList difetti = prova::DifettiDiAspetto(&finestra);
    QCOMPARE(difetti.size(), 3);
    QVERIFY(difetti.join(QLatin1Char('|')).contains(QStringLiteral("sopra")));
}

void TestAspettoForm3::ogniSchedaSenzaSovrapposizioni() {
    Form3* f = apri();
    // The editor is exactly as large as its largest tab needs.
    QCOMPARE(f->size(), f->sizeHint());
    // When this variable names a folder, each tab's grabbed image is saved there as scheda_N.png;
    // otherwise nothing is written.
    const QString cartellaImmagini = qEnvironmentVariable("QUINTORA_IMMAGINI_FORM3");
    for (int s = 0; s < 15; ++s) {
        // Tabs are switched by clicking the SSTab1_N buttons, as a user would, then events are
        // processed so the layout settles before measuring.
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("SSTab1_%1").arg(s)), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(f->controlli().SSTab1->currentIndex(), s);
        const QImage immagine = f->grab().toImage();
        // The grab is in device pixels, so its size is the window size scaled by the pixel ratio.
        QCOMPARE(immagine.size(), f->size() * immagine.devicePixelRatio());
        if (!cartellaImmagini.isEmpty()) immagine.save(QDir(cartellaImmagini).filePath(QStringLiteral("scheda_%1.png").arg(s)));

        const QStringList difetti = prova::DifettiDiAspetto(f);
        QVERIFY2(difetti.isEmpty(), qPrintable(QStringLiteral("scheda %1: ").arg(s) + difetti.join(QStringLiteral("; "))));
        // More than 20 child widgets guards against a window that passes only because it is nearly
        // empty.
        QVERIFY(f->findChildren<QWidget*>().size() > 20);
    }
    // The focus-only box of "Numeri Fissi" is not seen.
    QVERIFY(f->controlli().Text1->size().isEmpty());
    f->hide();
}

void TestAspettoForm3::aiutiECorniciAllaLoroAltezza() {
    Form3* f = apri();
    for (int s = 0; s < 15; ++s) {
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("SSTab1_%1").arg(s)), Qt::LeftButton);
        QApplication::processEvents();
        QLabel* aiuto = f->controlli().aiuto[static_cast<std::size_t>(s)];
        // At the top of the tab, exactly as tall as its lines.
        QCOMPARE(aiuto->height(), aiuto->heightForWidth(aiuto->width()));
        QVERIFY(aiuto->y() < 15);
        QWidget* pagina = f->controlli().SSTab1->currentWidget();
        for (QGroupBox* g : pagina->findChildren<QGroupBox*>()) {
            // A frame may be shorter than or equal to its size hint, never taller.
            QVERIFY2(g->height() <= g->sizeHint().height(), qPrintable(QStringLiteral("scheda %1: %2").arg(s).arg(g->title())));
            // Nothing of the tab lies above its help text.
            QVERIFY(g->mapTo(pagina, QPoint(0, 0)).y() > aiuto->geometry().bottom());
        }
    }
    f->hide();
}

void TestAspettoForm3::freccheEdEtichetteAccantoAiCampi() {
    Form3* f = apri();
    const auto& ui = f->controlli();
    // Every field with spin arrows is checked on the tab that holds it, found by walking the pages
    // until one is the field's ancestor.
    for (const auto& [campo, frecce] : ui.spin) {
        QLineEdit* e = ui.campi.at(campo);
        int scheda = 0;
        while (!ui.SSTab1->widget(scheda)->isAncestorOf(e)) ++scheda;
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("SSTab1_%1").arg(scheda)), Qt::LeftButton);
        QApplication::processEvents();
        const QRect campoR = NellaFinestra(e, f);
        for (QToolButton* b : {frecce.first, frecce.second}) {
            const QRect r = NellaFinestra(b, f);
            // Each arrow starts at or after the field's right edge, at most 3 pixels away, and
            // lies within 2 pixels of the field vertically.
            QVERIFY2(r.left() >= campoR.right() && r.left() - campoR.right() <= 3, qPrintable(b->objectName()));
            QVERIFY2(r.top() >= campoR.top() - 2 && r.bottom() <= campoR.bottom() + 2, qPrintable(b->objectName()));
            // NoFocus keeps the arrows out of the Tab chain tested in tabDaCampoACampo.
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        }
        if (e->objectName() == QLatin1String("txtNSestine")) continue;  // titled by its frame
        // A label ends just before the field, on its line.
        bool accanto = false;
        // Labels are searched in the field's grandparent, so a caption in a sibling row container
        // still counts.
        for (QLabel* l : e->parentWidget()->parentWidget()->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(f)) continue;
            const QRect lr = NellaFinestra(l, f);
            // For a right-aligned label the added term moves the end to the label's right edge;
            // for other labels it is the left edge plus the text's advance.
            const int testoFine = lr.left() + l->fontMetrics().horizontalAdvance(l->text()) +
                                  ((l->alignment() & Qt::AlignRight) ? lr.width() - l->fontMetrics().horizontalAdvance(l->text()) : 0);
            // The label's centre must fall within the field's rows and its text must end before
            // the field, at most 16 pixels away.
            if (lr.center().y() >= campoR.top() && lr.center().y() <= campoR.bottom() && testoFine <= campoR.left() &&
                campoR.left() - testoFine <= 16)
                accanto = true;
        }
        QVERIFY2(accanto, qPrintable(e->objectName()));
    }
    f->hide();
}

void TestAspettoForm3::tabDaCampoACampo() {
    Form3* f = apri();
    struct Caso {
        int scheda;
        QStringList ordine;
    };
    // Each case lists the tab and the focus order; the first name gets focus directly, each later
    // one must follow a single Tab. The tab 5 list ends where it began, so Tab wraps within the
    // tab.
    const Caso casi[] = {
        {4, {"txtSezioneDa", "txtSezioneA", "txtSezioneMin", "txtSezioneMax", "txtSezioneCMin", "txtSezioneCMax",
             "Command10"}},
        {5, {"txtSomma_0", "txtSomma_1", "axButton1", "axButton2", "axButton3", "chkAttivo_5", "txtSomma_0"}},
        {6, {"txtPariMin", "txtPariMax", "txtPariCons", "txtDispariMin", "txtDispariMax", "txtDispariCons"}},
        {7, {"txtDistanzaMin", "txtDistanzaMax", "Combo6"}},
        {13, {"txtRitardoMin", "txtRitardoMax", "txtUltimeEstrazioni", "txtFrequenzaMin", "txtFrequenzaMax", "axButton1"}},
        {1, {"chkAttivo_1", "Combo1", "Combo2", "Combo3"}},
        {12, {"txtNSestine", "Combo10"}},
        // With no forecast every number box is disabled: Tab goes past them all.
        {10, {"chkAttivo_10", "txtPosizioni", "Check20"}},
    };
    for (const auto& c : casi) {
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("SSTab1_%1").arg(c.scheda)), Qt::LeftButton);
        QApplication::processEvents();
        f->findChild<QWidget*>(c.ordine.front())->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < c.ordine.size(); ++i) {
            // Keys go to whatever widget has focus, so a wrong order shows up as the wrong object
            // name.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), c.ordine[i]);
        }
    }
    // Tab changes nothing by itself, and the tab strip moves with Ctrl+PgDown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    // Focus is left on tab 10 by the last case, so Ctrl+PgDown lands on 11.
    QCOMPARE(f->controlli().SSTab1->currentIndex(), 11);
    f->hide();
}

void TestAspettoForm3::tastieraSenzaTastiPersi() {
    Form3* f = apri();
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("SSTab1_5")), Qt::LeftButton);
    auto* minima = f->findChild<QLineEdit*>(QStringLiteral("txtSomma_0"));
    minima->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("120"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("300"));
    // Each value must end in its own field and in the editor's matching member, so no keystroke is
    // lost or sent to the next field after Tab.
    QCOMPARE(minima->text(), QStringLiteral("120"));
    QCOMPARE(f->findChild<QLineEdit*>(QStringLiteral("txtSomma_1"))->text(), QStringLiteral("300"));
    QCOMPARE(f->txtSomma[0], QStringLiteral("120"));
    QCOMPARE(f->txtSomma[1], QStringLiteral("300"));
    // The same on "Sezioni": da, a, min, max typed in a row.
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("SSTab1_4")), Qt::LeftButton);
    f->findChild<QLineEdit*>(QStringLiteral("txtSezioneDa"))->setFocus(Qt::TabFocusReason);
    // Tab after each value moves focus to the next Sezioni field in the order tabDaCampoACampo
    // checks.
    for (const char* v : {"10", "40", "1", "3"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(v));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(f->txtSezioneDa, QStringLiteral("10"));
    QCOMPARE(f->txtSezioneA, QStringLiteral("40"));
    QCOMPARE(f->txtSezioneMin, QStringLiteral("1"));
    QCOMPARE(f->txtSezioneMax, QStringLiteral("3"));
    f->hide();
}

QTEST_MAIN(TestAspettoForm3)
#include "test_aspetto_form3.moc"
