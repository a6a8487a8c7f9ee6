#pragma once
// The progress dialog of long computations, with the stop request.
//
// Caller protocol (a computation that shows its progress here):
//     c.AnnunciaColonneCambiate();                // when it changes the system's columns
//     c.sistema().Interrompi = false;
//     auto* f2 = c.carica<Form2>();               // loading disables the main menus
//     f2->ImpostaMassimo(totale);                 // optionally Label1->setText(Form2::TestoFase(1, 2))
//                                                 // or NascondiContatori()
//     Clessidra clessidra{principale, f2};         // hourglass on these two only (clessidra.h)
//     f2->Mostra();                               // not modal
//     ... every N steps:  if (f2->Avanza(valore, esaminate, accettate)) break;   // true = stop asked
//     f2->ImpostaValore(totale);                  // only after a complete run
//     c.scarica<Form2>();                         // the menus come back
//     clessidra.Togli();
// Avanza() writes the bar and the counters, lets the event loop run when due (Punto()) and returns
// Interrompi, so it fits an engine progress callback directly:
//     [f2](auto v, auto e, auto a) { return f2->Avanza(v, e, a); }
// While the dialog is shown the main window's buttons, toolbar, forecast boxes and close box are
// inert (Form2Mostrato()).
#include <QDialog>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "app/core/registro.h"
#include "app/core/riquadro_avanzamento.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quintora {

class Contesto;

class Form2 : public RiquadroAvanzamento, public Finestra {
    Q_OBJECT
public:
    explicit Form2(Contesto& contesto);

    QLabel* Label1 = nullptr;      // "Calcolo in corso..." or a phase text
    QLabel* Label2 = nullptr;      // "Combinazioni esaminate"
    QLabel* lblEsaminate = nullptr;
    QLabel* Label3 = nullptr;      // "Combinazioni accettate"
    QLabel* lblAccettate = nullptr;
    QProgressBar* AXProgress1 = nullptr;
    QPushButton* axButton1 = nullptr;  // stop: an icon, and the text ImpostaTitolo gives it

    void Form_Load() override;    // disables the seven main menus
    void Form_Unload() override;  // enables them again
    int ordineChiusura() const override { return 2; }

    // Stop button: asks "Interrompere l'elaborazione?"; Yes sets Interrompi and sends
    // interruzioneChiesta.
    void axButton1_Click();

    // ---- caller API ----
    // "Calcolo in corso...(fase 1 di 2)".
    static QString TestoFase(int fase, int fasi);
    void ImpostaMassimo(std::int64_t massimo);
    void ImpostaValore(std::int64_t valore);
    // Plain digits, no grouping.
    void ImpostaContatori(std::int64_t esaminate, std::int64_t accettate);
    // For operations without counts: hides Label2, Label3, lblEsaminate and lblAccettate.
    void NascondiContatori();
    // For work that is not a computation (a download): a title bar that shows `titolo` (no close
    // box: the stop button ends the work) and `pulsante` written on the stop button beside its
    // icon. Before Mostra().
    void ImpostaTitolo(const QString& titolo, const QString& pulsante);
    // Shows the dialog, not modal, and repaints it.
    void Mostra();
    // A progress point: bar value and counters, then Punto().
    bool Avanza(std::int64_t valore, std::int64_t esaminate, std::int64_t accettate);
    // A progress point without counters.
    bool Avanza(std::int64_t valore);
    // A progress point of work that waits in the event loop itself (a download): the bar, to
    // `massimo` when it is known (else it shows only that something runs), and puntoAvanzamento.
    // The event loop is not run here, and the stop reaches the work through interruzioneChiesta.
    void Segna(std::int64_t valore, std::int64_t massimo);
    // A progress point with the bar as it is: puntoAvanzamento is sent, the event loop runs at the
    // first point after Mostra() and then at most every 20 ms (computations with millions of
    // points spend their time computing; a stop asked meanwhile is seen at the next point that
    // runs it); returns true when a stop was asked. The 20 ms are counted by a thread of the
    // dialog's own that raises a flag: a point reads no clock.
    bool Punto();

    std::int64_t massimo() const { return massimo_; }
    std::int64_t valore() const { return valore_; }

signals:
    // Sent at every progress point (Avanza, and the reduction dialog's own points), before the
    // event loop may run: the points where a stop asked is honoured. Whoever follows a computation
    // (the tests) reads the bar through it, however fast the computation runs.
    void puntoAvanzamento(std::int64_t valore);
    // The user confirmed the stop.
    void interruzioneChiesta();

private:
    void FermaOrologio();

    Contesto& contesto_;
    std::int64_t massimo_ = 0;
    std::int64_t valore_ = 0;
    std::int64_t scala_ = 1;  // the bar holds int: large ranges are scaled down
    std::atomic<bool> cicloDovuto_{true};   // the event loop runs at the next point
    std::mutex mutex_;
    std::condition_variable_any sveglia_;
    std::jthread orologio_;   // raises cicloDovuto_ every 20 ms, from the first point until unloaded
};

// True while Form2 is loaded and visible.
bool Form2Mostrato(const Contesto& c);

} // namespace quintora
