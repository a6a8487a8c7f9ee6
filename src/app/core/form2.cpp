/*
 * The progress dialog of long computations: a frameless box with a phase line, two counters, a bar
 * and a stop button. A computation reports through Avanza or Punto. Each point emits
 * puntoAvanzamento and, when the cicloDovuto_ flag is up, runs the event loop, so the stop button
 * can be clicked. Mostra raises the flag, and so does a helper thread every 20 ms, from the first
 * point until unload. The confirmed stop travels back through the system's Interrompi flag.
 */
#include "app/core/form2.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <limits>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/finestra_principale.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {
QLabel* contatore(QWidget* padre, const char* nome) {
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
} // namespace

Form2::Form2(Contesto& contesto) : contesto_(contesto) {
    setObjectName(QStringLiteral("Form2"));
    ImpostaCornice(*this, Cornice::SenzaTitolo);
    // Integer division gives 309 by 174 pixels. With no title bar, the box drawn by cornice is the
    // window's only visible edge.
    setFixedSize(4635 / 15, 2610 / 15);
    auto* cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::Box);
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->addWidget(cornice);
    auto* layout = new QGridLayout(cornice);

    Label1 = new QLabel(QStringLiteral("Calcolo in corso..."), cornice);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Verdana"), 12);
    f.setBold(true);
    f.setItalic(true);
    Label1->setFont(f);
    layout->addWidget(Label1, 0, 0, 1, 2);

    Label2 = new QLabel(QStringLiteral("Combinazioni esaminate"), cornice);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblEsaminate = contatore(cornice, "lblEsaminate");
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(lblEsaminate, 1, 1);
    Label3 = new QLabel(QStringLiteral("Combinazioni accettate"), cornice);
    Label3->setObjectName(QStringLiteral("Label3"));
    lblAccettate = contatore(cornice, "lblAccettate");
    layout->addWidget(Label3, 2, 0);
    layout->addWidget(lblAccettate, 2, 1);

    AXProgress1 = new QProgressBar(cornice);
    AXProgress1->setObjectName(QStringLiteral("AXProgress1"));
    AXProgress1->setTextVisible(false);
    AXProgress1->setRange(0, 1);
    AXProgress1->setValue(0);
    layout->addWidget(AXProgress1, 3, 0, 1, 2);

    axButton1 = new QPushButton(cornice);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    // With autoDefault off, Enter pressed in the dialog does not press the stop button; a stop
    // goes only through a click and its question.
    axButton1->setAutoDefault(false);
    layout->addWidget(axButton1, 4, 0, 1, 2, Qt::AlignCenter);
    connect(axButton1, &QPushButton::clicked, this, &Form2::axButton1_Click);
}

void Form2::Form_Load() {
    if (auto* p = contesto_.trovaInterfaccia<FinestraPrincipale>()) p->AbilitaMenuPrincipali(false);
}

void Form2::Form_Unload() {
    // The clock thread holds this and writes cicloDovuto_, so it is stopped and joined before
    // anything else.
    FermaOrologio();
    if (auto* p = contesto_.trovaInterfaccia<FinestraPrincipale>()) p->AbilitaMenuPrincipali(true);
}

void Form2::FermaOrologio() {
    if (!orologio_.joinable()) return;
    // The thread's wait takes the stop token, so request_stop also wakes it, and the join returns
    // without waiting out the 20 ms.
    orologio_.request_stop();
    orologio_.join();
}

void Form2::axButton1_Click() {
    if (MsgBox(QStringLiteral("Interrompere l'elaborazione?"), Pulsanti::YesNo, Icona::Question,
               QStringLiteral("Attenzione"), 2) == Risposta::Yes) {
        // Only the flag is set here. A computation sees it at its next Punto; work that waits in
        // the event loop learns of it through interruzioneChiesta.
        contesto_.sistema().Interrompi = true;
        emit interruzioneChiesta();
    }
}

QString Form2::TestoFase(int fase, int fasi) {
    return QStringLiteral("Calcolo in corso...(fase %1 di %2)").arg(fase).arg(fasi);
}

void Form2::ImpostaMassimo(std::int64_t massimo) {
    massimo_ = massimo < 0 ? 0 : massimo;
    constexpr std::int64_t limite = std::numeric_limits<int>::max();
    // The same scaling as Form17: 3,000,000,000 / 2147483647 = 1, so scala_ is 2 and the range is
    // 0..1500000000.
    scala_ = massimo_ / limite + 1;
    AXProgress1->setRange(0, static_cast<int>(massimo_ / scala_));
}

void Form2::ImpostaValore(std::int64_t valore) {
    // valore_ keeps the clamped value in the caller's units, unscaled, so that valore() and the
    // callbacks that skip unchanged writes compare like with like.
    valore_ = valore < 0 ? 0 : (valore > massimo_ ? massimo_ : valore);
    AXProgress1->setValue(static_cast<int>(valore_ / scala_));
}

void Form2::ImpostaContatori(std::int64_t esaminate, std::int64_t accettate) {
    lblEsaminate->setText(QString::number(esaminate));
    lblAccettate->setText(QString::number(accettate));
}

void Form2::NascondiContatori() {
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(lblEsaminate), static_cast<QWidget*>(lblAccettate)})
        w->hide();
}

void Form2::ImpostaTitolo(const QString& titolo, const QString& pulsante) {
    // Swaps the frameless flags for a title bar without buttons. Qt hides a widget whose flags
    // change, so this has to come before Mostra.
    setWindowFlags(FlagsCornice(Cornice::FissaSenzaChiusura));
    setWindowTitle(titolo);
    axButton1->setText(pulsante);
}

void Form2::Mostra() {
    show();
    raise();
    repaint();
    cicloDovuto_.store(true, std::memory_order_relaxed);
}

bool Form2::Avanza(std::int64_t valore, std::int64_t esaminate, std::int64_t accettate) {
    ImpostaContatori(esaminate, accettate);
    return Avanza(valore);
}

bool Form2::Avanza(std::int64_t valore) {
    ImpostaValore(valore);
    return Punto();
}

void Form2::Segna(std::int64_t valore, std::int64_t massimo) {
    // The range is rebuilt only when the maximum changes. A maximum of zero or below gives a 0..0
    // range, which QProgressBar draws as a busy indicator.
    if (std::max<std::int64_t>(massimo, 0) != massimo_) ImpostaMassimo(std::max<std::int64_t>(massimo, 0));
    ImpostaValore(valore);
    emit puntoAvanzamento(valore_);
}

bool Form2::Punto() {
    emit puntoAvanzamento(valore_);
    if (!orologio_.joinable()) {
        // Started at the first point, so a dialog that is shown but never advanced runs no thread.
        orologio_ = std::jthread([this](std::stop_token fine) {
            std::unique_lock attesa(mutex_);
            // The predicate is always false, so wait_for returns false both on a timeout and on a
            // stop. The stop_requested test ends the loop, and each plain 20 ms timeout raises the
            // flag.
            while (!sveglia_.wait_for(attesa, fine, std::chrono::milliseconds(20), [] { return false; }) && !fine.stop_requested())
                cicloDovuto_.store(true, std::memory_order_relaxed);
        });
    }
    if (cicloDovuto_.load(std::memory_order_relaxed)) {
        // Processes all events, user input included: this is where the stop button's click and its
        // question are handled.
        QCoreApplication::processEvents();
        cicloDovuto_.store(false, std::memory_order_relaxed);   // a tick meanwhile counts for nothing
    }
    return contesto_.sistema().Interrompi;
}

bool Form2Mostrato(const Contesto& c) {
    const Form2* f = c.trova<Form2>();
    return f && f->isVisible();
}

} // namespace quintora
