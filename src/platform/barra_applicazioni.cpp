#include "platform/barra_applicazioni.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWindow>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace quintora {
namespace {

constexpr const char* Proprieta = "quintoraFuoriDallaBarra";

xcb_atom_t atomo(xcb_connection_t* connessione, const char* nome) {
    const auto richiesta = xcb_intern_atom(connessione, 0, static_cast<std::uint16_t>(std::strlen(nome)), nome);
    xcb_intern_atom_reply_t* risposta = xcb_intern_atom_reply(connessione, richiesta, nullptr);
    if (!risposta) return XCB_ATOM_NONE;
    const xcb_atom_t a = risposta->atom;
    std::free(risposta);
    return a;
}

// Adds the two states to the window's _NET_WM_STATE, keeping those already there. Qt reads the
// property back and adds its own states when it maps the window.
void segnaFinestra(QWidget& finestra) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const auto w = static_cast<xcb_window_t>(finestra.winId());
    const xcb_atom_t stato = atomo(c, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> salta = {atomo(c, "_NET_WM_STATE_SKIP_TASKBAR"), atomo(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (stato == XCB_ATOM_NONE || salta[0] == XCB_ATOM_NONE || salta[1] == XCB_ATOM_NONE) return;
    const auto lettura = xcb_get_property(c, 0, w, stato, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* attuale = xcb_get_property_reply(c, lettura, nullptr);
    bool presenti[2] = {false, false};
    if (attuale) {
        if (attuale->format == 32 && attuale->type == XCB_ATOM_ATOM) {
            const auto* atomi = static_cast<const xcb_atom_t*>(xcb_get_property_value(attuale));
            const int n = xcb_get_property_value_length(attuale) / 4;
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < 2; ++k) presenti[k] = presenti[k] || atomi[i] == salta[static_cast<std::size_t>(k)];
        }
        std::free(attuale);
    }
    for (int k = 0; k < 2; ++k)
        if (!presenti[k])
            xcb_change_property(c, XCB_PROP_MODE_APPEND, w, stato, XCB_ATOM_ATOM, 32, 1, &salta[static_cast<std::size_t>(k)]);
    xcb_flush(c);
}

// Marks the window from its Show event, which comes before the window is mapped.
class GuardiaBarra : public QObject {
public:
    explicit GuardiaBarra(QWidget& finestra) : QObject(&finestra), finestra_(finestra) {
        finestra.installEventFilter(this);
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto == &finestra_ && evento->type() == QEvent::Show && finestra_.isWindow()) segnaFinestra(finestra_);
        return false;
    }

private:
    QWidget& finestra_;
};

} // namespace

void TieniFuoriDallaBarra(QWidget& finestra) {
    if (FuoriDallaBarra(finestra)) return;
    finestra.setProperty(Proprieta, true);
    new GuardiaBarra(finestra);
    if (finestra.isVisible()) segnaFinestra(finestra);
}

bool FuoriDallaBarra(const QWidget& finestra) { return finestra.property(Proprieta).toBool(); }

namespace {

QPointer<QWidget>& principaleRegistrata() {
    static QPointer<QWidget> p;
    return p;
}

// The windows of the program in the order they were last activated, the latest last. The desktop
// reports a change of activation after the fact: right after a box closes, the window active is
// still the box, now hidden, and the window the user goes back to is the latest one still shown.
class Attivazioni : public QObject {
public:
    QList<QPointer<QWidget>> recenti;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::WindowActivate && oggetto->isWidgetType() &&
            static_cast<QWidget*>(oggetto)->isWindow()) {
            auto* w = static_cast<QWidget*>(oggetto);
            recenti.removeIf([w](const QPointer<QWidget>& r) { return !r || r == w; });
            recenti.append(w);
            if (recenti.size() > 32) recenti.removeFirst();
        }
        return false;
    }
};

// Follows the activations from the first call on, for as long as the application lives.
Attivazioni* attivazioni() {
    static QPointer<Attivazioni> a;
    if (!a && qApp) {
        a = new Attivazioni;
        a->setParent(qApp);
        qApp->installEventFilter(a);
    }
    return a;
}

QWindow* finestraNativa(const QWidget& w) {
    if (!w.windowHandle()) const_cast<QWidget&>(w).winId();
    return w.windowHandle();
}

// Whether `candidato` belongs to `finestra`, following the owners of its owners.
bool appartieneA(const QWidget& candidato, const QWidget& finestra) {
    const QWindow* nativa = finestra.windowHandle();
    if (!nativa) return false;  // never shown: it owns nothing yet
    for (const QWindow* w = candidato.windowHandle(); w; w = w->transientParent())
        if (w == nativa) return true;
    return false;
}

} // namespace

void RegistraFinestraPrincipale(QWidget* principale) {
    principaleRegistrata() = principale;
    attivazioni();
}

QWidget* ProprietarioPredefinito(const QWidget* finestra) {
    const auto adatto = [finestra](QWidget* w) {
        if (!w || !w->isWindow() || !w->isVisible() || w == finestra) return false;
        const Qt::WindowType tipo = w->windowType();
        if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen) return false;
        return !finestra || !appartieneA(*w, *finestra);
    };
    if (QWidget* w = QApplication::activeWindow(); adatto(w)) return w;
    if (const Attivazioni* a = attivazioni())
        for (auto r = a->recenti.crbegin(); r != a->recenti.crend(); ++r)
            if (adatto(*r)) return *r;
    for (QWidget* w : {QApplication::activeModalWidget(), static_cast<QWidget*>(principaleRegistrata())})
        if (adatto(w)) return w;
    return nullptr;
}

void AffidaA(QWidget& finestra, QWidget* proprietario) {
    QWindow* nativa = finestraNativa(finestra);
    if (!nativa) return;
    nativa->setTransientParent(proprietario ? finestraNativa(*proprietario->window()) : nullptr);
}

} // namespace quintora
