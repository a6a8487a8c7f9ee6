#pragma once
// The file progress box: the operation's text in Frame1 ("Salvataggio in corso..." by default;
// callers set "Apertura file in corso...", "Visualizzazione in corso..." or "Aggiornamento in
// corso") and a bar. Caller protocol: carica<Form17>(), set Frame1's title and ImpostaMassimo(),
// Mostra(), ImpostaValore() while working, scarica<Form17>() at the end and on failure.
// The main menus stay enabled.
#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>

#include "app/core/registro.h"
#include "app/core/riquadro_avanzamento.h"

class QGroupBox;
class QProgressBar;

namespace quintora {

class Contesto;

class Form17 : public RiquadroAvanzamento, public Finestra {
    Q_OBJECT
public:
    explicit Form17(Contesto& contesto);

    QGroupBox* Frame1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    int ordineChiusura() const override { return 17; }

    void ImpostaTesto(const QString& testo);
    void ImpostaMassimo(std::int64_t massimo);
    // Moves the bar (drawn at once). The caller's work holds the event loop, so every tenth of a
    // second this also lets the desktop's redraw requests through (never the user's input or a
    // timer), so that the box and the windows under it stay drawn through a long operation.
    void ImpostaValore(std::int64_t valore);
    // Shows the box, not modal, waits (briefly) until the desktop shows it, and draws it: the work
    // that follows holds the event loop, and a box not yet on screen could not be drawn.
    void Mostra();

private:
    std::int64_t massimo_ = 0;
    std::int64_t scala_ = 1;
    QElapsedTimer ultimoRidisegno_;
};

} // namespace quintora
