/*
 * A frameless progress box for file operations: a titled group box around one bar, shown without
 * taking the activation. ImpostaMassimo picks a scale that fits 64-bit counts into the bar's int
 * range. ImpostaValore moves the bar and, while the caller's work holds the event loop, lets
 * through only redraw events, at most every 100 ms. Mostra first waits until the desktop exposes
 * the box, so that those redraws can reach it.
 */
#include "app/core/form17.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

#include "app/core/cornice.h"

namespace quintora {

Form17::Form17(Contesto& contesto) {
    setObjectName(QStringLiteral("Form17"));
    ImpostaCornice(*this, Cornice::SenzaTitolo);
    // It only shows progress: the window the user works in keeps the activation and the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Integer division gives 393 by 65 pixels.
    setFixedSize(5895 / 15, 975 / 15);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    Frame1 = new QGroupBox(QStringLiteral("Salvataggio in corso..."), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QFont f(QStringLiteral("Verdana"), 9);
    f.setBold(true);
    Frame1->setFont(f);
    auto* interno = new QVBoxLayout(Frame1);
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFont(QFont());
    // A 0..1 range at 0 shows an empty bar until ImpostaMassimo sets the real range.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    interno->addWidget(ProgressBar1);
    layout->addWidget(Frame1);
}

void Form17::ImpostaTesto(const QString& testo) { Frame1->setTitle(testo); }

void Form17::ImpostaMassimo(std::int64_t massimo) {
    massimo_ = massimo < 0 ? 0 : massimo;
    // The smallest divisor that brings massimo_ within int. 5,000,000,000 / 2147483647 = 2, so
    // scala_ is 3 and the range is 0..1666666666; any maximum up to INT_MAX keeps scala_ at 1.
    scala_ = massimo_ / std::numeric_limits<int>::max() + 1;
    ProgressBar1->setRange(0, static_cast<int>(massimo_ / scala_));
}

namespace {

// What may run while an operation holds the event loop: the desktop's expose and paint requests.
constexpr QEventLoop::ProcessEventsFlags SoloRidisegno = QEventLoop::ExcludeUserInputEvents |
                                                         QEventLoop::ExcludeSocketNotifiers |
                                                         QEventLoop::X11ExcludeTimers;

bool sulloSchermo(const QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

} // namespace

void Form17::ImpostaValore(std::int64_t valore) {
    if (valore < 0) valore = 0;
    if (valore > massimo_) valore = massimo_;
    ProgressBar1->setValue(static_cast<int>(valore / scala_));
    // An invalid timer (the box shown without Mostra) lets the first call through; after that,
    // events are processed at most once per 100 ms.
    if (isVisible() && (!ultimoRidisegno_.isValid() || ultimoRidisegno_.elapsed() >= 100)) {
        QCoreApplication::processEvents(SoloRidisegno);
        ultimoRidisegno_.restart();
    }
}

void Form17::Mostra() {
    show();
    raise();
    QElapsedTimer attesa;
    attesa.start();
    while (!sulloSchermo(*this) && attesa.elapsed() < 500) QCoreApplication::processEvents(SoloRidisegno, 20);
    repaint();
    // So the first ImpostaValore after showing waits its 100 ms instead of processing events again
    // at once.
    ultimoRidisegno_.restart();
}

} // namespace quintora
